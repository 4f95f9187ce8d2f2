// The fight-result popup headless: banners, the loot line, buff badges, the endings, the
// lucky cards and the invasion card, the close rules with the music, and the line-up
// comparison view, through the real UI manager, player model and bus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BusRecorder.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "ScreenTest.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "battle/KwFightResultPopup.h"
#include "battle/KwVSPopup.h"
#include "battle/KwWarWindow.h"
#include "data/KwAward.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwLootResult.h"
#include "data/KwMessageManager.h"
#include "shell/KwDisplayHelper.h"

namespace {

float C(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 240); }

// Depth-first search that tests the node itself before its children and wants the exact frame
// name. Visibility is not looked at, so a hit proves that the sprite exists, not that it can be
// seen.
const engine::Sprite* findFrame(const engine::Node* node, const std::string& frame)
{
    if (auto* s = dynamic_cast<const engine::Sprite*>(node); s && s->getFrameName() == frame) return s;
    for (const engine::Node* child : node->getChildren())
        if (const engine::Sprite* found = findFrame(child, frame)) return found;
    return nullptr;
}

// Searches the same way for a label with exactly this text: "+9" does not match "+90". Despite the
// name, TTF labels count as well as bitmap ones.
bool hasBMText(const engine::Node* node, const std::string& text)
{
    if (auto* l = dynamic_cast<const engine::LabelBMFont*>(node); l && l->getString() == text) return true;
    if (auto* l = dynamic_cast<const engine::LabelTTF*>(node); l && l->getString() == text) return true;
    for (const engine::Node* child : node->getChildren())
        if (hasBMText(child, text)) return true;
    return false;
}

// Makes an award from its card kind, item type and amount. In these tests kind 3 comes with an
// item type id, while the other kinds get type id 0.
KwAward* award(unsigned kind, unsigned typeID, int amount = 1)
{
    auto* a = new KwAward();
    a->cardType = kind;
    a->typeID = typeID;
    a->amount = amount;
    return a;
}

// Fixture around one fight result. SetUp makes an empty one, the test fills it in, and show()
// builds the popup from it and puts it in front. Everything the popup should display must be set
// before show(). Tests that loop over cases make a fresh result for each popup instead.
class FightResultTest : public kwtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        result = new KwLootResult(nullptr);
        result->opponentID = 77;
        result->opponent->id = 77;
        result->opponent->nickname = "孙权";
    }
    void TearDown() override
    {
        // The fixture owns the result only until show() passes it to a popup. Deleting it after
        // that would free it a second time.
        if (!shown) delete result;
        ScreenTest::TearDown();
    }
    // Builds the popup of the type and shows it as the front popup.
    KwFightResultPopup* show(FIGHT_TYPE type)
    {
        hud();
        shown = true;
        // The left side is the attacker. When the player defends a tower the opponent is the one
        // attacking, so the two change places.
        KwPlayer* left = type == FIGHT_TYPE_DEFENCE_TOWER ? result->opponent : player();
        KwPlayer* right = type == FIGHT_TYPE_DEFENCE_TOWER ? player() : result->opponent;
        KwFightResultPopup* popup = KwFightResultPopup::popupWithResult(left, right, result, type);
        ui()->pushPopupAtFront(popup);
        step.frames(1);
        return popup;
    }
    // The cards in child order, which is also left to right: index 1 is the middle one. Use it
    // only for a won fight that deals lucky cards, because the node is used without a null check.
    std::vector<VxTouchableSpriteSimple*> cards(KwFightResultPopup* popup)
    {
        std::vector<VxTouchableSpriteSimple*> list;
        for (engine::Node* child : popup->getLuckyCardsNode()->getChildren())
            if (auto* card = dynamic_cast<VxTouchableSpriteSimple*>(child)) list.push_back(card);
        return list;
    }
    // Prepares a win whose single award, the one behind whichever card is picked, has the kind
    // given as picked. The others parameter is the number of awards for the two cards left over.
    // Only kind 3 needs an item type.
    void wonRaidWithCards(unsigned picked, std::size_t others)
    {
        result->won = true;
        result->award = award(picked, picked == 3 ? 509001u : 0u);
        for (std::size_t i = 0; i < others; ++i) result->awards.push_back(award(3, 509002));
    }

    KwLootResult* result = nullptr;
    bool shown = false;
};

