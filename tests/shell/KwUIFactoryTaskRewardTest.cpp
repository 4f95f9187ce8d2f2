/*
 * Builds the card picture for a daily task's reward and compares it with what each task id should
 * give. One test walks a table of tasks that pay a card; the other covers the tasks, known or not,
 * and the null pointer that yield a null node and amount 0.
 */
#include <string>
#include <vector>

#include "KwUIFactoryFixture.h"
#include "data/KwDailyTaskAttributes.h"

using engine::Node;
using kwtest::UIFactoryTest;

namespace {

using TaskRewardCardTest = UIFactoryTest;

TEST_F(TaskRewardCardTest, LastPaidRewardBecomesItsCardWithItsAmount)
{
    const struct {
        unsigned taskID;
        std::vector<std::string> pictures; // the avatar of a general is cut, so it has no frame name
        const char* name;
        unsigned amount;
    } cases[] = {
        {705, {"KP_bg_wujiangxiaopai.png", "TJ_general_unknown_small.png", "KP_icon_xiaopaikuang_blue.png"}, "夏侯惇",
         1}, // a general: its tiny card, without level
        {706, {"KP_bg_zhuangbeixiaopai.png", "equip_tieqiang.png", "KP_icon_xiaopaikuang_silver.png"}, "铁枪", 1},
        {990003, {"KP_bg_zhuangbeixiaopai.png", "test_shield.png", "KP_icon_xiaopaikuang_silver.png"}, "测试卡",
         3}, // a weapon and an armour: the armour
        {990001, {"KP_bg_wupinxiaopai.png", "test_buff.png", "KP_icon_xiaopaikuang_blue.png"}, "测试卡",
         5}, // a general and an item: the item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taskID);
        KwDailyTaskAttributes task(c.taskID, 0);
        std::pair<Node*, unsigned> reward = KwUIFactory::makeDailyTaskCardRewards(&task);
        // Stops the whole test on a null node, because the checks below dereference it.
        ASSERT_NE(nullptr, reward.first);
        EXPECT_EQ(c.amount, reward.second);
        // The vectors are compared whole, so a missing, extra or reordered picture fails as well.
        EXPECT_EQ(c.pictures, frames(reward.first));
        EXPECT_NE(nullptr, labelWithText(reward.first, c.name));
        EXPECT_EQ(0, countFrame(reward.first, "main_icon_level.png"));
        for (Node* child : reward.first->getChildren()) {
            EXPECT_EQ(engine::Color3B(255, 255, 255), child->getColor()); // not greyed
        }
    }
}

TEST_F(TaskRewardCardTest, TaskWithoutCardRewardGivesNoCard)
{
    KwDailyTaskAttributes none(990002, 0);
    KwDailyTaskAttributes unknown(987654, 0);
    // The cast gives the third entry the same pointer type as the first two; a bare nullptr would
    // keep the braced list from having one element type.
    for (const KwDailyTaskAttributes* task : {&none, &unknown, static_cast<KwDailyTaskAttributes*>(nullptr)}) {
        std::pair<Node*, unsigned> reward = KwUIFactory::makeDailyTaskCardRewards(task);
        EXPECT_EQ(nullptr, reward.first);
        EXPECT_EQ(0u, reward.second);
    }
}

} // namespace
