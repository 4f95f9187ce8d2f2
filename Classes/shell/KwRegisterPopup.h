// The registration form, also the bind-account form and the change-password form: account,
// password, confirmation and e-mail rows (the old password in place of the e-mail when
// changing it), the checks in their order, and the request.
#pragma once

#include <string>

#include "shell/KwAccountPopup.h"

class KwRegisterPopup : public KwAccountPopup {
public:
    static KwRegisterPopup* createWithType(KwRegisterPopupType type);
    bool initWithType(KwRegisterPopupType type);

    bool onTextFieldInsertText(engine::TextField* sender, const char* text, int length) override;
    bool onTextFieldDeleteBackward(engine::TextField* sender, const char* deleted, int length) override;

    // The first failed check shows its text on its row and answers false.
    bool _checkInput();
    void _onRegisterBtnClick(engine::Object* sender);
    void _onRegisterFinish(engine::Object* result);
    void _onCloseBtnClick(engine::Object* sender);
    void showNotice(const char* text);
    void showNotice(unsigned textId);

    KwRegisterPopupType getType() const { return _type; }
    // Rows: 0 account, 1 password, 2 confirmation, 3 e-mail (the old password in type 2).
    const KwAccountRow& row(int index) const { return _rows[index]; }
    void setTyped(const std::string& password, const std::string& confirm, const std::string& fourth);

protected:
    void _onRowTouched(int rowIndex) override;

private:
    KwRegisterPopupType _type = KW_REGISTER_POPUP_REGISTER;
    std::string _password;
    std::string _confirm;
    std::string _oldPassword;
    std::string _email;
};