struct BannerCase {
    FIGHT_TYPE type;
    bool won;
    const char* banner;
};
// GoogleTest finds this overload by argument type and uses it to name a failing parameter. Without
// it the struct would be printed as raw bytes.
void PrintTo(const BannerCase& c, std::ostream* os)
{
    *os << "fight type " << int(c.type) << (c.won ? ", won" : ", lost");
}

class FightResultBanner : public FightResultTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(FightResultBanner, BannerFollowsTheTypeAndTheOutcome)
{
    // The flag is the player's outcome, not the attacker's. In the tower defence cases show() puts
    // the opponent on the left, yet true still has to give the winning banner.
    result->won = GetParam().won;
    KwFightResultPopup* popup = show(GetParam().type);
    EXPECT_EQ(GetParam().banner, popup->getBanner()->getFrameName());
}

// The tower types have banners of their own for both outcomes. Raid and revenge share the plain
// pair, so one is tried with a win and the other with a loss.
INSTANTIATE_TEST_SUITE_P(Banners, FightResultBanner,
                         ::testing::Values(BannerCase{FIGHT_TYPE_ATTACK_TOWER, true, "ZTJG_icon_gongjishengli.png"},
                                           BannerCase{FIGHT_TYPE_ATTACK_TOWER, false, "ZTJG_icon_gongjishibai.png"},
                                           BannerCase{FIGHT_TYPE_DEFENCE_TOWER, true, "ZTJG_icon_fangyushengli.png"},
                                           BannerCase{FIGHT_TYPE_DEFENCE_TOWER, false, "ZTJG_icon_fangyushibai.png"},
                                           BannerCase{FIGHT_TYPE_RAID, true, "ZTJG_icon_shengli.png"},
                                           BannerCase{FIGHT_TYPE_REVENGE, false, "ZTJG_icon_shibai.png"}));

// One line of loot. The staminaX value is a design x, still to be converted with C(): 151 when the
// exploit stands beside the stamina, 175 when the stamina stands alone.
struct LootCase {
    const char* name;
    bool won;
    unsigned level; // "zhangong" opens at 18
    bool exploit;
    float staminaX;
};
void PrintTo(const LootCase& c, std::ostream* os) { *os << c.name; }

class FightResultLoot : public FightResultTest, public ::testing::WithParamInterface<LootCase> {};

