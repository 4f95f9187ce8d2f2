// The tower selection window: the entry to the attack tower and the defence tower. One bar per
// tower shows the best floor reached, the resets used against the free allowance and a short
// description; its button leads to the reset question while the tower must be reset, to the
// tower's start notice when its events are held, or first to the request for them. After a
// reset it opens the tower climb window.
#pragma once

#include "data/KwStaticRecords.h"
#include "shell/KwWindow.h"

class KwUICoinBar;

enum TOWER_INFO_BAR_TYPE {
    TOWER_INFO_BAR_TYPE_ATTACK = 0,
    TOWER_INFO_BAR_TYPE_DEFENCE = 1,
};

class KwTowerSelectWindow : public KwWindow {
public:
    static KwTowerSelectWindow* create();
    ~KwTowerSelectWindow() override;

    using KwWindow::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    engine::Node* getAttackBar() const { return _attackBar; }
    engine::Node* getDefenceBar() const { return _defenceBar; }
    KwUICoinBar* getGoldBar() const { return _goldBar; }

    void _drawTowerInfoBar();
    engine::Node* _makeTowerInfoBarWithType(TOWER_INFO_BAR_TYPE type);

    void _onAktTowerClick(engine::Object* sender);
    void _onDefTowerClick(engine::Object* sender);
    void _onDefTowerLockedClick(engine::Object* sender);
    void _resetAtkTower(engine::Object* sender);
    void _resetDefTower(engine::Object* sender);
    void _onGoldResetTowerDialog(TOWER_TYPE tower);
    // Bus handlers; the object is the TOWER_TYPE as a plain integer.
    void _openTowerNoticePopup(void* object);
    void _onResetTowerSuccess(void* object);

protected:
    KwTowerSelectWindow() = default;

    void _onTowerClick(TOWER_TYPE tower);

    engine::Node* _attackBar = nullptr;  // a child, or null
    engine::Node* _defenceBar = nullptr; // a child, or null
    KwUICoinBar* _goldBar = nullptr;     // a child
};
