#include "shell/KwLoginPopup.h"

#include "LabelTTF.h"
#include "Log.h"
#include "VxData.h"
#include "VxJson.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwMessageManager.h"
#include "shell/KwAccountForm.h"
#include "shell/KwLoginManager.h"
#include "shell/KwNoticeLayer.h"
#include "shell/KwRegisterPopup.h"

namespace {

const unsigned kTextNoAccount = 10054107;
const unsigned kTextNoPassword = 10054109;
const int kNoticeTag = -98765;
// How far the popup rises over the keyboard while the password is typed.
const float kLift = 40;

} // namespace

KwLoginPopup* KwLoginPopup::create()
{
    KwLoginPopup* popup = new KwLoginPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwLoginPopup::init()
{
    if (!initAccountPopup("ZH_bg01.png")) return false;
    _makeInputNode("ZH_bar_zhanghao.png", engine::Point(240, 200), 0);
    _makeInputNode("ZH_bar_mima.png", engine::Point(240, 150), 1);
    struct Button {
        const char* frame;
        engine::SelMenuHandler handler;
        engine::Point at;
    } buttons[] = {
        {"ZH_btn_tenglu.png", KW_MENU_SELECTOR(KwLoginPopup::_onLoginBtnClick), engine::Point(240, 95)},
        {"ZH_btn_xiugaimima.png", KW_MENU_SELECTOR(KwLoginPopup::_onChangePasswordBtnClick), engine::Point(350, 120)},
        {"main_btn_close.png", KW_MENU_SELECTOR(KwLoginPopup::_onCloseBtnClick), engine::Point(380, 250)},
    };
    for (const Button& b : buttons) {
        VxTouchableSpriteSimple* button =
            VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(b.frame, _priority, this, b.handler);
        button->setPosition(b.at);
        addChild(button);
    }
    return true;
}

void KwLoginPopup::_onRowTouched(int rowIndex)
{
    if (rowIndex == 1 && !_lifted) {
        setPositionY(getPositionY() + kLift);
        _lifted = true;
    }
}

bool KwLoginPopup::onTextFieldInsertText(engine::TextField* sender, const char* text, int)
{
    if (sender == _rows[0].field) return KwAccountForm::filterAccountInsert(sender, text);
    bool returned = text && text[0] == '\n';
    KwAccountForm::filterPasswordInsert(sender, _password, text);
    if (returned && _lifted) {
        setPositionY(getPositionY() - kLift);
        _lifted = false;
    }
    return true; // the field only ever shows the stars the filter set
}

bool KwLoginPopup::onTextFieldDeleteBackward(engine::TextField* sender, const char*, int)
{
    if (sender != _rows[1].field) return false;
    KwAccountForm::deletePasswordCharacter(sender, _password);
    return true;
}

void KwLoginPopup::_onLoginBtnClick(engine::Object*)
{
    _clearTips();
    std::string account = _rows[0].field->getString();
    if (account.empty()) {
        _showTip(_rows[0], kTextNoAccount);
        return;
    }
    if (_password.empty()) {
        _showTip(_rows[1], kTextNoPassword);
        return;
    }
    KwMessageManager::shared()->postMessage(MESSAGE_SHOW_LOADING_LAYER_WITH_TYPE, nullptr);
    KwLoginManager::shared()->startLogin(account.c_str(), _password.c_str(), this,
                                         KW_CALLFUNCO_SELECTOR(KwLoginPopup::_onLoginEnd));
}

void KwLoginPopup::_onLoginEnd(engine::Object* sender)
{
    KwMessageManager::shared()->postMessage(MESSAGE_LOGIN_LOADING_END, nullptr);
    VxData* result = dynamic_cast<VxData*>(sender);
    vx_json_log("VxData *result_js:%s", result);
    if (!result) return;
    if (result->objectForKey("error")) {
        if (engine::Node* parent = getParent()) {
            if (KwNoticeLayer* notice = KwNoticeLayer::noticeLayerWithTextAndPosition("账号或密码错误", false, false))
                parent->addChild(notice, getZOrder() + 1, kNoticeTag);
        }
        return;
    }
    const VxData* code = result->objectForKey("result");
    if (code && code->isNumber() && code->integer == 0) removeFromParentAndCleanup(true);
}

void KwLoginPopup::_onChangePasswordBtnClick(engine::Object*)
{
    openInstead(KwRegisterPopup::createWithType(KW_REGISTER_POPUP_CHANGE_PASSWORD));
}

void KwLoginPopup::_onCloseBtnClick(engine::Object*) { removeFromParentAndCleanup(true); }
