// The bag-full popup: the count against the limit of its kind and the ways out.
#include <gtest/gtest.h>

#include "LabelBMFont.h"
#include "ScreenTest.h"
#include "VxButton.h"
#include "bag/KwExceedsBagLimitPopup.h"
#include "shell/KwPopupWindow.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "generals/KwGeneralDegradationPopup.h"
#include "generals/KwWuJiangYingWindow.h"

namespace {

// Builds the bag-full popup from the player's bags and checks its two labels, its buttons and
// where those lead. Type 0 stands for generals and type 1 for equipment. The counts and limits are
// set before popupWithType, which reads them while building. The first two tests examine a popup
// that is never pushed, while the last one needs the UI manager, since it follows a popup being
// closed and a window opening.
class BagLimitTest : public kwtest::ScreenTest {
protected:
    void TearDown() override
    {
        ui()->removeAllUI();
        ScreenTest::TearDown();
    }
    // The buttons share one tag, so they are gathered in child order, and the tests rely on that
    // order to tell the first way out from the second. The cast holds as long as only buttons
    // carry this tag.
    static std::vector<VxButton*> ways(KwExceedsBagLimitPopup* p)
    {
        std::vector<VxButton*> found;
        for (engine::Node* child : p->getChildren())
            if (child->getTag() == KwExceedsBagLimitPopup::BUTTON_TAG) found.push_back(static_cast<VxButton*>(child));
        return found;
    }
    static engine::LabelBMFont* label(KwExceedsBagLimitPopup* p, int tag)
    {
        return static_cast<engine::LabelBMFont*>(p->getChildByTag(tag));
    }
};

TEST_F(BagLimitTest, AFullGeneralsBagShowsTheCountInRedBeforeTheLimitAndTwoWaysOut)
{
    setConfig("general_bag_limit", 200);
    for (unsigned id = 1; id <= 200; ++id)
        player()->generals[id] = new KwGeneralAttributes(id, 200014, 1, 0, 1, 0, 0, 0, 0, 0, 0);
    KwExceedsBagLimitPopup* p = KwExceedsBagLimitPopup::popupWithType(0);
    EXPECT_EQ("200", label(p, KwExceedsBagLimitPopup::COUNT_TAG)->getString());
    EXPECT_EQ(engine::Color3B(255, 0, 0), label(p, KwExceedsBagLimitPopup::COUNT_TAG)->getColor());
    // Anchored at its right edge, the count grows to the left when it gains digits and does not
    // run into the limit beside it.
    EXPECT_FLOAT_EQ(1, label(p, KwExceedsBagLimitPopup::COUNT_TAG)->getAnchorPoint().x);
    EXPECT_EQ("/ 200", label(p, KwExceedsBagLimitPopup::LIMIT_TAG)->getString());
    ASSERT_EQ(2u, ways(p).size());
    EXPECT_EQ("SXP_btn_shengjiwujiang.png", ways(p)[0]->getButtonImage()->getFrameName());
    EXPECT_EQ("SXP_btn_fenjiewujiang.png", ways(p)[1]->getButtonImage()->getFrameName());
}

TEST_F(BagLimitTest, AFullEquipmentBagCountsWeaponsAndArmourWithOneWayOut)
{
    setConfig("equipment_bag_limit", 3);
    // Two weapons and one piece of armour reach the limit of 3 only together; counting one map
    // alone would show 2 or 1.
    player()->weapons[1] = new KwEquipmentAttributes(1, 300101, 1, 0);
    player()->weapons[2] = new KwEquipmentAttributes(2, 300101, 1, 0);
    player()->armors[3] = new KwEquipmentAttributes(3, 310101, 1, 0);
    KwExceedsBagLimitPopup* p = KwExceedsBagLimitPopup::popupWithType(1);
    EXPECT_EQ("3", label(p, KwExceedsBagLimitPopup::COUNT_TAG)->getString());
    EXPECT_EQ("/ 3", label(p, KwExceedsBagLimitPopup::LIMIT_TAG)->getString());
    ASSERT_EQ(1u, ways(p).size());
    EXPECT_EQ("SXP_btn_shengjizhuangbei.png", ways(p)[0]->getButtonImage()->getFrameName());
}

TEST_F(BagLimitTest, EachWayOutClosesThisPopupThenOpensItsWindow)
{
    // Round 0 takes the way to the generals' window, round 1 the way to the decomposition. Neither
    // needs a full bag, as the popup is built without checking that the limit is reached.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        KwExceedsBagLimitPopup* p = KwExceedsBagLimitPopup::popupWithType(0);
        ui()->pushPopupAtFront(p);
        // A later popup in front: the close must take this one, not the front one.
        KwPopup* front = KwPopupWindow::createWithStyle(POPUP_WINDOW_STYLE_PLAIN, ui()->allocateTouchPriority());
        ui()->pushPopupAtFront(front);
        if (way == 0)
            p->_gotoWJY();
        else
            p->_gotoGeneralDecompose();
        EXPECT_EQ(nullptr, findPopup<KwExceedsBagLimitPopup>());
        EXPECT_EQ(front, findPopup<KwPopupWindow>());
        if (way == 0) {
            auto* camp = findWindow<KwWuJiangYingWindow>();
            ASSERT_NE(nullptr, camp);
            EXPECT_EQ(-1, camp->getGeneralSlot());
        } else {
            EXPECT_NE(nullptr, findWindow<KwGeneralDegradationPopup>());
        }
        // Clears the front popup and the opened window, so the second round cannot find leftovers
        // of the first.
        ui()->removeAllUI();
    }
}

} // namespace
