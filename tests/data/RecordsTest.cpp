/*
 * Checks the smaller records around the player: generals, equipment, daily tasks, mail and the
 * results of loot, practice and upgrades. Most constructors take an id and link the record to its
 * static entry, so the tests pair known ids with an unknown one, whose link is null and whose
 * derived values fall back to zero or a placeholder text. The other theme is ownership: which
 * record frees what it points to, and where a deep copy is needed so that two owners never share a
 * pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "LogCapture.h"
#include "PlayerTestSupport.h"
#include "VxData.h"
#include "data/KwDailyTaskAttributes.h"
#include "data/KwDataTypes.h"
#include "data/KwLootResult.h"
#include "data/KwMail.h"
#include "data/KwPracticeResult.h"
#include "data/KwStaticFind.h"
#include "data/KwUpgradeGeneralResult.h"

namespace {

// Adds nothing to the base; it gives these tests their own suite name while keeping the per-test
// player.
class RecordsTest : public kwtest::PlayerTest {};

TEST_F(RecordsTest, GeneralsSortBestFirst)
{
    KwGeneral fiveStars;
    fiveStars.star = 5;
    KwGeneral fourStars;
    fourStars.star = 4;
    // The constructor's own link to a static type is overwritten, so the test sets the stars
    // itself. The two types are locals and outlive every general that points to them.
    auto make = [](unsigned id, unsigned typeID, unsigned quality, const KwGeneral* type) {
        KwGeneralAttributes* g = new KwGeneralAttributes(id, typeID, 1, 0, quality, 0, 0, 0, 0, 0, 0);
        g->general = type;
        return g;
    };
    // General 1 has the highest quality, 9, but only four stars, so it must sort below general 2
    // with five stars and quality 1. Generals 4 and 8 differ in id alone.
    std::vector<KwGeneralAttributes*> list = {
        make(1, 100, 9, &fourStars), make(2, 100, 1, &fiveStars), make(3, 100, 2, &fiveStars),
        make(4, 101, 2, &fiveStars), make(8, 101, 2, &fiveStars), make(5, 100, 1, &fourStars),
    };
    std::vector<KwGeneralAttributes*> sorted = list;
    std::sort(sorted.begin(), sorted.end(), GeneralComparor());
    std::vector<unsigned> ids;
    for (const KwGeneralAttributes* g : sorted) ids.push_back(g->id);
    // Star, then quality, then type id, then instance id, each greater first.
    EXPECT_EQ(std::vector<unsigned>({8, 4, 3, 2, 1, 5}), ids);
    // std::sort needs a strict ordering: an element must not come before itself, or the sort may
    // run past the ends of the range.
    EXPECT_FALSE(GeneralComparor()(list[0], list[0]));
    // Both vectors hold the same pointers, so the generals are freed through one of them only.
    VxFreeVector(&list);
}

TEST_F(RecordsTest, GeneralLinksItsTypeAndAnswersSkillRatios)
{
    KwGeneralAttributes* g = addGeneral(1, 190101);
    ASSERT_NE(nullptr, g->general);
    EXPECT_EQ(3u, g->getStar());
    EXPECT_EQ(0u, g->fightAtk);
    EXPECT_FALSE(g->randomSkillFired);
    g->skillAttackRatios[990101] = 0.15f;
    EXPECT_FLOAT_EQ(0.15f, g->getNormalSkillAttackEffect(990101));
    // A skill without a ratio answers 0 and is not inserted, as the map sizes below confirm. The
    // attack ratio of 990101 does not show up as a defence ratio either.
    EXPECT_EQ(0.0f, g->getNormalSkillAttackEffect(990102));
    EXPECT_EQ(0.0f, g->getNormalSkillDefenseEffect(990101));
    EXPECT_EQ(1u, g->skillAttackRatios.size());
    EXPECT_TRUE(g->skillDefenseRatios.empty());

    KwGeneralAttributes* unknown = addGeneral(2, 987654);
    EXPECT_EQ(nullptr, unknown->general);
    EXPECT_EQ(0u, unknown->getStar());
}

TEST_F(RecordsTest, SkillDescriptionsFillTheirPercentages)
{
    KwGeneralAttributes* g = addGeneral(1, 190101);
    g->skillAttackRatios[990101] = 0.15f;
    g->skillDefenseRatios[990101] = 0.05f;
    // The ratios are fractions and the text shows whole percentages: 0.15 becomes 15 and 0.05
    // becomes 5. A skill without ratios shows 0 for both.
    EXPECT_STREQ("攻击15%防御5%", g->getSkillInfoText(990101));
    EXPECT_STREQ("攻击0%防御0%", g->getSkillInfoText(990102));
    // Ratios from the server outside the range of the percentage: the nearest end of it.
    g->skillAttackRatios[990103] = -0.5f;
    // As a percentage this is 1e11, above the largest 32-bit unsigned value, so the text stops at
    // 4294967295; the -50 of the attack ratio stops at 0.
    g->skillDefenseRatios[990103] = 1e9f;
    EXPECT_STREQ("攻击0%防御4294967295%", g->getSkillInfoText(990103));
    EXPECT_STREQ("攻击20%防御", g->getSkillInfoText(990303)); // a random skill: its own value
    // An unknown skill answers null rather than a placeholder text, so callers must check before
    // using it.
    EXPECT_EQ(nullptr, g->getSkillInfoText(987654));

    KwStaticInfo* info = KwStaticInfo::shared();
    // These texts belong to the skill, not to one general: they show the range of each percentage
    // instead of a current value.
    EXPECT_STREQ("攻击2%-10%防御2%-5%", info->getSkillTypeInfoText(990101));
    EXPECT_STREQ("攻击2%-15%防御2%-15%", info->getSkillTypeInfoText(990202));
    EXPECT_STREQ("攻击20%防御", info->getSkillTypeInfoText(990303));
}

TEST_F(RecordsTest, RestoreQualityCostReadsTheSettingOfStarAndQualities)
{
    KwGeneralAttributes* g = addGeneral(1, 190101, 1, 2); // 3 stars, quality 2
    // The setting's name is put together from the star, the present quality and the next one: 3, 2
    // and 3. With quality 40 there is no such setting and the cost is 0.
    EXPECT_EQ(KwStaticInfo::shared()->getConfig("star_3_reborn_qualityup_2_3"), g->getRestoreQualityCost());
    g->quality = 40;
    EXPECT_EQ(0u, g->getRestoreQualityCost());
}

TEST_F(RecordsTest, EquipmentTakesItsKindFromTheStaticRecord)
{
    // The helper passes no kind to the constructor; 1 and 2 come from the static records of the
    // two type ids.
    EXPECT_EQ(1u, addWeapon(1, 290101)->kind);
    EXPECT_EQ(2u, addArmor(2, 390101)->kind);
    // It sits in the player's weapons map, yet its kind stays 0: the map does not decide the kind.
    KwEquipmentAttributes* unknown = addWeapon(3, 987654);
    EXPECT_EQ(nullptr, unknown->equipment);
    EXPECT_EQ(0u, unknown->kind);
}

TEST_F(RecordsTest, DailyTaskProgressTextsAndReward)
{
    KwDailyTaskAttributes task(990001, 3);
    ASSERT_NE(nullptr, task.task);
    // The second constructor argument is subtracted from the task's target: 10 - 3 = 7.
    EXPECT_EQ(7, task.progress);
    EXPECT_STREQ("测试任务", task.getTitle());
    EXPECT_STREQ("完成10次", task.getDesc());
    EXPECT_STREQ("目标10 (7/10)", task.getTargetWithProgress());

    // A task without rewards still answers CARD_TYPE_GENERAL, so callers must look at the amount,
    // not the kind, to tell that there is nothing to give.
    struct Case {
        unsigned typeID;
        unsigned cardType, rewardTypeID, amount;
    } cases[] = {
        {990001, CARD_TYPE_ITEM, 590101, 5},    // general x2 and item x5: the last present wins
        {990002, CARD_TYPE_GENERAL, 0, 0},      // no rewards
        {990003, CARD_TYPE_ARMOR, 390101, 3},   // weapon x1 and armour x3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeID);
        // The task is a temporary that is gone after this statement, so the reward is kept by
        // value.
        KwTaskCardReward reward = KwDailyTaskAttributes(c.typeID, 0).getCardReward();
        EXPECT_EQ(c.cardType, reward.cardType);
        EXPECT_EQ(c.rewardTypeID, reward.typeID);
        EXPECT_EQ(c.amount, reward.amount);
    }

    KwDailyTaskAttributes over(990002, 5); // done more often than asked: a negative progress
    EXPECT_EQ(-2, over.progress);
    EXPECT_STREQ("目标3 (-2/3)", over.getTargetWithProgress());
    KwDailyTaskAttributes far(990002, INT_MIN); // a count from the server beyond any sense
    // 3 - INT_MIN does not fit in an int, and signed overflow is undefined in C++, so the result
    // is held at INT_MAX.
    EXPECT_EQ(INT_MAX, far.progress);

    kwtest::LogCapture log;
    KwDailyTaskAttributes unknown(987654, 1);
    EXPECT_EQ(nullptr, unknown.task);
    EXPECT_EQ(0, unknown.progress);
    EXPECT_STREQ("**文字缺失**", unknown.getTitle());
    EXPECT_STREQ("**文字缺失** (0/0)", unknown.getTargetWithProgress());
    EXPECT_EQ(0u, unknown.getCardReward().amount);
    EXPECT_TRUE(log.contains("daily task 987654"));
}

TEST_F(RecordsTest, MailLoadTakesFlagsAndAttachmentsOnly)
{
    KwMail mail;
    mail.id = 4;
    mail.title = "old title";
    mail.time = 100;
    // The fields are card kind, type id, amount and general quality, in that order.
    mail.attachments.push_back(new KwAttachment{CARD_TYPE_ITEM, 590101, 1, 0});
    KwMail newer;
    newer.id = 4;
    newer.title = "new title";
    newer.time = 200;
    newer.isRead = true;
    newer.isReceiveAttachment = true;
    newer.attachments.push_back(new KwAttachment{CARD_TYPE_ITEM, 190101, 1, 3}); // kind looked up again
    newer.attachments.push_back(new KwAttachment{0, 390101, 2, 0});

    mail.load(&newer);
    EXPECT_TRUE(mail.isRead);
    EXPECT_TRUE(mail.isReceiveAttachment);
    EXPECT_EQ("old title", mail.title);
    EXPECT_EQ(100u, mail.time);
    ASSERT_EQ(2u, mail.attachments.size());
    // Both mails free their own attachments at the end of the test, so load has to copy them;
    // shared pointers would be freed twice.
    EXPECT_NE(newer.attachments[0], mail.attachments[0]);
    // The kind follows from the type id, whatever the source said: 190101 arrived as an item and
    // 390101 with kind 0.
    EXPECT_EQ(CARD_TYPE_GENERAL, mail.attachments[0]->cardType);
    EXPECT_EQ(3u, mail.attachments[0]->generalQuality);
    EXPECT_EQ(CARD_TYPE_ARMOR, mail.attachments[1]->cardType);
    EXPECT_EQ(2u, mail.attachments[1]->amount);

    KwMail empty;
    // Loading replaces and does not merge: an empty mail removes both attachments and also sets
    // the read flag back to false.
    mail.load(&empty);
    EXPECT_TRUE(mail.attachments.empty());
    EXPECT_FALSE(mail.isRead);
}

TEST_F(RecordsTest, NewLootResultStartsEmptyAndOwnsItsAwardsAndItsOpponent)
{
    KwPlayer* opponent = KwPlayer::create();
    opponent->id = 31;
    // The result takes over the opponent and copies its id at construction, so the id has to be
    // set before this line.
    KwLootResult* result = new KwLootResult(opponent);
    EXPECT_EQ(31u, result->opponentID);
    EXPECT_EQ(opponent, result->opponent);
    EXPECT_FALSE(result->won);
    EXPECT_FALSE(result->remindDefenseUnlock);
    EXPECT_EQ(nullptr, result->award);
    EXPECT_TRUE(result->awards.empty());
    EXPECT_EQ(0u, result->silver);
    result->award = new KwAward();
    result->awards.push_back(new KwAward());
    result->awards.push_back(new KwAward());
    EXPECT_EQ(1, result->awards[0]->amount);
    delete result; // frees its awards and the opponent (the leak checker sees both)
    KwLootResult placeholder(nullptr);
    ASSERT_NE(nullptr, placeholder.opponent) << "a result without an opponent has an empty one of its own";
    EXPECT_EQ(0u, placeholder.opponentID);
}

TEST_F(RecordsTest, PracticeResultLinksItsStepAndChance)
{
    const auto& practices = KwStaticInfo::shared()->practices();
    const auto& chances = KwStaticInfo::shared()->practiceChances();
    // These are ASSERTs because begin() of an empty map must not be dereferenced below.
    ASSERT_FALSE(practices.empty());
    ASSERT_FALSE(chances.empty());
    KwPracticeResult result(practices.begin()->first, chances.begin()->first);
    EXPECT_EQ(practices.begin()->second, result.practice);
    EXPECT_EQ(chances.begin()->second, result.chance);
    EXPECT_FALSE(result.hasAward);
    EXPECT_EQ(0u, result.extraSilver);
    // Set before the results are built, because the constructor compares its practice id with the
    // shared player's: the first id matches and is not defence, the last does not and is. This
    // relies on the table holding at least two practices.
    KwPlayer::shared()->practiceInfo[0] = practices.begin()->first;
    EXPECT_FALSE(KwPracticeResult(practices.begin()->first, 0).isDefense);
    EXPECT_TRUE(KwPracticeResult(practices.rbegin()->first, 0).isDefense);
    KwPracticeResult missing(987654, 987654);
    EXPECT_EQ(nullptr, missing.practice);
    EXPECT_EQ(nullptr, missing.chance);
}

TEST_F(RecordsTest, UpgradeResultKeepsASeparateCopyOfTheGeneralBefore)
{
    KwGeneralAttributes* g = addGeneral(1, 190101, 4, 2);
    g->skillAttackRatios[990101] = 0.1f;
    // A fight value that must not travel: the copy is checked to have 0 here, while level and
    // skill ratios are carried over.
    g->fightAtk = 99;
    KwUpgradeGeneralResult* result = new KwUpgradeGeneralResult();
    EXPECT_EQ(nullptr, result->generalBefore);
    result->setGeneralBefore(g);
    ASSERT_NE(nullptr, result->generalBefore);
    EXPECT_NE(g, result->generalBefore);
    // The original changes after the copy was taken. The copy still answers 0.1 and level 4, so
    // its ratio map is its own; only the static type record is shared.
    g->skillAttackRatios[990101] = 0.5f;
    g->level = 5;
    EXPECT_FLOAT_EQ(0.1f, result->generalBefore->getNormalSkillAttackEffect(990101));
    EXPECT_EQ(4u, result->generalBefore->level);
    EXPECT_EQ(0u, result->generalBefore->fightAtk);
    EXPECT_EQ(g->general, result->generalBefore->general);
    // Its own copy handed back is kept, not read after being freed.
    result->setGeneralBefore(result->generalBefore);
    ASSERT_NE(nullptr, result->generalBefore);
    EXPECT_EQ(4u, result->generalBefore->level);
    EXPECT_FLOAT_EQ(0.1f, result->generalBefore->getNormalSkillAttackEffect(990101));
    result->release(); // frees the copy with it
}

} // namespace
