/*
 * Keeps windows, popups and dialogs in ordered lists and mirrors them onto the HUD node: a list
 * says what is open, the node tree what is drawn. Pushing adds an element to its list and attaches
 * it when its turn has come. Closing a single element takes it out of both and then runs
 * _onCloseUI, which acts only once nothing is open. Closing a popup also lets a waiting one in or
 * else brings back the next listed one. The quit question asked outside a game bypasses the lists
 * and hangs on the running scene, remembered in _quitDialog.
 */
#include "shell/KwUIManager.h"

#include "Director.h"
#include "Log.h"
#include "Scene.h"
#include "VxJavaBridge.h"
#include "city/KwMainUI.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwDialog.h"
#include "shell/KwPopup.h"
#include "shell/KwWindow.h"

KwUIManager* KwUIManager::_shared = nullptr;

namespace {

// The quit question asked outside a game, before the text table may be loaded.
const char* const QUIT_TEXT = "主公,确定退出游戏？";
const unsigned QUIT_TEXT_ID = 10017101;

engine::Node* hud() { return KwMainUI::shared(); }

void attach(engine::Node* element, int zOrder) { hud()->addChild(element, zOrder); }

// Off the HUD without cleanup: a detached element keeps its actions and timers for when it
// comes back.
void detach(engine::Node* element)
{
    if (element->getParent()) element->removeFromParentAndCleanup(false);
}

void removeWithCleanup(engine::Node* element)
{
    if (element->getParent()) element->removeFromParentAndCleanup(true);
}

} // namespace

KwUIManager* KwUIManager::shared()
{
    if (!_shared) {
        // Stored before init runs, so a nested shared() call gets this same object instead of
        // building a second one.
        _shared = new KwUIManager();
        _shared->init();
    }
    return _shared;
}

void KwUIManager::purge()
{
    if (!_shared) return;
    KwUIManager* manager = _shared;
    // Cleared before the release, so a shared() call made while the old manager goes away builds a
    // new one.
    _shared = nullptr;
    manager->release();
}

KwUIManager::KwUIManager() = default;

KwUIManager::~KwUIManager()
{
    engine::Director::shared()->getKeypadDispatcher()->removeDelegate(this);
    engine::releaseAndClear(_quitDialog);
    for (engine::Array* list : {_windows, _popups, _dialogs, _waitingPopups}) {
        // The lists are still null when init never ran.
        if (!list) continue;
        list->removeAllObjects();
        list->release();
    }
}

bool KwUIManager::init()
{
    // Each new array starts with one reference, which the destructor gives back, so init must run
    // only once per manager.
    _windows = new engine::Array();
    _popups = new engine::Array();
    _dialogs = new engine::Array();
    _waitingPopups = new engine::Array();
    _touchPriorityCounter = 10;
    _quitDialog = nullptr;
    engine::Director::shared()->getKeypadDispatcher()->addDelegate(this);
    return true;
}

bool KwUIManager::isInGame() { return KwLogic::shared()->isInGame(); }

// --- windows

void KwUIManager::pushWindow(KwWindow* window)
{
    if (!window) return;
    _windows->addObject(window);
    // The windows below stay attached, unlike popups, which leave the HUD when another takes the
    // front.
    attach(window, WINDOW_Z_ORDER);
}

void KwUIManager::replaceWindow(KwWindow* window)
{
    if (!window) return;
    if (!_windows->empty()) {
        KwWindow* bottom = static_cast<KwWindow*>(_windows->objectAtIndex(0));
        removeWithCleanup(bottom);
        engine::RetainGuard keep(window);
        _windows->removeObjectAtIndex(0);
        _windows->insertObject(window, 0);
    } else {
        _windows->addObject(window);
    }
    attach(window, WINDOW_Z_ORDER);
}

void KwUIManager::replaceTopWindow(KwWindow* window)
{
    if (!window) return;
    KwWindow* top = _windows->empty() ? nullptr : static_cast<KwWindow*>(_windows->lastObject());
    // The new window is in first, so that closing the old one never finds the stack empty.
    pushWindow(window);
    // With the new window already listed, the after-close check returns early and no unlock
    // tutorial starts in the middle of the swap.
    if (top) closeWindow(top);
}

void KwUIManager::popWindow()
{
    if (!_windows->empty()) {
        KwWindow* top = static_cast<KwWindow*>(_windows->lastObject());
        removeWithCleanup(top);
        _windows->removeLastObject();
    }
    _onCloseUI();
}

void KwUIManager::closeWindow(KwWindow* window)
{
    if (window) {
        // The list and the HUD may hold the only references. The guard keeps the window alive
        // through both removals, but it may be freed at the end of this block, so a window closing
        // itself must not touch its members afterwards.
        engine::RetainGuard keep(window);
        _windows->removeObject(window);
        removeWithCleanup(window);
    }
    _onCloseUI();
}

// --- popups

