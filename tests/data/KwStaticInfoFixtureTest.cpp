// The packaged table set of the fixtures: what it loads to, and that every reference from one
// table to another (and to the text table) finds its target.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "VxText.h"
#include "data/KwStaticInfo.h"
#include "store/KwMoneyPopup.h"

namespace {

// The item kind whose value is the silver the item gives when used: a silver bag.
constexpr unsigned kSilverBagKind = 9;

// The whole numbers a text names, in their order.
std::vector<long> figuresIn(const std::string& text)
{
    std::vector<long> figures;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        std::size_t end = text.find_first_not_of("0123456789", i);
        if (end == std::string::npos) end = text.size();
        figures.push_back(std::stol(text.substr(i, end - i)));
        i = end;
    }
    return figures;
}

class FixtureTables : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        kwtest::EngineTest::SetUp();
        store = new KwStaticInfo();
        store->init();
    }
    void TearDown() override
    {
        delete store;
        kwtest::EngineTest::TearDown();
    }

    KwStaticInfo* store = nullptr;
};

TEST_F(FixtureTables, LoadsEveryTableOfThePackage)
{
    struct Count {
        const char* table;
        std::size_t actual;
        std::size_t expected;
    } counts[] = {
        {"equipments", store->equipments().size(), 15},
        {"weapon ids", store->weaponTypeIDs().size(), 8},
        {"armour ids", store->armorTypeIDs().size(), 7},
        {"skills incl. random", store->skills().size(), 27},
        {"random skill ids", store->randomSkillIDs().size(), 9},
        {"generals", store->generals().size(), 25},
        {"general ids", store->generalTypeIDs().size(), 25},
        {"hunts", store->generalHunts().size(), 5},
        {"tutorials", store->tutorials().size(), 19},
        {"texts", store->texts().size(), 624},
        {"avatar figures", store->avatarFigures().size(), 4},
        {"avatar kinds", store->avatarKindNames().size(), 4},
        {"player levels", store->playerLevels().size(), 60},
        {"card levels", store->cardLevelExps().size(), 60},
        {"unlocks", store->unlocks().size(), 6},
        {"items", store->items().size(), 40},
        {"chests", store->chests().size(), 6},
        {"buildings incl. built-in", store->buildings().size(), 27},
        {"daily tasks", store->dailyTasks().size(), 11},
        {"practices", store->practices().size(), 10},
        {"practice chances", store->practiceChances().size(), 4},
        {"practice levels", store->practiceLevels().size(), 30},
        {"tips", store->tips().size(), 7},
        {"signs", store->signs().size(), 7},
        {"tower floors", store->towerFloors().size(), 20},
        {"attack floors", store->attackTowerFloors().size(), 10},
        {"defence floors", store->defenceTowerFloors().size(), 10},
        {"tower events", store->towerEvents().size(), 10},
        {"invites", store->inviteInfos().size(), 4},
    };
    for (const Count& c : counts) EXPECT_EQ(c.expected, c.actual) << c.table;
}

TEST_F(FixtureTables, ConfigurationFollowsItsReadingRules)
{
    EXPECT_EQ(50u, store->getConfig("upgrade_decrease_rate_1"));
    EXPECT_EQ(70u, store->getConfig("upgrade_decrease_rate_3"));
    EXPECT_EQ(95u, store->getConfig("upgrade_decrease_rate_6"));
    EXPECT_EQ(501001u, store->getConfig("invite_prize_item"));
    EXPECT_EQ(3u, store->getConfig("invite_prize_item_amount"));
    EXPECT_EQ(4u, store->getConfig("building_slot_default"));
    EXPECT_EQ(0u, store->getConfig("no_such_setting"));
    EXPECT_EQ(0u, store->getConfig("no_such_setting"));
    EXPECT_EQ(0u, store->configs().count("no_such_setting"));
    // The recovery and income periods drive count-downs: none may be 0.
    EXPECT_GT(store->getConfig("energy_recover"), 0u);
    EXPECT_GT(store->getConfig("stamina_recover"), 0u);
    for (const auto& entry : store->buildings()) {
        if (entry.first > 2) {
            EXPECT_GT(entry.second->profitCD, 0u) << entry.first;
        }
    }
}

