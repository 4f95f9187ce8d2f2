// The invitation code popup: a seven-character field for another player's code, the prize for
// using one, and the verify button; once a code was used it shows that code greyed out and
// nothing more can be sent.
#pragma once

#include "shell/KwPopup.h"

class KwTextField;
class VxTouchableSpriteSimple;

class KwInviteExchangePopup : public KwPopup {
public:
    static KwInviteExchangePopup* popup();

    bool init() override;
    // Removes this popup, wherever it stands in the list.
    void closePopup() override;

    KwTextField* getCodeField() const { return _codeField; }
    VxTouchableSpriteSimple* getCodeArea() const { return _codeArea; }
    // The verify button, or the inert used-code mark.
    engine::Node* getVerifyButton() const { return _verifyButton; }

    void _onInviteCodeInput(engine::Object* sender);
    void _onVerifyBtnClick(engine::Object* sender);

protected:
    KwInviteExchangePopup() = default;

    KwTextField* _codeField = nullptr;
    VxTouchableSpriteSimple* _codeArea = nullptr;
    engine::Node* _verifyButton = nullptr;
};
