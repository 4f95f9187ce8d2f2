#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AudioEngine.h"
#include "LogCapture.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxPagingLayer.h"
#include "VxProgressBar.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "VxSound.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "WidgetFixture.h"

using namespace engine;

namespace {

class VxButtonTest : public kwtest::SheetWidgetTest {
protected:
    // Plays a script of steps: "b x y" began, "m x y" moved, "e x y" ended, "c" cancelled.
    void play(const std::vector<std::string>& script)
    {
        for (const std::string& line : script) {
            char what = 0;
            float x = 0, y = 0;
            sscanf(line.c_str(), "%c %f %f", &what, &x, &y);
            Point at(x, y);
            switch (what) {
            case 'b': finger.began(at); break;
            case 'm': finger.moved(at); break;
            case 'e': finger.ended(at); break;
            case 'c': finger.cancelled(at); break;
            default: FAIL() << line;
            }
        }
    }
    std::size_t clicks() const { return AudioEngine::shared()->effectCount(VxButton::CLICK_SOUND); }
};

// Every widget is 40 x 20 with its centre at (100, 100): its box runs from (80, 90) to (120, 110).
struct Script {
    const char* name;
    std::vector<std::string> steps;
    int taps;         // handler calls
    std::size_t clicks; // button clicks
    bool pressedAtEnd; // the button still at its pressed scale
};

const Script kScripts[] = {
    {"tap inside", {"b 100 100", "e 100 100"}, 1, 1, false},
    {"tap on the edge", {"b 80 90", "e 120 110"}, 1, 1, false},
    {"out and back before lifting", {"b 100 100", "m 200 200", "m 300 10", "m 101 99", "e 101 99"}, 1, 1, false},
    {"ends outside", {"b 100 100", "m 150 100", "e 150 100"}, 0, 1, false},
    {"begins outside", {"b 10 10", "m 100 100", "e 100 100"}, 0, 0, false},
    {"held", {"b 100 100", "m 110 105"}, 0, 0, true},
    {"cancelled", {"b 100 100", "c 100 100"}, 0, 0, false},
};

TEST_F(VxButtonTest, TouchScriptsOnAButton)
{
    for (const Script& s : kScripts) {
        SCOPED_TRACE(s.name);
        VxButton* button = VxButton::buttonWithSpriteFrameName("btn_normal.png", 0, owner,
                                                               KW_MENU_SELECTOR(kwtest::HandlerOwner::onTap), 1.2f);
        button->setPosition(100, 100);
        scene->addChild(button);
        owner->taps = 0;
        AudioEngine::shared()->clearEvents();
        play(s.steps);
        EXPECT_EQ(s.taps, owner->taps);
        EXPECT_EQ(s.clicks, clicks());
        EXPECT_FLOAT_EQ(s.pressedAtEnd ? 1.2f : 1.0f, button->getScale());
        if (s.taps) {
            EXPECT_EQ(button, owner->sender);
        }
        if (s.pressedAtEnd) finger.cancelled(Point(0, 0));
        button->removeFromParentAndCleanup(true);
    }
}

TEST_F(VxButtonTest, TouchScriptsOnAPlainTarget)
{
    for (const Script& s : kScripts) {
        SCOPED_TRACE(s.name);
        VxTouchableSpriteSimple* target = VxTouchableSpriteSimple::touchableLayerWithSize(
            Size(40, 20), 0, owner, KW_MENU_SELECTOR(kwtest::HandlerOwner::onTap));
        target->setPosition(100, 100);
        scene->addChild(target);
        owner->taps = 0;
        AudioEngine::shared()->clearEvents();
        play(s.steps);
        EXPECT_EQ(s.taps, owner->taps);
        EXPECT_EQ(0u, clicks()); // only buttons click
        if (s.pressedAtEnd) finger.cancelled(Point(0, 0));
        target->removeFromParentAndCleanup(true);
    }
}

TEST_F(VxButtonTest, PressedButtonGrowsAroundItsCentre)
{
    VxButton* button = VxButton::buttonWithSpriteFrameName("btn_normal.png", 0, owner,
                                                           KW_MENU_SELECTOR(kwtest::HandlerOwner::onTap), 1.5f);
    button->setPosition(100, 100);
    scene->addChild(button);
    finger.began(Point(100, 100));
    step.frames(1);
    const DrawRecord* image = drawn.findByFrame("btn_normal.png");
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(Rect(70, 85, 60, 30), image->bounds());
    finger.ended(Point(100, 100));
    step.frames(1);
    EXPECT_EQ(Rect(80, 90, 40, 20), drawn.findByFrame("btn_normal.png")->bounds());
}

TEST_F(VxButtonTest, MutedButtonFiresWithoutAClick)
{
    VxButton* button =
        VxButton::buttonWithSize(Size(40, 20), 0, owner, KW_MENU_SELECTOR(kwtest::HandlerOwner::onTap), 1.2f);
    button->setIsMute(true);
    button->setPosition(100, 100);
    scene->addChild(button);
    finger.tap(Point(100, 100));
    EXPECT_EQ(1, owner->taps);
    EXPECT_EQ(0u, clicks());
}

// A layer of the same priority that takes every touch and claims it on its first move, as a
// scroll layer does after a drag of more than 20 points.
struct Claimer : VxLayer {
    bool touchBegan(Touch*, Event*) override { return true; }
    void touchMoved(Touch* touch, Event*) override { claimTouch(touch); }
    int ends = 0;
    void touchEnded(Touch*, Event*) override { ++ends; }
};

TEST_F(VxButtonTest, ClaimedTouchCancelsTheButtonSilently)
{
    Claimer* claimer = new Claimer();
    claimer->init();
    claimer->autorelease();
    claimer->setTouchEnabled(true);
    scene->addChild(claimer); // registers first, so the button is asked before it
    VxButton* button = VxButton::buttonWithSpriteFrameName("btn_normal.png", 0, owner,
                                                           KW_MENU_SELECTOR(kwtest::HandlerOwner::onTap), 1.2f);
    button->setPosition(100, 100);
    scene->addChild(button);
    finger.began(Point(100, 100));
    EXPECT_FLOAT_EQ(1.2f, button->getScale());
    finger.moved(Point(100, 130));
    EXPECT_FLOAT_EQ(1.0f, button->getScale());
    EXPECT_FALSE(button->isArmed());
    finger.ended(Point(100, 100));
    EXPECT_EQ(0, owner->taps);
    EXPECT_EQ(0u, clicks());
    EXPECT_EQ(1, claimer->ends);
}

TEST_F(VxButtonTest, HandlerMayRemoveTheButton)
{
    struct Closer : Object {
        Node* node = nullptr;
        void onTap(Object*) { node->removeFromParentAndCleanup(true); }
    };
    Closer* closer = new Closer();
    VxButton* button =
        VxButton::buttonWithSize(Size(40, 20), 0, closer, KW_MENU_SELECTOR(Closer::onTap), 1.2f);
    closer->node = button;
    button->setPosition(100, 100);
    scene->addChild(button);
    finger.tap(Point(100, 100));
    step.frames(1);
    EXPECT_EQ(0u, scene->getChildrenCount());
    closer->release();
}

TEST_F(VxButtonTest, PlainTargetOfAFrameShowsItAsTaggedImage)
{
    VxTouchableSpriteSimple* target = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "dot_on.png", 0, owner, KW_MENU_SELECTOR(kwtest::HandlerOwner::onTap));
    EXPECT_EQ(Size(10, 10), target->getContentSize());
    EXPECT_EQ(target->getImage(), target->getChildByTag(VxTouchableSpriteSimple::IMAGE_TAG));
}

