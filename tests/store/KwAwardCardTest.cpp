// The award cards of the reward tiers and invitation milestones: the quality mark beside a
// general's name and the amount badge of an item.
#include <gtest/gtest.h>

#include "ScreenTest.h"
#include "LabelBMFont.h"
#include "Sprite.h"
#include "shell/KwUIFactory.h"
#include "store/KwAwardCard.h"

namespace {

// Adds nothing to ScreenTest beyond a name for the suite. Both tests build a card directly and
// read its child nodes, without pushing it onto a screen.
class AwardCard : public kwtest::ScreenTest {};

TEST_F(AwardCard, AGeneralsQualityMarkAndNameMakeOneCentredLineAndAnUnknownQualityLeavesTheNameAlone)
{
    const struct {
        unsigned quality;
        const char* mark; // null: none
    } cases[] = {{1, "icon_fan_02.png"},   {2, "icon_liang_02.png"}, {3, "icon_jing_02.png"},
                 {4, "icon_sheng_02.png"}, {0, nullptr},             {5, nullptr}};
    const char* marks[] = {"icon_fan_02.png", "icon_liang_02.png", "icon_jing_02.png", "icon_sheng_02.png"};
    // The marks must have a known width, because the 20 here returns in the expected positions
    // below.
    for (const char* m : marks) addFrame(m, 20, 14);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        EXPECT_STREQ(c.mark, KwUIFactory::qualityMarkName(c.quality));
        engine::Node* card = KwAwardCard::generalCard(200014, c.quality);
        engine::Node* name = card->getChildByTag(KwUIFactory::TAG_NAME);
        ASSERT_NE(nullptr, name);
        EXPECT_FLOAT_EQ(-50, name->getPositionY());
        // With no mark the name is centred by its own anchor, so x is 0 whatever its width.
        if (!c.mark) {
            for (const char* m : marks) EXPECT_EQ(nullptr, sprite(card, m)) << m;
            EXPECT_FLOAT_EQ(0.5f, name->getAnchorPoint().x);
            EXPECT_FLOAT_EQ(0, name->getPositionX());
            continue;
        }
        engine::Sprite* mark = sprite(card, c.mark);
        ASSERT_NE(nullptr, mark);
        EXPECT_EQ(card, mark->getParent());
        EXPECT_EQ(3, mark->getZOrder());
        EXPECT_FLOAT_EQ(-48, mark->getPositionY());
        // The content size leaves out the scale, so the width on the card is the product of the
        // two.
        const float nameWidth = name->getContentSize().width * name->getScaleX();
        ASSERT_GT(nameWidth, 0);
        // Mark and name together are 20 + nameWidth wide and centred on 0. For a name 60 wide the
        // mark stands at -40 and the name starts at -20 and ends at 40.
        EXPECT_FLOAT_EQ(-(20 + nameWidth) / 2, mark->getPositionX());
        EXPECT_FLOAT_EQ(0, name->getAnchorPoint().x);
        EXPECT_FLOAT_EQ(mark->getPositionX() + 20, name->getPositionX());
    }
}

TEST_F(AwardCard, TheAmountBadgeSitsOnTheTopRightAndIsCutOnlyWhenAskedTo)
{
    // A limit of 9 keeps the first nine of the ten digits of 4294967295, while a limit of 0 means
    // no cut. Nine digits under a limit of 9 stay whole.
    const struct {
        unsigned amount;
        std::size_t maxChars;
        const char* shown;
    } cases[] = {{4, 9, "4"}, {123456789, 9, "123456789"}, {4294967295u, 9, "429496729"}, {4294967295u, 0, "4294967295"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        engine::Node* card = KwAwardCard::itemCard(509001, c.amount, c.maxChars);
        engine::Sprite* badge = sprite(card, "main_number_small_bg.png");
        ASSERT_NE(nullptr, badge);
        EXPECT_EQ(card, badge->getParent());
        // The badge at 101 lies under the number at 102; the other way round it would cover the
        // digits.
        EXPECT_EQ(101, badge->getZOrder());
        EXPECT_FLOAT_EQ(30, badge->getPositionX());
        EXPECT_FLOAT_EQ(30, badge->getPositionY());
        engine::LabelBMFont* label = bmLabel(card, c.shown);
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(card, label->getParent());
        EXPECT_EQ(102, label->getZOrder());
        EXPECT_FLOAT_EQ(0.8f, label->getScale());
        EXPECT_FLOAT_EQ(30, label->getPositionX());
    }
}

} // namespace
