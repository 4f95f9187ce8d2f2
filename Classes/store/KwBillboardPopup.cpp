/*
 * Shows the player's notices as a scrolling column of cells, each with a title, a text and up to
 * two link buttons. Building a cell records in _links which notice and button index a button
 * stands for; a click looks that up, finds the notice afresh and hands its type and target to
 * _follow, which opens the matching window, popup, platform page or web address. A disposable
 * board closes after a link is followed. Closing through closePopup leads on to the sign-in window
 * while the player has not signed in.
 */
#include "store/KwBillboardPopup.h"

#include <string>

#include "Engine.h"
#include "VxButton.h"
#include "VxComplexLabel.h"
#include "VxDevice.h"
#include "VxPlatform.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "bag/KwBagWindow.h"
#include "battle/KwFoeWindow.h"
#include "battle/KwMessageWindow.h"
#include "battle/KwTowerSelectWindow.h"
#include "battle/KwWarWindow.h"
#include "data/KwNotice.h"
#include "data/KwPlayer.h"
#include "generals/KwGeneralHuntWindow.h"
#include "generals/KwGroupJiangPopup.h"
#include "generals/KwUpgradeSelectPopup.h"
#include "generals/KwWuJiangYingWindow.h"
#include "logic/KwLogic.h"
#include "progression/KwAchievementWindow.h"
#include "progression/KwActivityPopup.h"
#include "progression/KwPracticePopup.h"
#include "progression/KwSignInWindow.h"
#include "progression/KwTasksPopup.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwUIManager.h"
#include "store/KwGoldPopup.h"
#include "store/KwShopWindow.h"

namespace {

void pushWindow(KwWindow* window) { KwUIManager::shared()->pushWindow(window); }
void pushPopup(KwPopup* popup) { KwUIManager::shared()->pushPopupAtFront(popup); }

// Whether a link of that click type waits for a system still locked.
bool isLockedLink(unsigned clickType)
{
    // Only these two click types depend on an unlock; every other type counts as open.
    if (clickType == NOTICE_CLICK_TOWER) return !KwUnlockManager::shared()->isUnlocked("tongtianta");
    if (clickType == NOTICE_CLICK_UPGRADE) return !KwUnlockManager::shared()->isUnlocked("zhuansheng");
    return false;
}

bool isWebAddress(const std::string& text)
{
    // Only the prefix is compared, in lower case. A text shorter than the prefix compares unequal,
    // so an empty target is refused.
    return text.compare(0, 7, "http://") == 0 || text.compare(0, 8, "https://") == 0;
}

} // namespace

KwBillboardPopup* KwBillboardPopup::_make()
{
    KwBillboardPopup* board = new KwBillboardPopup();
    // The priority is set before the content is drawn, because the buttons and the scroll layer
    // take it from getTouchPriority() when they are made.
    board->init(KwUIManager::shared()->allocateTouchPriority());
    board->use("TP/BILLBOARD.plist");
    board->_drawContent();
    // Gives up the reference from new: the caller must push the board or retain it to keep it.
    board->autorelease();
    return board;
}

KwBillboardPopup* KwBillboardPopup::popup() { return _make(); }

KwBillboardPopup* KwBillboardPopup::popupWithDisposable()
{
    KwBillboardPopup* board = _make();
    // Set after the content is built, which is early enough, since the flag is only read when a
    // link is clicked.
    board->_disposable = true;
    return board;
}

void KwBillboardPopup::_drawContent()
{
    _content = engine::Node::create();
    addChild(_content, 7, CONTENT_TAG);
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("GG_bg.png");
    background->setPosition(240, 160);
    _content->addChild(background);
    VxButton* close = VxButton::buttonWithSpriteFrameName("main_btn_close.png", getTouchPriority(), this,
                                                          KW_MENU_SELECTOR(KwBillboardPopup::_onCloseButton), 1.2f);
    close->setPosition(390, 270);
    _content->addChild(close, 7);
    _scroll = VxScrollLayer::verticalScrollLayerWithSize(engine::Size(338, 197), getTouchPriority(),
                                                         engine::Sprite::createWithSpriteFrameName("bg_roll.png"), false);
    _scroll->setPosition(240, 147);
    _content->addChild(_scroll, 7, SCROLL_TAG);

    const std::vector<KwNotice*>& notices = KwPlayer::shared()->notices;
    // Without notices the board still shows its frame and close button, with an empty scroll area.
    if (notices.empty()) return;
    // The full height is needed before any cell can be placed, because y grows upwards and the
    // first notice belongs at the top; hence two passes. Cells of 150 and 165 give a total of 335:
    // the first sits at y 315, the second at 165, and the 20 started with here is what remains.
    int total = 20;
    for (const KwNotice* notice : notices) {
        engine::Node* cell = _makeNoticeCell(notice);
        _cells.push_back(cell);
        total += cellHeight(cell);
    }
    engine::Node* list = _scroll->_internalNode;
    list->setContentSize(engine::Size(300, static_cast<float>(total)));
    int running = total;
    for (engine::Node* cell : _cells) {
        cell->setPosition(169, static_cast<float>(running - 20));
        list->addChild(cell);
        running -= cellHeight(cell);
    }
    _scroll->calculateScrollBar();
}

