/*
 * Checks the lines that KwUIFactory::makeBroadCastLblNode builds from a KwBroadcast: text, colour,
 * icon and layout. The tests fill a broadcast with line(), pass its address to the factory and
 * read the finished node back through iconOf() and labelOf(), which rely on the icon being the
 * first child and the label the second. Expected texts are written out, except for filler lines,
 * which are compared with KwStaticInfo's own texts. Filler lines draw from the shared random
 * generator, so the test that wants a repeatable line seeds it first.
 */
#include <set>
#include <string>

#include "KwUIFactoryFixture.h"
#include "Random.h"
#include "data/KwBroadcast.h"

using engine::Color3B;
using engine::Node;
using engine::Point;
using kwtest::UIFactoryTest;

namespace {

class BroadcastLineTest : public UIFactoryTest {
protected:
    // Returns by value, so a test keeps the result in a named variable before it passes the
    // address on. The text stays empty unless given; just the type 0 case supplies one.
    static KwBroadcast line(int type, unsigned cardType, unsigned cardTypeID, const std::string& sender,
                            const std::string& text = "")
    {
        KwBroadcast broadcast;
        broadcast.type = type;
        broadcast.cardType = cardType;
        broadcast.cardTypeID = cardTypeID;
        broadcast.sender = sender;
        broadcast.text = text;
        return broadcast;
    }
    // The icon and the label of a built line, in that order.
    static engine::Sprite* iconOf(Node* node) { return dynamic_cast<engine::Sprite*>(node->getChildren().at(0)); }
    // Gives null when the second child is no LabelTTF.
    static engine::LabelTTF* labelOf(Node* node)
    {
        return dynamic_cast<engine::LabelTTF*>(node->getChildren().at(1));
    }
};

TEST_F(BroadcastLineTest, EveryEventTypeFillsItsTemplateAndPicksItsIcon)
{
    const Color3B yellow(255, 255, 0);
    const struct {
        int type;
        // Type and cardType are varied against each other: types 2 and 5 both carry cardType 0,
        // yet one expects the general icon and the other the weapon icon.
        unsigned cardType, cardTypeID;
        const char* text;
        const char* icon;
    } cases[] = {
        {1, 2, 200014, "小明的武将关羽升星了！", "GB_icon_wujiang.png"},  // always the general icon
        {2, 0, 200014, "恭喜小明招募到关羽！", "GB_icon_wujiang.png"},
        {7, 0, 200014, "恭喜小明招募到关羽！", "GB_icon_wujiang.png"},    // the template of type 2
        {3, 1, 300501, "恭喜小明获得了神兵青龙偃月刀！", "GB_icon_wuqi.png"},
        {4, 2, 310501, "恭喜小明获得了宝甲白银狮子铠！", "GB_icon_fangju.png"},
        {5, 0, 300101, "小明的木剑强化到了满级！恭喜小明！", "GB_icon_wuqi.png"}, // "@1" twice
        {6, 0, 310101, "小明的布衣强化成功！", "GB_icon_fangju.png"},
        {8, 1, 300101, "", "GB_icon_wuqi.png"},  // no template: an empty yellow line
        {42, 3, 0, "", "GB_icon_laba.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        KwBroadcast broadcast = line(c.type, c.cardType, c.cardTypeID, "小明");
        Node* node = KwUIFactory::makeBroadCastLblNode(&broadcast);
        // Ends the test before a missing child is read by index.
        ASSERT_EQ(2u, node->getChildrenCount());
        EXPECT_EQ(c.icon, iconOf(node)->getFrameName());
        ASSERT_NE(nullptr, labelOf(node));
        EXPECT_EQ(c.text, labelOf(node)->getString());
        EXPECT_EQ(yellow, labelOf(node)->getColor());
    }
}

TEST_F(BroadcastLineTest, ServerTextAndSystemLinesStayWhite)
{
    KwBroadcast own = line(0, 3, 0, "", "服务器维护通知");
    Node* node = KwUIFactory::makeBroadCastLblNode(&own);
    EXPECT_EQ("服务器维护通知", labelOf(node)->getString());
    EXPECT_EQ(Color3B(255, 255, 255), labelOf(node)->getColor());
    EXPECT_EQ("GB_icon_laba.png", iconOf(node)->getFrameName());

    // The filler line draws one of the five system lines; over many draws all five show.
    std::set<std::string> expected;
    // Both end ids belong to the range, which makes five lookups.
    for (unsigned id = 10040101; id <= 10040105; ++id) expected.insert(KwStaticInfo::shared()->getTextByID(id));
    std::set<std::string> seen;
    KwBroadcast filler = line(100, 0, 0, "");
    // If the five lines are equally likely, a given one is missed in 200 draws with a chance of
    // 0.8^200, about 4e-20, so the comparison of the sets does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        Node* each = KwUIFactory::makeBroadCastLblNode(&filler);
        EXPECT_EQ(1u, expected.count(labelOf(each)->getString()));
        EXPECT_EQ(Color3B(255, 255, 255), labelOf(each)->getColor());
        seen.insert(labelOf(each)->getString());
    }
    EXPECT_EQ(expected, seen);

    // The same seed draws the same lines.
    engine::Random::shared()->seed(77);
    std::string first = labelOf(KwUIFactory::makeBroadCastLblNode(&filler))->getString();
    // Without this second seeding the draw would go on from the first one and could give another
    // of the five lines.
    engine::Random::shared()->seed(77);
    EXPECT_EQ(first, labelOf(KwUIFactory::makeBroadCastLblNode(&filler))->getString());
}

TEST_F(BroadcastLineTest, OutsideTextIsTakenAsItStands)
{
    const struct {
        int type;
        unsigned cardTypeID;
        // A std::string and not a char pointer, because the last row builds its 600 characters at
        // run time.
        std::string sender;
        std::string text;
    } cases[] = {
        // A nickname holding a placeholder keeps it: the name of the card goes where the
        // template asks for it, not into the nickname.
        {2, 200014, "@2坏人@1", "恭喜@2坏人@1招募到关羽！"},
        // A card the tables lack (the id comes from the server) is named by the missing-text mark.
        {2, 999999, "小明", "恭喜小明招募到**文字缺失**！"},
        {3, 999999, "小明", "恭喜小明获得了神兵**文字缺失**！"},
        // A long nickname is written whole.
        {1, 200014, std::string(600, 'x'), std::string(600, 'x') + "的武将关羽升星了！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        KwBroadcast broadcast = line(c.type, 0, c.cardTypeID, c.sender);
        EXPECT_EQ(c.text, labelOf(KwUIFactory::makeBroadCastLblNode(&broadcast))->getString());
    }
}

TEST_F(BroadcastLineTest, LabelHangsFromTheIconsRightEdge)
{
    // With a width of 22 and a height of 14, the label's x of 22 can only match the width.
    addFrame("GB_icon_wujiang.png", 22, 14);
    KwBroadcast broadcast = line(2, 0, 200014, "小明");
    Node* node = KwUIFactory::makeBroadCastLblNode(&broadcast);
    engine::Sprite* icon = iconOf(node);
    engine::LabelTTF* label = labelOf(node);
    EXPECT_EQ(Point(0, 1), icon->getAnchorPoint());
    EXPECT_EQ(Point(0, 3), icon->getPosition());
    EXPECT_EQ(Point(0, 1), label->getAnchorPoint());
    EXPECT_EQ(Point(22, 0), label->getPosition());
    EXPECT_EQ("Arial", label->getFontName());
    EXPECT_FLOAT_EQ(11, label->getFontSize());
    EXPECT_FLOAT_EQ(440.5f, label->getDimensions().width);
    EXPECT_FLOAT_EQ(500, label->getDimensions().height);
    EXPECT_EQ(engine::TextAlignment::LEFT, label->getHorizontalAlignment());

    // A null broadcast still yields a node, just one without children.
    EXPECT_EQ(0u, KwUIFactory::makeBroadCastLblNode(nullptr)->getChildrenCount());
}

} // namespace
