// The owner of every window, popup and dialog the game shows over the city. It keeps a
// window stack (the last is the top), a popup list (element 0 is the front, the only one
// attached) with a queue of popups waiting while the front one plays its opening animation,
// and a dialog queue (element 0, the head, is the only one attached). Elements are attached
// to the HUD layer at z-order 1 (windows), 2 (popups) and 3 (dialogs).
//
// It also hands out touch priorities so that newer elements take touches before older ones
// (the engine serves the lowest number first), with reserved bands above and below all of
// them; it takes the Android back key (close the topmost element, or ask whether to quit),
// and after the last element closes in the player's own city it lets the unlock tutorial run.
#pragma once

#include <functional>

#include "Array.h"
#include "KeypadDispatcher.h"
#include "Object.h"

class KwDialog;
class KwPopup;
class KwWindow;

class KwUIManager : public engine::Object, public engine::KeypadDelegate {
public:
    static constexpr int WINDOW_Z_ORDER = 1;
    static constexpr int POPUP_Z_ORDER = 2;
    static constexpr int DIALOG_Z_ORDER = 3;

    static KwUIManager* shared();
    // Drops the manager (tests start from a fresh one); the game keeps it for the whole run.
    static void purge();

    KwUIManager();
    ~KwUIManager() override;
    virtual bool init();

    // Whether the game runs (the logic's in-game flag): dialogs close through the queue, and
    // the back key works on the open screens, only then.
    static bool isInGame();

    // --- windows
    void pushWindow(KwWindow* window);
    // Replaces the bottom window (the first pushed); windows above it stay.
    void replaceWindow(KwWindow* window);
    // Puts the window in the place of the top window, the one the player is looking at;
    // windows under it stay. With no window open it is pushed.
    void replaceTopWindow(KwWindow* window);
    void popWindow();
    void closeWindow(KwWindow* window);

    // --- popups
    void pushPopupAtFront(KwPopup* popup);
    // Shows the popup only once every popup listed before it has closed.
    void pushPopupAtBack(KwPopup* popup);
    // First removes the first listed popup of the same kind (getType).
    void uniqPushPopupAtFront(KwPopup* popup);
    void uniqPushPopupAtBack(KwPopup* popup);
    // First removes the first listed popup of class T.
    template <typename T>
    void uniqPushPopupAtFrontEx(T* popup)
    {
        if (!popup) return;
        _removeFirstPopupIf([](KwPopup* listed) { return dynamic_cast<T*>(listed) != nullptr; });
        pushPopupAtFront(popup);
    }
    void popPopup();
    // Closes the popup wherever it stands; a popup that is not listed is ignored.
    void closePopup(KwPopup* popup);
    void replacePopup(KwPopup* popup);
    // Empties the popup list without the after-close check; waiting popups stay.
    void closeAllPopup();
    // Brings the earliest waiting popup to the front.
    void showWaitingPopup();

    // --- dialogs
    void pushDialog(KwDialog* dialog);
    void popDialog();

    // --- queries
    bool isExistsUI() const;
    // Empties every list and the waiting popups (the game restarts with a new HUD).
    void removeAllUI();
    const engine::Array* getWindows() const { return _windows; }
    const engine::Array* getPopups() const { return _popups; }
    const engine::Array* getDialogs() const { return _dialogs; }
    const engine::Array* getWaitingPopups() const { return _waitingPopups; }
    KwDialog* getQuitDialog() const { return _quitDialog; }

    // --- touch priorities
    // Each call returns one less than the last: 2147483626, 2147483625, ...
    int allocateTouchPriority();
    // n (1 to 3): before every allocated priority.
    static int getReservedTouchPriorityHigh(int n) { return n; }
    // 2147483637 + n: after every allocated priority.
    static int getReservedTouchPriorityLow(int n) { return 2147483637 + n; }

    // --- keys and quitting
    void keyBackClicked() override;
    void keyMenuClicked() override;
    // The quit dialog's yes-handler: ends the game.
    void quitGame(engine::Object* sender = nullptr);
    // The quit dialog's no-handler.
    void cancelQuitDialog(engine::Object* sender = nullptr);

    static KwUIManager* _shared;

private:
    // Removes the first listed popup (from the front) that matches, from its parent and the
    // list; answers whether it was the front.
    bool _removeFirstPopupIf(const std::function<bool(KwPopup*)>& matches);
    // The after-close check: with nothing left open in the own city, the unlock tutorial runs.
    void _onCloseUI();
    // Re-attaches the front popup after the one before it went away.
    void _attachFront();
    void _showQuitDialog(const char* text, bool queued);

    // The quit dialog on the running scene, retained while remembered, so that a scene change
    // that takes it away leaves no dangling pointer.
    KwDialog* _quitDialog = nullptr;
    engine::Array* _windows = nullptr;
    engine::Array* _popups = nullptr;
    engine::Array* _dialogs = nullptr;
    engine::Array* _waitingPopups = nullptr; // first in, first out
    int _touchPriorityCounter = 10;
};