engine::Node* KwBillboardPopup::_makeNoticeCell(const KwNotice* notice)
{
    engine::Node* cell = engine::Node::create();
    engine::LabelTTF* title = engine::LabelTTF::create(notice->title, "Helvetica-Bold", 15);
    title->setColor(engine::Color3B(77, 41, 9));
    title->setPosition(0, 0);
    cell->addChild(title);
    VxComplexLabel* text = VxComplexLabel::labelTTFWithText(notice->content.c_str(), "Arial", 12, 270,
                                                            engine::Color3B(33, 19, 7), "normal", 0, 2, nullptr);
    // Anchored at its top left, the text grows downwards from y -27, so everything below it is
    // placed from its measured height.
    text->setAnchorPoint(engine::Point(0, 1));
    text->setPosition(-137, -27);
    cell->addChild(text, 0, CELL_TEXT_TAG);
    const float h = text->getContentSize().height;
    // For a text 100 high b is -151. With buttons they sit at -151, the separator at -171 and the
    // height is 190; without them the separator is at -147 and the height is 165.
    const float b = -27 - h - 24;
    // Links after the second are ignored.
    const std::size_t buttons = notice->buttons.size() > 2 ? 2 : notice->buttons.size();
    engine::Sprite* separator = engine::Sprite::createWithSpriteFrameName("GG_bg2.png");
    separator->setPosition(0, buttons ? b - 20 : b + 4);
    cell->addChild(separator);
    // The cell's height travels in its tag, whole points.
    cell->setTag(static_cast<int>(h + (buttons ? 90 : 65)));

    for (std::size_t k = 0; k < buttons; ++k) {
        const KwNoticeButton* link = notice->buttons[k];
        VxButton* button = VxButton::buttonWithSpriteFrameName(k == 0 ? "GG_btn01.png" : "GG_btn02.png",
                                                               getTouchPriority(), this,
                                                               KW_MENU_SELECTOR(KwBillboardPopup::_onNoticeClick), 1.2f);
        // One button is centred at x 0; two stand at -55 and 55.
        button->setPosition(buttons == 1 ? 0 : 110.0f * k - 55, b);
        button->validTouchRect = _scroll->getRect();
        // A null link still gets a button, with a blank caption; _onNoticeClick ignores its
        // clicks.
        engine::LabelTTF* caption = engine::LabelTTF::create(link ? link->caption : "", "Arial", 14);
        caption->setPosition(41, 18);
        button->addChild(caption);
        // The lock is checked only while the cell is built, so a system unlocked while the board
        // is open stays grey until a new board is made.
        if (link && isLockedLink(link->clickType)) {
            button->setGreyScale(true, true);
            button->setTouchEnabled(false);
        }
        cell->addChild(button, 0, CELL_BUTTON_TAG_BASE + static_cast<int>(k));
        // The id and index are kept instead of the link's pointer, which would dangle if the
        // notices were replaced.
        _links[button] = {notice->id, k};
    }
    return cell;
}

void KwBillboardPopup::_onNoticeClick(engine::Object* sender)
{
    auto link = _links.find(sender);
    if (link == _links.end()) return;
    // The list may have been replaced while the board was open: the notice is looked up again.
    const KwNotice* notice = KwPlayer::shared()->getNoticeInfo(link->second.first);
    // The notice may be gone, or may now have fewer buttons or a null one at this index; the click
    // is then dropped.
    if (!notice || link->second.second >= notice->buttons.size() || !notice->buttons[link->second.second]) return;
    const KwNoticeButton* button = notice->buttons[link->second.second];
    const unsigned clickType = button->clickType;
    // Copied, so that the target stays valid even if following the link replaces the notices.
    const std::string target = button->jumpTarget;
    // Z-order 0 puts the board under the windows at 1. If the link pushed a popup, the manager may
    // already have detached the board, which then has no parent to reorder it; when it comes back,
    // the manager attaches it at the popup z-order again.
    _follow(clickType, target);
    // A window the link opened draws above the board.
    if (getParent())
        getParent()->reorderChild(this, 0);
    else
        _zOrder = 0;
    // Closed last, because the board may be freed by it. Whatever the link opened is already
    // listed by then, so the after-close check does not take the screen for empty.
    if (_disposable) closePopup();
}

