/*
 * Builds a small static popup: two pictures and a close button whose click goes to the handler
 * inherited from KwPopup. popup() returns it autoreleased, so the caller has to add it to a parent
 * or retain it.
 */
#include "shell/KwAboutUsPopup.h"

#include "Sprite.h"
#include "VxTouchableSpriteSimple.h"
#include "shell/KwUIManager.h"

KwAboutUsPopup* KwAboutUsPopup::popup()
{
    KwAboutUsPopup* popup = new KwAboutUsPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwAboutUsPopup::init()
{
    // One priority serves both the popup and its close button, so it is allocated before either is
    // set up.
    int priority = KwUIManager::shared()->allocateTouchPriority();
    if (!KwPopup::init(priority)) return false;
    use("TP/MENU.plist");
    // Positions are corrected for wide screens as the children are added.
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("CD_icon_qq.png");
    icon->setPosition(engine::Point(240, 140));
    addChild(icon);
    engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName("DL_logo.png");
    logo->setPosition(engine::Point(240, 220));
    addChild(logo);
    VxTouchableSpriteSimple* close = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "btn_close.png", priority, this, KW_MENU_SELECTOR(KwPopup::_onCloseClicked));
    close->setPosition(engine::Point(420, 280));
    addChild(close);
    return true;
}
