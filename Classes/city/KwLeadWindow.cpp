/*
 * Shows the lord's own record in a window with three tabs: details with the sound switches,
 * assets, and statistics. init builds the fixed frame and ends in _drawSwitches, which sets the
 * switch bar and then calls _drawTabs; a tap on a switch takes the same path through _onSwitch.
 * _drawTabs discards the old tab and fills a new scroll layer through _drawDetails, _drawAssets or
 * _drawStatistics, which read KwPlayer, and the first two also the static tables, at that moment.
 * Most values carry a tag, by which getTabValue finds them in the tab on show.
 */
#include "city/KwLeadWindow.h"

#include <cstdio>
#include <ctime>

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "UserDefault.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "VxText.h"
#include "VxTime.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "city/KwUICoinBar.h"
#include "city/KwUIEnergyBar.h"
#include "city/KwUILeadBar.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "generals/KwWuJiangYingWindow.h"
#include "shell/KwLoginManager.h"
#include "shell/KwRegisterPopup.h"
#include "shell/KwUIManager.h"

namespace {

long long wallClock() { return static_cast<long long>(VxGetCalendarSeconds()); }

// Shared by all windows of this class and read when the details tab is drawn. It is never null,
// because setClock puts wallClock in place of a null clock.
KwLeadWindow::Clock gClock = wallClock;

const engine::Color3B kBlack(0, 0, 0);

// Leaves the anchor as the engine set it, unlike place(), so x means something different in the
// two helpers.
engine::Sprite* spriteAt(engine::Node* parent, const char* frame, float x, float y, int z = 0)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(x, y);
    parent->addChild(sprite, z);
    return sprite;
}

// A label with anchor (0, 0.5) at z 5, as the tabs place their values.
template <typename Label>
Label* place(engine::Node* parent, Label* label, float x, float y, int tag = -1, int z = 5)
{
    // Serves sprites as well as labels; being a template, it hands back the caller's own type. The
    // x given is the left edge, so a longer text grows to the right.
    label->setAnchorPoint(engine::Point(0, 0.5f));
    label->setPosition(x, y);
    parent->addChild(label, z, tag);
    return label;
}

engine::LabelTTF* arial(const std::string& text)
{
    engine::LabelTTF* label = engine::LabelTTF::create(text, "Arial", 12);
    label->setColor(kBlack);
    return label;
}

std::string fraction(unsigned a, unsigned b)
{
    // Two numbers of ten digits, the slash and the terminator take 22 bytes, so the text is not
    // cut.
    char text[32];
    std::snprintf(text, sizeof text, "%u/%u", a, b);
    return text;
}

std::string number(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    return text;
}

} // namespace

// A null clock brings the wall clock back. A tab already drawn keeps its text until it is drawn
// again.
void KwLeadWindow::setClock(Clock clock) { gClock = clock ? clock : wallClock; }

std::string KwLeadWindow::daysPlayedText(long long created, long long now)
{
    // Signed: a creation time ahead of the clock is less than a day, never a huge count.
    const long long days = (now - created) / 86400;
    // Full periods of 86400 seconds are counted, not calendar dates: 86399 seconds give 0 and this
    // text, 172799 seconds give 1 day.
    if (days < 1) return "不到一天";
    char text[32];
    std::snprintf(text, sizeof text, "%ld 天", static_cast<long>(days));
    return text;
}

std::string KwLeadWindow::winRateText(unsigned wins, unsigned times)
{
    // No fights at all count as a rate of 0, which avoids dividing by zero. 3 wins in 8 fights
    // give 37.5, printed as "37.50%".
    const float rate = times == 0 ? 0.0f : static_cast<float>(wins) * 100.0f / static_cast<float>(times);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", rate);
    return text;
}