void KwBillboardPopup::_follow(unsigned clickType, const std::string& jumpTarget)
{
    // A click type not listed here does nothing, and the jump target matters only for web links.
    switch (clickType) {
    case NOTICE_CLICK_GOLD: pushPopup(KwGoldPopup::createWithType(0, "从公告主动充值")); break;
    case NOTICE_CLICK_TASKS: pushPopup(KwTasksPopup::popup()); break;
    case NOTICE_CLICK_BATTLEFIELD: pushWindow(KwWarWindow::create()); break;
    case NOTICE_CLICK_PRACTICE: pushPopup(KwPracticePopup::popup()); break;
    case NOTICE_CLICK_EXPLOIT: pushWindow(KwAchievementWindow::create()); break;
    case NOTICE_CLICK_HUNT: pushWindow(KwGeneralHuntWindow::create()); break;
    case NOTICE_CLICK_SHOP_HOT: pushWindow(KwShopWindow::windowWithMerchandiseListType(3)); break;
    case NOTICE_CLICK_SHOP_CARDS: pushWindow(KwShopWindow::windowWithMerchandiseListType(1)); break;
    case NOTICE_CLICK_SHOP_ITEMS: pushWindow(KwShopWindow::windowWithMerchandiseListType(2)); break;
    case NOTICE_CLICK_BAG_ITEMS: pushWindow(KwBagWindow::windowWithItemListType(ITEM_LIST_TYPE_ITEM)); break;
    case NOTICE_CLICK_BAG_GENERALS: pushWindow(KwBagWindow::windowWithItemListType(ITEM_LIST_TYPE_GENERAL)); break;
    case NOTICE_CLICK_BAG_WEAPONS: pushWindow(KwBagWindow::windowWithItemListType(ITEM_LIST_TYPE_WEAPON)); break;
    case NOTICE_CLICK_BAG_ARMOURS: pushWindow(KwBagWindow::windowWithItemListType(ITEM_LIST_TYPE_ARMOR)); break;
    case NOTICE_CLICK_FOES: pushWindow(KwFoeWindow::create()); break;
    case NOTICE_CLICK_REPORTS: pushWindow(KwMessageWindow::create()); break;
    case NOTICE_CLICK_CAMP: pushWindow(KwWuJiangYingWindow::windowWithGeneralSlot(-1)); break;
    case NOTICE_CLICK_FEEDBACK: VxPlatform::shared()->feedback(KwPlayer::shared()->nickname.c_str()); break;
    case NOTICE_CLICK_SOCIAL: VxPlatform::shared()->social(); break;
    case NOTICE_CLICK_TOWER: pushWindow(KwTowerSelectWindow::create()); break;
    case NOTICE_CLICK_UPGRADE: pushPopup(KwUpgradeSelectPopup::popup()); break;
    // Opens nothing itself; the request goes to the game logic.
    case NOTICE_CLICK_BLESSING: KwLogic::shared()->requestBuffStart(); break;
    case NOTICE_CLICK_ACTIVITY: pushPopup(KwActivityPopup::popup()); break;
    // Goes on the window stack in spite of its name, so it closes and draws by the rules for
    // windows.
    case NOTICE_CLICK_GROUP: pushWindow(KwGroupJiangPopup::create()); break;
    case NOTICE_CLICK_WEB:
        // Only a web address goes to the browser.
        if (isWebAddress(jumpTarget))
            VxOpenUrl(jumpTarget.c_str());
        else
            engine::log("notice board: link target is no web address, not opened");
        break;
    default: break;
    }
}

void KwBillboardPopup::_onCloseButton(engine::Object*) { closePopup(); }

void KwBillboardPopup::closePopup()
{
    VxSound::shared()->playEffect(CLOSE_SOUND);
    // The board may be freed by this call, so the lines after it use only shared objects and none
    // of its members.
    KwUIManager::shared()->closePopup(this);
    // Sign-in follows only from this method: a board taken off by the manager's popPopup or
    // closeAllPopup does not lead to it.
    if (!KwPlayer::shared()->isSigned) {
        KwLogic::shared()->signInStart();
        KwUIManager::shared()->pushWindow(KwSignInWindow::create());
    }
}
