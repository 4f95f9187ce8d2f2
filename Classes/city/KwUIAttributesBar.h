// The attack or defence total of the player's line-up (or of one formation group) with its
// icon, as windows show it next to their lists. It redraws on every message that can change a
// total: a level rise, a general placed or upgraded, equipment put on, upgraded or taken off,
// a practice result, an item used and a random skill reset.
#pragma once

#include "VxLayer.h"

namespace engine {
class LabelBMFont;
class Sprite;
}

class KwUIAttributesBar : public VxLayer {
public:
    // PRACTICE_TYPE values.
    static constexpr unsigned TYPE_ATTACK = 0;
    static constexpr unsigned TYPE_DEFENSE = 1;
    // The group of the whole line-up, and the group that always shows 0.
    static constexpr int GROUP_LINE_UP = -1;
    static constexpr int GROUP_NONE = 10000;

    static KwUIAttributesBar* createWithType(unsigned type);
    static KwUIAttributesBar* createWithType(unsigned type, int group);
    virtual bool initWithType(unsigned type);

    void onEnter() override;
    void onExit() override;
    void refresh(void* object = nullptr);

    int getWhichGroup() const { return _group; }
    // Takes effect at the next redraw.
    void setWhichGroup(int group) { _group = group; }
    engine::LabelBMFont* getValueLabel() const { return _valueLabel; }

protected:
    KwUIAttributesBar() = default;

    unsigned _type = 0;
    int _group = GROUP_LINE_UP;
    engine::Sprite* _icon = nullptr;            // children
    engine::LabelBMFont* _valueLabel = nullptr;
};
