// The gold or silver bar of the HUD and of windows: the coin's icon with the player's amount
// (large amounts in units of ten thousand), an optional plus sign and an optional red blink.
// Windows get theirs through the UI factory's common status bar. It redraws whenever the
// player's values change; a tap opens the gold or the silver purchase popup.
#pragma once

#include "VxLayer.h"

namespace engine {
class LabelTTF;
}

class KwUICoinBar : public VxLayer {
public:
    // COIN_TYPE values.
    static constexpr unsigned COIN_GOLD = 0;
    static constexpr unsigned COIN_SILVER = 1;

    // coinType is a COIN_TYPE: 0 gold, 1 silver.
    static KwUICoinBar* create(int priority, unsigned coinType, bool touchable, bool blink, bool showPlus);
    virtual bool initWithPriority(int priority, unsigned coinType, bool touchable, bool blink, bool showPlus);

    // The text the bar shows for an amount: "%u", or "%u万" of the ten-thousands above 100000.
    static std::string formatAmount(unsigned amount);

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    // Redraws from the local player.
    void refreshValues(void* object = nullptr);

    unsigned getCoinType() const { return _coinType; }
    bool isBlinking() const { return _blink; }
    bool isShowingPlus() const { return _showPlus; }
    engine::LabelTTF* getValueLabel() const { return _valueLabel; }

protected:
    KwUICoinBar() = default;
    void _onClick();

    unsigned _coinType = 0;
    bool _blink = false;
    bool _showPlus = false;
    engine::LabelTTF* _valueLabel = nullptr; // a child
};
