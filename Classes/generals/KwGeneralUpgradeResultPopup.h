// The upgrade result popup: celebrates a star or quality upgrade of a general with its big card
// and a flash, names the general and the side effects the server reported (a random skill, a
// lost quality), and leads straight to the next upgrade of the same kind. After a star upgrade
// that cost the general its quality it also offers to buy the old quality back with gold.
#pragma once

#include "shell/KwPopup.h"

class KwUpgradeGeneralResult;
class VxButton;

enum UPGRADE_RESULT_POPUP_TYPE {
    UPGRADE_RESULT_POPUP_TYPE_STAR = 0,    // a star upgrade, by pill or by sacrificed generals
    UPGRADE_RESULT_POPUP_TYPE_QUALITY = 1, // a quality upgrade
};

class KwGeneralUpgradeResultPopup : public KwPopup {
public:
    // The continue button reacts only after the card's effects, in seconds.
    static constexpr float CONTINUE_DELAY = 2.0f;

    // The popup retains the result for as long as it lives.
    static KwGeneralUpgradeResultPopup* popupWithTypeAndResult(UPGRADE_RESULT_POPUP_TYPE type,
                                                               KwUpgradeGeneralResult* result);

    ~KwGeneralUpgradeResultPopup() override;
    void onEnter() override;
    void onExit() override;
    virtual bool initWithTypeAndResult(UPGRADE_RESULT_POPUP_TYPE type, KwUpgradeGeneralResult* result);

    KwUpgradeGeneralResult* getResult() const { return _result; }
    VxButton* getContinueButton() const { return _continueButton; }
    // Null unless the star upgrade cost the general its quality.
    VxButton* getRestoreButton() const { return _restoreButton; }

    void _onUpgradeStar(engine::Object* sender);
    void _onUpgradeQuality(engine::Object* sender);
    void _onRestoreQualityDialog(engine::Object* sender);
    void _restoreQuality(engine::Object* sender);
    void _onUpgradeAnimaEnd();
    void _onRestoreQualitySuccess(void* object);

protected:
    KwGeneralUpgradeResultPopup() = default;

    KwUpgradeGeneralResult* _result = nullptr; // retained
    VxButton* _continueButton = nullptr;       // a child
    VxButton* _restoreButton = nullptr;        // a child, or null
};
