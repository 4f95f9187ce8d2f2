/*
 * Fills the popup from the server manager's current list and turns a tap on a row into the chosen
 * server. init builds the background, the close button, the last-used server and one touchable row
 * for each server, with a plain pointer to the manager's item as the row's user data.
 * _onSelectServer reads that pointer back, hands it to the manager, posts the update message and
 * closes. The manager owns the items, so the list must not be emptied or refilled while the popup
 * is open.
 */
#include "shell/KwSelectServerPopup.h"

#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxDevice.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwMessageManager.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwServerManager.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

// A popup whose init failed is deleted at once because it is not yet autoreleased. A good one is
// returned autoreleased, so the caller must add it to a parent to keep it.
KwSelectServerPopup* KwSelectServerPopup::popup()
{
    KwSelectServerPopup* popup = new KwSelectServerPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwSelectServerPopup::init()
{
    use(KwDisplayHelper::shared()->isIphone5() ? "TP-iphone5/MAIN.plist" : "TP/MAIN.plist");
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    int priority = getTouchPriority();

    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("FWQ_bg01.png");
    background->setPosition(240, 160);
    addChild(background);
    VxButton* close = VxButton::buttonWithSpriteFrameName("main_btn_close.png", priority, this,
                                                          KW_MENU_SELECTOR(KwSelectServerPopup::_onClose), 1.2f);
    close->setPosition(415, 252);
    addChild(close);

    KwServerManager* servers = KwServerManager::shared();
    // The last server used, not the one chosen now.
    if (KwServerItem* last = servers->getDefaultSelectedServer()) {
        engine::LabelTTF* name = engine::LabelTTF::create(last->name, "Arial", 14);
        name->setColor(engine::Color3B(75, 37, 7));
        name->setPosition(195, 165);
        background->addChild(name);
        // A status outside the four known ones gives no flag, and the name then stands alone.
        if (engine::Sprite* flag = KwUIFactory::makeServerStatusFlag(last)) {
            flag->setPosition(290, 165);
            background->addChild(flag);
        }
    }

    const std::vector<KwServerItem*>& list = servers->getServerList();
    int n = static_cast<int>(list.size());
    _scroll = VxScrollLayer::verticalScrollLayerWithSize(engine::Size(360, 100), priority,
                                                         engine::Sprite::createWithSpriteFrameName("bg_roll.png"), true);
    _scroll->setAnchorPoint(engine::Point(0, 0));
    _scroll->setPosition(60, 70);
    _scroll->_internalNode->setContentSize(engine::Size(360, static_cast<float>(n * ROW_PAIR_HEIGHT / 2)));
    background->addChild(_scroll);
    // Rows react only where the list is visible; the popup stands at the origin of the screen.
    engine::Rect rect = _scroll->getRect();
    // The conversion uses the background's place, so the background must be positioned before this
    // point.
    rect.origin = background->convertToWorldSpace(rect.origin);
    // Pairs are rounded up, so an odd last server still gets a line: 5 servers make 3 pairs and a
    // top of 180.
    int top = (n + 1) / 2 * ROW_PAIR_HEIGHT;
    for (int i = 0; i < n; ++i) {
        VxTouchableSpriteSimple* row = VxTouchableSpriteSimple::touchableLayerWithSize(
            engine::Size(125, 35), priority, this, KW_MENU_SELECTOR(KwSelectServerPopup::_onSelectServer));
        engine::log("scroll rect:%f,%f,%f,%f", rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        row->validTouchRect = rect;
        engine::Sprite* plate = KwUIFactory::makeServerItem(list[i]);
        plate->setAnchorPoint(engine::Point(0, 0));
        row->addChild(plate);
        // Even indexes stand in the left column, odd ones in the right. With 4 servers the top is
        // 120, so servers 0 and 1 stand at y 70 and servers 2 and 3 at y 20.
        row->setPosition(i % 2 == 0 ? 80 : 280, static_cast<float>(top - (i / 2 + 1) * ROW_STEP));
        row->setUserData(list[i]);
        _scroll->_internalNode->addChild(row);
    }
    return true;
}

void KwSelectServerPopup::closePopup() { removeFromParentAndCleanup(true); }

void KwSelectServerPopup::_onClose(engine::Object*) { closePopup(); }

void KwSelectServerPopup::_onSelectServer(engine::Object* sender)
{
    engine::Node* row = dynamic_cast<engine::Node*>(sender);
    // The cast cannot be checked at run time; it holds because init stores a KwServerItem in each
    // row using this selector.
    KwServerItem* item = row ? static_cast<KwServerItem*>(row->getUserData()) : nullptr;
    if (!item) return;
    // The popup stays open and the earlier choice stands, so the player can pick another server.
    if (item->status == SERVER_STATUS_MAINTAIN) {
        VxMessageBox(item->name.c_str(), item->message.c_str());
        return;
    }
    // The choice is set before the message is posted, so a handler finds the new server in the
    // manager. Nothing is stored here; that is left to saveLastSelectedServer.
    KwServerManager::shared()->selectServer(item);
    KwMessageManager::shared()->postMessage(MESSAGE_UPDATE_SERVER_LIST, nullptr);
    closePopup();
}
