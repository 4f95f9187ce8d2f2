// One tile of the build list: the picture of a building kind with its name, its income per
// period and its price, on a plate that lights up while the tile is chosen. A kind the lord's
// level has not reached yet shows a lock, the level that opens it and the gold price of
// building it early. The upgrade popup shows the next level of a building on such a tile.
//
// The tile's touch area is tagged with the kind's id and posts MESSAGE_BUILDING_SELECTED with
// itself as object; it only reacts inside the list's visible band (from y = scrollY, 410 x 162
// from x = 32), so a tile scrolled out of view cannot be chosen.
#pragma once

#include "Node.h"

struct KwBuilding;
class VxTouchableSpriteSimple;
namespace engine {
class Sprite;
}

class KwBuildingFrame : public engine::Node {
public:
    static constexpr float WIDTH = 138;
    static constexpr float HEIGHT = 162;
    // Child tags.
    enum {
        PROFIT_TAG = 1,
        PRICE_ICON_TAG,
        PRICE_TAG,
        IMAGE_TAG,
        NAME_TAG,
        PLATE_TAG,
        BAR_TAG,
        LIGHT_TAG,
        LOCK_TAG,
        EARLY_CAPTION_TAG,
        EARLY_PRICE_TAG,
    };

    // The tile of a static building record (any level). Autoreleased; null for an id the
    // tables lack.
    static KwBuildingFrame* buildingFrameWithID(unsigned id, int touchPriority, float scrollY);
    virtual bool initWithId(unsigned id, int touchPriority, float scrollY);

    // Lights the plate (unlocked tiles only; a locked tile keeps its look).
    void setSelected(bool on);
    // The lock and the "Lv%i解锁" line of a locked kind. Autoreleased.
    static engine::Sprite* makeLockedIconWithLevel(unsigned level);
    // The profit line of a record: the period in minutes, whole hours or tenths of hours.
    static std::string profitText(const KwBuilding* building);

    const KwBuilding* getBuilding() const { return _building; }
    bool isUnlocked() const { return _unlocked; }
    bool isSelected() const { return _selected; }
    VxTouchableSpriteSimple* getTouchArea() const { return _touchArea; }
    engine::Sprite* getPlate() const { return _plate; }
    engine::Sprite* getBar() const { return _bar; }
    engine::Sprite* getLight() const { return _light; }

    // The touch area's handler.
    void _onBuildingSelected(engine::Object* sender);

protected:
    KwBuildingFrame() = default;

    const KwBuilding* _building = nullptr; // the static tables own it
    bool _unlocked = false;
    bool _selected = false;
    VxTouchableSpriteSimple* _touchArea = nullptr; // children
    engine::Sprite* _plate = nullptr;
    engine::Sprite* _bar = nullptr;
    engine::Sprite* _light = nullptr;
};
