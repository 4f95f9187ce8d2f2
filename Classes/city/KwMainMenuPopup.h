// The main menu the HUD's menu button opens: two rows of large icons over the dimming mask
// (shop, bag, battle reports, foes, war merit; settings, crusade, ranking, recruiting,
// recharge, building catalogue), the about, game-centre and feedback buttons along the right
// edge, and the close button. Each icon opens its screen through the UI manager; most close
// the menu first. A system not yet open at the lord's level keeps its button active but
// tinted, and a tap says at which level it opens. Unread reports and mails show as counts on
// the reports and foes icons, as they stood when the menu opened.
#pragma once

#include <vector>

#include "shell/KwPopup.h"

class KwMainMenuPopup : public KwPopup {
public:
    // Analytics category of the menu's buttons.
    static constexpr const char* ANALYTICS_CATEGORY = "ui_mainmenu";
    static const engine::Color3B LOCKED_TINT;
    // Tags of the badge's picture and count on a button.
    static constexpr int BADGE_TAG = 77;
    static constexpr int BADGE_COUNT_TAG = 78;
    // Tags of the buttons, in the order they are built (1 .. 15).
    enum Button {
        SHOP = 1,
        BAG,
        REPORTS,
        FOES,
        EXPLOIT,
        SETTINGS,
        CRUSADE,
        RANKING,
        HIRING,
        PURCHASE,
        CATALOGUE,
        ABOUT,
        LINK,
        CLOSE,
        FEEDBACK,
    };

    static KwMainMenuPopup* popup();
    ~KwMainMenuPopup() override;
    using KwPopup::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The button of that tag, or null.
    engine::Node* getButton(int tag) const;

    void onShopBtnClick(engine::Object* sender = nullptr);
    void onBagBtnClick(engine::Object* sender = nullptr);
    void onMessageBtnClick(engine::Object* sender = nullptr);
    void onFoeBtnClick(engine::Object* sender = nullptr);
    void onExploitBtnClick(engine::Object* sender = nullptr);
    void onSettingBtnClick(engine::Object* sender = nullptr);
    void onCrusadeBtnClick(engine::Object* sender = nullptr);
    void onRankBtnClick(engine::Object* sender = nullptr);
    void onHiringBtnClick(engine::Object* sender = nullptr);
    void onPurchaseBtnClick(engine::Object* sender = nullptr);
    void onTujianBtnClick(engine::Object* sender = nullptr);
    void onInfoBtnClick(engine::Object* sender = nullptr);
    void onLinkClick(engine::Object* sender = nullptr);
    void onFeedBackBtnClick(engine::Object* sender = nullptr);
    // Handlers no button of the menu uses.
    void onTasksBthClick(engine::Object* sender = nullptr);
    void onGeneralBtnClick(engine::Object* sender = nullptr);
    void onPracticeBtnClick(engine::Object* sender = nullptr);
    void onAlchemyBtnClick(engine::Object* sender = nullptr);
    void onHelpBtnClick(engine::Object* sender = nullptr);
    void onSocialBtnClick(engine::Object* sender = nullptr);
    void onBBSBtnClick(engine::Object* sender = nullptr);
    // The lord's statistics arrived: the menu gives way to the lord window.
    void onStatisticsFetchSucceed(void* object);

protected:
    KwMainMenuPopup() = default;
    void _addBadge(engine::Node* button, unsigned count);
    // True when the system is open; otherwise the notice of its unlock level is shown.
    bool _checkUnlocked(const char* system);

    std::vector<engine::Node*> _buttons; // children, by tag - 1
};
