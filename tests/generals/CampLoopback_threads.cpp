// The generals' camp against the sample game server on loopback: the veteran lord recruits one
// general, opens the camp from the HUD, fills the empty third slot through the selection popup
// and switches formation groups through the group window, each through the screens' own
// requests, and sees the strip, the panel, the group button and the totals follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "InfoFixture.h"
#include "LabelBMFont.h"
#include "SampleServerFixture.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteSimple.h"
#include "city/KwMainUI.h"
#include "city/KwUIAttributesBar.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "generals/KwGroupJiangItem.h"
#include "generals/KwGroupJiangPopup.h"
#include "generals/KwSelectWuJiangPopup.h"
#include "generals/KwWuJiangYingWindow.h"
#include "logic/KwLogic.h"
#include "shell/KwServerItem.h"
#include "shell/KwServerManager.h"
#include "shell/KwUIManager.h"

namespace {

// The first trader of the veteran lord; its first hunt is free and yields a general.
constexpr unsigned kTrader = 900010;
// The veteran lord's armed generals stand in slots 0 and 1 of group 0; slot 2 is open and empty.
constexpr int kEmptySlot = 2;

class CampLoopback : public kwtest::SampleServerTest {
protected:
    void SetUp() override
    {
        SampleServerTest::SetUp();
        enterAsLord("veteran.json");
    }
    // A new general from the first trader (the server's first hunt of a lord is free).
    unsigned recruit()
    {
        const std::size_t before = KwPlayer::shared()->generals.size();
        logic->generalHuntStart(kTrader, false);
        EXPECT_TRUE(framesUntil([&] { return KwPlayer::shared()->generals.size() > before; }));
        unsigned newest = 0;
        for (const auto& owned : KwPlayer::shared()->generals) newest = std::max(newest, owned.first);
        return newest;
    }
    static bool highlighted(KwWuJiangYingWindow* camp, int slot)
    {
        engine::Node* area = camp->getSlotArea(slot);
        engine::Node* mark = area ? area->getChildByTag(KwWuJiangYingWindow::HIGHLIGHT_TAG) : nullptr;
        return mark && mark->isVisible();
    }
    static std::string groupFrame(KwWuJiangYingWindow* camp)
    {
        return camp->getGroupButton()->getButtonImage()->getFrameName();
    }
    static std::string attack(KwWuJiangYingWindow* camp) { return camp->getAttackBar()->getValueLabel()->getString(); }
    // Puts a group in use through the group window's row, as a tap on its button does.
    void chooseGroup(KwWuJiangYingWindow* camp, int group)
    {
        camp->changeJiangGroup(camp->getGroupButton());
        KwGroupJiangPopup* groups = findWindow<KwGroupJiangPopup>();
        ASSERT_NE(nullptr, groups);
        KwGroupJiangItem* row = nullptr;
        for (engine::Node* child : groups->getList()->_internalNode->getChildren())
            if (auto* item = dynamic_cast<KwGroupJiangItem*>(child))
                if (item->getGroup() == group) row = item;
        ASSERT_NE(nullptr, row);
        const int answers = bus->count(MESSAGE_GROUP_JIANG_CHANGED);
        row->OnButton(row->getButton());
        EXPECT_EQ(nullptr, findWindow<KwGroupJiangPopup>()); // closed at once
        ASSERT_TRUE(framesUntil([&] { return bus->count(MESSAGE_GROUP_JIANG_CHANGED) > answers + 1; }))
            << "no answer to the group change";
    }
};

TEST_F(CampLoopback, AnEmptySlotIsFilledAndTheGroupsSwitchTheLineUpBackAndForth)
{
    KwPlayer* lord = KwPlayer::shared();
    const unsigned recruited = recruit();
    ASSERT_NE(nullptr, lord->getGeneralAttribute(recruited));
    ASSERT_NE(nullptr, lord->getGeneralAttribute(recruited)->general);

    KwMainUI::shared()->_openWJY(nullptr);
    KwWuJiangYingWindow* camp = findWindow<KwWuJiangYingWindow>();
    ASSERT_NE(nullptr, camp);
    seconds(0.2f);
    ASSERT_NE(nullptr, camp->getSlotArea(kEmptySlot));
    EXPECT_EQ(nullptr, lord->getArmedGeneralAttributeBySlot(kEmptySlot));
    const std::string lineUpOfTwo = attack(camp);

    // The empty slot opens the selection for it; the recruit's camp page holds its card.
    camp->_selectGeneral(camp->getSlotArea(kEmptySlot));
    KwSelectWuJiangPopup* select = findPopup<KwSelectWuJiangPopup>();
    ASSERT_NE(nullptr, select);
    EXPECT_EQ(static_cast<unsigned>(kEmptySlot), select->getGeneralSlot());
    select->drawGeneralCardByNation(lord->getGeneralAttribute(recruited)->general->camps);
    engine::Object* card = nullptr;
    for (engine::Node* entry : select->getCardList()->_internalNode->getChildren())
        if (static_cast<unsigned>(entry->getTag()) == recruited)
            for (engine::Node* inner : entry->getChildren())
                if (dynamic_cast<VxTouchableSpriteSimple*>(inner)) card = inner;
    ASSERT_NE(nullptr, card) << "the recruit is not on its camp's page";
    select->clickGeneralCard(card);
    select->clickZhuangBeiBtn(nullptr);

    ASSERT_TRUE(framesUntil([&] { return camp->getSelectedSlot() == kEmptySlot; }));
    EXPECT_EQ(nullptr, findPopup<KwSelectWuJiangPopup>()); // closed by the arm's answer
    ASSERT_NE(nullptr, lord->getArmedGeneralAttributeBySlot(kEmptySlot));
    EXPECT_EQ(recruited, lord->getArmedGeneralAttributeBySlot(kEmptySlot)->id);
    // The panel shows the recruit, not the lord; the strip is drawn anew, without a highlight.
    EXPECT_EQ(0u, kwtest::countFrame(camp->getInfoPanel(), "WJY_tishi.png"));
    EXPECT_FALSE(highlighted(camp, kEmptySlot));
    const std::string lineUpOfThree = attack(camp);
    EXPECT_NE(lineUpOfTwo, lineUpOfThree);

    // The second group is empty: no general armed, the lord's view, the second group's button.
    EXPECT_EQ("K_btn_d1.png", groupFrame(camp));
    chooseGroup(camp, 2);
    EXPECT_EQ(1, lord->getUsingGroup());
    EXPECT_EQ(0u, lord->getArmedGeneralsCount());
    EXPECT_EQ(-1, camp->getSelectedSlot());
    EXPECT_EQ(1u, kwtest::countFrame(camp->getInfoPanel(), "WJY_tishi.png"));
    EXPECT_EQ("K_btn_d2.png", groupFrame(camp));
    EXPECT_NE(lineUpOfThree, attack(camp));

    // Back to the first group: the three generals return to their slots, the recruit included.
    chooseGroup(camp, 1);
    EXPECT_EQ(0, lord->getUsingGroup());
    EXPECT_EQ(3u, lord->getArmedGeneralsCount());
    ASSERT_NE(nullptr, lord->getArmedGeneralAttributeBySlot(kEmptySlot));
    EXPECT_EQ(recruited, lord->getArmedGeneralAttributeBySlot(kEmptySlot)->id);
    EXPECT_EQ("K_btn_d1.png", groupFrame(camp));
    EXPECT_EQ(lineUpOfThree, attack(camp));
}

} // namespace