TEST_P(FightResultLoot, ExploitShowsOnlyOnAWinWithTheSystemOpen)
{
    const LootCase& c = GetParam();
    player()->level = c.level;
    result->won = c.won;
    result->pointCost = 2;
    // The exploit is 9 in all four cases. Where it does not show, the loss or the low level must
    // be the reason, not a zero amount.
    result->exploit = 9;
    if (c.won) result->award = award(3, 509001);
    KwFightResultPopup* popup = show(FIGHT_TYPE_RAID);
    const engine::Sprite* exploitIcon = findFrame(popup->getContentNode(), "main_icon_zhangong.png");
    EXPECT_EQ(c.exploit, exploitIcon != nullptr);
    EXPECT_EQ(c.exploit, hasBMText(popup->getContentNode(), "+9"));
    const engine::Sprite* stamina = findFrame(popup->getContentNode(), "main_physical.png");
    ASSERT_NE(nullptr, stamina);
    EXPECT_NEAR(C(c.staminaX), stamina->getPositionX(), 0.01);
    EXPECT_TRUE(hasBMText(popup->getContentNode(), "-2"));
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Loot, FightResultLoot,
                         ::testing::Values(LootCase{"WonOpen", true, 20, true, 151}, LootCase{"WonLocked", true, 10, false, 175},
                                           LootCase{"LostOpen", false, 20, false, 175},
                                           LootCase{"LostLocked", false, 10, false, 175}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FightResultTest, BadgesExactlyForTheBuffsThatRan)
{
    struct Case {
        unsigned atk, def, qingLong, zhuQue;
    };
    for (Case c : {Case{0, 0, 0, 0}, Case{512001, 0, 1, 0}, Case{0, 512002, 0, 1}, Case{123, 512002, 1, 1}}) {
        // Each popup takes over its result, so every round needs a new one. The badges are checked
        // without pushing the popup: they exist as soon as it is built.
        KwLootResult* r = new KwLootResult(nullptr);
        r->attackerBuff = c.atk;
        r->defenderBuff = c.def;
        r->qingLongBuff = c.qingLong;
        r->zhuQueBuff = c.zhuQue;
        KwFightResultPopup* popup = KwFightResultPopup::popupWithResult(player(), r->opponent, r, FIGHT_TYPE_RAID);
        // A badge depends only on its value being other than 0. That is why the unknown item 123
        // still gets one, with 0% on it.
        EXPECT_EQ(c.atk != 0, popup->getAttackBuffBadge() != nullptr);
        EXPECT_EQ(c.def != 0, popup->getDefenceBuffBadge() != nullptr);
        EXPECT_EQ(c.qingLong != 0, popup->getQingLongBadge() != nullptr);
        EXPECT_EQ(c.zhuQue != 0, popup->getZhuQueBadge() != nullptr);
        if (c.atk == 512001) {
            EXPECT_TRUE(hasBMText(popup->getAttackBuffBadge(), "20%"));
        }
        // An item the table lacks reads 0%.
        if (c.atk == 123) {
            EXPECT_TRUE(hasBMText(popup->getAttackBuffBadge(), "0%"));
        }
    }
}

TEST_F(FightResultTest, EachEndingBringsItsButtons)
{
    // What one combination of fight type and outcome must offer. The closeShown field is checked
    // twice, against the close button and against the back key, because the two are allowed or
    // withheld together.
    struct Case {
        FIGHT_TYPE type;
        bool won;
        bool buff, again, embattle, hint, closeShown;
        std::size_t luckyCards;
    };
    // A lost raid offers only the buff, and a lost tower attack adds fighting again and changing
    // the formation. A defence offers nothing but the close button. A win with lucky cards shows
    // the hint and withholds closing until a card has been picked.
    const Case cases[] = {
        {FIGHT_TYPE_RAID, false, true, false, false, false, true, 0},
        {FIGHT_TYPE_ATTACK_TOWER, false, true, true, true, false, true, 0},
        {FIGHT_TYPE_DEFENCE_TOWER, true, false, false, false, false, true, 0},
        {FIGHT_TYPE_COUNTERATTACK, true, false, false, false, true, false, 3},
    };
    for (const Case& c : cases) {
        KwLootResult* r = new KwLootResult(nullptr);
        r->won = c.won;
        KwFightResultPopup* popup = KwFightResultPopup::popupWithResult(player(), r->opponent, r, c.type);
        EXPECT_EQ(c.buff, popup->getBuffButton() != nullptr) << c.type;
        EXPECT_EQ(c.again, popup->getFightAgainButton() != nullptr) << c.type;
        EXPECT_EQ(c.embattle, popup->getEmbattleButton() != nullptr) << c.type;
        EXPECT_EQ(c.hint, popup->getHintSprite() != nullptr) << c.type;
        EXPECT_EQ(c.closeShown, popup->getCloseButton()->isVisible()) << c.type;
        EXPECT_EQ(c.closeShown, popup->isConsumeKeyBack()) << c.type;
        // A popup without the node counts as having no cards. All children are counted here, so
        // the node may hold nothing besides the three cards.
        std::size_t n = popup->getLuckyCardsNode() ? popup->getLuckyCardsNode()->getChildrenCount() : 0;
        EXPECT_EQ(c.luckyCards, n) << c.type;
    }
}

TEST_F(FightResultTest, TowerAwardsAreCentredOnTheMiddleLine)
{
    for (std::size_t n : {1u, 2u, 3u}) {
        KwLootResult* r = new KwLootResult(nullptr);
        r->won = true;
        for (std::size_t i = 0; i < n; ++i) r->awards.push_back(award(3, 509001, 4));
        KwFightResultPopup* popup = KwFightResultPopup::popupWithResult(player(), r->opponent, r, FIGHT_TYPE_ATTACK_TOWER);
        std::vector<float> xs;
        // The award pictures have no getter, so they are picked out by their z-order 5 and height
        // 88. Anything else placed there with both values would be counted too.
        for (engine::Node* child : popup->getContentNode()->getChildren())
            if (child->getZOrder() == 5 && child->getPositionY() == 88) xs.push_back(child->getPositionX());
        ASSERT_EQ(n, xs.size());
        // Awards stand 123 points apart, and the first is shifted left by half the total span. The
        // halving is done in integers: for two awards 123 * 1 / 2 is 61, so with the middle at 240
        // they stand at 179 and 302. The outer casts cut off any fraction left by C().
        float first = static_cast<float>(static_cast<int>(C(240) - static_cast<float>(123 * (n - 1) / 2)));
        for (std::size_t i = 0; i < n; ++i) EXPECT_FLOAT_EQ(first + 123 * static_cast<float>(i), xs[i]) << n;
        EXPECT_TRUE(hasBMText(popup->getContentNode(), KwStaticInfo::shared()->getTextByID(10014502)));
    }
}

class FightResultLucky : public FightResultTest, public ::testing::WithParamInterface<std::size_t> {};

// Runs once for each number of awards left for the unpicked cards. It follows one pick from the
// locked popup to the moment it may be closed.
TEST_P(FightResultLucky, APickTurnsTheCardsOverAndLetsTheCloseButtonIn)
{
    std::size_t others = GetParam();
    wonRaidWithCards(3, others);
    KwFightResultPopup* popup = show(FIGHT_TYPE_RAID);
    EXPECT_FALSE(popup->isConsumeKeyBack());
    // Before the pick the back key must do nothing, or the player could leave without taking the
    // award.
    ui()->keyBackClicked();
    EXPECT_EQ(popup, findPopup<KwFightResultPopup>());

    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_REFRESH_ENEMY_CITY});
    std::vector<VxTouchableSpriteSimple*> list = cards(popup);
    ASSERT_EQ(3u, list.size());
    tap(list[1]);
    ASSERT_EQ(list[1], popup->getPickedCard());
    for (VxTouchableSpriteSimple* card : list) EXPECT_FALSE(card->isTouchEnabled());
    // The picked card always shows the single award; the others the awards there are, left to right.
    EXPECT_NE(nullptr, list[1]->getChildByTag(KwFightResultPopup::FACE_TAG));
    // With one other award the left card gets a face and the right one none; with two both get
    // one; with none both stay without.
    EXPECT_EQ(others >= 1, list[0]->getChildByTag(KwFightResultPopup::FACE_TAG) != nullptr);
    EXPECT_EQ(others >= 2, list[2]->getChildByTag(KwFightResultPopup::FACE_TAG) != nullptr);
    // The face is already on the card but hidden, since the turn has yet to bring it out.
    EXPECT_FALSE(list[1]->getChildByTag(KwFightResultPopup::FACE_TAG)->isVisible());

    tap(list[0]); // ignored: the touches are off
    EXPECT_EQ(list[1], popup->getPickedCard());
    // The waits add up. At 0.3 seconds the picked card shows its face, at 1.3 the other cards show
    // theirs, and at 2.5 the close button is in and the city refresh has been posted. The checks
    // between them make sure that neither of those last two comes early.
    step.seconds(0.3f);
    EXPECT_TRUE(list[1]->getChildByTag(KwFightResultPopup::FACE_TAG)->isVisible());
    EXPECT_FALSE(popup->getCloseButton()->isVisible());
    step.seconds(1.0f);
    if (others >= 1) {
        EXPECT_TRUE(list[0]->getChildByTag(KwFightResultPopup::FACE_TAG)->isVisible());
    }
    EXPECT_EQ(0, bus.count(MESSAGE_TUTORIAL_REFRESH_ENEMY_CITY));
    step.seconds(1.2f);
    EXPECT_TRUE(popup->getCloseButton()->isVisible());
    EXPECT_TRUE(popup->isConsumeKeyBack());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_REFRESH_ENEMY_CITY));
}

