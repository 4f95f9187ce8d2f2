#include "shell/KwLoginSelectPopup.h"

#include "VxTouchableSpriteSimple.h"
#include "shell/KwLoginPopup.h"
#include "shell/KwRegisterPopup.h"

KwLoginSelectPopup* KwLoginSelectPopup::create()
{
    KwLoginSelectPopup* popup = new KwLoginSelectPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwLoginSelectPopup::init()
{
    if (!initAccountPopup("ZH_bg01.png")) return false;
    VxTouchableSpriteSimple* registerButton = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "ZH_btn_xinyonghuzhuce.png", _priority, this, KW_MENU_SELECTOR(KwLoginSelectPopup::_onRegisterBtnClick));
    registerButton->setPosition(engine::Point(240, 190));
    addChild(registerButton);
    VxTouchableSpriteSimple* loginButton = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "ZH_btn_yiyouzhanghao.png", _priority, this, KW_MENU_SELECTOR(KwLoginSelectPopup::_onLoginBtnClick));
    loginButton->setPosition(engine::Point(240, 130));
    addChild(loginButton);
    return true;
}

void KwLoginSelectPopup::_onRegisterBtnClick(engine::Object*)
{
    openInstead(KwRegisterPopup::createWithType(KW_REGISTER_POPUP_REGISTER));
}

void KwLoginSelectPopup::_onLoginBtnClick(engine::Object*) { openInstead(KwLoginPopup::create()); }
