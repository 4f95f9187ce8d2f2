// The recharge-activity rewards popup: the activity's period and its award tiers, cheapest
// first, each with its cards, gold and silver, what is still missing, and a recharge or claim
// button (none once the tier is taken).
#pragma once

#include "shell/KwPopup.h"

struct KwRechargeAward;
class VxScrollLayer;

class KwRechargeRewardPopup : public KwPopup {
public:
    static constexpr float ROW_HEIGHT = 136;

    static KwRechargeRewardPopup* popup();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Removes this popup, wherever it stands in the list.
    void closePopup() override;

    VxScrollLayer* getScrollLayer() const { return _scrollLayer; }

    // The row of one tier, drawn downwards from its top-left corner.
    engine::Node* _makeRewardContentNode(const KwRechargeAward& award);
    void _drawScrollLayer();
    void _onGetAwardBtnClick(engine::Object* sender);
    void _onRechargeBtnClick(engine::Object* sender);
    void _onGetAwardSuccess(void* object);
    void _onNotActive(void* object);

protected:
    KwRechargeRewardPopup() = default;

    VxScrollLayer* _scrollLayer = nullptr; // a child while drawn
};