KwLeadWindow* KwLeadWindow::create()
{
    KwLeadWindow* window = new KwLeadWindow();
    // Only a window whose init succeeded goes to the autorelease pool; a failed one is deleted
    // here and the caller gets null.
    if (!window->init()) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool KwLeadWindow::init()
{
    // This must succeed before anything is built, since the bar, the switches and the tabs all ask
    // the window for its touch priority.
    if (!KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false)) return false;
    _tabNode = nullptr;
    _switchBar = nullptr;
    _registerButton = nullptr;
    // The sheets come before the first sprite, because the sprites below are created by frame
    // name.
    use("TP/LEAD.plist");
    use("TP/GM_AVATARS.plist");
    use("TP/ZH.plist");
    const int priority = getTouchPriority();
    KwUILeadBar* bar = KwUILeadBar::create(priority);
    // From here to the avatar is the fixed frame, built once; changing tabs does not touch it.
    bar->setPosition(80, 258);
    addChild(bar, 5);
    spriteAt(this, "enemy_plate_bg.png", 80, 50, 3);
    spriteAt(this, "ZGDA_peo_bg2.png", 83, 150, 1);
    spriteAt(this, "ZGDA_peo_bg.png", 83, 150, 2);
    spriteAt(this, "ZGDA_bg.png", 315, 140, 4);
    spriteAt(this, "ZGDA_bg_06.png", 315, 140, 4);
    // Without an avatar sprite the plate simply stays empty and the window still opens.
    if (engine::Sprite* avatar = KwPlayer::shared()->getBigAvatarSprite()) {
        avatar->setScale(0.78f);
        avatar->setPosition(90, 145);
        addChild(avatar, 5);
    }
    // The first call also creates the switch bar, and it draws the details tab, so the window is
    // complete when init returns.
    _drawSwitches(LEAD_INFO_TAB_DETAILS);
    return true;
}

void KwLeadWindow::onEnter()
{
    KwWindow::onEnter();
    // Registered on entry and dropped on exit, so the bus holds no pointer to a window that is off
    // the stage.
    KwMessageManager::shared()->registerObserver(MESSAGE_REGISTER_SUCCESS, this,
                                                 KW_MESSAGE_SELECTOR(KwLeadWindow::onRegisterSuccess));
}

void KwLeadWindow::onExit()
{
    KwMessageManager::shared()->unregisterObserver(MESSAGE_REGISTER_SUCCESS, this,
                                                   KW_MESSAGE_SELECTOR(KwLeadWindow::onRegisterSuccess));
    KwWindow::onExit();
}

VxTouchableSpriteWithSwitch* KwLeadWindow::getSwitch(int tab) const
{
    switch (tab) {
    case LEAD_INFO_TAB_DETAILS: return _detailsSwitch;
    case LEAD_INFO_TAB_ASSETS: return _assetsSwitch;
    case LEAD_INFO_TAB_STATISTICS: return _statisticsSwitch;
    // A number that is no tab gives null here, while _drawSwitches falls back to the details tab.
    default: return nullptr;
    }
}

void KwLeadWindow::_drawSwitches(int tab)
{
    // The number indexes the depth table below and is compared with the loop counter, so the three
    // tab constants have to be 0, 1 and 2 in this order.
    if (tab < LEAD_INFO_TAB_DETAILS || tab > LEAD_INFO_TAB_STATISTICS) tab = LEAD_INFO_TAB_DETAILS;
    // The bar is made once and then reused. Its depth of 20 keeps it above the tab node, which is
    // added at 7.
    if (!_switchBar) {
        _switchBar = engine::Node::create();
        addChild(_switchBar, 20);
        // Each row holds the address of a member pointer, so that one loop can create the three
        // switches and store them.
        const struct {
            VxTouchableSpriteWithSwitch** slot;
            const char* on;
            const char* off;
            float x;
            int tag;
        } switches[] = {
            {&_detailsSwitch, "ZGDA_lbl_details_sel.png", "ZGDA_lbl_details_nor.png", 180, LEAD_INFO_TAB_DETAILS},
            {&_assetsSwitch, "ZGDA_lbl_assets_sel.png", "ZGDA_lbl_assets_nor.png", 255, LEAD_INFO_TAB_ASSETS},
            {&_statisticsSwitch, "ZGDA_lbl_statistics_sel.png", "ZGDA_lbl_statistics_nor.png", 330,
             LEAD_INFO_TAB_STATISTICS},
        };
        for (const auto& s : switches) {
            VxTouchableSpriteWithSwitch* button = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
                engine::Size(81, 30), getTouchPriority(), s.on, s.off, this, KW_MENU_SELECTOR(KwLeadWindow::_onSwitch));
            button->setAnchorPoint(engine::Point(0, 0));
            // The switches stand 75 apart but are 81 wide, so neighbours overlap by 6 and their
            // depth decides which edge is seen.
            button->setPosition(s.x, 245);
            // The depth is 11, 10 and 9 from left to right, replaced by the reordering below in
            // the same call. The tag is the tab number that _onSwitch reads back.
            _switchBar->addChild(button, 11 - s.tag, s.tag);
            *s.slot = button;
        }
    }
    // The chosen switch comes forward: 12 against 10 and 9 (the switches overlap).
    const int depths[3][3] = {{12, 10, 9}, {9, 12, 9}, {10, 9, 12}};
    VxTouchableSpriteWithSwitch* all[3] = {_detailsSwitch, _assetsSwitch, _statisticsSwitch};
    // For tab 1 the depths are 9, 12 and 9, and only the middle switch is turned on.
    for (int i = 0; i < 3; ++i) {
        all[i]->switchTo(i == tab);
        _switchBar->reorderChild(all[i], depths[tab][i]);
    }
    // The content is drawn anew even when the chosen tab is already on show, which refreshes its
    // values.
    _drawTabs(tab);
}

