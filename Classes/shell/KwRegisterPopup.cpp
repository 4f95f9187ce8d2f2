/*
 * Runs one four-row form for two jobs, registering an account and changing a password; _type
 * decides what the fourth row means, which request is sent and how the answer is read. The account
 * is read from its field, while the passwords and the email are kept in member strings that the
 * text field callbacks update along with the fields. The button checks the input, shows the
 * loading layer and starts the request, and _onRegisterFinish ends the loading and reports the
 * result.
 */
#include "shell/KwRegisterPopup.h"

#include "LabelTTF.h"
#include "Log.h"
#include "VxData.h"
#include "VxTouchableSpriteSimple.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwStaticInfo.h"
#include "shell/KwAccountForm.h"
#include "shell/KwLoginManager.h"
#include "shell/KwNoticeLayer.h"

namespace {

// Indices into _rows, also passed to _makeInputNode and _onRowTouched. FOURTH holds the email when
// registering and the old password when changing it.
enum { ACCOUNT = 0, PASSWORD = 1, CONFIRM = 2, FOURTH = 3 };

// The notices a finished request shows.
const unsigned kTextRegistered = 10054139;
const unsigned kTextRefused = 10054140;
const unsigned kTextPasswordChanged = 10054157;

} // namespace

KwRegisterPopup* KwRegisterPopup::createWithType(KwRegisterPopupType type)
{
    KwRegisterPopup* popup = new KwRegisterPopup();
    if (!popup->initWithType(type)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwRegisterPopup::initWithType(KwRegisterPopupType type)
{
    _type = type;
    if (!initAccountPopup("ZH_bg02.png")) return false;
    _makeInputNode(nullptr, engine::Point(240, 230), ACCOUNT);
    _makeInputNode(nullptr, engine::Point(240, 190), PASSWORD);
    _makeInputNode(nullptr, engine::Point(240, 150), CONFIRM);
    _makeInputNode(nullptr, engine::Point(240, 110), FOURTH);
    if (type == KW_REGISTER_POPUP_CHANGE_PASSWORD) {
        // The old and the new password name their rows.
        engine::LabelTTF* oldTitle = engine::LabelTTF::create("原密码", "Arial", 12);
        // The old password is typed in the bottom row, at y 110, and the new one in the second
        // row, at y 190.
        oldTitle->setPosition(engine::Point(150, 110));
        addChild(oldTitle);
        engine::LabelTTF* newTitle = engine::LabelTTF::create("新密码", "Arial", 12);
        newTitle->setPosition(engine::Point(150, 190));
        addChild(newTitle);
    }
    const char* frame = type == KW_REGISTER_POPUP_CHANGE_PASSWORD ? "ZH_btn_xiugai.png" : "ZH_btn_zhuce.png";
    VxTouchableSpriteSimple* button = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        frame, _priority, this, KW_MENU_SELECTOR(KwRegisterPopup::_onRegisterBtnClick));
    button->setPosition(engine::Point(240, 65));
    addChild(button);
    VxTouchableSpriteSimple* close = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "main_btn_close.png", _priority, this, KW_MENU_SELECTOR(KwRegisterPopup::_onCloseBtnClick));
    close->setPosition(engine::Point(390, 270));
    addChild(close);
    return true;
}

// Sets the kept strings directly, without touching what the fields show. The account is not among
// them, as it is read from its field.
void KwRegisterPopup::setTyped(const std::string& password, const std::string& confirm, const std::string& fourth)
{
    _password = password;
    _confirm = confirm;
    if (_type == KW_REGISTER_POPUP_CHANGE_PASSWORD) _oldPassword = fourth;
    else _email = fourth;
}

void KwRegisterPopup::_onRowTouched(int rowIndex)
{
    // The rows low on the panel lift it over the keyboard.
    if (rowIndex == PASSWORD || rowIndex == FOURTH) setPositionY(40);
    else if (rowIndex == CONFIRM) setPositionY(80);
}

// For every row but the account, this updates the kept string and the field itself and returns
// true, so the field does not insert the text a second time. For the account row the filter's
// answer decides.
bool KwRegisterPopup::onTextFieldInsertText(engine::TextField* sender, const char* text, int)
{
    if (sender == _rows[ACCOUNT].field) {
        if (text && text[0] == '\n') setPositionY(0);
        return KwAccountForm::filterAccountInsert(sender, text);
    }
    bool emailRow = sender == _rows[FOURTH].field && _type != KW_REGISTER_POPUP_CHANGE_PASSWORD;
    if (emailRow) {
        std::string typed = text ? text : "";
        if (!typed.empty() && typed[0] == '\n') {
            // While typing, the field shows the last ten bytes of the email; Return switches it to
            // the first ten. With "abcdefghijkl" the field shows "cdefghijkl" and then
            // "abcdefghij". The kept string stays whole.
            sender->setString(_email.substr(0, 10));
            sender->detachWithIME();
            // An invalid email only brings up the tip; the keyboard is gone already, and
            // _checkInput tests the email again on the button.
            if (!KwAccountForm::isValidEmail(_email)) _showTip(_rows[FOURTH], 10054120);
            return true;
        }
        _email += typed;
        // A long address shows its end.
        sender->setString(_email.size() > 10 ? _email.substr(_email.size() - 10) : _email);
        return true;
    }
    // The account and the email have returned above, so the last choice is reached only by the
    // fourth row of a password change.
    std::string& hidden = sender == _rows[PASSWORD].field ? _password
                          : sender == _rows[CONFIRM].field ? _confirm
                                                           : _oldPassword;
    KwAccountForm::filterPasswordInsert(sender, hidden, text);
    return true;
}

