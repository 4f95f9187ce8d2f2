// The heads-up layer of a running game. It sits on top of the city scene and is the one
// parent of every window, popup and dialog that the UI manager shows, of the floating
// notices, the busy overlay, the recharge progress layer and the full-screen touch blocker.
// One instance lives per game: a restart destroys it, which detaches it from its scene and
// empties the UI manager's lists, and the next use builds a fresh one.
//
// Its children by z-order: 0 its own buttons and bars, 1 windows, 2 popups, 3 dialogs (those
// three placed by the UI manager), 4 notices and the recharge progress layer, 5 the busy
// overlay, 6 the marquee, 7 the touch blocker, 8 gift-pack tips, 9999 the tutorial layer.
#pragma once

#include "VxLayer.h"

class KwLoadingLayer;
class KwRechargeLoadingLayer;
class VxTouchableSpriteSimple;

class KwMainUI : public VxLayer {
public:
    // Tag of every floating notice.
    static constexpr int NOTICE_TAG = -98765;
    static constexpr int NOTICE_Z_ORDER = 4;
    static constexpr int RECHARGE_LOADING_Z_ORDER = 4;
    static constexpr int LOADING_Z_ORDER = 5;
    static constexpr int TOUCH_BLOCKER_Z_ORDER = 7;
    // The text of a failed request.
    static constexpr unsigned NETWORK_FAILURE_TEXT_ID = 10010001;

    static KwMainUI* shared();
    // Whether the HUD exists now (asking shared() would build it).
    static bool hasShared() { return _shared != nullptr; }
    // Destroys the HUD of the game that ends: it leaves its scene, the UI manager forgets the
    // windows, popups and dialogs it held, and the next shared() builds a new one.
    static void destroyShared();

    KwMainUI();
    ~KwMainUI() override;
    bool init() override;

    // The busy overlay shown now, or null.
    virtual KwLoadingLayer* getLoadingLayer() const { return _loadingLayer; }
    // One overlay at a time: a second request while one is up is logged and ignored.
    void showLoadingLayerWithType(int type);
    // Takes the busy overlay away, if any.
    void hideLoadingLayer();

    // A floating adviser notice with the text, on the left or right, with or without a mask.
    void showNotice(const char* text, bool onLeft, bool withMask);
    // The same with a text of the static text table.
    void showNotice(unsigned textId, bool onLeft, bool withMask);
    void showNetworkFailure();

    // Puts up a new full-screen blocker that swallows every touch (dimmed when asked),
    // replacing the one up before.
    void setFullScreeenTouchUnable(bool dim);
    void setFullScreeenTouchEnable();
    VxTouchableSpriteSimple* getTouchBlocker() const { return _touchBlocker; }

    void showRechargeLoadingLayer();
    void hideRechargeLoadingLayer();
    KwRechargeLoadingLayer* getRechargeLoadingLayer() const { return _rechargeLoadingLayer; }

    // Records whether the city shown is another player's (the function buttons follow it).
    void setFunctionBtnVisible(bool visiting, int origin);
    // True while the city shown is the player's own.
    bool isInMyHome() const;

    static KwMainUI* _shared;

private:
    KwLoadingLayer* _loadingLayer = nullptr;                 // a child while set
    KwRechargeLoadingLayer* _rechargeLoadingLayer = nullptr; // a child while set
    VxTouchableSpriteSimple* _touchBlocker = nullptr;        // a child while set
    bool _isVisiting = false;
    int _visitOrigin = 0;
};
