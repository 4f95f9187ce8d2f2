/*
 * Shows the player's activities in a carousel and opens the chosen one after a verification.
 * Entering the popup registers the observers and requests the list; the answer refills the
 * carousel, which reports its selected button back. A tap on that button starts a verification,
 * and an accepted answer plays the burst and then opens the activity by its kind. Two pieces of
 * state tie the steps together: the retained selected button and the flag that blocks taps while a
 * verification is out.
 */
#include "progression/KwActivityPopup.h"

#include "Engine.h"
#include "VxButton.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"
#include "progression/KwActivityButtonNode.h"
#include "progression/KwActivityRollingLayer.h"
#include "progression/KwTasksPopup.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

const engine::Size kCarouselSize(440, 200);
constexpr unsigned kVisibleSlots = 3;

} // namespace

KwActivityPopup::KwActivityPopup()
{
    // The sprite sheet is named here, ahead of _build, because _build creates its sprites by frame
    // name.
    setIsAutoAdjustWideScreen(true);
    use(KwDisplayHelper::shared()->isIphone5() ? "TP-iphone5/HD.plist" : "TP/HD.plist");
}

KwActivityPopup::~KwActivityPopup()
{
    // Pays back the retain made in _onItemSelected for the last selection.
    if (_selected) _selected->release();
}

KwActivityPopup* KwActivityPopup::popup()
{
    KwActivityPopup* popup = new KwActivityPopup();
    if (!popup->_build()) {
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwActivityPopup::_build()
{
    // The carousel and its buttons share this one priority; the arrows take the value one below
    // it, which ranks them apart from the carousel they sit beside.
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    const int priority = getTouchPriority();

    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("HD_bg01.png");
    background->setAnchorPoint(engine::Point(0.5f, 0));
    background->setPosition(240, 0);
    addChild(background, 1);

    _carousel = KwActivityRollingLayer::createWithSize(kCarouselSize, kVisibleSlots, priority, this,
                                                       KW_MENU_SELECTOR(KwActivityPopup::_onItemSelected));
    _carousel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    _carousel->setPosition(240, 160);
    addChild(_carousel, 2);

    struct Arrow {
        float x;
        bool flipped;
        engine::SelMenuHandler handler;
        int tag;
    } arrows[] = {{465, false, KW_MENU_SELECTOR(KwActivityPopup::_moveRightBtnClicked), RIGHT_ARROW_TAG},
                  {15, true, KW_MENU_SELECTOR(KwActivityPopup::_moveLeftBtnClicked), LEFT_ARROW_TAG}};
    // Both arrows use the same picture, mirrored for the left one. The picture is centred at half
    // its size so that it fills the button's own rectangle.
    for (const Arrow& arrow : arrows) {
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("HD_icon_jiantou.png");
        picture->setFlipX(arrow.flipped);
        const engine::Size size = picture->getContentSize();
        VxButton* button = VxButton::buttonWithSize(size, priority - 1, this, arrow.handler, 1.2f);
        button->isSwallow = true;
        picture->setPosition(size.width / 2, size.height / 2);
        button->addChild(picture);
        button->setPosition(arrow.x, 160);
        addChild(button, 100, arrow.tag);
    }

    KwUIFactory::addRightEdgeCloseButton(this, priority, KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 8);
    return true;
}

void KwActivityPopup::onEnter()
{
    KwPopup::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_GET_ACTIVITY_SUCCESS, this, KW_MESSAGE_SELECTOR(KwActivityPopup::_onGetActivitySuccess));
    bus->registerObserver(MESSAGE_GET_ACTIVITY_FAIL, this, KW_MESSAGE_SELECTOR(KwActivityPopup::_onGetActivityFail));
    bus->registerObserver(MESSAGE_VERIFY_ACTIVITY_END, this, KW_MESSAGE_SELECTOR(KwActivityPopup::_VerifyActivityEnd));
    bus->registerObserver(MESSAGE_LOADING_END, this, KW_MESSAGE_SELECTOR(KwActivityPopup::_onLoadingEnd));
    // Requested only after the observers are in place, so that an answer cannot arrive before
    // anyone listens. Each entry fetches the list again.
    KwLogic::shared()->getActivityInfosStart();
}

// Mirrors onEnter pair by pair; an observer added there needs its removal here, or messages would
// go on reaching a popup that has left the scene.
void KwActivityPopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_GET_ACTIVITY_SUCCESS, this, KW_MESSAGE_SELECTOR(KwActivityPopup::_onGetActivitySuccess));
    bus->unregisterObserver(MESSAGE_GET_ACTIVITY_FAIL, this, KW_MESSAGE_SELECTOR(KwActivityPopup::_onGetActivityFail));
    bus->unregisterObserver(MESSAGE_VERIFY_ACTIVITY_END, this, KW_MESSAGE_SELECTOR(KwActivityPopup::_VerifyActivityEnd));
    bus->unregisterObserver(MESSAGE_LOADING_END, this, KW_MESSAGE_SELECTOR(KwActivityPopup::_onLoadingEnd));
    KwPopup::onExit();
}

void KwActivityPopup::_onGetActivitySuccess(void*) { _drawActivityNodes(); }

