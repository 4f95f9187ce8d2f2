/*
 * Checks the cards of generals in their tiny, normal and big sizes, the skill lines and the
 * outlined name that KwUIFactory builds. A test stores a general in the shared player, has the
 * factory build a node and compares the node's children with literals or with totals asked from
 * the same player. The normal and big cards find an owned general by id, whereas the tiny card and
 * the skill line take the record's pointer. The player's lists of armed and grouped generals
 * decide which totals and colours appear, so they must be set before the node is built. Loops that
 * store a new general under the same id first dispose of the old one or of the whole player.
 */
#include <string>
#include <vector>

#include "KwUIFactoryFixture.h"
#include "VxClippingNode.h"
#include "VxComplexLabel.h"
#include "data/KwGeneralAttributes.h"

using engine::Color3B;
using engine::Node;
using engine::Point;
using kwtest::UIFactoryTest;

namespace {

using GeneralCardTest = UIFactoryTest;

// The id under which the tests store their general. It must not be 0, because the factory calls
// use 0 for no owned general.
const unsigned OWNED = 7;

TEST_F(GeneralCardTest, FramesFollowTheStarColourOnEveryCardSize)
{
    const struct {
        // Stars 1 and 3 expect the same blue set, while the other three rows each have a colour of
        // their own. Splitting the low stars into two colours would show up in the second row.
        unsigned typeID;
        const char* tinyFrame;
        const char* normalBackground;
        const char* normalFrame;
        const char* bigBackground;
        const char* bigFrame;
    } cases[] = {
        {200071, "KP_icon_xiaopaikuang_blue.png", "KP_bg_wujiangzhongpai_blue.png", "KP_zhongpaikuang_blue.png",
         "KP_bg_wujiangdaka_blue.png", "KP_icon_dapaikuang_blue.png"}, // star 1
        {200023, "KP_icon_xiaopaikuang_blue.png", "KP_bg_wujiangzhongpai_blue.png", "KP_zhongpaikuang_blue.png",
         "KP_bg_wujiangdaka_blue.png", "KP_icon_dapaikuang_blue.png"}, // star 3
        {200014, "KP_icon_xiaopaikuang_purple.png", "KP_bg_wujiangzhongpai_purple.png",
         "KP_zhongpaikuang_purple.png", "KP_bg_wujiangdaka_purple.png", "KP_icon_dapaikuang_purple.png"},
        {200015, "KP_icon_xiaopaikuang_red.png", "KP_bg_wujiangzhongpai_red.png", "KP_zhongpaikuang_red.png",
         "KP_bg_wujiangdaka_red.png", "KP_icon_dapaikuang_red.png"},
        {200086, "KP_icon_xiaopaikuang_yellow.png", "KP_bg_wujiangzhongpai_yellow.png",
         "KP_zhongpaikuang_yellow.png", "KP_bg_wujiangdaka_yellow.png", "KP_icon_dapaikuang_yellow.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeID);
        // The pointer is kept because the tiny card is built from the record itself, while the
        // other two cards look it up by id.
        KwGeneralAttributes* general = addGeneral(OWNED, c.typeID, 12);

        Node* normal = KwUIFactory::makeGeneralCardNormal(OWNED, true, 0, true);
        EXPECT_EQ(c.normalBackground, frameOf(normal->getChildByTag(KwUIFactory::TAG_BACKGROUND)));
        // The avatar has z order 0, so -1 puts the background behind it whatever the order in
        // which they were added.
        EXPECT_EQ(-1, normal->getChildByTag(KwUIFactory::TAG_BACKGROUND)->getZOrder());
        EXPECT_EQ(c.normalFrame, frameOf(normal->getChildByTag(KwUIFactory::TAG_FRAME)));

        Node* tiny = KwUIFactory::makeGeneralTinyCardNode(general, 0, false, false, false);
        EXPECT_EQ(1, countFrame(tiny, c.tinyFrame));

        Node* big = KwUIFactory::makeGeneralBigCardNode(OWNED, false);
        EXPECT_EQ(c.bigBackground, frameOf(big->getChildByTag(KwUIFactory::TAG_BACKGROUND)));
        Node* bigFrame = big->getChildByTag(KwUIFactory::TAG_FRAME);
        ASSERT_NE(nullptr, bigFrame);
        EXPECT_EQ(c.bigFrame, frameOf(bigFrame));
        EXPECT_EQ(Point(0, -3), bigFrame->getPosition());

        // The next round stores another type under the same id, which would only replace the
        // pointer. The record is freed first, and then the map is emptied so that it keeps no
        // pointer to it.
        delete general;
        player->generals.clear();
    }
}

TEST_F(GeneralCardTest, StarsCountTheOriginFormPlainAndUpgradesShiningAndStarSixShowsTheMoon)
{
    const struct {
        unsigned typeID;
        // The two counts add up to the general's stars: those of its first form are plain, and
        // those gained since then shine. 200015 has five stars, four of them from its first form,
        // so it shows 4 plain and 1 shining. Star 6 shows none of either and has the moon instead.
        int plain, shining;
        bool moon;
    } cases[] = {
        {200071, 1, 0, false}, // first form
        {200024, 3, 1, false}, // 4 stars, first form had 3
        {200015, 4, 1, false},
        {200086, 0, 0, true},  // star 6
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeID);
        addGeneral(OWNED, c.typeID);
        // The normal card is built from the type id alone and the big one from the owned general,
        // so the star rule is checked along both ways of finding the type.
        Node* normal = KwUIFactory::makeGeneralCardNormal(0, false, c.typeID, false);
        Node* big = KwUIFactory::makeGeneralBigCardNode(OWNED, false);
        for (Node* card : {normal, big}) {
            EXPECT_EQ(c.plain, countFrame(card, "main_star.png"));
            EXPECT_EQ(c.shining, countFrame(card, "main_xingxing.png"));
            EXPECT_EQ(c.moon ? 1 : 0, countFrame(card, "main_yueliang.png"));
            // The count by tag also proves that the moon does not carry TAG_STAR: for star 6 it
            // has to be 0.
            EXPECT_EQ(static_cast<std::size_t>(c.plain + c.shining), tagged(card, KwUIFactory::TAG_STAR).size());
        }
        // The normal card's stars run down from y 21, 10 apart; the plain ones first.
        std::vector<Node*> stars = tagged(normal, KwUIFactory::TAG_STAR);
        // For 200024 this expects plain stars at y 21, 11 and 1, and the shining one at -9.
        for (std::size_t i = 0; i < stars.size(); ++i) {
            EXPECT_EQ(Point(34, 21 - 10.0f * i), stars[i]->getPosition());
            EXPECT_EQ(i < static_cast<std::size_t>(c.plain) ? "main_star.png" : "main_xingxing.png",
                      frameOf(stars[i]));
        }
        if (c.moon) {
            EXPECT_EQ(Point(32, 18), childWithFrame(normal, "main_yueliang.png")->getPosition());
            EXPECT_EQ(Point(48, 46), childWithFrame(big, "main_yueliang.png")->getPosition());
        }
        // A fresh player takes the place of deleting the general by hand. The member must be
        // fetched again at once, since the old pointer refers to a destroyed object and
        // addGeneral() writes through it.
        KwPlayer::destroyShared();
        player = KwPlayer::shared();
    }
}

TEST_F(GeneralCardTest, NationGivesTheGemOfTheNormalCardAndTheMarkOfTheBigCard)
{
    const struct {
        // One row for each of five nations. The normal card shows the nation as a gem and the big
        // card as a written mark, so each row expects two different pictures for one type.
        unsigned typeID;
        const char* gem;
        const char* mark;
        const char* bigOverlay; // nation 5 only
    } cases[] = {
        {200063, "KP_icon_baoshi_red.png", "KP_icon_wu.png", nullptr},
        {200044, "KP_icon_baoshi_blue.png", "KP_icon_wei.png", nullptr},
        {200014, "KP_icon_baoshi_viridis.png", "KP_icon_shu.png", nullptr},
        {200085, "KP_icon_baoshi_yellow.png", "KP_icon_qun.png", nullptr},
        {200991, "KP_icon_baoshi_shen.png", "KP_icon_shen.png", "KP_big_frame.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeID);
        addGeneral(OWNED, c.typeID);
        Node* normal = KwUIFactory::makeGeneralCardNormal(0, false, c.typeID, false);
        Node* gem = normal->getChildByTag(KwUIFactory::TAG_GEM);
        ASSERT_NE(nullptr, gem);
        EXPECT_EQ(c.gem, frameOf(gem));
        EXPECT_EQ(Point(-35, 35), gem->getPosition());
        Node* overlay = normal->getChildByTag(KwUIFactory::TAG_NATION_OVERLAY);
        // The big card's overlay name doubles as a flag here: the normal card must have its own
        // overlay exactly when the row names one for the big card.
        EXPECT_EQ(c.bigOverlay != nullptr, overlay != nullptr);
        if (overlay) {
            EXPECT_EQ("KP_mid_frame.png", frameOf(overlay));
            // A z order of 99 keeps the overlay above the avatar, which is at 0, and above the
            // background at -1.
            EXPECT_EQ(99, overlay->getZOrder());
        }

        Node* big = KwUIFactory::makeGeneralBigCardNode(OWNED, false);
        Node* mark = childWithFrame(big, c.mark);
        ASSERT_NE(nullptr, mark);
        EXPECT_EQ(Point(-50, 71), mark->getPosition());
        if (c.bigOverlay) {
            EXPECT_EQ(Point(0, -3), childWithFrame(big, c.bigOverlay)->getPosition());
        }
        // Drops this row's general together with its player, so that the next row can use the same
        // id again.
        KwPlayer::destroyShared();
        player = KwPlayer::shared();
    }
}

TEST_F(GeneralCardTest, NormalCardRootAndItsEmptyForm)
{
    addGeneral(OWNED, 190101, 3);
    engine::Sprite* card = KwUIFactory::makeGeneralCardNormal(OWNED, true, 0, true);
    EXPECT_FLOAT_EQ(1.5f, card->getOriginScale());
    EXPECT_EQ(Point(0, 0), card->getAnchorPoint());
    EXPECT_EQ(static_cast<int>(OWNED), card->getTag());
    // The root's size already includes the scale: 123 x 1.5 = 184.5 wide and 91 x 1.5 = 136.5
    // high.
    EXPECT_FLOAT_EQ(123 * 1.5f, card->getContentSize().width);
    EXPECT_FLOAT_EQ(91 * 1.5f, card->getContentSize().height);
    Node* avatar = card->getChildByTag(KwUIFactory::TAG_AVATAR);
    ASSERT_NE(nullptr, avatar);
    EXPECT_EQ(0, avatar->getZOrder());

    // Nothing to show, and a general the player does not own (its type would be read from a
    // missing record): the empty card alone.
    for (Node* empty : {static_cast<Node*>(KwUIFactory::makeGeneralCardNormal(0, true, 0, true)),
                        static_cast<Node*>(KwUIFactory::makeGeneralCardNormal(4242, true, 0, true, false, false)),
                        static_cast<Node*>(KwUIFactory::makeGeneralCardNormal(0, false, 123456, true))}) {
        // A single child means that no background, frame, name or value was added, although the
        // calls ask for a name and two of them for values too. This covers no id at all, an id the
        // player lacks and a type the tables lack.
        ASSERT_EQ(1u, empty->getChildrenCount());
        EXPECT_EQ("KP_icon_wujiangka_empty.png", frameOf(empty->getChildren()[0]));
        EXPECT_EQ(2, empty->getChildren()[0]->getZOrder());
    }
    // The big card of a general the player lacks is the empty card too.
    Node* big = KwUIFactory::makeGeneralBigCardNode(4242, false);
    ASSERT_EQ(1u, big->getChildrenCount());
    EXPECT_EQ("KP_icon_wujiangka_empty.png", frameOf(big->getChildren()[0]));
}

TEST_F(GeneralCardTest, AvatarIsCutFromTheUntrimmedPictureOrTheUnknownOne)
{
    // A picture trimmed by 15 points on the left and 6 at the top: its untrimmed top-left
    // corner lies 15 left of and 6 above the trimmed rectangle at (100, 50) in the sheet.
    addFrame("test_general_a.png", engine::Rect(100, 50, 100, 120), Point(5, -3), engine::Size(120, 126));
    addGeneral(OWNED, 190101);
    auto* avatar = dynamic_cast<engine::Sprite*>(
        KwUIFactory::makeGeneralCardNormal(OWNED, false, 0, false)->getChildByTag(KwUIFactory::TAG_AVATAR));
    ASSERT_NE(nullptr, avatar);
    // The untrimmed corner follows from the frame's numbers: (120 - 100) / 2 + 5 = 15 to the left
    // and (126 - 120) / 2 + 3 = 6 upwards, which gives (85, 44). From there the cut starts 25
    // further right and 112/3 further down and measures 178/3 by 170/3. Measured from the trimmed
    // corner instead, it would begin at x 125 and show a shifted part of the picture.
    const engine::Rect& cut = avatar->getTextureRect();
    EXPECT_FLOAT_EQ(85 + 25, cut.origin.x);
    EXPECT_FLOAT_EQ(44 + 112.0f / 3, cut.origin.y);
    EXPECT_FLOAT_EQ(178.0f / 3, cut.size.width);
    EXPECT_FLOAT_EQ(170.0f / 3, cut.size.height);
    EXPECT_EQ(Point(0.5f, 0.5f), avatar->getAnchorPoint());

    addFrame("TJ_general_unknown_small.png", engine::Rect(0, 200, 120, 120), Point(), engine::Size(120, 120));
    addGeneral(OWNED + 1, 190102); // its picture is not loaded
    auto* unknown = dynamic_cast<engine::Sprite*>(
        KwUIFactory::makeGeneralCardNormal(OWNED + 1, false, 0, false)->getChildByTag(KwUIFactory::TAG_AVATAR));
    ASSERT_NE(nullptr, unknown);
    EXPECT_FLOAT_EQ(25, unknown->getTextureRect().origin.x);
    EXPECT_FLOAT_EQ(200 + 112.0f / 3, unknown->getTextureRect().origin.y);
}

TEST_F(GeneralCardTest, NormalCardValuesAreTotalsOfTheOwnedGeneralOrTheStaticBase)
{
    KwGeneralAttributes* general = addGeneral(OWNED, 190101, 5, 2);
    // The extra attack lives in the player's record and not in the static tables, which are what
    // the card with base values reads further down.
    general->extraAtk = 7;
    int alone = 0, aloneDef = 0;
    // The general is in neither the armed nor the grouped list, so the unarmed totals are the ones
    // to expect. They come back through the two references, which is why the variables are
    // declared beforehand.
    player->getNotArmedGeneralTotalAttackAndDefense(OWNED, alone, aloneDef);

    Node* stats = KwUIFactory::makeGeneralCardNormal(OWNED, true, 0, false);
    EXPECT_EQ(std::to_string(alone), textOf(stats->getChildByTag(KwUIFactory::TAG_ATTACK_VALUE)));
    EXPECT_EQ(std::to_string(aloneDef), textOf(stats->getChildByTag(KwUIFactory::TAG_DEFENCE_VALUE)));
    Node* badge = stats->getChildByTag(KwUIFactory::TAG_LEVEL_BADGE);
    ASSERT_NE(nullptr, badge);
    EXPECT_EQ("main_icon_level.png", frameOf(badge));
    EXPECT_EQ(Point(-28, 35), badge->getPosition());
    Node* level = labelWithText(stats, "5");
    ASSERT_NE(nullptr, level);
    EXPECT_EQ(Point(-2, 36), level->getPosition());
    EXPECT_EQ(Point(-27, -34.5f), stats->getChildByTag(KwUIFactory::TAG_ATTACK_VALUE)->getPosition());
    EXPECT_EQ("KP_icon_gongjili.png", frameOf(stats->getChildByTag(KwUIFactory::TAG_ATTACK_ICON)));
    EXPECT_EQ("KP_icon_fangyuli.png", frameOf(stats->getChildByTag(KwUIFactory::TAG_DEFENCE_ICON)));

    // Base values: the static numbers, even for an owned general, and no level badge.
    Node* base = KwUIFactory::makeGeneralCardNormal(OWNED, true, 0, true, true, false);
    EXPECT_EQ("80", textOf(base->getChildByTag(KwUIFactory::TAG_ATTACK_VALUE)));
    EXPECT_EQ("50", textOf(base->getChildByTag(KwUIFactory::TAG_DEFENCE_VALUE)));
    EXPECT_EQ(nullptr, base->getChildByTag(KwUIFactory::TAG_LEVEL_BADGE));
    // The general has quality 2, whose mark this is, so the mark is missing because of the base
    // values and not for want of a quality.
    EXPECT_EQ(0, countFrame(base, "icon_liang_02.png")); // no quality mark with base values

    // Neither flag: no values at all.
    Node* plain = KwUIFactory::makeGeneralCardNormal(OWNED, false, 0, false);
    EXPECT_EQ(nullptr, plain->getChildByTag(KwUIFactory::TAG_ATTACK_VALUE));
    EXPECT_EQ(nullptr, plain->getChildByTag(KwUIFactory::TAG_LEVEL_BADGE));
}

TEST_F(GeneralCardTest, NormalCardAsksTheLineUpAndTheBigCardTheFormationGroup)
{
    // Armed in a formation group only, with a weapon that only counts when armed.
    KwGeneralAttributes* general = addGeneral(OWNED, 200014, 10);
    addWeapon(31, 300501, 10);
    general->weaponID = 31;
    // The grouped list is filled and the armed one stays empty, so the two card sizes must now
    // disagree about the same general.
    player->groupedGenerals.push_back(OWNED);
    int armedAtk = 0, armedDef = 0, aloneAtk = 0, aloneDef = 0;
    float atkRatio = 0, defRatio = 0;
    // The call also fills two ratios, which the test needs only as arguments.
    player->getArmedGeneralTotalAttackAndDefense(OWNED, armedAtk, armedDef, atkRatio, defRatio);
    player->getNotArmedGeneralTotalAttackAndDefense(OWNED, aloneAtk, aloneDef);
    // Without a difference between the two totals, a card that consulted the wrong list would
    // still pass.
    ASSERT_NE(armedAtk, aloneAtk);

    Node* normal = KwUIFactory::makeGeneralCardNormal(OWNED, true, 0, false);
    EXPECT_EQ(std::to_string(aloneAtk), textOf(normal->getChildByTag(KwUIFactory::TAG_ATTACK_VALUE)));
    Node* big = KwUIFactory::makeGeneralBigCardNode(OWNED, false);
    EXPECT_EQ(std::to_string(armedAtk), textOf(big->getChildByTag(KwUIFactory::TAG_BIG_ATTACK_VALUE)));
    EXPECT_EQ(std::to_string(armedDef), textOf(big->getChildByTag(KwUIFactory::TAG_BIG_DEFENCE_VALUE)));
    EXPECT_EQ(Point(-19, -72), big->getChildByTag(KwUIFactory::TAG_BIG_ATTACK_VALUE)->getPosition());
    EXPECT_EQ(Point(27, -72), big->getChildByTag(KwUIFactory::TAG_BIG_DEFENCE_VALUE)->getPosition());

    // Armed in the line-up: the normal card shows the armed totals as well.
    player->armedGenerals.push_back(OWNED);
    // The totals are asked again because the lists have changed since the first call; the expected
    // number then belongs to the state in which the new card is built.
    player->getArmedGeneralTotalAttackAndDefense(OWNED, armedAtk, armedDef, atkRatio, defRatio);
    normal = KwUIFactory::makeGeneralCardNormal(OWNED, true, 0, false);
    EXPECT_EQ(std::to_string(armedAtk), textOf(normal->getChildByTag(KwUIFactory::TAG_ATTACK_VALUE)));
}

TEST_F(GeneralCardTest, QualityMarkAndNameStandSideBySideCentred)
{
    // The mark needs a real width, since the layout of the pair is worked out from it.
    addFrame("icon_liang_02.png", 20, 16);
    addGeneral(OWNED, 190101, 1, 2); // name "测试卡": 36 points in the card-name font
    Node* card = KwUIFactory::makeGeneralCardNormal(OWNED, false, 0, true);
    Node* name = card->getChildByTag(KwUIFactory::TAG_NAME);
    Node* mark = childWithFrame(card, "icon_liang_02.png");
    ASSERT_NE(nullptr, name);
    ASSERT_NE(nullptr, mark);
    EXPECT_EQ("测试卡", textOf(name));
    EXPECT_EQ("Font/white_cardname_24.fnt", dynamic_cast<engine::LabelBMFont*>(name)->getFntFile());
    // Mark and name are 20 + 36 = 56 points wide together, so a pair centred on 0 begins at -28
    // and the name follows 20 further on, at -8. Both are anchored at their left edge, which is
    // what makes these x values line up.
    EXPECT_EQ(Point(-28, -48), mark->getPosition());
    EXPECT_EQ(Point(0, 0.5f), mark->getAnchorPoint());
    EXPECT_EQ(Point(-8, -50), name->getPosition());
    EXPECT_EQ(Point(0, 0.5f), name->getAnchorPoint());

    // The big card puts them side by side at y 79 around x 2.
    Node* big = KwUIFactory::makeGeneralBigCardNode(OWNED, false);
    // The same width of 56 centred on 2 begins at -26, and the name follows at -6.
    EXPECT_EQ(Point(-26, 79), childWithFrame(big, "icon_liang_02.png")->getPosition());
    EXPECT_EQ(Point(-6, 79), big->getChildByTag(KwUIFactory::TAG_NAME)->getPosition());

    // Quality 0 (or above 4) has no mark: the name is centred alone.
    const struct {
        unsigned quality;
        // A null mark stands for a quality without a picture. Values 0 and 5 lie just outside the
        // marked range 1 to 4 on either side.
        const char* mark;
    } marks[] = {{1, "icon_fan_02.png"}, {3, "icon_jing_02.png"}, {4, "icon_sheng_02.png"}, {0, nullptr}, {5, nullptr}};
    for (const auto& m : marks) {
        SCOPED_TRACE(m.quality);
        // The record is changed in place, and the card built next must already show the new
        // quality.
        player->generals[OWNED]->quality = m.quality;
        Node* each = KwUIFactory::makeGeneralCardNormal(OWNED, false, 0, true);
        if (m.mark) {
            EXPECT_EQ(1, countFrame(each, m.mark));
        } else {
            EXPECT_EQ(Point(0, -50), each->getChildByTag(KwUIFactory::TAG_NAME)->getPosition());
            // Alone, the name is anchored at its middle and sits at x 0, so it needs no width
            // calculation; with a mark beside it, it is anchored at the left instead.
            EXPECT_EQ(Point(0.5f, 0.5f), each->getChildByTag(KwUIFactory::TAG_NAME)->getAnchorPoint());
        }
    }
}

TEST_F(GeneralCardTest, BigCardLevelBandAndExperienceBar)
{
    const struct {
        unsigned level, exp;
        // Badge and bar change picture together. Level 10 still belongs to the first band and
        // level 11 opens the second, so this pair of rows pins the border between them.
        const char* badge;
        const char* bar;
        // An empty bar keeps a width of 15 and a full one reaches 15 + 93 = 108. In between the
        // fraction is cut off: at level 0, 93 x 25 / 50 is 46.5 and counts as 46.
        float width;
        // The steps fit 50 times the level squared, as in 50 x 25 = 1250 for level 5 and 50 x 121
        // = 6050 for level 11. Level 0 uses the step of level 1, which is 50, and so never divides
        // by zero.
        const char* text;
    } cases[] = {
        {5, 400, "KP_bar_jibie_01.png", "KP_icon_jingyantiao_01.png", 15 + 29, "400/1250"}, // 37200 / 1250
        {10, 0, "KP_bar_jibie_01.png", "KP_icon_jingyantiao_01.png", 15, "0/5000"},
        {11, 6050, "KP_bar_jibie_02.png", "KP_icon_jingyantiao_02.png", 15 + 93, "6050/6050"},
        {21, 0, "KP_bar_jibie_03.png", "KP_icon_jingyantiao_03.png", 15, "0/22050"},
        {40, 0, "KP_bar_jibie_04.png", "KP_icon_jingyantiao_04.png", 15, "0/80000"},
        // The maximum level measures against the step before the last.
        {60, 174050, "KP_bar_jibie_05.png", "KP_icon_jingyantiao_05.png", 15 + 93, "174050/174050"},
        // Level 0 from the server reads the first step instead of the one before the table.
        {0, 25, "KP_bar_jibie_01.png", "KP_icon_jingyantiao_01.png", 15 + 46, "25/50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        addGeneral(OWNED, 190101, c.level, 0, c.exp);
        Node* card = KwUIFactory::makeGeneralBigCardNode(OWNED, false);
        Node* badge = card->getChildByTag(KwUIFactory::TAG_LEVEL_BADGE);
        ASSERT_NE(nullptr, badge);
        EXPECT_EQ(c.badge, frameOf(badge));
        EXPECT_EQ(Point(-47, -75), badge->getPosition());
        // The level label shows the stored number even for level 0, although its step is taken
        // from level 1.
        EXPECT_NE(nullptr, labelWithText(card, std::to_string(c.level)));
        EXPECT_NE(nullptr, labelWithText(card, c.text));
        VxClippingNode* clip = nullptr;
        for (Node* child : card->getChildren()) {
            auto* each = dynamic_cast<VxClippingNode*>(child);
            // The bar is picked by its position as well as its type, so another clipping node on
            // the card would not be mistaken for it.
            if (each && each->getPosition() == Point(-50, -83)) clip = each;
        }
        ASSERT_NE(nullptr, clip);
        EXPECT_FLOAT_EQ(c.width, clip->getContentSize().width);
        EXPECT_FLOAT_EQ(9, clip->getContentSize().height);
        EXPECT_EQ(Point(0, 0.5f), clip->getAnchorPoint());
        // The clip must hold exactly one picture before the first is read. The bar's fill is shown
        // by the width of the clip, while the picture inside changes only with the level band.
        ASSERT_EQ(1u, clip->getChildrenCount());
        EXPECT_EQ(c.bar, frameOf(clip->getChildren()[0]));
        // Each row stores a new general under the same id, so the old record is freed and the map
        // emptied before the next one goes in.
        delete player->generals[OWNED];
        player->generals.clear();
    }
}

TEST_F(GeneralCardTest, BigCardWithBaseValuesHasARedBackgroundNoFrameAndNoLevel)
{
    addGeneral(OWNED, 200014, 30);
    Node* card = KwUIFactory::makeGeneralBigCardNode(OWNED, true);
    // On an ordinary big card this type has a purple background and a purple frame. Red here
    // therefore comes from the base values and not from the star.
    EXPECT_EQ("KP_bg_wujiangdaka_red.png", frameOf(card->getChildByTag(KwUIFactory::TAG_BACKGROUND)));
    EXPECT_EQ(nullptr, card->getChildByTag(KwUIFactory::TAG_FRAME));
    EXPECT_EQ(nullptr, card->getChildByTag(KwUIFactory::TAG_LEVEL_BADGE));
    EXPECT_EQ(0, countFrame(card, "KP_bg_jingyantiao.png"));
    // The general is level 30, but the numbers are the static ones of its type, so neither its
    // level nor its record counts.
    EXPECT_EQ("120", textOf(card->getChildByTag(KwUIFactory::TAG_BIG_ATTACK_VALUE)));
    EXPECT_EQ("90", textOf(card->getChildByTag(KwUIFactory::TAG_BIG_DEFENCE_VALUE)));
    // The tag is still the general's own id, although the values come from its type.
    EXPECT_EQ(static_cast<int>(OWNED), card->getTag());
}

TEST_F(GeneralCardTest, TinyCardTakesItsFrameSizeAndGreyTintsEveryPart)
{
    // The card takes its content size from this frame, so the frame needs a known size; 40 and 44
    // differ so that swapped sides would be noticed.
    addFrame("KP_icon_xiaopaikuang_purple.png", 40, 44);
    // Quality 3 and level 9 give the card both a quality mark and a level to show.
    KwGeneralAttributes* general = addGeneral(OWNED, 200014, 9, 3);
    for (bool grey : {false, true}) {
        SCOPED_TRACE(grey);
        Node* card = KwUIFactory::makeGeneralTinyCardNode(general, 0, true, true, grey);
        EXPECT_FLOAT_EQ(40, card->getContentSize().width);
        EXPECT_FLOAT_EQ(44, card->getContentSize().height);
        EXPECT_EQ((std::vector<std::string>{"KP_bg_wujiangxiaopai.png", "KP_icon_xiaopaikuang_purple.png",
                                            "icon_jing_02.png", "main_icon_level.png"}),
                  [&] {
                      // The lambda works on a copy of the names, and the remaining order still has
                      // to match: background, frame, quality mark, level badge.
                      std::vector<std::string> names = frames(card);
                      names.erase(names.begin() + 1); // the avatar, cut from the unknown picture
                      return names;
                  }());
        ASSERT_NE(nullptr, labelWithText(card, "9"));
        EXPECT_EQ(Point(10, 20), labelWithText(card, "9")->getPosition());
        EXPECT_EQ(Point(0, -28), labelWithText(card, "关羽")->getPosition());
        EXPECT_EQ(Point(-16, -16), childWithFrame(card, "icon_jing_02.png")->getPosition());
        Color3B expected = grey ? Color3B(128, 128, 128) : Color3B(255, 255, 255);
        // The tint has to be on every child, labels included, and without grey each one has to be
        // plain white.
        for (Node* child : card->getChildren()) EXPECT_EQ(expected, child->getColor());
    }

    // Of a type id alone: no quality mark and no level.
    Node* byType = KwUIFactory::makeGeneralTinyCardNode(nullptr, 200014, true, true, false);
    // The type id says which general to draw but carries no level or quality, so both parts stay
    // away even though the flags ask for them.
    EXPECT_EQ(0, countFrame(byType, "main_icon_level.png"));
    EXPECT_EQ(0, countFrame(byType, "icon_jing_02.png"));
    // Nothing to show, or a type the tables lack: the empty tiny card.
    for (unsigned typeID : {0u, 123456u}) {
        Node* empty = KwUIFactory::makeGeneralTinyCardNode(nullptr, typeID, true, true, false);
        // Just one picture is left, without background or frame, and a type of 0 and an unknown
        // type give the same card.
        EXPECT_EQ((std::vector<std::string>{"KP_icon_xiaowujiangka_empty.png"}), frames(empty));
    }
}

using SkillLineTest = UIFactoryTest;

TEST_F(SkillLineTest, NameColourFollowsTheStatusOnlyForAnArmedGeneral)
{
    const struct {
        // The statuses are plain numbers cast to the enum, so the table can also hold 9, which
        // expects the same white and no highlight as 6.
        int status;
        Color3B armed;
        // The highlight does not simply follow the colour: statuses 0 and 2 are both yellow, but
        // only 2 is highlighted, and the same holds for the reds 4 and 5.
        bool highlight;
    } cases[] = {
        {0, Color3B(255, 255, 0), false},   {1, Color3B(196, 196, 196), false}, {2, Color3B(255, 255, 0), true},
        {3, Color3B(255, 255, 0), false},   {4, Color3B(255, 0, 0), false},     {5, Color3B(255, 0, 0), true},
        {6, Color3B(255, 255, 255), false}, {9, Color3B(255, 255, 255), false},
    };
    KwGeneralAttributes* general = addGeneral(OWNED, 200014);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto status = static_cast<GENERAL_SKILL_BAR_STATUS>(c.status);
        // getSkillColor() knows nothing of the general, so it gives the armed colour at all times;
        // the skill line is what falls back to white for a general who is not armed.
        EXPECT_EQ(c.armed, KwUIFactory::getSkillColor(status));
        for (bool armed : {false, true}) {
            // assign() replaces the whole list, with one entry when armed and none otherwise, so
            // nothing carries over from the round before.
            player->armedGenerals.assign(armed ? 1 : 0, OWNED);
            Node* line = KwUIFactory::makeGeneralSkillBar(general, 400001, status, false);
            Node* name = labelWithText(line, "武圣之威");
            ASSERT_NE(nullptr, name);
            EXPECT_EQ(armed ? c.armed : Color3B(255, 255, 255), name->getColor());
            // The highlight is expected for both values of armed, so unlike the colour it depends
            // on the status alone.
            EXPECT_EQ(c.highlight ? 1 : 0, countFrame(line, "WJY_bar_wujiangji_light.png"));
        }
    }
}

TEST_F(SkillLineTest, AwakeningSkillHasItsOwnBadgeAndTheDescriptionFollowsOnRequest)
{
    KwGeneralAttributes* general = addGeneral(OWNED, 200014);
    Node* random = KwUIFactory::makeGeneralSkillBar(general, 420001, GENERAL_SKILL_BAR_STATUS_RANDOM, true);
    EXPECT_EQ(1, countFrame(random, "WJY_juexingjineng.png"));
    // The name stands at y -10 beside the awakening badge, against -5 beside the ordinary one
    // further down.
    EXPECT_EQ(Point(0, -10), labelWithText(random, "神兵")->getPosition());
    EXPECT_EQ(Point(-15, 0), childWithFrame(random, "WJY_icon_fengexian.png")->getPosition());
    VxComplexLabel* text = nullptr;
    for (Node* child : random->getChildren()) {
        // The description is found by its type, and the pointer stays null when the line has none,
        // which the assertion below turns into a failure.
        if (auto* each = dynamic_cast<VxComplexLabel*>(child)) text = each;
    }
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(Point(0, 1), text->getAnchorPoint());
    // The position depends on the badge's height, so these numbers hold only while no frame for
    // the badge is cached in this test.
    EXPECT_EQ(Point(13, -20), text->getPosition()); // the badge's picture is not loaded: height 0

    Node* normal = KwUIFactory::makeGeneralSkillBar(general, 400001, GENERAL_SKILL_BAR_STATUS_NORMAL, false);
    EXPECT_EQ(1, countFrame(normal, "WJY_jineng.png"));
    EXPECT_EQ(Point(0, -5), labelWithText(normal, "武圣之威")->getPosition());
    // With the last argument off there must be no description label at all, not merely an empty
    // one.
    for (Node* child : normal->getChildren()) EXPECT_EQ(nullptr, dynamic_cast<VxComplexLabel*>(child));

    // An unknown skill or no general draws the line without crashing.
    Node* unknown = KwUIFactory::makeGeneralSkillBar(nullptr, 1, GENERAL_SKILL_BAR_STATUS_NORMAL, true);
    // The name falls back to the missing-text mark, so the line can be found by it even though
    // neither the general nor the skill exists.
    EXPECT_NE(nullptr, labelWithText(unknown, "**文字缺失**"));
}

TEST_F(SkillLineTest, OutlinedNameIsFourDarkCopiesAroundALightOne)
{
    Node* name = KwUIFactory::getGeneralName("关羽", 14);
    ASSERT_EQ(5u, name->getChildrenCount());
    // The light copy comes last so that it is drawn over the four dark ones, which then show only
    // as a one-point rim above, below and at the sides.
    const Point offsets[] = {Point(0, 1), Point(0, -1), Point(1, 0), Point(-1, 0), Point(0, 0)};
    for (std::size_t i = 0; i < 5; ++i) {
        Node* copy = name->getChildren()[i];
        EXPECT_EQ(offsets[i], copy->getPosition());
        EXPECT_EQ(i < 4 ? Color3B(75, 40, 0) : Color3B(253, 253, 218), copy->getColor());
    }
    engine::Size face = name->getChildren()[4]->getContentSize();
    // The rim adds one point on each side, so the node is 2 wider and 2 higher than the light copy
    // by itself. Measuring the copy keeps the test free of font sizes.
    EXPECT_FLOAT_EQ(face.width + 2, name->getContentSize().width);
    EXPECT_FLOAT_EQ(face.height + 2, name->getContentSize().height);
}

} // namespace
