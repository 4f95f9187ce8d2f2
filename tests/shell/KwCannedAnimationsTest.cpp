// The canned animations of the UI factory and the rising tips that run them.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "LabelBMFont.h"
#include "shell/KwRaiseTextTipsLayer.h"
#include "shell/KwUIFactory.h"

namespace {

class CannedAnimations : public kwtest::ShellTest {
protected:
    // Picks the children of type T and keeps the order of getChildren. The tests index into the
    // result, so they depend on the order in which the factory adds its sprites.
    template <typename T>
    static std::vector<T*> childrenOf(engine::Node* node)
    {
        std::vector<T*> out;
        for (engine::Node* child : node->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
        return out;
    }
};

TEST_F(CannedAnimations, TipsAppearOneAfterAnotherAndTheThirdShowsAtThreeSeconds)
{
    engine::Node* line = engine::Node::create();
    hud()->addChild(line);
    // The index counts from 0, so 2 is the third line. Lines follow each other at 1.25 s, which
    // gives 0.5 + 2 x 1.25 = 3 s until this one shows.
    line->runAction(KwUIFactory::makeTipsActionWithNodeIndexAndDelayTime(0.5f, 2));
    // A new node is visible, so one frame has to pass for the action to hide it.
    step.frames(1);
    EXPECT_FALSE(line->isVisible());
    step.seconds(2.9f);
    EXPECT_FALSE(line->isVisible());
    step.seconds(0.2f); // 3.1 s
    EXPECT_TRUE(line->isVisible());
    step.seconds(2.0f); // every move and scale done
    EXPECT_NEAR(57, line->getPositionY(), 0.01);
    EXPECT_FLOAT_EQ(1.25f, line->getScale());
}

TEST_F(CannedAnimations, RisingTipsMakeOneOpaqueLinePerTextUpToTheNull)
{
    // The null ends the variable argument list; without it the layer would read past the last
    // text.
    KwRaiseTextTipsLayer* one = KwRaiseTextTipsLayer::layerWithText("only", nullptr);
    ASSERT_NE(nullptr, one);
    EXPECT_EQ(1u, childrenOf<engine::LabelBMFont>(one).size());

    KwRaiseTextTipsLayer* three = KwRaiseTextTipsLayer::layerWithText("a", "b", "c", nullptr);
    hud()->addChild(three);
    std::vector<engine::LabelBMFont*> lines = childrenOf<engine::LabelBMFont>(three);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(255, lines[0]->getOpacity());
    EXPECT_FLOAT_EQ(240, lines[0]->getPositionX());
    EXPECT_FLOAT_EQ(146, lines[0]->getPositionY());
    step.seconds(0.4f); // the first shows after 0.3 s, the second after 1.55 s
    EXPECT_TRUE(lines[0]->isVisible());
    EXPECT_FALSE(lines[1]->isVisible());
    // Now at 1.65 s, past the second line's 1.55 s but short of the third's 0.3 + 2 x 1.25 = 2.8
    // s.
    step.seconds(1.25f);
    EXPECT_TRUE(lines[1]->isVisible());
    EXPECT_FALSE(lines[2]->isVisible());
    EXPECT_EQ(255, lines[1]->getDisplayedOpacity());
}

TEST_F(CannedAnimations, LevelUpFlashLeavesFadedChildrenAndASecondFlashAddsASecondSet)
{
    engine::Node* card = engine::Node::create();
    hud()->addChild(card);
    KwUIFactory::makeCardLvUpAnimation(card);
    std::vector<engine::Sprite*> parts = childrenOf<engine::Sprite>(card);
    ASSERT_EQ(5u, parts.size());
    EXPECT_EQ("WJQH_mask_yellowlight.png", parts[0]->getFrameName());
    EXPECT_EQ(100, parts[0]->getZOrder());
    // Start and end of each beam in the order they are added. The first two lie flat and cross in
    // opposite directions, 80 to -130 and -98 to 112; the last two are turned by 90 degrees and
    // move down and up.
    struct Beam {
        float rotation, x, y, endX, endY;
    } beams[] = {{0, 80, 82, -130, 82}, {0, -98, -84, 112, -84}, {90, -59, 105, -59, -130}, {90, 60, -95, 60, 140}};
    // Index 0 is the yellow light, so beam i is found at i + 1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ("WJQH_effect_yellowbeam.png", parts[i + 1]->getFrameName());
        EXPECT_EQ(101, parts[i + 1]->getZOrder());
        EXPECT_FLOAT_EQ(beams[i].rotation, parts[i + 1]->getRotation());
        EXPECT_FLOAT_EQ(beams[i].x, parts[i + 1]->getPositionX());
        EXPECT_FLOAT_EQ(beams[i].y, parts[i + 1]->getPositionY());
    }
    step.seconds(1.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(beams[i].endX, parts[i + 1]->getPositionX(), 0.01);
        EXPECT_NEAR(beams[i].endY, parts[i + 1]->getPositionY(), 0.01);
    }
    // The parts fade to nothing but stay on the card, which is why a second flash brings the count
    // from 5 to 10.
    for (engine::Sprite* part : parts) EXPECT_EQ(0, part->getOpacity());
    KwUIFactory::makeCardLvUpAnimation(card);
    EXPECT_EQ(10u, childrenOf<engine::Sprite>(card).size());
}

TEST_F(CannedAnimations, TowerSweepsMoveByTheirDistances)
{
    engine::Node* node = engine::Node::create();
    hud()->addChild(node);
    KwUIFactory::makeTowerFinishAnimation(node);
    std::vector<engine::Sprite*> sweeps = childrenOf<engine::Sprite>(node);
    ASSERT_EQ(4u, sweeps.size());
    step.seconds(1.0f);
    // The first two sweeps are checked along x and the last two along y, again by the order in
    // which they were added.
    EXPECT_NEAR(25, sweeps[0]->getPositionX(), 0.01);
    EXPECT_NEAR(310, sweeps[1]->getPositionX(), 0.01);
    EXPECT_NEAR(30, sweeps[2]->getPositionY(), 0.01);
    EXPECT_NEAR(170, sweeps[3]->getPositionY(), 0.01);
    EXPECT_FLOAT_EQ(90, sweeps[3]->getRotation());
}

// Takes the place of the popup whose callback switches the card's face; it counts the calls and
// keeps the node it was given.
class FaceCounter : public engine::Object {
public:
    void flip(engine::Node* card)
    {
        ++flips;
        lastCard = card;
    }
    int flips = 0;
    engine::Node* lastCard = nullptr;
};

TEST_F(CannedAnimations, CardFlipSwitchesTheFaceFourTimesThenShrinksToTheTarget)
{
    FaceCounter popup;
    engine::Node* card = engine::Node::create();
    hud()->addChild(card);
    card->runAction(KwUIFactory::makeBigCardOrbitAnimation(engine::Point(30, 40), &popup,
                                                           KW_CALLFUNCN_SELECTOR(FaceCounter::flip)));
    // At 0.6 s the card is still within its 1.0 s of turns and has switched twice.
    step.seconds(0.6f);
    EXPECT_EQ(2, popup.flips);
    EXPECT_EQ(card, popup.lastCard);
    // The phases add up to 2.9 s and 3.6 s have now passed, so the card has to be at rest on its
    // target.
    step.seconds(3.0f); // 1.0 of turns, 0.15, 1.5 of waiting, 0.25
    EXPECT_EQ(4, popup.flips);
    EXPECT_FLOAT_EQ(0.2f, card->getScale());
    EXPECT_NEAR(30, card->getPositionX(), 0.01);
    EXPECT_NEAR(40, card->getPositionY(), 0.01);
}

TEST_F(CannedAnimations, LightBeamDropsFadesAndRemovesItself)
{
    engine::Sprite* beam = KwUIFactory::makeLightBeam();
    // Anchored at its bottom edge and placed at 320, the beam starts just above the 320-high
    // screen.
    EXPECT_FLOAT_EQ(0, beam->getAnchorPoint().y);
    EXPECT_FLOAT_EQ(320, beam->getPositionY());
    hud()->addChild(beam);
    // The beam takes itself off its parent at the end, and this reference keeps it readable for
    // the check that follows.
    beam->retain();
    step.seconds(0.35f);
    EXPECT_NEAR(62, beam->getPositionY(), 0.01);
    step.seconds(0.4f);
    EXPECT_EQ(nullptr, beam->getParent());
    beam->release();
}

TEST_F(CannedAnimations, AutoRemoveTakesANodeOffItsParentAndIgnoresNull)
{
    engine::Node* node = engine::Node::create();
    hud()->addChild(node);
    // No step runs before the check: despite the method's name, the node leaves its parent within
    // the call itself.
    KwUIFactory::setAutoRemoveOnActionEnd(node);
    EXPECT_EQ(nullptr, node->getParent());
    KwUIFactory::setAutoRemoveOnActionEnd(nullptr);
}

} // namespace