// The logic's failure handling tells the player; the buttons on show keep their own records.
void KwActivityPopup::_onGetActivityFail(void*) {}

void KwActivityPopup::_drawActivityNodes()
{
    // Cleared before the list is checked, so a null list leaves the carousel empty. _selected is
    // not touched: its own reference keeps the old button alive until the carousel reports
    // another.
    _carousel->clear();
    const std::vector<ActivityInfo*>* list = KwPlayer::shared()->activityInfos;
    if (!list) return;
    // Three slots share the width, so each button is 440 / 3, about 146.7, wide and 200 high.
    const engine::Size slot(kCarouselSize.width / kVisibleSlots, kCarouselSize.height);
    for (const ActivityInfo* info : *list) {
        KwActivityButtonNodeType kind;
        if (!info || !KwActivityButtonNode::kindOfTypeID(info->typeID, &kind)) {
            engine::log("KwActivityPopup: activity %u is of no known kind, not drawn", info ? info->typeID : 0u);
            continue;
        }
        _carousel->appendChild(KwActivityButtonNode::createWithType(kind, slot, getTouchPriority(), this,
                                                                    KW_MENU_SELECTOR(KwActivityPopup::_onItemClick), info));
    }
}

void KwActivityPopup::_onItemSelected(engine::Object* sender)
{
    KwActivityButtonNode* button = dynamic_cast<KwActivityButtonNode*>(sender);
    if (!button || button == _selected) return;
    // The new button is retained before the old one is released, and the member is changed last,
    // so _selected never points to a button without a reference held for it.
    button->retain();
    if (_selected) _selected->release();
    _selected = button;
}

void KwActivityPopup::_onItemClick(engine::Object* sender)
{
    KwActivityButtonNode* button = dynamic_cast<KwActivityButtonNode*>(sender);
    // A burst button shows nothing until the popup is entered again; a verification out waits
    // for its answer.
    if (!button || button != _selected || button->isClicked() || _verifying) return;
    // Status 1 goes on to a verification. Status 2 shows TAKEN_TEXT, and any other value, 0 for
    // example, shows REFUSED_TEXT without a request.
    const unsigned status = button->getInfo().status;
    if (status == 1) _VerifyActivityStart(button);
    else KwMainUI::shared()->showNotice(status == 2 ? TAKEN_TEXT : REFUSED_TEXT, true, false);
}

void KwActivityPopup::_VerifyActivityStart(KwActivityButtonNode* button)
{
    // Set before the request, so that a loading end posted during the call clears the flag and is
    // not overwritten afterwards.
    _verifying = true;
    KwLogic::shared()->authenticateActivityStart(KwActivityButtonNode::typeIDOfKind(button->getKind()));
}

// The flag is cleared here and not in _VerifyActivityEnd, so a request that ends without a
// verification answer still lets taps through again.
void KwActivityPopup::_onLoadingEnd(void*) { _verifying = false; }

void KwActivityPopup::_VerifyActivityEnd(void* object)
{
    const int status = static_cast<int>(KwMessageIntFromObject(object));
    // The answer uses the same codes as the record's status: 1 goes ahead, 2 is already taken, the
    // rest is refused.
    if (status != 1) {
        KwMainUI::shared()->showNotice(status == 2 ? TAKEN_TEXT : REFUSED_TEXT, true, false);
        return;
    }
    // A button whose burst has begun is left alone, so a repeated answer does not start a second
    // burst.
    if (!_selected || _selected->isClicked()) return;
    // A button carried out of the carousel meanwhile has nothing left to show the burst on.
    if (_carousel->holds(_selected)) _selected->runClickAction(this, KW_CALLFUNCN_SELECTOR(KwActivityPopup::_openActivity));
    else _openActivity(_selected);
}

// Reached from the end of the burst or directly from _VerifyActivityEnd. The kind is read from
// _selected, so the node argument is not used.
void KwActivityPopup::_openActivity(engine::Node*)
{
    if (!_selected) return;
    switch (_selected->getKind()) {
    case ACTIVITY_BUTTON_DAILY_TASKS:
        KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_ACTIVITY_ITEM_OPENED, nullptr);
        KwUIManager::shared()->pushPopupAtFront(KwTasksPopup::popup());
        break;
    case ACTIVITY_BUTTON_RECHARGE_GIFT:
        KwMainUI::shared()->openRechargeReward();
        break;
    case ACTIVITY_BUTTON_BLESSING:
        KwLogic::shared()->requestBuffStart();
        // The blessing popup opens on the answer; this popup closes itself, not whatever is in front.
        retain();
        // Closing may drop the last outside reference while this method is still running. The
        // retain above keeps the popup alive, and the autorelease below gives that reference back
        // later, once the callers have returned.
        KwUIManager::shared()->closePopup(this);
        autorelease();
        break;
    }
}

// The arrows only ask the carousel to move; _selected changes when the carousel calls
// _onItemSelected.
void KwActivityPopup::_moveLeftBtnClicked(engine::Object*) { _carousel->moveLeft(); }

void KwActivityPopup::_moveRightBtnClicked(engine::Object*) { _carousel->moveRight(); }