void KwLeadWindow::_onSwitch(engine::Object* sender)
{
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is null or not a node is ignored. The tag of a switch is its tab number.
    if (node) _drawSwitches(node->getTag());
}

void KwLeadWindow::_drawTabs(int tab)
{
    _currentTab = tab;
    // The scroll layer is a child of the tab node and goes with it, so both pointers are cleared
    // before the new ones are made.
    if (_tabNode) {
        _tabNode->removeFromParentAndCleanup(true);
        _tabNode = nullptr;
        _scroll = nullptr;
    }
    _tabNode = engine::Node::create();
    _tabNode->setAnchorPoint(engine::Point(0, 0));
    engine::Sprite* track = spriteAt(_tabNode, "gundongtiao.png", 447, 140);
    _scroll = VxScrollLayer::verticalScrollLayerWithSize(engine::Size(284, 200), getTouchPriority(),
                                                         engine::Sprite::createWithSpriteFrameName("bg_roll.png"),
                                                         false);
    _scroll->setPosition(315, 143);
    _tabNode->addChild(_scroll);
    // The tabs add their parts to this inner node, not to the scroll layer itself; getTabValue
    // searches the same node.
    engine::Node* content = _scroll->_internalNode;
    switch (tab) {
    case LEAD_INFO_TAB_ASSETS:
        _drawAssets(content);
        // The view is 200 high, so 335 leaves 135 to scroll here and 260 leaves 60 in the
        // statistics. A row added above the top needs a larger height here and all positions moved
        // to match.
        content->setContentSize(engine::Size(284, 335));
        break;
    case LEAD_INFO_TAB_STATISTICS:
        _drawStatistics(content);
        content->setContentSize(engine::Size(284, 260));
        break;
    default:
        _drawDetails(content);
        content->setContentSize(engine::Size(284, 200));
        // The details are exactly as high as the view, so there is nothing to scroll and the track
        // is hidden.
        track->setVisible(false);
        break;
    }
    // Comes after the content has its final size, which differs from tab to tab.
    _scroll->calculateScrollBar();
    addChild(_tabNode, 7);
}

engine::Node* KwLeadWindow::getTabValue(int tag) const
{
    // Only direct children of the current tab's content are searched, so the tag has to belong to
    // the tab on show. Before a tab exists the result is null.
    return _scroll ? _scroll->_internalNode->getChildByTag(tag) : nullptr;
}