TEST_F(FixtureTables, TextsAreFoundByIdAndMissingOnesAreMarked)
{
    EXPECT_STREQ("每@2分钟可收获@1银币", store->getTextByID(10010807));
    EXPECT_STREQ("**文字缺失**", store->getTextByID(99999999));
}

// A text of the table says what the screen shows it for, once the screen has put its values
// in the placeholders in its own order ("@1" the first value, "@2" the second, ...).
TEST_F(FixtureTables, TextsSayWhatTheScreensShowThemForWithTheirValuesInPlace)
{
    const struct {
        unsigned id;
        const char* use;
        std::vector<std::string> values;
        const char* reads;
    } cases[] = {
        {10010815, "bricks to buy: their gold, how many", {"16", "2"}, "砖块不足，还差2块，是否花费16元宝购买？"},
        {10010819, "an income cut by raiders", {}, "主公，城池遭到掠夺，部分税收被抢走了！"},
        {10012426, "energy or stamina at its maximum", {}, "已恢复满"},
        {10012615, "a general at the maximum level", {}, "武将已达到最高等级"},
        {10012616, "an equipment at the maximum level", {}, "装备已强化到最高等级"},
        {10012620, "no equipment to feed the reinforcement", {}, "没有可以消耗的装备"},
        {10012908, "the silver popup opened from its bar", {}, "使用银币袋可立即获得银币"},
        {10012911, "uses left today: instant collections, energy items", {"3"}, "今日剩余次数：3"},
        {10013007, "a shop purchase: price, goods", {"45", "强化石"}, "确定花费45购买强化石吗？"},
        {10013505, "a paid revenge: price, paid ones today", {"35", "1"}, "复仇需要花费35元宝（今日已付费复仇1次），确定吗？"},
        {10013802, "a chest opened for gold: price, chest", {"20", "白银宝箱"}, "开启白银宝箱需要花费20元宝，确定吗？"},
        {10013804, "keys short: key, price, money", {"青铜钥匙", "30", "元宝"}, "缺少青铜钥匙，开启需花费30元宝"},
        {10013805, "a chest the lord does not hold", {}, "主公还没有这种宝箱"},
        {10014101, "tower resets: used, free", {"4", "3"}, "已重置4次（免费3次）"},
        {10015105, "a star by sacrifice: needed, star, chosen", {"3", "4", "1"}, "需要3名4星武将，已选1名"},
        {10015138, "a star item before its level", {"25"}, "主公达到25级开启升星"},
        {10015139, "a quality item before its level", {"25"}, "主公达到25级开启升品"},
        {10016106, "a recharge tier reached: condition", {"600", "0"}, "累计充值已达600元宝，可领取奖励"},
        {10016107, "a recharge tier ahead: condition, missing", {"600", "150"}, "累计充值达到600元宝可领取，还差150元宝"},
        // A walker near the street's right edge says these: a short line stays on the screen.
        {10030201, "the sign-in walker after today's sign-in", {}, "今天已签到，明天再来"},
        {10030202, "the sign-in walker before it", {}, "主公还没签到哦"},
        {10052101, "a closed line-up: level, group, gold", {"30", "3", "100"}, "主公达到30级开启第3组阵容，或花费100元宝立即开启"},
        // One floor text serves a tower's best floor, yesterday's floor and the current floor,
        // each after a caption of its own.
        {10014203, "a floor after its caption: number", {"5"}, "第5层"},
        {10014401, "the caption of a tower's best floor", {}, "最高层数"},
        {10014109, "the caption of yesterday's floor in the tower window", {}, "昨日最高"},
        {10014301, "the caption of yesterday's floor in the tower's notice", {}, "昨日最高"},
        {10014201, "the caption of the current floor", {}, "当前层数"},
        {6000000, "the chest window's title", {}, "宝箱"},
        {10015129, "the star upgrade's needs", {}, "升星需要"},
        {10050113, "a buff item's use: name", {"邀请防御令"}, "使用邀请防御令"},
        {10050114, "a buff item's duration: minutes", {"30"}, "持续30分钟"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.use);
        std::string text = store->getTextByID(c.id);
        // The values go in from the last placeholder down, so that "@1" never eats "@10".
        for (std::size_t n = c.values.size(); n >= 1; --n) VxStringReplace(text, "@" + std::to_string(n), c.values[n - 1]);
        EXPECT_EQ(c.reads, text) << c.id;
    }
    // The brag and provoke presets hold no placeholder but "@1", the other lord's nickname,
    // which the popup puts in.
    for (unsigned first : {10020101u, 10020201u})
        for (unsigned id = first; id < first + 10; ++id) {
            std::string text = store->getTextByID(id);
            EXPECT_NE("**文字缺失**", text) << id;
            VxStringReplace(text, "@1", "张三");
            EXPECT_EQ(std::string::npos, text.find('@')) << id << ": " << text;
        }
}

