// One buff icon of the buff bar: the attack, defence, siege, protection or exploit buff of the
// player. While the buff runs it shows its effect ratio with an arrow, and every five clock
// ticks it switches between the effect and the time left; the attack and defence icons stay
// visible under a grey mask while their buff is off, the others show only while it runs. A
// tap on a visible icon opens the buff popup.
#pragma once

#include "VxLayer.h"

namespace engine {
class LabelBMFont;
class Sprite;
}
struct KwBuff;

class KwUIElementBuff : public VxLayer {
public:
    // BUFF_TYPE values (the player's five buff records).
    static constexpr unsigned BUFF_ATTACK = 0;
    static constexpr unsigned BUFF_DEFENSE = 1;
    static constexpr unsigned BUFF_SIEGE = 2;
    static constexpr unsigned BUFF_PROTECTION = 3;
    static constexpr unsigned BUFF_EXPLOIT = 4;
    // Clock ticks between two switches of a running buff's effect and time left.
    static constexpr int TOGGLE_TICKS = 5;

    // iconKind is a BUFF_ICON_TYPE (0 or 1, the two icon sizes); alignment is not used.
    static KwUIElementBuff* create(int priority, unsigned buffType, unsigned iconKind, unsigned alignment,
                                   bool showEffect, bool touchable);
    virtual bool initWithPriorityAndType(int priority, unsigned buffType, unsigned iconKind, unsigned alignment,
                                         bool showEffect, bool touchable);

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    // The clock tick: counts the toggle down and shows the time left.
    void tick(void* object = nullptr);
    // A change of the player: a tick, then the effect text and the visibility anew.
    void refresh(void* object = nullptr);

    // The player's record of this buff; null when the slot is empty.
    const KwBuff* getBuff() const;
    bool isRunning() const;
    engine::Sprite* getIcon() const { return _icon; }
    engine::Sprite* getArrow() const { return _arrow; }
    engine::Sprite* getMask() const { return _mask; }
    engine::LabelBMFont* getEffectLabel() const { return _effectLabel; }
    engine::LabelBMFont* getTimerLabel() const { return _timerLabel; }

protected:
    KwUIElementBuff() = default;
    void _updateVisibility();
    void _updateEffectText();
    void _toggle();

    unsigned _buffType = 0;
    unsigned _iconKind = 0;
    bool _showEffect = false;
    int _toggleCounter = TOGGLE_TICKS;
    unsigned _lastRemain = 0;
    engine::Sprite* _icon = nullptr; // children
    engine::Sprite* _arrow = nullptr;
    engine::Sprite* _mask = nullptr;
    engine::LabelBMFont* _effectLabel = nullptr;
    engine::LabelBMFont* _timerLabel = nullptr;
};