void KwLeadWindow::_drawDetails(engine::Node* content)
{
    KwPlayer* player = KwPlayer::shared();
    KwStaticInfo* tables = KwStaticInfo::shared();
    const int priority = getTouchPriority();
    spriteAt(content, "ZGDA_bg_01.png", 142, 155, 3);
    spriteAt(content, "main_title.png", 25, 190, 5);
    place(content, arial(player->nickname), 120, 190, NAME_TAG);
    // Stays an empty text if the time cannot be converted, so the label is still created.
    char date[32] = "";
    const std::time_t created = static_cast<std::time_t>(player->created);
    std::tm local {};
    // The date is in the device's time zone. The result goes into a local struct, not the static
    // one that plain localtime shares.
    if (localtime_r(&created, &local)) std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    place(content, arial(date), 120, 160, CREATED_TAG);
    place(content, arial(daysPlayedText(player->created, gClock())), 120, 130, DAYS_TAG);

    const std::vector<KwPlayerLevel*>& levels = tables->playerLevels();
    // Levels count from 1 and the table from 0, so level 1 reads entry 0. Level 0 or one beyond
    // the table gives no row instead of reading outside it.
    const KwPlayerLevel* row =
        player->level >= 1 && player->level <= levels.size() ? levels[player->level - 1] : nullptr;
    // A bar is full when its points reach the level's base plus the player's extra points: with
    // base 20 and extra 5, 25 points are full and 24 still show a countdown. Without a level row
    // the base counts as 0.
    const struct {
        float y;
        const char* caption;
        unsigned type;
        bool full;
        unsigned countDown;
        int tag;
    } rows[] = {
        {85, "ZGDA_lbl_energy.png", KwUIEnergyBar::ENERGY_PVE,
         player->pvePoint >= (row ? row->power : 0) + player->extraPVEPoint, player->getPVEPointsCountDownToFull(),
         ENERGY_FULL_TAG},
        {45, "ZGDA_lbl_stamina.png", KwUIEnergyBar::ENERGY_PVP,
         player->pvpPoint >= (row ? row->fight : 0) + player->extraPVPPoint, player->getPVPPointsCountDownToFull(),
         STAMINA_FULL_TAG},
    };
    for (const auto& r : rows) {
        // The upper and lower edges lie 13 above and below the row's centre, so one y value moves
        // the whole row.
        spriteAt(content, "ZGDA_bg_above.png", 142, r.y + 13, 3);
        spriteAt(content, "ZGDA_bg_below.png", 142, r.y - 13, 3);
        spriteAt(content, r.caption, 25, r.y, 5);
        KwUIEnergyBar* bar = KwUIEnergyBar::create(priority, r.type, true, true, true);
        bar->setPosition(90, r.y);
        content->addChild(bar, 5);
        engine::LabelBMFont* caption =
            engine::LabelBMFont::create("回满需要:", "Font/yellow_information.fnt", 0, engine::TextAlignment::CENTER);
        caption->setPosition(170, r.y);
        content->addChild(caption, 5);
        spriteAt(content, "main_bg_buffshijian.png", 192, r.y, 3);
        // The time is that of the moment of drawing; the label gets a finished text, not a running
        // counter.
        const std::string time = r.full ? std::string(tables->getTextByID(10012426))
                                        : std::string(VxSecondsConvertToTime(static_cast<int>(r.countDown)));
        place(content, engine::LabelBMFont::create(time, "Font/white_information.fnt"), 200, r.y, r.tag);
    }
    spriteAt(content, "ZGDA_icon_beijingyinyue.png", 40, 10);
    spriteAt(content, "ZGDA_icon_yinxiao.png", 130, 10);
    // Never added to the tree; it only lends its size to both sound switches.
    engine::Sprite* measure = engine::Sprite::createWithSpriteFrameName("btn_yes_01.png");
    const engine::Size size = measure->getContentSize();
    VxSound* sound = VxSound::shared();
    // The switches show sound on, the opposite of the mute flags, hence the negation.
    const struct {
        float x;
        bool on;
        engine::SelMenuHandler handler;
        int tag;
    } switches[] = {
        {80, !sound->isMusicMute(), KW_MENU_SELECTOR(KwLeadWindow::_onMusicSwitchMute), MUSIC_SWITCH_TAG},
        {170, !sound->isEffectMute(), KW_MENU_SELECTOR(KwLeadWindow::_onEffectSwitchMute), EFFECT_SWITCH_TAG},
    };
    for (const auto& s : switches) {
        VxTouchableSpriteWithSwitch* button = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
            size, priority, "ZGDA_btn_xuanze.png", "ZGDA_btn_xuanze02.png", this, s.handler);
        button->setPosition(s.x, 10);
        // Sets the picture from the present state in VxSound. The mute handlers rely on this when
        // they draw the tab again.
        button->switchTo(s.on);
        content->addChild(button, 5, s.tag);
    }
}

