// The lord's profile window: the big avatar and the lord bar on the left, and three tabs on
// the right: details (name, creation date, days played, energy and stamina with the time to
// full, the music and sound switches), assets (silver, gold, buildings, ideal income, general
// and equipment collections) and statistics (armed generals by quality, the line-up's attack
// and defence, the attack and defence records). Everything is read from the local player and
// the static tables when a tab is drawn; a tab switch or a sound switch redraws the tab.
#pragma once

#include <ctime>
#include <string>

#include "shell/KwWindow.h"

class VxButton;
class VxScrollLayer;
class VxTouchableSpriteWithSwitch;
namespace engine {
class Node;
}

enum LEAD_INFO_TAB {
    LEAD_INFO_TAB_DETAILS = 0,
    LEAD_INFO_TAB_ASSETS = 1,
    LEAD_INFO_TAB_STATISTICS = 2,
};

class KwLeadWindow : public KwWindow {
public:
    // Tags of the values in a tab's content.
    enum {
        NAME_TAG = 1,
        CREATED_TAG,
        DAYS_TAG,
        ENERGY_FULL_TAG,
        STAMINA_FULL_TAG,
        MUSIC_SWITCH_TAG,
        EFFECT_SWITCH_TAG,
        BUILDINGS_TAG,
        INCOME_TAG,
        GENERALS_TAG,
        EQUIPMENT_TAG,
        ATTACK_TIMES_TAG,
        DEFENCE_TIMES_TAG,
        ATTACK_WINS_TAG,
        DEFENCE_WINS_TAG,
        ATTACK_RATE_TAG,
        DEFENCE_RATE_TAG,
        ATTACK_SILVER_TAG,
        DEFENCE_SILVER_TAG,
        ATTACK_LOST_TAG,
        DEFENCE_LOST_TAG,
        TOTAL_ATTACK_TAG,
        TOTAL_DEFENCE_TAG,
        CAMP_BUTTON_TAG,
    };

    // Null when the window cannot be built. Autoreleased.
    static KwLeadWindow* create();
    using KwWindow::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The days-played line for a lord created at that time, seen at now: "不到一天" below one
    // whole day (a creation time in the future too), else "%ld 天".
    static std::string daysPlayedText(long long created, long long now);
    // A win rate "%.2f%%"; 0.00% without fights.
    static std::string winRateText(unsigned wins, unsigned times);

    int getCurrentTab() const { return _currentTab; }
    engine::Node* getTabNode() const { return _tabNode; }
    VxScrollLayer* getScroll() const { return _scroll; }
    // The value of that tag in the current tab's content, or null.
    engine::Node* getTabValue(int tag) const;
    VxTouchableSpriteWithSwitch* getSwitch(int tab) const;

    void _drawSwitches(int tab);
    void _drawTabs(int tab);
    void _onSwitch(engine::Object* sender);
    void _onMusicSwitchMute(engine::Object* sender = nullptr);
    void _onEffectSwitchMute(engine::Object* sender = nullptr);
    void _onGeneralBtnClick(engine::Object* sender = nullptr);
    void _onRegister(engine::Object* sender = nullptr);
    void onRegisterSuccess(void* object);

    // The clock the days are counted on (the calendar time); tests put their own in.
    using Clock = long long (*)();
    static void setClock(Clock clock);

protected:
    KwLeadWindow() = default;
    void _drawDetails(engine::Node* content);
    void _drawAssets(engine::Node* content);
    void _drawStatistics(engine::Node* content);

    int _currentTab = LEAD_INFO_TAB_DETAILS;
    engine::Node* _tabNode = nullptr;   // a child while set
    VxScrollLayer* _scroll = nullptr;   // in the tab node
    engine::Node* _switchBar = nullptr; // a child
    VxTouchableSpriteWithSwitch* _detailsSwitch = nullptr;
    VxTouchableSpriteWithSwitch* _assetsSwitch = nullptr;
    VxTouchableSpriteWithSwitch* _statisticsSwitch = nullptr;
    VxButton* _registerButton = nullptr; // no tab builds it
};
