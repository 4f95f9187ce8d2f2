// One row of the formation groups window: a group's button, its generals (a strip of tiny
// cards, or five locks while the group is closed), how many armed slots it fills, its attack
// and defence totals and how many of its generals have each quality grade. A row that asked to
// open its group for gold listens for the answer until it comes or the row leaves the stage.
#pragma once

#include "Node.h"

class KwGroupJiangPopup;
class KwUIAttributesBar;
class VxButton;
class VxData;
class VxScrollLayer;
namespace engine {
class LabelBMFont;
}

class KwGroupJiangItem : public engine::Node {
public:
    // The tag of the card strip of group 4.
    static constexpr int LAST_STRIP_TAG = 1100;

    // group: 1 to 4; the window is not retained.
    KwGroupJiangItem(int group, KwGroupJiangPopup* popup);
    ~KwGroupJiangItem() override;

    void onEnter() override;
    // Stops listening for an opening answer that never came.
    void onExit() override;
    // Builds the row; the data is not used.
    bool Init(VxData* data, int touchPriority);

    bool IsOpen() const;
    engine::Node* MakePinJiNode() const;
    void OnButton(engine::Object* sender);
    void onChongZhi(engine::Object* sender);
    void onCancelDialog(engine::Object* sender);
    void Refresh(void* object);

    int getGroup() const { return _group; }
    VxButton* getButton() const { return _button; }
    engine::LabelBMFont* getSlotLabel() const { return _slotLabel; }
    VxScrollLayer* getStrip() const { return _strip; }
    KwUIAttributesBar* getAttackBar() const { return _attackBar; }
    KwUIAttributesBar* getDefenceBar() const { return _defenceBar; }
    engine::Node* getQualityNode() const { return _qualityNode; }
    bool isWaitingForOpening() const { return _observing; }

protected:
    void _fillStrip();
    std::string _slotText() const;
    // The opening level and gold cost of the group from the configuration (0 for group 1).
    unsigned _openLevel() const;
    unsigned _openCost() const;

    int _group;
    KwGroupJiangPopup* _popup; // not retained
    int _touchPriority = 0;
    VxButton* _button = nullptr;             // a child
    engine::LabelBMFont* _slotLabel = nullptr; // a child
    KwUIAttributesBar* _attackBar = nullptr;  // a child
    KwUIAttributesBar* _defenceBar = nullptr; // a child
    engine::Node* _qualityNode = nullptr;     // a child
    VxScrollLayer* _strip = nullptr;          // a child, or null
    bool _observing = false;
    float _scale = 1;
};