// The items the popups offer are what the popups say they are: the silver key opens the
// silver chest, the buff popup's first slot is a buff that lasts, the silver popup's three
// slots are silver bags.
TEST_F(FixtureTables, ItemsThePopupsOfferAreNamedForWhatTheyDo)
{
    const struct {
        unsigned id;
        const char* use;
        const char* name;
        const char* tip;
    } cases[] = {
        {518003, "the silver chest's key", "白银钥匙", "开启白银宝箱"},
        {518002, "the gold chest's key", "黄金钥匙", "开启黄金宝箱"},
        {501001, "the buff popup's first slot", "邀请防御令", "邀请好友所得，30分钟内防御提升10%"},
        {505003, "the third energy item", "精力丹", "恢复20点精力"},
        {507004, "the fourth stamina item", "体力大补丹", "恢复10点体力"},
        {509001, "the silver popup's small purse", "小钱袋", "使用后获得1000银币"},
        {509002, "the silver popup's middle purse", "中钱袋", "使用后获得2000银币"},
        {509003, "the silver popup's big purse", "大钱袋", "使用后获得5000银币"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.use);
        ASSERT_TRUE(store->items().count(c.id));
        const KwItem* item = store->items().at(c.id);
        EXPECT_STREQ(c.name, store->getTextByID(item->name));
        EXPECT_STREQ(c.tip, store->getTextByID(item->tips));
    }
    const KwItem* buff = store->items().at(501001);
    EXPECT_GT(buff->timeLimit, 0u) << "a buff that lasts no minute";
    EXPECT_GT(buff->value, 0.0f);
    // Used from the popup or the bag, a silver bag gives the silver of its value, and the
    // popup shows that value as "+N" beside it.
    for (unsigned id : KwMoneyPopup::MONEY_ITEMS) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(store->items().count(id));
        EXPECT_EQ(kSilverBagKind, store->items().at(id)->itemType);
        EXPECT_GE(store->items().at(id)->value, 1.0f);
    }
}

// A general whose description names its nation is of that nation's camp, the camp whose badge
// its cards wear and whose tab of the general selection lists it: 1 wu, 2 wei, 3 shu, 4 qun.
// A camp skill named for a nation ("蜀国之魂") favours that nation's camp, and the camp skills
// a general holds are of its own camp (their tips say "同阵营武将").
TEST_F(FixtureTables, EveryGeneralAndCampSkillIsOfTheCampOfTheNationItNames)
{
    const struct {
        const char* word;
        unsigned camp;
    } nations[] = {{"吴国", 1}, {"魏国", 2}, {"蜀国", 3}, {"群", 4}};
    // The camp of the one nation the text names, 0 when it names none.
    auto campNamedIn = [&](const std::string& text) {
        std::vector<unsigned> camps;
        for (const auto& n : nations)
            if (text.find(n.word) != std::string::npos) camps.push_back(n.camp);
        EXPECT_LE(camps.size(), 1u) << "names more than one nation: " << text;
        return camps.empty() ? 0u : camps.front();
    };
    std::set<unsigned> generalsNamed, skillsNamed;
    for (const auto& [id, g] : store->generals()) {
        const std::string description = store->getTextByID(g->description);
        const unsigned camp = campNamedIn(description);
        if (camp == 0) continue;
        EXPECT_EQ(camp, g->camps) << "general " << id << ": " << description;
        generalsNamed.insert(camp);
        for (unsigned skillID : g->skills) {
            const KwGeneralSkill* skill = store->skills().count(skillID) ? store->skills().at(skillID) : nullptr;
            if (skill && skill->kind == SKILL_KIND_CAMP) {
                EXPECT_EQ(g->camps, skill->campCondition) << "general " << id << ", camp skill " << skillID;
            }
        }
    }
    for (const auto& [id, skill] : store->skills()) {
        if (skill->kind != SKILL_KIND_CAMP) continue;
        const std::string name = store->getTextByID(skill->name);
        const unsigned camp = campNamedIn(name);
        if (camp == 0) continue;
        EXPECT_EQ(camp, skill->campCondition) << "camp skill " << id << ": " << name;
        skillsNamed.insert(camp);
    }
    // Each nation has generals and a camp skill that say so, so the checks are not empty ones.
    EXPECT_EQ((std::set<unsigned>{1, 2, 3, 4}), generalsNamed);
    EXPECT_EQ((std::set<unsigned>{1, 2, 3, 4}), skillsNamed);
}

