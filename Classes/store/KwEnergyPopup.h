// The energy (PVE points) or stamina (PVP points) popup: the restoring items of the kind, the
// time to the next point and to full, and the uses of the day left. Type 0 is opened from a
// points bar, type 1 because the points ran out.
#pragma once

#include "store/KwItemShortagePopup.h"

// Why the energy popup was opened.
enum ENERGY_POPUP_TYPE {
    ENERGY_POPUP_TYPE_BAR = 0,
    ENERGY_POPUP_TYPE_LACK = 1,
};

namespace engine {
class LabelTTF;
}

class KwEnergyPopup : public KwItemShortagePopup {
public:
    static const unsigned PVE_ITEMS[4];
    static const unsigned PVP_ITEMS[4];

    static KwEnergyPopup* createWithType(unsigned popupType, unsigned energyType);

    bool initWithType(unsigned popupType, unsigned energyType);

    void onEnter() override;
    void onExit() override;

    unsigned getEnergyPopupType() const { return _popupType; }
    unsigned getEnergyType() const { return _energyType; }
    engine::LabelTTF* getCountDownLabel() const { return _countDownLabel; }
    engine::LabelTTF* getRemainTimesLabel() const { return _remainTimesLabel; }

    void onLackEnergy(engine::Object* sender);
    void updateRemainTimes();
    void updateCountDown(void* object);

protected:
    KwEnergyPopup();

    int _usesLeft() const override;
    void _onNoUseLeft(engine::Object* sender) override { onLackEnergy(sender); }
    void _afterUse() override { updateRemainTimes(); }

    Layout _ownLayout;
    unsigned _popupType = 0;
    unsigned _energyType = 0;
    engine::LabelTTF* _countDownLabel = nullptr;
    engine::LabelTTF* _remainTimesLabel = nullptr; // a child in modes 0 and 1
};