INSTANTIATE_TEST_SUITE_P(OtherAwards, FightResultLucky, ::testing::Values(0u, 1u, 2u));

TEST_F(FightResultTest, CardFacesByKind)
{
    struct Case {
        unsigned kind;
        bool face;
    };
    KwFightResultPopup* popup = show(FIGHT_TYPE_RAID);
    // Kinds 0 to 3 and 997 to 999 have a picture. For 9 and 5 nothing may be added, and turning
    // such a card over must still work.
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, true}, Case{997, true}, Case{998, true},
                   Case{999, true}, Case{9, false}, Case{5, false}}) {
        engine::Node* card = engine::Node::create();
        // The award lives on the stack for one round of the loop, so the popup may read it during
        // the call but must not keep the pointer.
        KwAward a;
        a.cardType = c.kind;
        a.typeID = c.kind == 3 ? 509001 : 0;
        popup->_setLuckyCardImage(&a, card);
        EXPECT_EQ(c.face, card->getChildByTag(KwFightResultPopup::FACE_TAG) != nullptr) << c.kind;
        popup->_setCardTurnOver(card); // with or without a face
    }
    engine::Node* card = engine::Node::create();
    popup->_setLuckyCardImage(nullptr, card);
    EXPECT_EQ(0u, card->getChildrenCount());
}