// A tip that names a figure names one its item's record gives: the points or silver it
// gives, its effect in per cent, or how many minutes it lasts. The silver popup shows a
// bag's tip as all it says of the bag: the tip names the silver the bag gives, and only that.
TEST_F(FixtureTables, EveryFigureAnItemsTipNamesIsOneItsRecordGives)
{
    for (const auto& entry : store->items()) {
        const KwItem* item = entry.second;
        std::string tip = store->getTextByID(item->tips);
        std::set<long> given = {std::lround(item->value), std::lround(item->value * 100), long(item->timeLimit / 60),
                                long(item->silver), long(item->gold)};
        for (long figure : figuresIn(tip))
            EXPECT_TRUE(given.count(figure)) << "item " << item->id << ": " << tip << " names " << figure;
    }
    for (unsigned id : KwMoneyPopup::MONEY_ITEMS) {
        ASSERT_TRUE(store->items().count(id)) << id;
        const KwItem* bag = store->items().at(id);
        const std::string tip = store->getTextByID(bag->tips);
        EXPECT_EQ(std::vector<long>{std::lround(bag->value)}, figuresIn(tip)) << "item " << id << ": " << tip;
        EXPECT_NE(std::string::npos, tip.find("银币")) << "item " << id << ": " << tip;
    }
}

TEST_F(FixtureTables, BuiltInFoundationAndRuinStandBesideTheTable)
{
    ASSERT_TRUE(store->buildings().count(1));
    ASSERT_TRUE(store->buildings().count(2));
    EXPECT_EQ("ZC_building_diji_01", store->buildings().at(1)->artResource);
    EXPECT_EQ("ZC_building_pofangzi_01", store->buildings().at(2)->artResource);
    EXPECT_EQ(0u, store->buildings().at(1)->profitSilver);
}

TEST_F(FixtureTables, DerivedValuesOfTheLoad)
{
    // Building slots open at levels 5, 10, 15, ...
    EXPECT_EQ(4u, store->playerLevels()[3]->baseSlots);
    EXPECT_EQ(5u, store->playerLevels()[4]->baseSlots);
    EXPECT_EQ(10u, store->playerLevels()[59]->baseSlots);
    // Random skills run from the highest order down.
    unsigned previous = ~0u;
    for (unsigned id : store->randomSkillIDs()) {
        unsigned order = store->skills().at(id)->order;
        EXPECT_LE(order, previous);
        previous = order;
    }
    // The third trader gives one to three stars.
    EXPECT_EQ(1u, store->generalHunts().at(900030)->lowestStar);
    EXPECT_EQ(3u, store->generalHunts().at(900030)->highestStar);
    // The weapon of Guan Yu's skill suits both of his forms.
    const std::vector<unsigned>& affected = store->equipments().at(300501)->affectedGenerals;
    EXPECT_EQ((std::vector<unsigned>{200014, 200015}), affected);
}

