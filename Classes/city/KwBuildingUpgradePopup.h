// The upgrade of one building of the lord's own city: the next level's tile, what it earns
// against the current level, the level and time it takes, its price in silver or gold and the
// bricks it uses, with a button that buys the missing bricks for gold. The upgrade button
// sends the request even when something is short (the sender refuses and says why); it is
// only dimmed as a hint. The rows are drawn when the popup enters the stage and again after
// bricks were bought.
#pragma once

#include "shell/KwPopupWindow.h"

class KwBuildingAttributes;
class KwBuildingFrame;
class VxButton;
struct KwItem;
namespace engine {
class Node;
}

class KwBuildingUpgradePopup : public KwPopupWindow {
public:
    static constexpr unsigned BRICK_ITEM_ID = 515001;
    // The make-up question: the gold the missing bricks cost and how many are missing.
    static constexpr unsigned BUY_BRICKS_TEXT = 10010815;
    // Told instead of the question when the shop sells no single brick.
    static constexpr const char* NO_BRICK_ON_SALE_NOTICE = "主公，商店里暂时没有砖块出售";
    // Colours of the rows.
    static const engine::Color3B BLACK;
    static const engine::Color3B RED;
    static const engine::Color3B DIMMED;
    // Tags of the rows' values in the info node.
    enum {
        CURRENT_INCOME_TAG = 1,
        NEXT_INCOME_TAG,
        LEVEL_TAG,
        TIME_TAG,
        COST_ICON_TAG,
        COST_TAG,
        BRICK_ICON_TAG,
        BRICKS_HELD_TAG,
        BRICKS_NEEDED_TAG,
        MAKE_UP_TAG,
    };

    // The popup for the building on that base slot. Autoreleased; null for a slot without a
    // building of the tables.
    static KwBuildingUpgradePopup* createWithBaseIndex(unsigned index);
    ~KwBuildingUpgradePopup() override;
    virtual bool initWithBaseIndex(unsigned index);
    void onEnter() override;
    void onExit() override;

    unsigned getBaseIndex() const { return _baseIndex; }
    engine::Node* getInfoNode() const { return _infoNode; }
    VxButton* getUpgradeButton() const { return _upgradeButton; }
    KwBuildingFrame* getNextLevelFrame() const { return _nextFrame; }
    unsigned getMissingBricks() const { return _missingBricks; }
    // The gold one brick costs in the shop's single-brick offer (its discount when it has one);
    // 0 when the shop has none.
    static unsigned brickUnitPrice();

    void _onUpgrade(engine::Object* sender = nullptr);
    void _onBuyBrickDialog(engine::Object* sender = nullptr);
    void _onBuyBrick(engine::Object* sender = nullptr);
    void _onBuyBrickSuccess(void* object);
    void _onUpgradeFailLackBricks(void* object);
    void _onUpgradeFailPlayerLvNotEnough(void* object);
    void _onUpgradeStarted(void* object);

protected:
    KwBuildingUpgradePopup() = default;
    void _drawInfo();

    unsigned _baseIndex = 0;
    const KwBuildingAttributes* _attributes = nullptr; // the player's; read when drawing
    const KwItem* _brick = nullptr;                    // the static tables'
    engine::Node* _infoNode = nullptr;                 // a child while set
    VxButton* _upgradeButton = nullptr;                // a child of the info node
    KwBuildingFrame* _nextFrame = nullptr;             // a child
    unsigned _missingBricks = 0;
    bool _hearsUpgradeStart = false;
};