void KwUIManager::pushPopupAtFront(KwPopup* popup)
{
    if (!popup) return;
    if (!_popups->empty()) {
        KwPopup* front = static_cast<KwPopup*>(_popups->objectAtIndex(0));
        if (front->isAnimating()) {
            _waitingPopups->addObject(popup);
            return;
        }
        // With A in front, pushing B takes A off the HUD and makes the list [B, A]; closing B
        // attaches A again with its actions and timers intact.
        detach(front);
    }
    _popups->insertObject(popup, 0);
    attach(popup, POPUP_Z_ORDER);
}

void KwUIManager::pushPopupAtBack(KwPopup* popup)
{
    if (!popup) return;
    // Read before the add: a popup joining an empty list is the front and must show now, any other
    // waits for _attachFront.
    bool wasEmpty = _popups->empty();
    _popups->addObject(popup);
    if (wasEmpty) attach(popup, POPUP_Z_ORDER);
}

bool KwUIManager::_removeFirstPopupIf(const std::function<bool(KwPopup*)>& matches)
{
    for (engine::Object* object : *_popups) {
        KwPopup* listed = static_cast<KwPopup*>(object);
        if (!matches(listed)) continue;
        // Compared before the removal, which shifts the list. Removing inside the loop works only
        // because the method returns at once and never advances the iterator.
        bool front = listed == _popups->objectAtIndex(0);
        engine::RetainGuard keep(listed);
        removeWithCleanup(listed);
        _popups->removeObject(listed);
        return front;
    }
    return false;
}

void KwUIManager::uniqPushPopupAtFront(KwPopup* popup)
{
    if (!popup) return;
    int type = popup->getType();
    // Only listed popups are searched; one of the same type in the waiting queue stays there.
    _removeFirstPopupIf([type](KwPopup* listed) { return listed->getType() == type; });
    pushPopupAtFront(popup);
}

void KwUIManager::uniqPushPopupAtBack(KwPopup* popup)
{
    if (!popup) return;
    int type = popup->getType();
    // If the popup removed was the only one, _attachFront finds an empty list and pushPopupAtBack
    // attaches the new popup itself.
    bool frontRemoved = _removeFirstPopupIf([type](KwPopup* listed) { return listed->getType() == type; });
    // The popup behind the one removed from the front shows at once, rather than leaving
    // listed popups with none on screen until the next close.
    if (frontRemoved) _attachFront();
    pushPopupAtBack(popup);
}

void KwUIManager::_attachFront()
{
    if (_popups->empty()) return;
    KwPopup* front = static_cast<KwPopup*>(_popups->objectAtIndex(0));
    // The front may still be on the HUD, when closePopup took out a popup from behind it, so it is
    // detached before it gets a parent again.
    detach(front);
    attach(front, POPUP_Z_ORDER);
}

void KwUIManager::popPopup()
{
    // Counted before the removal: n > 1 below means that at least one listed popup remains.
    // Waiting popups go ahead of it.
    std::size_t n = _popups->count();
    if (n > 0) {
        KwPopup* front = static_cast<KwPopup*>(_popups->objectAtIndex(0));
        front->retain();
        removeWithCleanup(front);
        _popups->removeObjectAtIndex(0);
        engine::log("POPUP: reference count is %u", front->retainCount());
        front->release();
        if (!_waitingPopups->empty())
            showWaitingPopup();
        else if (n > 1)
            _attachFront();
    }
    _onCloseUI();
}

void KwUIManager::closePopup(KwPopup* popup)
{
    // A popup that is not listed (closed twice, or never pushed) is left alone.
    if (!popup || !_popups->containsObject(popup)) return;
    std::size_t n = _popups->count();
    popup->retain();
    removeWithCleanup(popup);
    _popups->removeObject(popup);
    // Counted before the last release, which may free the popup.
    const unsigned left = popup->retainCount() - 1;
    popup->release();
    engine::log("POPUP: reference count is %u", left);
    if (!_waitingPopups->empty())
        showWaitingPopup();
    else if (n > 1)
        _attachFront();
    _onCloseUI();
}

void KwUIManager::replacePopup(KwPopup* popup)
{
    // The close runs to its end first, with any waiting popup shown and the after-close check
    // made, before the new popup is pushed.
    popPopup();
    pushPopupAtFront(popup);
}

void KwUIManager::closeAllPopup()
{
    while (!_popups->empty()) {
        KwPopup* front = static_cast<KwPopup*>(_popups->objectAtIndex(0));
        engine::RetainGuard keep(front);
        _popups->removeObjectAtIndex(0);
        removeWithCleanup(front);
    }
}

void KwUIManager::showWaitingPopup()
{
    if (_waitingPopups->empty()) return;
    KwPopup* waiting = static_cast<KwPopup*>(_waitingPopups->objectAtIndex(0));
    // Between leaving the queue and entering the list the popup may have no other owner. If the
    // front is still animating, pushPopupAtFront queues it again.
    engine::RetainGuard keep(waiting);
    _waitingPopups->removeObjectAtIndex(0);
    pushPopupAtFront(waiting);
}

