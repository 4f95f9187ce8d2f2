// The tower's small notices: the start notice of a tower (continue the run or reset it), the
// bonus notice (the line-up strength raised by the floor reached yesterday), the
// defence-tower-unlocked notice and two plain text notices.
#pragma once

#include "data/KwStaticRecords.h"
#include "shell/KwPopup.h"

class VxButton;
namespace engine {
class LabelTTF;
}

enum TOWER_NOTICE_POPUP_TYPE {
    TOWER_NOTICE_POPUP_TYPE_ATTACK_BONUS = 0,
    TOWER_NOTICE_POPUP_TYPE_DEFENCE_BONUS = 1,
    TOWER_NOTICE_POPUP_TYPE_ATTACK_START = 2,
    TOWER_NOTICE_POPUP_TYPE_DEFENCE_START = 3,
    TOWER_NOTICE_POPUP_TYPE_TEXT_1 = 4,
    TOWER_NOTICE_POPUP_TYPE_TEXT_2 = 5,
    TOWER_NOTICE_POPUP_TYPE_DEFENCE_UNLOCKED = 6,
};

class KwTowerNoticePopup : public KwPopup {
public:
    // Autoreleased; the caller pushes it at the front.
    static KwTowerNoticePopup* createWithType(TOWER_NOTICE_POPUP_TYPE type);
    ~KwTowerNoticePopup() override;

    using KwPopup::init;
    virtual bool initWithType(TOWER_NOTICE_POPUP_TYPE type);
    void onEnter() override;
    void onExit() override;

    TOWER_NOTICE_POPUP_TYPE getNoticeType() const { return _type; }
    engine::LabelTTF* getResetTimesLabel() const { return _resetTimesLabel; }
    VxButton* getContinueButton() const { return _continueButton; }
    VxButton* getResetButton() const { return _resetButton; }

    void _drawResetTimesLbl();
    void _onFightStartBtnClick(engine::Object* sender);
    void _onResetFloorBtnClick(engine::Object* sender);
    void _onResetTower(engine::Object* sender);
    void _onResetTowerSuccess(void* object);

protected:
    KwTowerNoticePopup() = default;

    // The tower of a start notice (attack for 2, defence for 3); 0 for the other types.
    unsigned _tower() const;
    void _buildBonus();
    void _buildStart();

    TOWER_NOTICE_POPUP_TYPE _type = TOWER_NOTICE_POPUP_TYPE_ATTACK_BONUS;
    engine::LabelTTF* _resetTimesLabel = nullptr; // a child, or null
    VxButton* _continueButton = nullptr;          // a child of a start notice
    VxButton* _resetButton = nullptr;             // a child of a start notice
};