void KwLeadWindow::_drawAssets(engine::Node* content)
{
    KwPlayer* player = KwPlayer::shared();
    KwStaticInfo* tables = KwStaticInfo::shared();
    const int priority = getTouchPriority();
    // Captions get no tag, as place() then uses -1; only values are meant to be looked up.
    auto caption = [&](const char* text, float x, float y) {
        place(content, engine::LabelBMFont::create(text, "Font/yellow_information.fnt"), x, y);
    };
    caption("国库现存:", 15, 315);
    KwUICoinBar* silver = KwUICoinBar::create(priority, KwUICoinBar::COIN_SILVER, true, false, true);
    silver->setPosition(90, 315);
    content->addChild(silver, 5);
    KwUICoinBar* gold = KwUICoinBar::create(priority, KwUICoinBar::COIN_GOLD, true, false, true);
    gold->setPosition(90, 295);
    content->addChild(gold, 5);
    caption("建筑数量:", 15, 275);
    // Buildings owned against the player's highest number of base slots, as in "7/12".
    place(content,
          engine::LabelBMFont::create(fraction(player->getBuildingCount(), player->getBuildingMaxBaseSlot()),
                                      "Font/white_24.fnt"),
          90, 275, BUILDINGS_TAG);
    caption("理想收益:", 15, 255);
    spriteAt(content, "main_silver_coin.png", 98, 255, 5);
    place(content, engine::LabelBMFont::create(number(player->getPerfectIncomePerDay()) + "/天", "Font/white_24.fnt"),
          110, 255, INCOME_TAG);

    // The four counts are filled in by the call in the order 2, 3, 1, 4. They are all plain
    // unsigned, so swapping two arguments would compile and put totals beside the wrong flags.
    unsigned camp2 = 0, camp3 = 0, camp1 = 0, camp4 = 0;
    const unsigned allGenerals = tables->getGeneralTypeCountInNation(camp2, camp3, camp1, camp4);
    const unsigned owned2 = player->getGeneralTypeCountByNation(2), owned3 = player->getGeneralTypeCountByNation(3);
    const unsigned owned1 = player->getGeneralTypeCountByNation(1), owned4 = player->getGeneralTypeCountByNation(4);
    spriteAt(content, "ZGDA_bg_02.png", 142, 225, 3);
    spriteAt(content, "ZGDA_icon_general.png", 25, 195, 5);
    place(content, arial("武将:"), 50, 195);
    // The owned total is summed from the four camps, while the total to reach is the call's return
    // value.
    place(content, arial(fraction(owned2 + owned3 + owned1 + owned4, allGenerals)), 90, 195, GENERALS_TAG);
    spriteAt(content, "ZGDA_bg_below.png", 142, 180, 3);
    // Keeps the same order 2, 3, 1, 4 as the call above, so that owned and total of one camp stay
    // in one row.
    const struct {
        const char* flag;
        float x, y;
        unsigned owned, all;
    } camps[] = {{"ZGDA_bg_weiguo.png", 50, 160, owned2, camp2},
                 {"ZGDA_bg_shuguo.png", 150, 160, owned3, camp3},
                 {"ZGDA_bg_wuguo.png", 50, 130, owned1, camp1},
                 {"ZGDA_bg_qun.png", 150, 130, owned4, camp4}};
    for (const auto& c : camps) {
        place(content, engine::Sprite::createWithSpriteFrameName(c.flag), c.x, c.y, -1, 3);
        // The count starts 30 to the right of its flag's left edge, because place() anchors both
        // on the left.
        place(content, arial(fraction(c.owned, c.all)), c.x + 30, c.y);
    }
    spriteAt(content, "ZGDA_bg_above.png", 142, 110, 3);
    // These are numbers of different types, set against the number of type ids in the tables.
    const unsigned weapons = player->getWeaponTypeCount(), armors = player->getArmorTypeCount();
    const unsigned allWeapons = static_cast<unsigned>(tables->weaponTypeIDs().size());
    const unsigned allArmors = static_cast<unsigned>(tables->armorTypeIDs().size());
    spriteAt(content, "ZGDA_icon_weapon.png", 25, 85, 5);
    place(content, arial("装备:"), 50, 85);
    // Weapons and armours together: 4 of 10 and 3 of 8 read "7/18". The two parts follow
    // separately below.
    place(content, arial(fraction(weapons + armors, allWeapons + allArmors)), 90, 85, EQUIPMENT_TAG);
    spriteAt(content, "ZGDA_bg_below.png", 142, 70, 3);
    spriteAt(content, "ZGDA_bg_weapon.png", 45, 50, 5);
    place(content, arial(fraction(weapons, allWeapons)), 80, 50);
    spriteAt(content, "ZGDA_bg_shield.png", 145, 50, 5);
    place(content, arial(fraction(armors, allArmors)), 180, 50);
    spriteAt(content, "ZGDA_bg_above.png", 142, 30, 3);
}