// --- dialogs

void KwUIManager::pushDialog(KwDialog* dialog)
{
    if (!dialog) return;
    _dialogs->addObject(dialog);
    // A count of 1 after the add means the queue was empty; later dialogs are attached by
    // popDialog as their turn comes.
    if (_dialogs->count() == 1) attach(dialog, DIALOG_Z_ORDER);
}

void KwUIManager::popDialog()
{
    if (!_dialogs->empty()) {
        KwDialog* head = static_cast<KwDialog*>(_dialogs->objectAtIndex(0));
        engine::RetainGuard keep(head);
        removeWithCleanup(head);
        _dialogs->removeObjectAtIndex(0);
        if (!_dialogs->empty()) attach(static_cast<KwDialog*>(_dialogs->objectAtIndex(0)), DIALOG_Z_ORDER);
    }
    _onCloseUI();
}

// --- queries

bool KwUIManager::isExistsUI() const
{
    // Waiting popups and the quit dialog outside a game do not count as open.
    return !_windows->empty() || !_popups->empty() || !_dialogs->empty();
}

void KwUIManager::removeAllUI()
{
    // No after-close check runs here, and _quitDialog is left as it is. Waiting popups have no
    // place on the HUD, which removeWithCleanup allows for by testing the parent.
    for (engine::Array* list : {_windows, _popups, _dialogs, _waitingPopups}) {
        while (!list->empty()) {
            engine::Node* element = static_cast<engine::Node*>(list->lastObject());
            engine::RetainGuard keep(element);
            list->removeLastObject();
            removeWithCleanup(element);
        }
    }
}

// The counter only grows, so a priority is not handed out twice by one manager, and a newer
// element gets the lower number.
int KwUIManager::allocateTouchPriority() { return 2147483636 - _touchPriorityCounter++; }

void KwUIManager::_onCloseUI()
{
    if (isExistsUI()) return;
    if (KwMainUI::shared()->isInMyHome()) {
        engine::log("invoke unlock tutorial");
        KwUnlockManager::shared()->invokeUnlockTutorial();
    }
}

// --- keys and quitting

void KwUIManager::_showQuitDialog(const char* text, bool queued)
{
    KwDialog* dialog = KwDialog::dialogWithText(text, KwDialog::YES_FRAME, this,
                                                KW_MENU_SELECTOR(KwUIManager::quitGame), KwDialog::NO_FRAME,
                                                this, KW_MENU_SELECTOR(KwUIManager::cancelQuitDialog));
    // In a game the dialog takes its turn in the queue and _quitDialog stays unset; only the
    // dialog put on the scene is remembered.
    if (queued) {
        pushDialog(dialog);
        return;
    }
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    if (!scene) return;
    engine::assignRetained(_quitDialog, dialog);
    scene->addChild(dialog, DIALOG_Z_ORDER);
}

void KwUIManager::keyBackClicked()
{
    if (!isInGame()) {
        // A scene change takes the quit dialog away with its scene: ask again on the new one.
        if (_quitDialog && !_quitDialog->getParent()) engine::releaseAndClear(_quitDialog);
        // While the question is still on the scene, further presses do nothing.
        if (!_quitDialog) _showQuitDialog(QUIT_TEXT, false);
        return;
    }
    // An open dialog, a running tutorial or the loading layer swallows the key, so nothing beneath
    // them closes.
    if (!_dialogs->empty()) return;
    if (KwTutorialManager::shared()->isInTutorial()) return;
    if (KwMainUI::shared()->getLoadingLayer()) return;

    KwWindow* top = _windows->empty() ? nullptr : static_cast<KwWindow*>(_windows->lastObject());
    KwPopup* front = _popups->empty() ? nullptr : static_cast<KwPopup*>(_popups->objectAtIndex(0));
    // The lower number is the newer element. A window opened after a popup may hold 2147483625
    // against 2147483626, so the window closes first, even though popups have the higher z-order.
    // On a tie the popup is chosen.
    if (top && (!front || top->getTouchPriority() < front->getTouchPriority())) {
        // An element that refuses the key still uses it up: nothing under it closes and no quit
        // question appears.
        if (top->isConsumeKeyBack()) top->closeWindow();
    } else if (front) {
        if (front->isConsumeKeyBack()) front->closePopup();
    } else {
        _showQuitDialog(KwStaticInfo::shared()->getTextByID(QUIT_TEXT_ID), true);
    }
}

void KwUIManager::keyMenuClicked() {}

void KwUIManager::quitGame(engine::Object*)
{
    engine::log("11111111111111");
    cpCallJavaSimple("activityFinish", "");
    KwLogic::shared()->exitGame();
}

void KwUIManager::cancelQuitDialog(engine::Object*)
{
    engine::log("KwUIManager::cancelQuitDialog()");
    // Drops only the remembered reference, so that the next back key outside a game can ask again;
    // the dialog is not detached here.
    engine::releaseAndClear(_quitDialog);
}