TEST_F(FightResultTest, TheInvasionCardClosesOnTheCityAndNeverReopensTheBattlefield)
{
    wonRaidWithCards(999, 2);
    KwFightResultPopup* popup = show(FIGHT_TYPE_RAID);
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_FIGHT_RESULT_CLOSED, MESSAGE_TUTORIAL_REFRESH_ENEMY_CITY});
    tap(cards(popup)[0]);
    // Up to the frame the city is asked for; its answer comes in that frame.
    for (int i = 0; i < 200 && bus.count(MESSAGE_TUTORIAL_REFRESH_ENEMY_CITY) == 0; ++i) step.frames(1);
    ASSERT_EQ(1, bus.count(MESSAGE_TUTORIAL_REFRESH_ENEMY_CITY));
    EXPECT_FALSE(popup->getCloseButton()->isVisible());
    KwMessageManager::shared()->postMessage(MESSAGE_REFRESH_CITY_INFO_SUCCESS, KwMessageObjectFromInt(2));
    step.frames(2);
    EXPECT_EQ(nullptr, findPopup<KwFightResultPopup>());
    // Closing a won raid normally opens the battlefield again. With the invasion card the popup
    // goes away by itself when the city arrives, and no battlefield may follow.
    EXPECT_EQ(nullptr, findWindow<KwWarWindow>());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_FIGHT_RESULT_CLOSED));
}