// Mirrors the insert: the account field deletes for itself, the other rows shorten the kept string
// and return true.
bool KwRegisterPopup::onTextFieldDeleteBackward(engine::TextField* sender, const char*, int)
{
    if (sender == _rows[ACCOUNT].field) return false;
    if (sender == _rows[FOURTH].field && _type != KW_REGISTER_POPUP_CHANGE_PASSWORD) {
        // The field may show only the tail, so the deletion is made in the kept string and the
        // tail is cut again: "abcdefghijkl" becomes "abcdefghijk" and shows "bcdefghijk". The test
        // is needed because pop_back on an empty string is undefined.
        if (!_email.empty()) _email.pop_back();
        sender->setString(_email.size() > 10 ? _email.substr(_email.size() - 10) : _email);
        return true;
    }
    std::string& hidden = sender == _rows[PASSWORD].field ? _password
                          : sender == _rows[CONFIRM].field ? _confirm
                                                           : _oldPassword;
    KwAccountForm::deletePasswordCharacter(sender, hidden);
    return true;
}

// All the checks are evaluated when the table is built, and the first failed one, in table order,
// gives the only tip. An empty account fails both the first and the length check, so the order
// makes the tip for an empty account win. A new check belongs where its message should take
// precedence.
bool KwRegisterPopup::_checkInput()
{
    _clearTips();
    std::string account = _rows[ACCOUNT].field->getString();
    int accountLength = KwAccountForm::characterCount(account);
    int passwordLength = KwAccountForm::characterCount(_password);
    struct Check {
        bool failed;
        int row;
        unsigned text;
    } checks[] = {
        {account.empty(), ACCOUNT, 10054118},
        {accountLength < 4 || accountLength > 12, ACCOUNT, 10054117},
        {!KwAccountForm::isAlphanumeric(account), ACCOUNT, 10054119},
        {_type == KW_REGISTER_POPUP_CHANGE_PASSWORD && _oldPassword.empty(), FOURTH, 10054122},
        {_type != KW_REGISTER_POPUP_CHANGE_PASSWORD && !KwAccountForm::isValidEmail(_email), FOURTH, 10054120},
        {_password.empty(), PASSWORD, 10054122},
        {!KwAccountForm::isAlphanumeric(_password), PASSWORD, 10054121},
        {passwordLength < 6 || passwordLength > 16, PASSWORD, 10054123},
        {_confirm.empty(), CONFIRM, 10054125},
        {_confirm != _password, CONFIRM, 10054124},
    };
    for (const Check& check : checks) {
        if (check.failed) {
            _showTip(_rows[check.row], check.text);
            return false;
        }
    }
    return true;
}

void KwRegisterPopup::_onRegisterBtnClick(engine::Object*)
{
    if (!_checkInput()) return;
    // Posted only after the input has passed, since _onRegisterFinish is what ends the loading.
    KwMessageManager::shared()->postMessage(MESSAGE_SHOW_LOADING_LAYER_WITH_TYPE, nullptr);
    std::string account = _rows[ACCOUNT].field->getString();
    KwLoginManager* accounts = KwLoginManager::shared();
    if (_type == KW_REGISTER_POPUP_CHANGE_PASSWORD) {
        accounts->startChangePassword(account.c_str(), _oldPassword.c_str(), _password.c_str(), this,
                                      KW_CALLFUNCO_SELECTOR(KwRegisterPopup::_onRegisterFinish));
    } else {
        accounts->startRegister(account.c_str(), _password.c_str(), _email.c_str(), this,
                                KW_CALLFUNCO_SELECTOR(KwRegisterPopup::_onRegisterFinish));
    }
}

// Ends the loading first, whatever the outcome. An answer that is missing or not a VxData counts
// as refused.
void KwRegisterPopup::_onRegisterFinish(engine::Object* sender)
{
    KwMessageManager::shared()->postMessage(MESSAGE_LOGIN_LOADING_END, nullptr);
    VxData* result = dynamic_cast<VxData*>(sender);
    if (_type == KW_REGISTER_POPUP_CHANGE_PASSWORD) {
        // A password change succeeds when the answer has no "error" entry. The main UI then shows
        // the notice, if there is one; a refusal is shown on this popup.
        if (result && !result->objectForKey("error")) {
            if (KwMainUI::hasShared()) KwMainUI::shared()->showNotice(kTextPasswordChanged, false, false);
        } else {
            showNotice(kTextRefused);
        }
        return;
    }
    const VxData* code = result ? result->objectForKey("result") : nullptr;
    // Registration succeeds only with a numeric "result" of 0; another number, another kind of
    // value or no entry is a refusal.
    showNotice(code && code->isNumber() && code->integer == 0 ? kTextRegistered : kTextRefused);
}

// Leaves its parent directly, without going through the UI manager.
void KwRegisterPopup::_onCloseBtnClick(engine::Object*) { removeFromParentAndCleanup(true); }

void KwRegisterPopup::showNotice(const char* text)
{
    // The notice is a child of this popup, at z 10, so it disappears with the popup if that closes
    // first.
    if (KwNoticeLayer* notice = KwNoticeLayer::noticeLayerWithTextAndPosition(text, false, false)) addChild(notice, 10);
}

void KwRegisterPopup::showNotice(unsigned textId) { showNotice(KwStaticInfo::shared()->getTextByID(textId)); }
