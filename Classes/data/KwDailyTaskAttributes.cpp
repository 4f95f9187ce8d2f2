/*
 * Resolves a daily task's type id to its static record once, in the constructor, and builds the
 * texts and the reward from that record. The two texts that show a count share textWithCount. When
 * the lookup fails, task stays null and the getters fall back to text id 0, a count of 0 or an
 * empty reward.
 */
#include "data/KwDailyTaskAttributes.h"

#include <cstdio>
#include <string>

#include "Log.h"
#include "String.h"
#include "VxText.h"
#include "data/KwDataTypes.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwTruncate.h"

KwDailyTaskAttributes::KwDailyTaskAttributes(unsigned typeID, int currentCount)
    : task(kwFindRecord(KwStaticInfo::shared()->dailyTasks(), typeID)), progress(0)
{
    if (!task) {
        engine::log("KwDailyTaskAttributes: daily task %u is not in the task table", typeID);
        return;
    }
    // With a count of 10 and 3 reported, progress becomes 7: it holds what is left, and the target
    // line ends in " (7/10)".
    progress = kwSubtractSaturated(static_cast<int>(task->count), currentCount);
}

const char* KwDailyTaskAttributes::getTitle() const
{
    return KwStaticInfo::shared()->getTextByID(task ? task->taskName : 0);
}

// The text of a template's text id with "@1" replaced by the task's count.
static std::string textWithCount(const KwDailyTask* task, unsigned textID)
{
    std::string text = KwStaticInfo::shared()->getTextByID(textID);
    char count[12];
    std::snprintf(count, sizeof count, "%u", task ? task->count : 0u);
    VxStringReplace(text, "@1", count);
    return text;
}

const char* KwDailyTaskAttributes::getDesc() const
{
    // The engine string holds the characters returned here; a pointer into the local std::string
    // would dangle on return.
    return engine::String::create(textWithCount(task, task ? task->taskDesc : 0))->getCString();
}

const char* KwDailyTaskAttributes::getTargetWithProgress() const
{
    std::string text = textWithCount(task, task ? task->taskTarget : 0);
    char tail[32];
    std::snprintf(tail, sizeof tail, " (%d/%d)", progress, task ? static_cast<int>(task->count) : 0);
    return engine::String::create(text + tail)->getCString();
}

KwTaskCardReward KwDailyTaskAttributes::getCardReward() const
{
    KwTaskCardReward reward;
    if (!task) return reward;
    reward.amount = task->generalAwardAmount;
    const struct {
        unsigned cardType;
        unsigned typeID;
        unsigned amount;
    } candidates[] = {
        {CARD_TYPE_GENERAL, task->generalAwardTypeID, task->generalAwardAmount},
        {CARD_TYPE_WEAPON, task->weaponAwardTypeID, task->weaponAwardAmount},
        {CARD_TYPE_ARMOR, task->armorAwardTypeID, task->armorAwardAmount},
        {CARD_TYPE_ITEM, task->itemAwardTypeID, task->itemAwardAmount},
    };
    // There is no break, so a later row overwrites an earlier one: general amount 1 and item
    // amount 5 give an item reward of 5.
    for (const auto& candidate : candidates) {
        if (candidate.amount == 0) continue;
        reward.cardType = candidate.cardType;
        reward.typeID = candidate.typeID;
        reward.amount = candidate.amount;
    }
    return reward;
}