TEST_F(VxButtonTest, MissingFrameGivesAnEmptyButtonAndALogLine)
{
    kwtest::LogCapture log;
    VxButton* button = VxButton::buttonWithSpriteFrameName("no_such_frame.png", 0, owner,
                                                           KW_MENU_SELECTOR(kwtest::HandlerOwner::onTap), 1.2f);
    scene->addChild(button);
    step.frames(1);
    EXPECT_EQ(Size(0, 0), button->getContentSize());
    EXPECT_TRUE(log.contains("no_such_frame.png"));
}

// Every widget that takes a frame or an image by name, built from one the package lacks:
// put on stage at (100, 100), tapped, dragged over and drawn, it stands in empty and the
// missing name is logged once.
TEST_F(VxButtonTest, EveryWidgetOfAMissingFrameStandsInEmptyAndLogsTheNameOnce)
{
    struct Case {
        const char* name;
        std::function<Node*(kwtest::HandlerOwner*)> make;
        const char* line;
    };
    const SelMenuHandler tap = KW_MENU_SELECTOR(kwtest::HandlerOwner::onTap);
    const Case cases[] = {
        {"plain target", [&](kwtest::HandlerOwner* o) {
             return VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName("gone_plain.png", 0, o, tap);
         }, "missing sprite frame: gone_plain.png"},
        {"button", [&](kwtest::HandlerOwner* o) {
             return VxButton::buttonWithSpriteFrameName("gone_button.png", 0, o, tap, 1.2f);
         }, "missing sprite frame: gone_button.png"},
        {"switch", [&](kwtest::HandlerOwner* o) {
             return VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(Size(10, 10), 0, "gone_on.png",
                                                                           "dot_off.png", o, tap);
         }, "missing sprite frame: gone_on.png"},
        {"animated sprite of frames", [&](kwtest::HandlerOwner* o) {
             return VxTouchableSpriteWithAnimation::spriteWithFrameName(Size(10, 10), 0, "btn_normal.png",
                                                                        "gone_pressed.png", o, tap);
         }, "missing sprite frame: gone_pressed.png"},
        {"animated sprite of files", [&](kwtest::HandlerOwner* o) {
             return VxTouchableSpriteWithAnimation::create(Size(10, 10), 0, "gone/normal.png", "gone/normal.png", o,
                                                           tap);
         }, "missing image: gone/normal.png"},
        {"paging layer", [&](kwtest::HandlerOwner*) {
             VxPagingLayer* pages = VxPagingLayer::pagingLayerWithSize(Size(200, 100), 0, "gone_dot.png",
                                                                       "gone_dot.png", 0, 10);
             pages->pushPage(Node::create());
             pages->pushPage(Node::create());
             return pages;
         }, "missing sprite frame: gone_dot.png"},
        {"scroll layer", [&](kwtest::HandlerOwner*) {
             VxScrollLayer* list = VxScrollLayer::verticalScrollLayerWithSize(
                 Size(100, 200), 0, Sprite::createWithSpriteFrameName("gone_bar.png"), false);
             list->_internalNode->setContentSize(Size(100, 600));
             list->calculateScrollBar();
             return list;
         }, "missing sprite frame: gone_bar.png"},
        {"progress bar", [&](kwtest::HandlerOwner*) {
             VxProgressBar* bar = VxProgressBar::progressBarWithBgAndSize(
                 Size(200, 20), Sprite::createWithSpriteFrameName("gone_bg.png"),
                 Sprite::createWithSpriteFrameName("gone_bg.png"), Sprite::createWithSpriteFrameName("gone_bg.png"),
                 VX_PROGRESS_BAR_STYLE_VALUE, "Font/white_24.fnt", 100, nullptr);
             bar->progressTo(60, 0.2f);
             return bar;
         }, "missing sprite frame: gone_bg.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kwtest::LogCapture log;
        Node* widget = c.make(owner);
        widget->setPosition(100, 100);
        scene->addChild(widget);
        finger.tap(Point(100, 100));
        finger.drag(Point(100, 100), Point(100, 150));
        step.seconds(0.5f);
        for (const DrawRecord& record : drawn.records()) EXPECT_TRUE(record.frameName.find("gone") == std::string::npos);
        EXPECT_EQ(1u, log.count(c.line));
        widget->removeFromParentAndCleanup(true);
        step.frames(1);
    }
}

TEST_F(VxButtonTest, SwitchTapCallsTheHandlerAndOnlyTheOwnerSwitches)
{
    VxTouchableSpriteWithSwitch* toggle = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
        Size(10, 10), 0, "dot_on.png", "dot_off.png", owner, KW_MENU_SELECTOR(kwtest::HandlerOwner::onTap));
    toggle->setPosition(100, 100);
    scene->addChild(toggle);
    step.frames(1);
    EXPECT_NE(nullptr, drawn.findByFrame("dot_off.png"));
    EXPECT_EQ(nullptr, drawn.findByFrame("dot_on.png"));
    finger.tap(Point(100, 100));
    EXPECT_EQ(1, owner->taps);
    EXPECT_FALSE(toggle->isOn());
    step.frames(1);
    EXPECT_NE(nullptr, drawn.findByFrame("dot_off.png"));
    toggle->switchOn();
    step.frames(1);
    EXPECT_EQ(nullptr, drawn.findByFrame("dot_off.png"));
    ASSERT_NE(nullptr, drawn.findByFrame("dot_on.png"));
    EXPECT_EQ(Rect(95, 95, 10, 10), drawn.findByFrame("dot_on.png")->bounds());
    toggle->switchOff();
    EXPECT_FALSE(toggle->getOnSprite()->isVisible());
    EXPECT_TRUE(toggle->getOffSprite()->isVisible());
}

} // namespace
