// The tower climb window: one tower as a stack of up to five floors from the lord's current
// floor, each with its number, the awards of its event and the opponents waiting on it, and on
// the current floor the lord's figure and the fight button. The fight answer closes it and
// shows the replay in front of the fight result; the result reopens it, with the climb by one
// floor after a win.
#pragma once

#include "data/KwStaticRecords.h"
#include "shell/KwWindow.h"

class KwLootResult;
struct KwTowerEnemy;
class VxScrollLayer;
namespace engine {
class Sprite;
}

class KwFightTowerWindow : public KwWindow {
public:
    // Heights of a floor in the stack.
    static constexpr float GROUND_FLOOR_HEIGHT = 117.5f;
    static constexpr float BELOW_ROOF_HEIGHT = 86.5f;
    static constexpr float FLOOR_HEIGHT = 81.0f;

    // playClimb plays the climb from the floor below. Autoreleased; the caller pushes it.
    static KwFightTowerWindow* windowWithType(TOWER_TYPE type, bool playClimb);
    ~KwFightTowerWindow() override;

    using KwWindow::init;
    virtual bool initWithType(TOWER_TYPE type, bool playClimb);
    void onEnter() override;
    void onExit() override;

    TOWER_TYPE getTowerType() const { return _towerType; }
    const KwTowerFloorMeta* getCurrentFloor() const { return _currentFloor; }
    VxScrollLayer* getTowerView() const { return _towerView; }
    engine::Sprite* getFloorBelow() const { return _floorBelow; }
    engine::Node* getHeader() const { return _header; }

    void _refreashCurrnetFloorInfo();
    void _drawTower(bool drawClouds);
    engine::Node* _makeFloorWithFloorMeta(const KwTowerFloorMeta* meta, bool drawClouds);
    engine::Node* _makeEventAwardsNode(const KwTowerEvent* event, bool grey);
    engine::Node* _makeEnemyInfoNode(const KwTowerEnemy* enemy);

    void _onFightStartBtnClick(engine::Object* sender);
    void _onFightTowerSuccess(void* result);
    void _onTowerMovingActionEnd();
    void _onEnemyInfoBroadcastingEnd(engine::Node* line);

protected:
    KwFightTowerWindow() = default;

    void _drawHeader();

    TOWER_TYPE _towerType = TOWER_TYPE_ATTACK;
    const KwTowerFloorMeta* _currentFloor = nullptr; // static record, not owned; null when unknown
    unsigned _floorCount = 0;
    VxScrollLayer* _towerView = nullptr;  // a child, or null
    engine::Sprite* _floorBelow = nullptr; // in the view's content, or null
    engine::Node* _header = nullptr;       // the labels of the header line, a child
};