TEST_F(FixtureTables, LoadingWritesItsLogLines)
{
    kwtest::LogCapture log;
    KwStaticInfo other;
    other.init();
    EXPECT_TRUE(log.contains("KwStaticInfo::init()"));
    EXPECT_EQ(1u, log.count("generalRandomSkillsMetaData::"));
    EXPECT_FALSE(log.contains("loaded empty"));
}

struct WidthCase {
    float frameWidth;
    float touchX;  // of the tea-house step, whose art is moved right on the wide frame
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << "frame width " << c.frameWidth; }

class TutorialVariant : public FixtureTables, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(TutorialVariant, WideFrameReadsTheWideTutorialTable)
{
    engine::Director::shared()->setFrameSize(engine::Size(GetParam().frameWidth, 640));
    KwStaticInfo tables;
    tables.init();
    ASSERT_TRUE(tables.tutorials().count(5));
    EXPECT_FLOAT_EQ(GetParam().touchX, tables.tutorials().at(5)->touchPosition.x);
    EXPECT_FLOAT_EQ(150.5f, tables.tutorials().at(5)->touchPosition.y);
}

INSTANTIATE_TEST_SUITE_P(Widths, TutorialVariant,
                         ::testing::Values(WidthCase{960, 50.5f}, WidthCase{1136, 94.5f}, WidthCase{1280, 50.5f}));

// Walks every reference between the tables and lists the ones that find nothing.
class ReferenceWalk {
public:
    explicit ReferenceWalk(const KwStaticInfo& tables) : _t(tables) {}

    void text(unsigned id, const std::string& where)
    {
        if (!_t.texts().count(id)) _missing.push_back(where + ": text " + std::to_string(id));
    }
    template <typename Map>
    void in(const Map& table, unsigned id, const std::string& where, const char* tableName)
    {
        if (!table.count(id)) _missing.push_back(where + ": " + tableName + " " + std::to_string(id));
    }
    void optional(const std::map<unsigned, KwGeneral*>& table, unsigned id, const std::string& where)
    {
        if (id != 0) in(table, id, where, "general");
    }
    // A type id that a reward or content may name: gold, silver, a general, an equipment, an
    // item or a chest.
    void card(unsigned id, const std::string& where)
    {
        if (id == _t.getConfig("common_jin") || id == _t.getConfig("common_yin")) return;
        if (_t.generals().count(id) || _t.equipments().count(id) || _t.items().count(id) || _t.chests().count(id)) {
            return;
        }
        _missing.push_back(where + ": card " + std::to_string(id));
    }

    const std::vector<std::string>& missing() const { return _missing; }

private:
    const KwStaticInfo& _t;
    std::vector<std::string> _missing;
};