void KwLeadWindow::_drawStatistics(engine::Node* content)
{
    KwPlayer* player = KwPlayer::shared();
    spriteAt(content, "ZGDA_bg_03.png", 50, 240, 5);
    // Runs from quality 4 on the left down to 1, 45 apart, each with its own icon and colour.
    const struct {
        const char* icon;
        float x;
        engine::Color3B colour;
        unsigned quality;
    } qualities[] = {{"icon_sheng_01.png", 15, engine::Color3B(255, 255, 0), 4},
                     {"icon_jing_01.png", 60, engine::Color3B(255, 0, 255), 3},
                     {"icon_liang_01.png", 105, engine::Color3B(0, 0, 255), 2},
                     {"icon_fan_01.png", 150, engine::Color3B(0, 255, 0), 1}};
    for (const auto& q : qualities) {
        place(content, engine::Sprite::createWithSpriteFrameName(q.icon), q.x, 211);
        engine::LabelBMFont* value =
            engine::LabelBMFont::create(number(player->getGeneralCountByQuality(q.quality)), "Font/white_24.fnt");
        value->setColor(q.colour);
        // The tag is 100 plus the quality, so quality 4 is found under 104. A change here also
        // affects whoever looks the values up by tag.
        place(content, value, q.x + 26, 211, 100 + static_cast<int>(q.quality), 6);
    }
    VxTouchableSpriteSimple* camp = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "main_btn_tiaozhengzhenrong.png", getTouchPriority(), this, KW_MENU_SELECTOR(KwLeadWindow::_onGeneralBtnClick));
    // Centred on its position, unlike the icons beside it, which place() anchors on the left.
    camp->setAnchorPoint(engine::Point(0.5f, 0.5f));
    camp->setPosition(230, 210);
    content->addChild(camp, 5, CAMP_BUTTON_TAG);

    int attack = 0, defence = 0;
    // Both totals come back through the two variables. They are signed, so they are printed with
    // %d below and not through number().
    player->getTotalAttackAndDefense(attack, defence);
    const struct {
        float x;
        const char* icon;
        int value;
        int tag;
    } totals[] = {{15, "main_icon_gongji_01.png", attack, TOTAL_ATTACK_TAG},
                  {157, "main_icon_fangyu_01.png", defence, TOTAL_DEFENCE_TAG}};
    // The background is set 35 to the right of the icon's x, since spriteAt() does not move the
    // anchor to the left edge.
    for (const auto& t : totals) {
        spriteAt(content, "main_coin_bg1.png", t.x + 35, 170, 3);
        place(content, engine::Sprite::createWithSpriteFrameName(t.icon), t.x, 170);
        char text[16];
        std::snprintf(text, sizeof text, "%d", t.value);
        place(content, engine::LabelBMFont::create(text, "Font/white_24.fnt"), t.x + 10, 170, t.tag);
    }
    spriteAt(content, "ZGDA_bg_04.png", 65, 140, 5);
    spriteAt(content, "ZGDA_bg_05.png", 207, 140, 5);

    // attackTimes, attackWins, attackWinSilver, attackLoseSilver, robMaterial, then the same
    // five of defence.
    const unsigned* s = player->statistics;
    // Attack and defence stand side by side: a value at index i on the left has its partner at i +
    // 5 on the right. Entries 4 and 9, the robbed material, are not shown. A rate takes wins first
    // and fights second, so attack uses s[1] of s[0] and defence s[6] of s[5].
    const struct {
        const char* caption;
        std::string value;
        float x, y;
        int tag;
    } rows[] = {
        {"进攻总次数:", number(s[0]), 82, 120, ATTACK_TIMES_TAG},
        {"防守总次数:", number(s[5]), 224, 120, DEFENCE_TIMES_TAG},
        {"进攻胜利次数:", number(s[1]), 82, 100, ATTACK_WINS_TAG},
        {"防守胜利次数:", number(s[6]), 224, 100, DEFENCE_WINS_TAG},
        {"进攻胜率:", winRateText(s[1], s[0]), 82, 80, ATTACK_RATE_TAG},
        {"防守胜率:", winRateText(s[6], s[5]), 224, 80, DEFENCE_RATE_TAG},
        {"进攻抢夺银币:", number(s[2]), 82, 60, ATTACK_SILVER_TAG},
        {"防守抢夺银币:", number(s[7]), 224, 60, DEFENCE_SILVER_TAG},
        {"进攻损失银币:", number(s[3]), 82, 40, ATTACK_LOST_TAG},
        {"防守损失银币:", number(s[8]), 224, 40, DEFENCE_LOST_TAG},
    };
    for (const auto& r : rows) {
        engine::LabelBMFont* caption = engine::LabelBMFont::create(r.caption, "Font/yellow_information.fnt");
        // The anchor is on the right edge, so captions of different length end at r.x and the
        // values line up 5 further on.
        caption->setAnchorPoint(engine::Point(1, 0.5f));
        caption->setPosition(r.x, r.y);
        content->addChild(caption, 5);
        place(content, engine::LabelBMFont::create(r.value, "Font/white_24.fnt"), r.x + 5, r.y, r.tag);
    }
}