TEST_F(FightResultTest, ARefusedCityRequestLetsTheCloseButtonIn)
{
    wonRaidWithCards(999, 2);
    KwFightResultPopup* popup = show(FIGHT_TYPE_REVENGE);
    tap(cards(popup)[2]);
    // At 2.2 seconds closing is still withheld; the remaining 0.3 seconds take the popup past the
    // refused request. Without that release the player would be stuck in a popup that cannot be
    // closed.
    step.seconds(2.2f);
    ASSERT_FALSE(popup->isConsumeKeyBack());
    // The logic has nowhere to send the request here: its failure ends the busy state at once.
    step.seconds(0.3f);
    EXPECT_EQ(popup, findPopup<KwFightResultPopup>());
    EXPECT_TRUE(popup->getCloseButton()->isVisible());
    EXPECT_TRUE(popup->isConsumeKeyBack());
}

TEST_F(FightResultTest, ClosingAWonRaidReopensTheBattlefieldAndGivesTheMusicBack)
{
    wonRaidWithCards(3, 2);
    // The music has to be on beforehand, otherwise the next check could not tell the popup's own
    // muting from an earlier one.
    VxSound::shared()->setIsMusicMute(false);
    KwFightResultPopup* popup = show(FIGHT_TYPE_RAID);
    EXPECT_TRUE(VxSound::shared()->isMusicMute());
    tap(cards(popup)[0]);
    // Long enough for the close button to come in. Any sooner, the back key below would be
    // ignored.
    step.seconds(2.5f);
    kwtest::BusRecorder bus({MESSAGE_TUTORIAL_FIGHT_RESULT_CLOSED});
    ui()->keyBackClicked();
    step.frames(2);
    EXPECT_EQ(nullptr, findPopup<KwFightResultPopup>());
    EXPECT_NE(nullptr, findWindow<KwWarWindow>());
    EXPECT_EQ(1, bus.count(MESSAGE_TUTORIAL_FIGHT_RESULT_CLOSED));
    EXPECT_FALSE(VxSound::shared()->isMusicMute());
}

TEST_F(FightResultTest, MusicMutedBeforeStaysMutedAndADroppedPopupGivesItBack)
{
    result->won = false;
    VxSound::shared()->setIsMusicMute(true);
    KwFightResultPopup* popup = show(FIGHT_TYPE_RAID);
    // The popup remembers the setting it found, and closing returns to that instead of simply
    // switching the music on.
    EXPECT_TRUE(popup->isMusicWasMuted());
    popup->closePopup();
    step.frames(2);
    EXPECT_TRUE(VxSound::shared()->isMusicMute());
    EXPECT_EQ(nullptr, findWindow<KwWarWindow>()); // a lost raid has no award to go back with

    VxSound::shared()->setIsMusicMute(false);
    KwLootResult* r = new KwLootResult(nullptr);
    KwFightResultPopup* dropped = KwFightResultPopup::popupWithResult(player(), r->opponent, r, FIGHT_TYPE_RAID);
    // This popup is neither pushed nor closed. It mutes the music on being built, so letting go of
    // it is the only thing left that can give the music back.
    dropped->retain();
    EXPECT_TRUE(VxSound::shared()->isMusicMute());
    dropped->release();
    step.frames(1);
    EXPECT_FALSE(VxSound::shared()->isMusicMute());
}

