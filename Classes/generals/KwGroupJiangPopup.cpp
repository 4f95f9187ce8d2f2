/*
 * Builds a window of four group rows in a scroll list, laid out by the scale of its background
 * picture. create runs init, which takes two sprite sheets and gives each row the window itself
 * and the window's touch priority; the destructor gives the sheets back. Entering the stage posts
 * a tutorial message, and the close button ends in closeWindow.
 */
#include "generals/KwGroupJiangPopup.h"

#include "Director.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxResourceUse.h"
#include "VxScrollLayer.h"
#include "data/KwMessageManager.h"
#include "generals/KwGroupJiangItem.h"
#include "shell/KwUIManager.h"

using engine::Point;
using engine::Size;
using engine::Sprite;

KwGroupJiangPopup* KwGroupJiangPopup::create()
{
    KwGroupJiangPopup* w = new KwGroupJiangPopup();
    w->autorelease();
    w->init(nullptr);
    return w;
}

KwGroupJiangPopup::~KwGroupJiangPopup()
{
    // The flag is set only by init, so a window destroyed without init gives back no sheet it
    // never took.
    if (_sheetsTaken) {
        VxResourceUse::shared()->unuseResource("TP/YJ.plist");
        VxResourceUse::shared()->unuseResource("TP/COMMON.plist");
    }
}

bool KwGroupJiangPopup::init(VxData*)
{
    KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), true);
    VxResourceUse::shared()->useResource("TP/YJ.plist");
    VxResourceUse::shared()->useResource("TP/COMMON.plist");
    _sheetsTaken = true;
    const Size screen = engine::Director::shared()->getWinSize();
    setContentSize(screen);

    Sprite* background = Sprite::createWithSpriteFrameName("K_bg01.png");
    background->setPosition(Point(screen.width / 2, screen.height / 2));
    addChild(background);
    const Size bg = background->getContentSize();
    // Sizes and offsets multiplied by r are given for a background 874 wide: at 437 wide r is 0.5
    // and the list is 354 by 205. A width of 0 gives 1.
    float r = bg.width > 0 ? bg.width / 874 : 1;
    float left = background->getPositionX() - bg.width / 2;
    float top = background->getPositionY() + bg.height / 2;

    _list = VxScrollLayer::verticalScrollLayerWithSize(Size(708 * r, 410 * r), touchPriority,
                                                       Sprite::createWithSpriteFrameName("bg_roll.png"), true);
    _list->setAnchorPoint(Point(0, 0));
    _list->setPosition(Point(left + 79 * r, top - 439 * r));
    _list->setTag(LIST_TAG);
    engine::Node* content = _list->_internalNode;
    float itemHeight = 0;
    for (int group = 1; group <= 4; ++group) {
        auto* item = new KwGroupJiangItem(group, this);
        item->autorelease();
        item->Init(nullptr, touchPriority);
        itemHeight = item->getContentSize().height;
        item->setAnchorPoint(Point(0, 1));
        // With its anchor at the top left, group 1 gets the highest place and group 4 ends at 0:
        // for rows 100 high the tops are 400, 300, 200 and 100.
        item->setPosition(Point(0, (5 - group) * itemHeight));
        content->addChild(item, 3);
    }
    // Two units per row are added, and they all lie above group 1: four rows of 100 give 408.
    content->setContentSize(Size(_list->getContentSize().width, 4 * (itemHeight + 2)));
    addChild(_list);

    Sprite* closeImage = Sprite::createWithSpriteFrameName("main_btn_close.png");
    VxButton* close = VxButton::buttonWithSize(closeImage->getContentSize(), touchPriority, this,
                                               KW_MENU_SELECTOR(KwGroupJiangPopup::_onCloseControl), 1.2f);
    close->setIsMute(true);
    closeImage->setAnchorPoint(Point(0, 0));
    close->addChild(closeImage);
    close->setPosition(Point(bg.width - 65 * r, bg.height - 10));
    background->addChild(close);
    return true;
}

void KwGroupJiangPopup::onEnter()
{
    KwWindow::onEnter();
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_GROUP_JIANG_OPENED, nullptr);
}

void KwGroupJiangPopup::onExit() { KwWindow::onExit(); }

void KwGroupJiangPopup::onButton(engine::Object*) {}

void KwGroupJiangPopup::_onCloseControl(engine::Object*) { closeWindow(); }
