/*
 * Shows a text on a panel with a single button that replaces this popup by the registration popup
 * in its bind form. The panel, the touch priority and the replacement itself come from
 * KwAccountPopup.
 */
#include "shell/KwAccountBindPopup.h"

#include "LabelTTF.h"
#include "Sprite.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwStaticInfo.h"
#include "shell/KwRegisterPopup.h"

KwAccountBindPopup* KwAccountBindPopup::create()
{
    KwAccountBindPopup* popup = new KwAccountBindPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwAccountBindPopup::init()
{
    // Has to run first: it sets _priority, which the button below is created with.
    if (!initAccountPopup("ZH_bg01.png")) return false;
    engine::Sprite* inner = engine::Sprite::createWithSpriteFrameName("ZH_bg_bangdingzhanghao.png");
    inner->setPosition(engine::Point(240, 180));
    addChild(inner);
    engine::LabelTTF* text = engine::LabelTTF::create(KwStaticInfo::shared()->getTextByID(10054130), "Arial", 12);
    text->setPosition(engine::Point(240, 180));
    addChild(text);
    VxTouchableSpriteSimple* bind = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "ZH_btn_bangdingzhanghao.png", _priority, this, KW_MENU_SELECTOR(KwAccountBindPopup::_onBindBtnClick));
    bind->setPosition(engine::Point(240, 110));
    addChild(bind);
    return true;
}

void KwAccountBindPopup::_onBindBtnClick(engine::Object*)
{
    // If no popup could be created, openInstead does nothing and this one stays open.
    openInstead(KwRegisterPopup::createWithType(KW_REGISTER_POPUP_BIND));
}
