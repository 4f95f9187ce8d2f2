/*
 * Shows six gold packages and the current gold, and hands a tapped package to KwLogic to start the
 * recharge. Init draws everything once; after that, two messages observed between onEnter and
 * onExit make _onRedraw rebuild the list and the gold bar from KwPlayer. A rechargeCnt of 0
 * selects the first-recharge look, with a title bar, badges and a lower list. Button tags are
 * indexes into PACKAGES and link the drawing to the tap handler.
 */
#include "store/KwGoldPopup.h"

#include "LabelTTF.h"
#include "Sprite.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"
#include "shell/KwUIManager.h"

using engine::Point;

// The row order sets both the place in the grid and the button tag. The count of six is repeated
// in _drawList and onSelectItem, so adding or removing a row means changing those too.
const KwGoldPopup::Package KwGoldPopup::PACKAGES[6] = {
    {"60元宝", 6, "YBDH_icon_mai60yuanbao.png", nullptr},
    {"320元宝", 30, "YBDH_icon_mai320yuanbao.png", nullptr},
    {"660元宝", 60, "YBDH_icon_mai660yuanbao.png", "YBDH_icon_song660yuanbao.png"},
    {"2300元宝", 200, "YBDH_icon_mai2300yuanbao.png", "YBDH_icon_song2300yuanbao.png"},
    {"7200元宝", 600, "YBDH_icon_mai7200yuanbao.png", "YBDH_icon_song7200yuanbao.png"},
    {"24888元宝", 2000, "YBDH_icon_mai24888yuanbao.png", "YBDH_icon_song24888yuanbao.png"},
};

KwGoldPopup* KwGoldPopup::createWithType(unsigned type, const char* originText)
{
    return createWithType2(type, originText);
}

KwGoldPopup* KwGoldPopup::createWithType2(unsigned type, const char* originText)
{
    KwGoldPopup* popup = new KwGoldPopup();
    // Until autorelease is called the popup belongs to this function alone, so a failed init is
    // undone with a plain delete.
    if (!popup->initWithType(type, originText)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwGoldPopup::initWithType(unsigned type, const char* originText)
{
    if (!initWithStyle(POPUP_WINDOW_STYLE_NO_FRAME, KwUIManager::shared()->allocateTouchPriority())) return false;
    _goldType = type;
    _listNode = nullptr;
    _barNode = nullptr;
    // A std::string must not be built from null, so a missing text becomes an empty caption. The
    // copy also frees the caller from keeping its text alive.
    _caption = originText ? originText : "";
    use("TP/CZ.plist");
    if (KwPlayer::shared()->rechargeCnt == 0) {
        _titleBar = engine::Sprite::createWithSpriteFrameName("YBDH_bar_biaoti_nor.png");
        _titleBar->setPosition(240, 270);
        addChild(_titleBar);
    }
    _drawList();
    _drawGoldBar();
    return true;
}

void KwGoldPopup::onEnter()
{
    KwPopupWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_RECHARGE_SUCCESS, this, KW_MESSAGE_SELECTOR(KwGoldPopup::_onRedraw));
    bus->registerObserver(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, this, KW_MESSAGE_SELECTOR(KwGoldPopup::_onRedraw));
}

void KwGoldPopup::onExit()
{
    // Each registration from onEnter is undone with the same message, target and selector, so the
    // bus does not call a popup that has left the screen.
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_RECHARGE_SUCCESS, this, KW_MESSAGE_SELECTOR(KwGoldPopup::_onRedraw));
    bus->unregisterObserver(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, this, KW_MESSAGE_SELECTOR(KwGoldPopup::_onRedraw));
    KwPopupWindow::onExit();
}

void KwGoldPopup::_drawList()
{
    // The old node goes before its replacement is added, otherwise every redraw would stack
    // another list. On the first draw the pointer is null.
    if (_listNode && _listNode->getParent()) _listNode->removeFromParentAndCleanup(true);
    _listNode = engine::Node::create();
    const bool firstRecharge = KwPlayer::shared()->rechargeCnt == 0;
    const float xs[] = {110, 240, 370};
    for (int i = 0; i < 6; ++i) {
        const Package& package = PACKAGES[i];
        // Three columns and two rows: index 4 gives column 1 and the lower row, so the point (240,
        // 58).
        Point position(xs[i % 3], i < 3 ? 180 : 58);
        // Badges need both conditions: no recharge so far, and a package that has one. The first
        // two packages have none and stay plain either way.
        if (firstRecharge && package.firstRechargeBadge) {
            engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(package.firstRechargeBadge);
            badge->setPosition(position.x, position.y + 5);
            _listNode->addChild(badge);
        }
        VxTouchableSpriteSimple* button = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
            package.picture, getTouchPriority(), this, KW_MENU_SELECTOR(KwGoldPopup::onSelectItem));
        button->isSwallow = true;
        button->setTag(i);
        button->setPosition(position);
        _listNode->addChild(button);
    }
    // After a recharge the title bar no longer takes up space, so the whole list moves up by 30
    // and the upper row goes from y 180 to 210.
    if (!firstRecharge) _listNode->setPositionY(30);
    addChild(_listNode);
}

void KwGoldPopup::_drawGoldBar()
{
    if (_barNode && _barNode->getParent()) _barNode->removeFromParentAndCleanup(true);
    _barNode = engine::Node::create();
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("YBDH_bar_xianyouyuanbao_nor.png");
    bar->setPosition(100, 280);
    _barNode->addChild(bar);
    engine::LabelTTF* gold = engine::LabelTTF::create(VxFormat("%d", static_cast<int>(KwPlayer::shared()->gold)), "Arial", 12);
    gold->setColor(engine::Color3B(255, 255, 0));
    gold->setPosition(120, 280);
    _barNode->addChild(gold);
    addChild(_barNode);
}

void KwGoldPopup::onSelectItem(engine::Object* sender)
{
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    // The cast yields null for a sender that is no node, and the range check keeps the tag within
    // the six rows before it is used as an index.
    if (!node || node->getTag() < 0 || node->getTag() >= 6) return;
    const Package& package = PACKAGES[node->getTag()];
    KwLogic::shared()->rechargeGoldStart(package.goldID, package.price, _caption.c_str(), "JT");
}

void KwGoldPopup::_onRedraw(void*)
{
    _drawGoldBar();
    _drawList();
    // The first redraw after a recharge drops the title bar. Clearing the pointer makes later
    // redraws skip this step and keeps getTitleBar from returning a removed sprite.
    if (KwPlayer::shared()->rechargeCnt != 0 && _titleBar && _titleBar->getParent()) {
        _titleBar->removeFromParentAndCleanup(true);
        _titleBar = nullptr;
    }
}
