// The upgrade window: the star or quality upgrade of one general, with what it costs and what
// the player holds, or, before a general is chosen, the rules and a target that opens the
// general selection. At most one upgrade window is open at a time: each new one closes the
// others as it is built. A window never changes its mode or general; a new choice builds a new
// window.
#pragma once

#include "shell/KwWindow.h"

struct KwGeneral;

namespace engine {
class Node;
}

// The mode of the upgrade window.
enum UPGRADE_POPUP_TYPE {
    UPGRADE_POPUP_TYPE_STAR_RULES = 0,    // star upgrade, no general chosen yet
    UPGRADE_POPUP_TYPE_QUALITY_RULES = 1, // quality upgrade, no general chosen yet
    UPGRADE_POPUP_TYPE_STAR = 2,          // star upgrade of a chosen general
    UPGRADE_POPUP_TYPE_QUALITY = 3,       // quality upgrade of a chosen general
};

class KwUpgradeCandidatePopup : public KwWindow {
public:
    // The star pill a star upgrade by pill spends.
    static constexpr unsigned STAR_PILL_ITEM = 521001;

    static KwUpgradeCandidatePopup* popupWithType(UPGRADE_POPUP_TYPE type);
    static KwUpgradeCandidatePopup* popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE type,
                                                              unsigned generalID);

    ~KwUpgradeCandidatePopup() override;
    void onEnter() override;
    void onExit() override;
    // Posts that the window closed (for the tutorial), then closes it.
    void closeWindow() override;
    virtual bool initWithTypeAndGeneralID(UPGRADE_POPUP_TYPE type, unsigned generalID);

    UPGRADE_POPUP_TYPE getType() const { return _type; }
    unsigned getGeneralID() const { return _generalID; }
    engine::Node* getSoulBar() const { return _soulBar; }

    // Buttons.
    void _openSelectCardPopup(engine::Object* sender);
    void _onUpgradeStarByCard(engine::Object* sender);
    void _onUpgradeStarByPillBtnClick(engine::Object* sender);
    void _onUpgradeStarByPill(engine::Object* sender);
    void _onUpgradeQualityBtnClick(engine::Object* sender);
    void _onDieGeneralBtnClick(engine::Object* sender);
    void _onCloseControl(engine::Object* sender);
    // Messages.
    void _onUpgradeQualitySuccess(void* result);
    void _onUpgradeQualityLackSoul(void* object);
    void _onUpgradeStarByPillSuccess(void* result);
    void _onCloseMessage(void* object);
    void RestoreQualitySuccess(void* object);

protected:
    KwUpgradeCandidatePopup() = default;

    // The three soul counts of the player at the foot of the window.
    void _drawSoulBar();
    void _drawStarContent();
    void _drawQualityContent();

    UPGRADE_POPUP_TYPE _type = UPGRADE_POPUP_TYPE_STAR_RULES;
    unsigned _generalID = 0;
    const KwGeneral* _staticGeneral = nullptr; // owned by the static tables; null without an owned general
    engine::Node* _soulBar = nullptr;          // a child; null until drawn
};