TEST_F(FightResultTest, ComparisonLaysOutOneRowPerGeneralOfTheLongerSide)
{
    // The fifth argument is the quality, here 1, 2 and 3; the opponent's general gets 7. No one
    // has quality 4, which is why the last icon in the list below must be missing.
    for (unsigned i = 0; i < 3; ++i) {
        auto* g = new KwGeneralAttributes(300 + i, 190101, 5, 0, i + 1, 0, 0, 0, 0, 0, 0);
        player()->generals[g->id] = g;
        player()->armedGenerals.push_back(g->id);
    }
    player()->armedGenerals.push_back(0);   // an empty slot
    player()->armedGenerals.push_back(999); // an id the player lacks
    auto* g = new KwGeneralAttributes(400, 190102, 5, 0, 7, 0, 0, 0, 0, 0, 0);
    result->opponent->generals[g->id] = g;
    result->opponent->armedGenerals.push_back(g->id);
    KwFightResultPopup* popup = show(FIGHT_TYPE_RAID);

    engine::Node* view = popup->getGeneralsNode();
    EXPECT_FALSE(view->isVisible());
    const engine::Node* content = popup->getBackButton()->getParent();
    // The player's line-up has five entries but only three real generals, and the opponent has
    // one. Three rows of 60 plus 117 make 297: neither the empty slot nor the unknown id takes up
    // a row.
    EXPECT_FLOAT_EQ(117 + 60 * 3, content->getContentSize().height);
    std::size_t separators = 0;
    std::vector<float> leftHalves, rightHalves;
    for (const engine::Node* child : content->getChildren()) {
        if (auto* s = dynamic_cast<const engine::Sprite*>(child); s && s->getFrameName() == "ZTJG_bg2.png") ++separators;
        // The exact type is compared because sprites and labels are nodes too, and a dynamic_cast
        // would let them through. Only the halves of the rows are plain nodes, and their x tells
        // left from right.
        if (typeid(*child) == typeid(engine::Node)) {
            (child->getPositionX() < C(120) ? leftHalves : rightHalves).push_back(child->getPositionY());
        }
        if (auto* s = dynamic_cast<const engine::Sprite*>(child); s && s->getFrameName() == "label_zhugonggongji.png") {
            EXPECT_FLOAT_EQ(97 + 60 * 3, s->getPositionY());
        }
    }
    EXPECT_EQ(6u, separators);
    ASSERT_EQ(3u, leftHalves.size());
    ASSERT_EQ(1u, rightHalves.size());
    // The shorter side fills from the top, so the opponent's only general stands in the first row
    // and not in the middle.
    EXPECT_FLOAT_EQ(200, rightHalves[0]); // the top row
    // A quality outside 1-4 shows no quality icon.
    for (const char* icon : {"icon_fan_01.png", "icon_liang_01.png", "icon_jing_01.png", "icon_sheng_01.png"})
        EXPECT_EQ(std::string(icon) != "icon_sheng_01.png", findFrame(content, icon) != nullptr) << icon;

    popup->_clickFormationBtn(nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(popup->getContentNode()->isVisible());
    popup->_clickBackBtn(nullptr);
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(popup->getContentNode()->isVisible());
}

TEST_F(FightResultTest, ComparisonArrowsAndSkillLabels)
{
    // One general in one fight. The arrow compares the attack he fought with to his plain attack.
    // The label appears only for a skill that is known, has fired and belongs to the side: 420001
    // to the attacker, 420002 to the defender.
    struct Case {
        const char* name;
        unsigned fightAtk;
        unsigned skill;
        bool fired;
        bool attackerSide;
        const char* arrow; // null: none
        bool label;
    };
    // A general of type 190101 at level 1 with no equipment: its plain attack is what the model says.
    auto* probe = new KwGeneralAttributes(500, 190101, 1, 0, 1, 0, 0, 0, 0, 0, 0);
    player()->generals[500] = probe;
    player()->armedGenerals = {500};
    int plainAtk = 0, plainDef = 0;
    float a = 0, d = 0;
    // The plain attack is asked from the model instead of being written down, so the cases for
    // higher, lower and equal stay right when the tables change.
    player()->getArmedGeneralTotalAttackAndDefense(500, plainAtk, plainDef, a, d);
    unsigned plain = static_cast<unsigned>(plainAtk);
    // If the plain attack were 0, nothing could be lower. That case then uses 0 as well and
    // expects no arrow, which also keeps the unsigned subtraction from wrapping round.
    const Case cases[] = {
        {"Higher", plain + 5, 0, false, true, "main_icon_jiagongji_01.png", false},
        {"Lower", plain ? plain - 1 : 0, 0, false, true, plain ? "main_icon_xiajiang_01.png" : nullptr, false},
        {"Equal", plain, 0, false, true, nullptr, false},
        {"FiredWeaponSkillOnTheAttacker", plain, 420001, true, true, nullptr, true},
        {"FiredArmourSkillNotOnTheAttacker", plain, 420002, true, true, nullptr, false},
        {"NotFired", plain, 420001, false, true, nullptr, false},
        {"WeaponSkillNotOnTheDefender", plain, 420001, true, false, nullptr, false},
        {"ArmourSkillOnTheDefender", plain, 420002, true, false, nullptr, true},
        {"UnknownSkill", plain, 999999, true, true, nullptr, false},
    };
    KwFightResultPopup* popup = show(FIGHT_TYPE_RAID);
    for (const Case& c : cases) {
        probe->fightAtk = c.fightAtk;
        probe->randomSkillTypeID = c.skill;
        probe->randomSkillFired = c.fired;
        // The defender's half measures against the right player, who does not own the probe.
        if (!c.attackerSide) probe->fightDef = 0;
        engine::Node* half = popup->_makeGeneralInfoNode(probe, c.attackerSide ? GENERAL_INFO_NODE_ATTACKER
                                                                                : GENERAL_INFO_NODE_DEFENDER);
        // The half is never added to a parent, so this reference keeps it alive until its checks
        // are done.
        half->retain();
        for (const char* arrow : {"main_icon_jiagongji_01.png", "main_icon_xiajiang_01.png"})
            EXPECT_EQ(c.arrow && std::string(c.arrow) == arrow, findFrame(half, arrow) != nullptr) << c.name;
        EXPECT_EQ(c.label, findFrame(half, "ZTJG_bg4.png") != nullptr) << c.name;
        half->release();
    }
}

TEST_F(FightResultTest, LuckyCardTapsAreIgnoredWhileTheComparisonShows)
{
    wonRaidWithCards(3, 2);
    KwFightResultPopup* popup = show(FIGHT_TYPE_RAID);
    popup->_clickFormationBtn(nullptr);
    // The handler is called directly, so it is its own check that must turn the pick away, not the
    // fact that the cards are out of sight.
    popup->_clickLuckCard(cards(popup)[0]);
    EXPECT_EQ(nullptr, popup->getPickedCard());
}

TEST_F(FightResultTest, DuringATutorialClosingAWonRaidLeavesTheBattlefieldClosed)
{
    wonRaidWithCards(3, 2);
    KwFightResultPopup* popup = show(FIGHT_TYPE_RAID);
    tap(cards(popup)[0]);
    step.seconds(2.5f);
    // The tutorial starts only after the cards have been turned, so the pick runs as usual and
    // only the closing meets it. Without a tutorial the same close opens the battlefield.
    KwTutorialManager::shared()->invokeTutorial(1u);
    ASSERT_TRUE(KwTutorialManager::shared()->isInTutorial());
    popup->closePopup();
    step.frames(2);
    EXPECT_EQ(nullptr, findPopup<KwFightResultPopup>());
    EXPECT_EQ(nullptr, findWindow<KwWarWindow>());
}

TEST_F(FightResultTest, TheComparisonHidesTheBlessingBadgesAndTheBackButtonBringsThemBack)
{
    result->qingLongBuff = 1;
    result->zhuQueBuff = 1;
    KwFightResultPopup* popup = show(FIGHT_TYPE_RAID);
    // Makes sure the badges were showing at first; otherwise the checks for hiding would pass
    // without anything having been hidden.
    ASSERT_TRUE(popup->getQingLongBadge()->isVisible());
    popup->_clickFormationBtn(nullptr);
    EXPECT_FALSE(popup->getQingLongBadge()->isVisible());
    EXPECT_FALSE(popup->getZhuQueBadge()->isVisible());
    // The banner belongs to both views, so the comparison may hide the badges and the content but
    // not this.
    EXPECT_TRUE(popup->getBanner()->isVisible());
    popup->_clickBackBtn(nullptr);
    EXPECT_TRUE(popup->getQingLongBadge()->isVisible());
    EXPECT_TRUE(popup->getZhuQueBadge()->isVisible());
}

} // namespace