void KwLeadWindow::_onMusicSwitchMute(engine::Object*)
{
    VxSound* sound = VxSound::shared();
    // Flips the state first; the setting saved next is read back from VxSound, so the stored flag
    // matches what the sound object reports.
    sound->setIsMusicMute(!sound->isMusicMute());
    engine::UserDefault::shared()->setBoolForKey("musicMute", sound->isMusicMute());
    // Written out at once, not left for a later save.
    engine::UserDefault::shared()->flush();
    // The switch sits in the details tab, and drawing that tab again sets it to the new state.
    _drawTabs(LEAD_INFO_TAB_DETAILS);
}

// Works as the music handler does, with the effect flag and a key of its own, so the two sounds
// are muted independently.
void KwLeadWindow::_onEffectSwitchMute(engine::Object*)
{
    VxSound* sound = VxSound::shared();
    sound->setIsEffectMute(!sound->isEffectMute());
    engine::UserDefault::shared()->setBoolForKey("effectMute", sound->isEffectMute());
    engine::UserDefault::shared()->flush();
    _drawTabs(LEAD_INFO_TAB_DETAILS);
}

void KwLeadWindow::_onGeneralBtnClick(engine::Object*)
{
    // The generals' window takes the place of this one and is not stacked on top of it.
    KwUIManager::shared()->replaceWindow(KwWuJiangYingWindow::windowWithGeneralSlot(-1));
}

void KwLeadWindow::_onRegister(engine::Object*)
{
    if (KwRegisterPopup* popup = KwRegisterPopup::createWithType(static_cast<KwRegisterPopupType>(0)))
        if (getParent()) getParent()->addChild(popup, getZOrder());
}

void KwLeadWindow::onRegisterSuccess(void*)
{
    if (KwLoginManager::shared()->getAccountStatus() == 4 && _registerButton) {
        _registerButton->setTouchEnabled(false);
        _registerButton->setVisible(false);
    }
}
