/*
 * Builds the value pictures, status bars and city buttons of the UI factory and compares them with
 * literal frame names, texts, fonts, positions, scales and colours. Most tests loop over a table
 * of rows, and where the factory functions differ in their arguments the row holds a callable that
 * is run when its turn comes. The built nodes are taken apart by text, by frame name or by child
 * index, so the order of children is part of what is fixed here. Only the city button test runs
 * its node in a scene and steps time; the others inspect it without letting time pass.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "KwUIFactoryFixture.h"
#include "LogCapture.h"
#include "Scene.h"
#include "city/KwUICoinBar.h"
#include "city/KwUIEnergyBar.h"
#include "shell/KwWindow.h"

using engine::Color3B;
using engine::Node;
using engine::Point;
using engine::Sprite;
using kwtest::UIFactoryTest;

namespace {

using ValuePictureTest = UIFactoryTest;

// The one label of a value picture.
engine::LabelBMFont* onlyLabel(Node* picture)
{
    // Looks at direct children only. A second label records a failure but does not stop the loop,
    // so the last label found is returned; a picture without labels gives null, which the caller
    // has to check.
    engine::LabelBMFont* found = nullptr;
    for (Node* child : picture->getChildren()) {
        if (auto* label = dynamic_cast<engine::LabelBMFont*>(child)) {
            EXPECT_EQ(nullptr, found) << "more than one label";
            found = label;
        }
    }
    return found;
}

TEST_F(ValuePictureTest, NumbersSitOnTheirPicturesInTheirFormats)
{
    const struct {
        // A callable rather than a ready sprite, so that factory functions with different
        // arguments share one table and each picture is built inside the loop, under its own
        // trace.
        std::function<Sprite*()> build;
        const char* picture;
        const char* text;
        const char* font;
        Point at;
        // An anchor of (0, 0.5) pins the left edge of the text, so longer amounts grow to the
        // right, away from the picture's left side; (0.5, 0.5) keeps the text centred on its
        // point.
        Point anchor;
    } cases[] = {
        {[] { return KwUIFactory::makeExploitByValue(1234); }, "main_bar_zhangong.png", "1234", "Font/white_24.fnt",
         Point(45, 12), Point(0.5f, 0.5f)},
        {[] { return KwUIFactory::makeLevelByValue(7); }, "main_icon_level.png", "7", "Font/yellow_24.fnt",
         Point(30, 5), Point(0.5f, 0.5f)},
        {[] { return KwUIFactory::makeGoldByValue(30, true); }, "main_gold.png", "+30", "Font/yellow_24.fnt",
         Point(20, 8), Point(0, 0.5f)},
        {[] { return KwUIFactory::makeGoldByValue(30, false); }, "main_gold.png", "30", "Font/yellow_24.fnt",
         Point(20, 8), Point(0, 0.5f)},
        {[] { return KwUIFactory::makeSilverByValue(-20); }, "main_silver_coin.png", "-20", "Font/white_24.fnt",
         Point(20, 10), Point(0, 0.5f)},
        {[] { return KwUIFactory::makeSilverByValue(20); }, "main_silver_coin.png", "+20", "Font/white_24.fnt",
         Point(20, 10), Point(0, 0.5f)},
        {[] { return KwUIFactory::makeExpByValue(15); }, "main_exp.png", "+15", "Font/yellow_24.fnt", Point(23, 8),
         Point(0, 0.5f)},
        {[] { return KwUIFactory::makeSoulBarByValue(SOUL_TYPE_HIGH, 3); }, "icon_gaojihun.png", "3",
         "Font/white_information.fnt", Point(35, 13), Point(0, 0.5f)},
        {[] { return KwUIFactory::makeSoulBarByValue(SOUL_TYPE_MIDDLE, 12); }, "icon_zhongjihun.png", "12",
         "Font/white_information.fnt", Point(35, 13), Point(0, 0.5f)},
        {[] { return KwUIFactory::makeSoulBarByValue(SOUL_TYPE_LOW, 0); }, "icon_jidihun.png", "0",
         "Font/white_information.fnt", Point(35, 13), Point(0, 0.5f)},
        {[] { return KwUIFactory::makePracticeChanceIcon(804); }, "XL_bg_jiangpin.png", "50%", "Font/yellow_24.fnt",
         Point(45, 18), Point(0.5f, 0.5f)}, // effect 0.5
        {[] { return KwUIFactory::makePracticeChanceIcon(802); }, "XL_bg_jiangpin.png", "150%", "Font/yellow_24.fnt",
         Point(45, 18), Point(0.5f, 0.5f)}, // effect 1.5
        {[] { return KwUIFactory::makePracticeChanceIcon(999); }, "XL_bg_jiangpin.png", "0%", "Font/yellow_24.fnt",
         Point(45, 18), Point(0.5f, 0.5f)}, // a chance the tables lack
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Sprite* picture = c.build();
        EXPECT_EQ(c.picture, picture->getFrameName());
        engine::LabelBMFont* label = onlyLabel(picture);
        // A null label would be dereferenced by the next four checks, so the test ends here
        // instead.
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(c.text, label->getString());
        EXPECT_EQ(c.font, label->getFntFile());
        EXPECT_EQ(c.at, label->getPosition());
        EXPECT_EQ(c.anchor, label->getAnchorPoint());
    }
    // A soul kind outside 1 to 3 has no picture, only the count.
    Sprite* unknown = KwUIFactory::makeSoulBarByValue(static_cast<SOUL_TYPE>(7), 2);
    EXPECT_EQ("", unknown->getFrameName());
    // The label is still there for an unknown kind, so a wrong kind costs the picture but not the
    // count.
    EXPECT_EQ("2", onlyLabel(unknown)->getString());
}

TEST_F(ValuePictureTest, TotalsShowTheArrowAndSizeOfANonZeroChange)
{
    const struct {
        bool attack;
        // The change is signed, but the text shows only its magnitude: -5 gives "5" and the arrow
        // tells the direction. INT32_MIN is the edge case, since its magnitude 2147483648 is one
        // more than an int can hold and has to be formed in a wider or unsigned type.
        int value, change;
        const char* picture;
        Point valueAt;
        const char* arrow; // null: no change shown
        const char* size;
        // The colour belongs to attack or defence, not to the direction: a defence change of -12
        // takes the falling arrow and still keeps (0, 233, 254).
        Color3B colour;
    } cases[] = {
        {true, 100, -5, "icon_zonggongji.png", Point(44, 11), "main_icon_xiajiang_01.png", "5", Color3B(255, 0, 0)},
        {true, 100, 8, "icon_zonggongji.png", Point(44, 11), "main_icon_jiagongji_01.png", "8", Color3B(255, 0, 0)},
        {false, 100, 5, "icon_zongfangyu.png", Point(43, 11), "main_icon_jiafangyu_01.png", "5",
         Color3B(0, 233, 254)},
        {false, 90, -12, "icon_zongfangyu.png", Point(43, 11), "main_icon_xiajiang_01.png", "12",
         Color3B(0, 233, 254)},
        {true, 100, 0, "icon_zonggongji.png", Point(44, 11), nullptr, nullptr, Color3B()},
        {false, 100, 0, "icon_zongfangyu.png", Point(43, 11), nullptr, nullptr, Color3B()},
        // The largest drop an int can hold still shows its size, not a negative number.
        {true, 0, INT32_MIN, "icon_zonggongji.png", Point(44, 11), "main_icon_xiajiang_01.png", "2147483648",
         Color3B(255, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Sprite* total = c.attack ? KwUIFactory::makeTotalAtkByValue(c.value, c.change)
                                 : KwUIFactory::makeTotalDefByValue(c.value, c.change);
        EXPECT_EQ(c.picture, total->getFrameName());
        // Lookup by text works because no row has a change whose size reads the same as its value,
        // for example 100 with 8 or 90 with 12.
        Node* value = labelWithText(total, std::to_string(c.value));
        ASSERT_NE(nullptr, value);
        EXPECT_EQ(c.valueAt, value->getPosition());
        if (!c.arrow) {
            // With no change the value label is the only child, so neither an arrow nor a "0" is
            // left over.
            EXPECT_EQ(1u, total->getChildrenCount());
            // Also keeps the null arrow and size of these rows away from the lookups below.
            continue;
        }
        Node* arrow = childWithFrame(total, c.arrow);
        ASSERT_NE(nullptr, arrow);
        EXPECT_EQ(Point(30, 24), arrow->getPosition());
        Node* size = labelWithText(total, c.size);
        ASSERT_NE(nullptr, size);
        EXPECT_EQ(Point(45, 24), size->getPosition());
        EXPECT_FLOAT_EQ(0.9f, size->getScale());
        EXPECT_EQ(c.colour, size->getColor());
    }
}

TEST_F(ValuePictureTest, AttributeBonusFollowsTheValueWithItsArrow)
{
    const struct {
        PRACTICE_TYPE kind;
        int bonus;
        // The sign is written before the number, so a bonus of 10 reads "%10" when this is set and
        // "10" when it is not.
        bool percent;
        const char* picture;
        const char* arrow;
        const char* text;
        Color3B colour;
    } cases[] = {
        {PRACTICE_TYPE_DEFENCE, 10, true, "KP_icon_fangyuli.png", "main_icon_jiafangyu_01.png", "%10",
         Color3B(0, 233, 254)},
        {PRACTICE_TYPE_ATTACK, 10, false, "KP_icon_gongjili.png", "main_icon_jiagongji_01.png", "10",
         Color3B(255, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Sprite* picture = KwUIFactory::makeGeneralAttributeByValue(c.kind, 50, c.bonus, c.percent);
        EXPECT_EQ(c.picture, picture->getFrameName());
        Node* value = labelWithText(picture, "50");
        ASSERT_NE(nullptr, value);
        EXPECT_EQ(Point(15, 7), value->getPosition());
        // "50" is 12 points wide in the white font: the arrow stands 21.5 points after that.
        Node* arrow = childWithFrame(picture, c.arrow);
        ASSERT_NE(nullptr, arrow);
        EXPECT_EQ(Point(33.5f, 7), arrow->getPosition());
        Node* bonus = labelWithText(picture, c.text);
        ASSERT_NE(nullptr, bonus);
        // The bonus starts 5 points after the arrow, 33.5 + 5 = 38.5. Because the arrow follows
        // the width of the value text, a wider value moves both of them to the right.
        EXPECT_EQ(Point(38.5f, 7), bonus->getPosition());
        EXPECT_EQ(Point(0, 0.5f), bonus->getAnchorPoint());
        EXPECT_EQ(c.colour, bonus->getColor());
    }
    // A bonus of 0 adds neither arrow nor text, even with the percent flag set, so only the value
    // label remains.
    EXPECT_EQ(1u, KwUIFactory::makeGeneralAttributeByValue(PRACTICE_TYPE_ATTACK, 50, 0, true)->getChildrenCount());
}

TEST_F(ValuePictureTest, AwardIconScalesItsPictureToThirtyPointsWideOrToSevenTenths)
{
    addFrame("KP_icon_xiaopaikuang_purple.png", 40, 44); // the tiny card of 200014 takes this size
    addFrame("item_jingyandan.png", 60, 60);
    const struct {
        unsigned kind, typeID;
        // The scale is 30 divided by the picture's width: 30 / 40 = 0.75 for the purple card and
        // 30 / 60 = 0.5 for the item. Pictures whose width is 0 cannot be divided by and take 0.7
        // instead.
        float scale;
        Point at;
        const char* logged;
    } cases[] = {
        {CARD_TYPE_GENERAL, 200014, 0.75f, Point(15, 15), "bg size:40.000000, 44.000000"},
        {CARD_TYPE_WEAPON, 300101, 0.7f, Point(15, 15), "bg size:0.000000, 0.000000"}, // content size 0
        {CARD_TYPE_ARMOR, 310101, 0.7f, Point(15, 15), "bg size:0.000000, 0.000000"},
        {CARD_TYPE_ITEM, 503001, 0.5f, Point(0, 0), "bg size:60.000000, 60.000000"},
        {CARD_TYPE_CHEST, 901001, 0.7f, Point(0, 0), "bg size:0.000000, 0.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // One capture for each row: three rows expect the same zero-size text, and with a shared
        // log the line of an earlier row would satisfy a later one.
        kwtest::LogCapture log;
        Sprite* icon = KwUIFactory::makeAwardIconByValueAndItem(c.kind, c.typeID, 3);
        // The icon itself is 50 by 20 in each row, whatever the size or scale of the picture
        // inside it, so a layout can rely on it.
        EXPECT_FLOAT_EQ(50, icon->getContentSize().width);
        EXPECT_FLOAT_EQ(20, icon->getContentSize().height);
        // The next line takes child 0 as the picture, so the count is asserted first; the other
        // child is the amount.
        ASSERT_EQ(2u, icon->getChildrenCount());
        Node* picture = icon->getChildren()[0];
        EXPECT_FLOAT_EQ(c.scale, picture->getScale());
        EXPECT_EQ(c.at, picture->getPosition());
        EXPECT_EQ(Point(0, 0), picture->getAnchorPoint());
        EXPECT_TRUE(log.contains(c.logged));
        Node* amount = labelWithText(icon, "+3");
        ASSERT_NE(nullptr, amount);
        EXPECT_EQ(Point(30, 10), amount->getPosition());
    }
    EXPECT_EQ("XL_chest_901001.png",
              frameOf(KwUIFactory::makeAwardIconByValueAndItem(CARD_TYPE_CHEST, 901001, 1)->getChildren()[0]));
    // A kind without a picture keeps only the amount.
    EXPECT_EQ(1u, KwUIFactory::makeAwardIconByValueAndItem(CARD_TYPE_GOLD, 997, -2)->getChildrenCount());
}

TEST_F(ValuePictureTest, PracticeAwardIconPicksItsPictureByAwardID)
{
    const struct {
        unsigned awardID;
        const char* picture;
        // The four small ids have pictures of their own at full size. Any other id goes through
        // the item picture and is drawn at 0.9, even when no picture is found for it.
        float scale;
    } cases[] = {
        {0, "XL_icon_guli.png", 1},      {1, "XL_icon_wujiang.png", 1},
        {2, "XL_icon_wuqi.png", 1},      {3, "XL_icon_fangju.png", 1},
        {503001, "XL_item_jingyandan.png", 0.9f}, // any other item: its picture with "XL_" before it
        {123456, "", 0.9f},                        // an id no table holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.awardID);
        Sprite* icon = KwUIFactory::makePracticeAwardIcon(c.awardID);
        EXPECT_FLOAT_EQ(80, icon->getContentSize().width);
        EXPECT_FLOAT_EQ(60, icon->getContentSize().height);
        // An unknown id still gets its one child, a sprite without a frame name, so callers see
        // the same structure in each case.
        ASSERT_EQ(1u, icon->getChildrenCount());
        EXPECT_EQ(c.picture, frameOf(icon->getChildren()[0]));
        EXPECT_FLOAT_EQ(c.scale, icon->getChildren()[0]->getScale());
        // This is the centre of the 80 by 60 icon.
        EXPECT_EQ(Point(40, 30), icon->getChildren()[0]->getPosition());
    }
}

TEST_F(ValuePictureTest, AttackAndDefenceBarReadsThePlayersTotalsOnce)
{
    addGeneral(7, 200014, 10);
    // The general counts towards the totals once it is in the armed list, which is what gives the
    // bar a number to show.
    player->armedGenerals.push_back(7);
    int attack = 0, defence = 0;
    player->getTotalAttackAndDefense(attack, defence);
    // Clearing the armed list below could not be told apart from the old state if the attack were
    // 0 to begin with, so a positive value is required.
    ASSERT_GT(attack, 0);
    Node* bar = KwUIFactory::makeAtkAndDefBar();
    // The totals are read while the bar is built. Emptying the list before the labels are looked
    // up shows that they hold a copy and do not follow the player.
    player->armedGenerals.clear(); // later changes do not reach a built bar
    ASSERT_NE(nullptr, labelWithText(bar, std::to_string(attack)));
    EXPECT_EQ(Point(10, 0), labelWithText(bar, std::to_string(attack))->getPosition());
    EXPECT_EQ(Point(112, 0), labelWithText(bar, std::to_string(defence))->getPosition());
    EXPECT_EQ(10, labelWithText(bar, std::to_string(defence))->getZOrder());
    EXPECT_EQ(Point(28, 0), childWithFrame(bar, "icon_zonggongji.png")->getPosition());
    EXPECT_EQ(Point(130, 0), childWithFrame(bar, "icon_zongfangyu.png")->getPosition());
}

TEST_F(ValuePictureTest, CommonStatusBarAddsSilverGoldPvePvpBarsToTheWindow)
{
    KwWindow* window = new KwWindow();
    window->init(40, true);
    // Hands the reference that new created to the autorelease pool, so the test has no release of
    // its own to make.
    window->autorelease();
    KwUIFactory::makeCommonStatusBar(23, window);
    ASSERT_EQ(4u, window->getChildrenCount());
    const struct {
        bool coin;
        unsigned type;
        // The bars stand 85 points apart, 10, 95, 180 and 265, in the same order as the window's
        // children.
        float x;
    } bars[] = {{true, 1, 10}, {true, 0, 95}, {false, 1, 180}, {false, 0, 265}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Node* child = window->getChildren()[i];
        EXPECT_EQ(Point(bars[i].x, 265), child->getPosition());
        EXPECT_EQ(Point(0, 0), child->getAnchorPoint());
        // The touch priority is reached through the common layer type, before the row decides
        // which kind of bar to expect.
        auto* layer = dynamic_cast<VxLayer*>(child);
        ASSERT_NE(nullptr, layer);
        EXPECT_EQ(23, layer->getTouchPriority());
        if (bars[i].coin) {
            auto* coin = dynamic_cast<KwUICoinBar*>(child);
            ASSERT_NE(nullptr, coin);
            EXPECT_EQ(bars[i].type, coin->getCoinType());
            EXPECT_TRUE(coin->isTouchEnabled());
            EXPECT_FALSE(coin->isBlinking());
            EXPECT_TRUE(coin->isShowingPlus());
        } else {
            auto* energy = dynamic_cast<KwUIEnergyBar*>(child);
            ASSERT_NE(nullptr, energy);
            EXPECT_EQ(bars[i].type, energy->getEnergyType());
            EXPECT_TRUE(energy->isShowingCountDown());
            EXPECT_TRUE(energy->isShowingBackground());
            EXPECT_TRUE(energy->isTouchEnabled());
        }
    }
    KwUIFactory::makeCommonStatusBar(23, nullptr); // no window: nothing happens
}

TEST_F(ValuePictureTest, CityActionButtonsGrowInAndTheRingTurns)
{
    const struct {
        std::function<Node*()> build;
        const char* ring;
        const char* icon;
    } cases[] = {
        {[] { return KwUIFactory::makeTaoFaBtn(); }, "ZT_taofa_bg1.png", "ZT_taofa_icon.png"},
        {[] { return KwUIFactory::makeRobBtn(); }, "ZT_rob_bg1.png", "ZT_rob_icon.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ring);
        // The button needs a running scene, because its actions advance only while it is on stage.
        // Each row gets a new scene, so the first button does not mix with the second.
        engine::Scene* scene = runScene();
        Node* button = c.build();
        scene->addChild(button);
        // Fixes the child order that the indexes 0, 1 and 2 below rely on. The extra parentheses
        // stop the macro from splitting the braced list at its commas.
        EXPECT_EQ((std::vector<std::string>{"ZT_bg0.png", c.ring, c.icon}), frames(button));
        Node* base = button->getChildren()[0];
        Node* ring = button->getChildren()[1];
        Node* icon = button->getChildren()[2];
        EXPECT_EQ(Point(41, 36), base->getPosition());
        EXPECT_EQ(Point(40, 40), ring->getPosition());
        // At the start the base is twice its size and the icon is at 0.3; both meet at 1 within
        // the 0.75 seconds stepped next.
        EXPECT_FLOAT_EQ(2, base->getScale());
        EXPECT_FLOAT_EQ(0.3f, icon->getScale());
        step.seconds(0.75f);
        EXPECT_FLOAT_EQ(1, base->getScale());
        EXPECT_FLOAT_EQ(1, icon->getScale());
        // A full turn in 3 s is 120 degrees a second, so 0.75 s gives 90.
        EXPECT_NEAR(90, ring->getRotation(), 5); // within a frame (4 degrees)
        step.seconds(3);
        // Three more seconds add 360 degrees, and fmod brings about 450 back to about 90. A ring
        // that had stopped after one turn would not match.
        EXPECT_NEAR(90, std::fmod(ring->getRotation(), 360.0f), 5); // for ever, a full turn every 3 s
        // One action left means that the turning goes on and that nothing else is still running on
        // the ring.
        EXPECT_EQ(1u, ring->numberOfRunningActions());
    }
}

} // namespace