TEST_F(FixtureTables, EveryCrossTableReferenceFindsItsTarget)
{
    const KwStaticInfo& t = *store;
    ReferenceWalk walk(t);
    // The wide-frame tutorial table, read into a store of its own.
    engine::Director::shared()->setFrameSize(engine::Size(1136, 640));
    KwStaticInfo wide;
    wide.init();
    ASSERT_FALSE(wide.tutorials().empty());
    for (const auto& [id, e] : t.equipments()) {
        std::string at = "equipment " + std::to_string(id);
        walk.text(e->name, at);
        walk.text(e->tips, at);
        walk.text(e->tips2, at);
        for (unsigned g : e->affectedGenerals) walk.in(t.generals(), g, at, "general");
    }
    for (const auto& [id, s] : t.skills()) {
        std::string at = "skill " + std::to_string(id);
        walk.text(s->name, at);
        walk.text(s->tips, at);
        for (unsigned g : s->generalCondition) walk.in(t.generals(), g, at, "general");
        for (unsigned w : s->weaponCondition) {
            walk.in(t.equipments(), w, at, "equipment");
            if (t.equipments().count(w)) {
                EXPECT_EQ(EQUIPMENT_TYPE_WEAPON, (int)t.equipments().at(w)->kind) << at;
            }
        }
        for (unsigned a : s->armorCondition) {
            walk.in(t.equipments(), a, at, "equipment");
            if (t.equipments().count(a)) {
                EXPECT_EQ(EQUIPMENT_TYPE_ARMOR, (int)t.equipments().at(a)->kind) << at;
            }
        }
        if (s->kind == SKILL_KIND_CAMP) {
            EXPECT_TRUE(s->campCondition >= 1 && s->campCondition <= 4) << at;
        }
    }
    for (unsigned id : t.randomSkillIDs()) {
        walk.in(t.skills(), id, "random skill list", "skill");
        if (t.skills().count(id)) {
            EXPECT_EQ(SKILL_KIND_RANDOM, (int)t.skills().at(id)->kind);
        }
    }
    for (const auto& [id, g] : t.generals()) {
        std::string at = "general " + std::to_string(id);
        walk.text(g->name, at);
        walk.text(g->nickname, at);
        walk.text(g->description, at);
        for (unsigned s : g->skills) walk.in(t.skills(), s, at, "skill");
        if (g->masterSkill) walk.in(t.skills(), g->masterSkill, at, "skill");
        walk.optional(t.generals(), g->originGeneral, at);
        walk.optional(t.generals(), g->generalAfterUpgradeStar, at);
        if (g->generalAfterUpgradeStar && t.generals().count(g->generalAfterUpgradeStar)) {
            EXPECT_EQ(g->star + 1, t.generals().at(g->generalAfterUpgradeStar)->star) << at;
        }
        for (const auto& [quality, need] : g->qualityUpgradeNeeds) walk.in(t.items(), need.first, at, "item");
        EXPECT_TRUE(g->camps >= 1 && g->camps <= 5) << at;
    }
    for (const auto& [id, h] : t.generalHunts()) walk.text(h->name, "hunt " + std::to_string(id));
    for (const auto& [id, item] : t.items()) {
        std::string at = "item " + std::to_string(id);
        walk.text(item->name, at);
        walk.text(item->tips, at);
        if (item->contents) {
            for (const auto& [type, amount] : *item->contents) walk.card(type, at);
        }
    }
    for (const auto& [id, c] : t.chests()) {
        std::string at = "chest " + std::to_string(id);
        walk.text(c->name, at);
        walk.text(c->tips, at);
        for (const auto& [type, amount] : c->contents) walk.card(type, at);
        for (const auto& [type, amount] : c->keyItems) walk.in(t.items(), type, at, "item");
    }
    for (const auto& [id, b] : t.buildings()) {
        if (id <= 2) continue;  // built in, no texts
        std::string at = "building " + std::to_string(id);
        walk.text(b->name, at);
        walk.text(b->tips, at);
        if (b->upgradedBuilding) walk.in(t.buildings(), b->upgradedBuilding, at, "building");
    }
    for (const auto& [system, u] : t.unlocks()) {
        walk.text(u->unlockTip, "unlock " + system);
        if (u->tutorial) walk.in(t.tutorials(), u->tutorial, "unlock " + system, "tutorial");
        if (u->tutorial) walk.in(wide.tutorials(), u->tutorial, "unlock " + system, "wide tutorial");
    }
    for (const auto& [id, d] : t.dailyTasks()) {
        std::string at = "daily task " + std::to_string(id);
        walk.text(d->taskName, at);
        walk.text(d->taskDesc, at);
        walk.text(d->taskTarget, at);
        if (d->generalAwardTypeID) walk.in(t.generals(), d->generalAwardTypeID, at, "general");
        if (d->weaponAwardTypeID) walk.in(t.equipments(), d->weaponAwardTypeID, at, "equipment");
        if (d->armorAwardTypeID) walk.in(t.equipments(), d->armorAwardTypeID, at, "equipment");
        if (d->itemAwardTypeID) walk.in(t.items(), d->itemAwardTypeID, at, "item");
    }
    for (const auto& [id, p] : t.practices()) {
        std::string at = "practice " + std::to_string(id);
        walk.text(p->name, at);
        if (p->nextLevel) walk.in(t.practices(), p->nextLevel, at, "practice");
        // The common awards end with the marker 1.
        ASSERT_FALSE(p->commonAwards.empty());
        EXPECT_EQ(1u, p->commonAwards.back());
        for (std::size_t i = 0; i + 1 < p->commonAwards.size(); ++i) walk.card(p->commonAwards[i], at);
        for (unsigned s : p->specialAwards) walk.card(s, at);
        for (unsigned c : p->chances) walk.in(t.practiceChances(), c, at, "chance");
    }
    for (const auto& [id, c] : t.practiceChances()) {
        std::string at = "chance " + std::to_string(id);
        walk.text(c->name, at);
        for (unsigned tip : c->attackTips) walk.text(tip, at);
        for (unsigned tip : c->defenceTips) walk.text(tip, at);
    }
    // Both tutorial tables name the same texts, steps and record names.
    std::set<std::string> recordNames;
    std::set<std::string> wideRecordNames;
    for (const auto& [id, step] : t.tutorials()) recordNames.insert(step->recordName);
    for (const auto& [id, step] : wide.tutorials()) wideRecordNames.insert(step->recordName);
    EXPECT_EQ(recordNames, wideRecordNames);
    for (const KwStaticInfo* variant : {&t, static_cast<const KwStaticInfo*>(&wide)}) {
        for (const auto& [id, step] : variant->tutorials()) {
            std::string at = std::string(variant == &t ? "tutorial " : "wide tutorial ") + std::to_string(id);
            walk.text(step->text, at);
            if (step->avatarName > 1) walk.text(step->avatarName, at);
            if (step->next) walk.in(variant->tutorials(), step->next, at, "tutorial");
            // An advisor standing neither left (3) nor right (4) puts its speech off the screen.
            if (step->tutorialType == 1) {
                EXPECT_TRUE(step->avatarPosition == 3 || step->avatarPosition == 4) << at;
            }
        }
    }
    for (const auto& [npc, list] : t.tips()) {
        EXPECT_FALSE(list.empty()) << npc;
        for (unsigned tip : list) walk.text(tip, "tips " + npc);
    }
    for (const auto& [id, s] : t.signs()) {
        walk.text(s->title, "sign " + std::to_string(id));
        for (const KwSignAward& award : s->awards) walk.card(award.typeID, "sign " + std::to_string(id));
    }
    for (const auto& [id, e] : t.towerEvents()) {
        for (const auto& [type, amount] : e->awards) walk.card(type, "tower event " + std::to_string(id));
    }
    for (const KwInviteInfo* invite : t.inviteInfos()) {
        std::string at = "invite " + std::to_string(invite->inviteAmount);
        if (invite->itemAwardTypeID) walk.in(t.items(), invite->itemAwardTypeID, at, "item");
        if (invite->generalAwardTypeID) walk.in(t.generals(), invite->generalAwardTypeID, at, "general");
        EXPECT_NE(0u, invite->itemAwardTypeID + invite->generalAwardTypeID) << at;
    }
    // Settings that name records.
    walk.in(t.items(), t.getConfig("invite_prize_item"), "config invite_prize_item", "item");
    walk.in(t.towerFloors(), t.getConfig("defence_tower_unlock_ID"), "config defence_tower_unlock_ID", "tower floor");
    for (const char* step : {"input_username_pre", "input_username_next", "unlock_animation_tongtianta_begin",
                             "unlock_animation_tongtianta_end", "unlock_animation_zhuansheng_begin",
                             "unlock_animation_zhuansheng_end", "tutorial_zhuansheng_give_item",
                             "prize_building_step"}) {
        walk.in(t.tutorials(), t.getConfig(step), std::string("config ") + step, "tutorial");
        walk.in(wide.tutorials(), t.getConfig(step), std::string("config ") + step, "wide tutorial");
    }
    // Building 800801, the tutorial's prize, and the record names the tutorial code asks for.
    walk.in(t.buildings(), 800801, "tutorial prize building", "building");
    for (const char* name : {"start", "save_chaguan", "save_renwujiemian", "save_shurunicheng", "save_jianzhu",
                             "save_tongtianta", "save_zhuansheng", "save_zhongjiandian1", "save_zhongjiandian2"}) {
        EXPECT_TRUE(recordNames.count(name)) << name;
    }
    for (const char* system : {"jianzhu", "tongtianta", "zhuansheng", "zhangong", "liejiang", "yaoqinghaoyou"}) {
        EXPECT_TRUE(t.unlocks().count(system)) << system;
    }
    EXPECT_EQ(std::vector<std::string>{}, walk.missing());
}

} // namespace
