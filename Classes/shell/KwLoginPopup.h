// The login form: account and password rows (the password field shows stars; the typed
// password lives beside it), a login button, a change-password button and a close button.
#pragma once

#include <string>

#include "shell/KwAccountPopup.h"

class KwLoginPopup : public KwAccountPopup {
public:
    static KwLoginPopup* create();
    bool init() override;

    bool onTextFieldInsertText(engine::TextField* sender, const char* text, int length) override;
    bool onTextFieldDeleteBackward(engine::TextField* sender, const char* deleted, int length) override;

    const KwAccountRow& accountRow() const { return _rows[0]; }
    const KwAccountRow& passwordRow() const { return _rows[1]; }
    const std::string& typedPassword() const { return _password; }

    void _onLoginBtnClick(engine::Object* sender);
    void _onLoginEnd(engine::Object* result);
    void _onChangePasswordBtnClick(engine::Object* sender);
    void _onForgotPasswordBtnClick(engine::Object*) {}
    void _onCloseBtnClick(engine::Object* sender);

protected:
    void _onRowTouched(int rowIndex) override;

private:
    std::string _password;
    bool _lifted = false;
};
