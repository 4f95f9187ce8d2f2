/*
 * Exercises the player model by filling a player's public containers by hand, or through the
 * fixture's add helpers, and then asking its lookup methods about them. Records made with new and
 * put into an owning container belong to the player from then on, so the tests do not free them. A
 * log capture counts the line written as a player is destroyed, which shows how many nested
 * players went with it. Lookups are asked for missing ids as well as present ones, and several
 * tests check that asking has not inserted an entry.
 */
#include <gtest/gtest.h>

#include "Animation.h"
#include "Sprite.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"
#include "LogCapture.h"
#include "VxData.h"
#include "VxJson.h"
#include "PlayerTestSupport.h"
#include "data/KwBroadcast.h"
#include "data/KwDailyTaskAttributes.h"
#include "data/KwMail.h"
#include "data/KwMessage.h"
#include "data/KwNotice.h"
#include "data/KwDataTypes.h"
#include "data/KwTowerEnemy.h"

namespace {

using kwtest::PlayerTest;

TEST_F(PlayerTest, NewPlayerStartsWithTheInitValues)
{
    EXPECT_EQ(86400u, player->clearEnemiesRevengeInfoRemainSec);
    EXPECT_TRUE(player->showNoticeBoard);
    EXPECT_EQ(0u, player->level);
    EXPECT_EQ(0, player->getUsingGroup());
    // An ASSERT rather than an EXPECT, as the number of groups is a fixed rule of the model:
    // readers index groups 0 to 3 directly.
    ASSERT_EQ(4u, player->getAllGroupJiang().size());
    for (const auto& group : player->getAllGroupJiang()) EXPECT_TRUE(group.empty());
    EXPECT_TRUE(player->getGroupSwitch().empty());
    ASSERT_EQ(5u, player->generalsByCamp.size());
    // Camps are numbered from 1. The key is checked with count before operator[] is used, because
    // operator[] would insert a missing camp and hide its absence.
    for (unsigned camp = 1; camp <= 5; ++camp) {
        ASSERT_EQ(1u, player->generalsByCamp.count(camp));
        EXPECT_TRUE(player->generalsByCamp[camp].empty());
    }
    EXPECT_NE(nullptr, player->rechargeActivityStart);
    EXPECT_NE(nullptr, player->rechargeActivityEnd);
    // These three pointers start null, unlike the two recharge members above, which exist from the
    // start.
    EXPECT_EQ(nullptr, player->cityPlayer);
    EXPECT_EQ(nullptr, player->generalCollection);
    EXPECT_EQ(nullptr, player->activityInfos);
}

// A player made by the public constructor, without the factory's init, is as whole as one the
// factory made: the group reader fills its groups instead of writing past an empty list.
TEST_F(PlayerTest, PlayerMadeByTheConstructorIsWhole)
{
    // Separate from the fixture's player, so this test has to delete it itself.
    KwPlayer* made = new KwPlayer();
    ASSERT_EQ(4u, made->getAllGroupJiang().size());
    ASSERT_EQ(5u, made->generalsByCamp.size());
    EXPECT_NE(nullptr, made->rechargeActivityStart);
    EXPECT_NE(nullptr, made->rechargeActivityEnd);
    EXPECT_EQ(86400u, made->clearEnemiesRevengeInfoRemainSec);

    // The JSON keys are group indexes written as strings: "0" fills group 0 and "3" fills group 3,
    // while groups 1 and 2 are absent from the data.
    VxData* groups = vx_json_load(R"({"0": [{"genID": 7, "armedIndex": 0}], "3": [{"genID": 8, "armedIndex": 1}]})");
    made->getGroupData(groups);
    // The JSON tree is released before the checks, so the groups must hold their own copies of the
    // values.
    groups->release();
    ASSERT_EQ(1u, made->getAllGroupJiang()[0].size());
    EXPECT_EQ(7u, made->getAllGroupJiang()[0][0]->genID);
    ASSERT_EQ(1u, made->getAllGroupJiang()[3].size());
    EXPECT_EQ(std::vector<unsigned>({7, 8}), made->groupedGenerals);
    // Only group entries name ids 7 and 8; this player has no general records at all, so the count
    // for nation 3 is zero.
    EXPECT_EQ(0u, made->getGeneralTypeCountByNation(3));

    // A later init starts afresh and leaks nothing the constructor made.
    made->init();
    // The entry for general 7 is gone but the list still has its four groups: init empties the
    // groups and does not append four more.
    EXPECT_TRUE(made->getAllGroupJiang()[0].empty());
    ASSERT_EQ(4u, made->getAllGroupJiang().size());
    delete made;
}

TEST_F(PlayerTest, SharedPlayerIsOneInstanceUntilDestroyed)
{
    KwPlayer* local = KwPlayer::shared();
    EXPECT_EQ(local, KwPlayer::shared());
    EXPECT_NE(player, local);
    local->nickname = "lord";
    local->enemies.push_back(KwPlayer::create());
    local->cityPlayer = KwPlayer::create();
    // The capture starts after the players are built and covers only the teardown: the shared
    // player, its one enemy and its city player give the count of 3.
    kwtest::LogCapture log;
    KwPlayer::destroyShared();
    EXPECT_EQ(3u, log.count("destroy kwplayer"));
    // hasShared is asked first, since the shared() call on the next line creates a new instance.
    // The fixture's TearDown destroys that one.
    EXPECT_FALSE(KwPlayer::hasShared());
    EXPECT_EQ("", KwPlayer::shared()->nickname);
}

// Every kind of record the player owns, players nested inside other players included; the
// leak checker of the sanitizer build reports anything the destructor misses.
TEST_F(PlayerTest, DestructorFreesEverythingItOwnsIncludingNestedPlayers)
{
    kwtest::LogCapture log;
    addGeneral(1, 0)->skillAttackRatios[5] = 0.1f;
    addWeapon(2, 0);
    addArmor(3, 0);
    addBuilding(0, 1);
    // generalsByCamp and weaponList repeat pointers already held by generals and weapons. The
    // destructor must free each record through one owner only, or this general and weapon would be
    // freed twice.
    player->generalsByCamp[1].push_back(player->generals[1]);
    player->weaponList.push_back(player->weapons[2]);

    KwPlayer* target = KwPlayer::create();
    KwMessage* report = new KwMessage();
    report->opponent = KwPlayer::create();
    target->messages.push_back(report); // a report inside a crusade target
    player->taoFaEnemies.push_back(target);
    player->enemies.push_back(KwPlayer::create());
    player->cityPlayer = KwPlayer::create();
    KwMessage* ownReport = new KwMessage();
    ownReport->opponent = KwPlayer::create();
    ownReport->opponent->enemies.push_back(KwPlayer::create());
    player->messages.push_back(ownReport);

    player->enemiesRevengeInfo[9] = new KwEnemyFightInfo();
    player->atkBuff = new KwBuff();
    player->zhuQueBuff = new KwBuff();
    player->broadcasts.push_back(new KwBroadcast());
    player->exploitAwards.push_back(new KwExploitAward());
    player->exploitRankList.push_back(new KwExploitRankInfo());
    // Here the vector itself is on the heap, as it is for activityInfos below. The destructor has
    // to free the vector, and for activityInfos its elements too.
    player->generalCollection = new std::vector<unsigned>{1, 2};
    KwMail* mail = new KwMail();
    mail->attachments.push_back(new KwAttachment());
    player->inbox.push_back(mail);
    player->outbox.push_back(new KwMail());
    player->dailyTasks.push_back(new KwDailyTaskAttributes(0, 0));
    KwNotice* notice = new KwNotice();
    notice->buttons.push_back(new KwNoticeButton());
    player->notices.push_back(notice);
    player->signAwards[1] = new KwSignAwardAttributes();
    player->atkTowerEnemies[3].push_back(new KwTowerEnemy());
    player->defTowerEnemies[4].push_back(new KwTowerEnemy());
    player->rechargeAwards.push_back(new KwRechargeAward());
    player->activityInfos = new std::vector<ActivityInfo*>{new ActivityInfo()};
    player->groups[2].push_back(new _GroupJiangItem());

    // Deleted here rather than in TearDown so that the log can be counted. The pointer must then
    // be set to null, because TearDown deletes it again and deleting null does nothing.
    delete player;
    player = nullptr;
    // The player itself, the crusade target, the two report opponents, two foes and the city.
    EXPECT_EQ(7u, log.count("destroy kwplayer"));
}

// A fight result keeps a copy of a player and frees it on its own: the copy's formation groups
// are its own entries (the sanitizer build sees a double free otherwise).
TEST_F(PlayerTest, AFightResultCopyHoldsItsOwnFormationGroupsAndBothFreeCleanly)
{
    _GroupJiangItem* first = new _GroupJiangItem();
    first->genID = 7;
    first->weaponID = 70;
    first->armedIndex = 2;
    player->groups[0].push_back(first);
    player->groups[3].push_back(new _GroupJiangItem());
    // Group 3 is in use, so the check on getUsingGroup below cannot pass on the initial value of
    // 0.
    player->usingGroup = 3;

    KwPlayer* copy = player->copyForFightResult();
    ASSERT_EQ(player->groups.size(), copy->groups.size());
    ASSERT_EQ(1u, copy->groups[0].size());
    // A different address with equal values shows a deep copy of the entry.
    EXPECT_NE(first, copy->groups[0][0]);
    EXPECT_EQ(7u, copy->groups[0][0]->genID);
    EXPECT_EQ(70u, copy->groups[0][0]->weaponID);
    EXPECT_EQ(2u, copy->groups[0][0]->armedIndex);
    ASSERT_EQ(1u, copy->groups[3].size());
    EXPECT_NE(player->groups[3][0], copy->groups[3][0]);
    EXPECT_EQ(3, copy->getUsingGroup());

    // The copy goes first and the original is read afterwards. With shared entries this read would
    // touch freed memory, and TearDown would free them a second time.
    delete copy;
    EXPECT_EQ(7u, player->groups[0][0]->genID) << "the original's entries outlive the copy";
}

TEST_F(PlayerTest, EquipmentLookupsByKind)
{
    // The third argument is the level: weapon 10 has level 4 and armour 20 has level 6. The type
    // id 0 does not matter to these lookups.
    addWeapon(10, 0, 4);
    addArmor(20, 0, 6);
    EXPECT_EQ(player->weapons[10], player->getEquipmentAttribute(10, EQUIPMENT_TYPE_WEAPON));
    EXPECT_EQ(nullptr, player->getEquipmentAttribute(10, EQUIPMENT_TYPE_ARMOR));
    // Kind 3 is neither weapon nor armour. The attribute lookup answers null for it although
    // armour 20 exists, while the level lookup on the next line still finds that armour.
    EXPECT_EQ(nullptr, player->getEquipmentAttribute(20, 3));
    EXPECT_EQ(6u, player->getEquipmentLevel(20, 3)); // any kind but 1 reads the armour
    EXPECT_EQ(4u, player->getEquipmentLevel(10, EQUIPMENT_TYPE_WEAPON));
    EXPECT_EQ(0u, player->getEquipmentLevel(10, EQUIPMENT_TYPE_ARMOR));
    EXPECT_EQ(player->armors[20], player->getEquipmentAttributeWithoutType(20));
    EXPECT_EQ(nullptr, player->getEquipmentAttributeWithoutType(30));
    kwtest::LogCapture log;
    // An unknown id yields type id 0 and a log line, not a crash on a null record.
    EXPECT_EQ(0u, player->getEquipmentTypeID(30, EQUIPMENT_TYPE_WEAPON));
    EXPECT_TRUE(log.contains("no equipment 30"));
}

TEST_F(PlayerTest, EquipmentArmedOnlyThroughAGeneralInANonEmptySlot)
{
    KwGeneralAttributes* general = addGeneral(1, 0);
    general->weaponID = 10;
    general->armorID = 20;
    // This check reads only the general's own weaponID and armorID; it holds before the general
    // has been put into any slot.
    EXPECT_TRUE(player->isEquipmentArmedByGeneral(general, 10, EQUIPMENT_TYPE_WEAPON));
    EXPECT_TRUE(player->isEquipmentArmedByGeneral(general, 20, EQUIPMENT_TYPE_ARMOR));
    // Kind 3 does not fall back to armour here, unlike in getEquipmentLevel, even though 20 is the
    // armour the general wears.
    EXPECT_FALSE(player->isEquipmentArmedByGeneral(general, 20, 3));
    EXPECT_FALSE(player->isEquipmentArmed(10, EQUIPMENT_TYPE_WEAPON));
    // A 0 marks an empty slot and has to be skipped. General 1 stands in slot 1, and only now does
    // its weapon count as armed for the player.
    player->armedGenerals = {0, 1};
    EXPECT_TRUE(player->isEquipmentArmed(10, EQUIPMENT_TYPE_WEAPON));
    EXPECT_FALSE(player->isEquipmentArmed(10, 3));
}

TEST_F(PlayerTest, ArmedSlotLookups)
{
    addGeneral(5, 0);
    addGeneral(6, 0);
    // Three slots with only the middle one taken: general 5 has position 1, and the armed count is
    // 1 rather than 3.
    player->armedGenerals = {0, 5, 0};
    player->groupedGenerals = {6};
    EXPECT_EQ(1u, player->getGeneralArmedPosition(5));
    EXPECT_EQ(3u, player->getGeneralArmedPosition(6)); // not armed: the slot count
    // The second argument widens the question to groupedGenerals: general 6 is only in a group, so
    // it counts as armed with true and not with false.
    EXPECT_TRUE(player->isGeneralArmed(5, false));
    EXPECT_FALSE(player->isGeneralArmed(6, false));
    EXPECT_TRUE(player->isGeneralArmed(6, true));
    EXPECT_EQ(player->generals[5], player->getArmedGeneralAttributeBySlot(1));
    EXPECT_EQ(nullptr, player->getArmedGeneralAttributeBySlot(0));
    // Slot 7 is past the end of the three slots and answers null just as an empty slot does, so
    // callers need no range check of their own.
    EXPECT_EQ(nullptr, player->getArmedGeneralAttributeBySlot(7));
    EXPECT_EQ(1u, player->getArmedGeneralsCount());
    EXPECT_EQ(nullptr, player->getGeneralAttribute(0));
    EXPECT_EQ(0u, player->getGeneralLevel(99));
}

TEST_F(PlayerTest, GeneralForATypePrefersTheArmedOneThenTheBestQuality)
{
    // General 11 always has quality 1, below the other two, so the first case shows that being
    // armed outweighs quality.
    struct Case {
        const char* name;
        unsigned quality7, quality9;
        bool armEleven;
        unsigned expected;
    } cases[] = {
        {"armed instance wins", 2, 2, true, 11},
        {"equal quality keeps the lowest id", 2, 2, false, 7},
        {"strictly higher quality replaces", 2, 3, false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round stores new records under the same ids. Without emptying the map first, the
        // assignment in addGeneral would overwrite the old pointers and leak them.
        VxFreeMap(&player->generals);
        addGeneral(7, 0, 1, c.quality7)->typeID = 42;
        addGeneral(9, 0, 1, c.quality9)->typeID = 42;
        addGeneral(11, 0, 1, 1)->typeID = 42;
        // When 11 is not armed the third slot holds 0, so every slot is empty and quality decides:
        // 2 against 2 keeps 7, 2 against 3 picks 9.
        player->armedGenerals = {0, 0, c.armEleven ? 11u : 0u};
        EXPECT_EQ(c.expected, player->getGeneralIDByGeneralTypeID(42, false));
    }
    EXPECT_EQ(0u, player->getGeneralIDByGeneralTypeID(43, false));
}

TEST_F(PlayerTest, BagsTowersAndFoes)
{
    player->cardBag = {{509001, 3}};
    // Id 1 is in the chest bag on purpose: the item lookup below must still answer 0 for it, as
    // the two bags are separate.
    player->chestBag = {{1, 2}, {2, 5}};
    EXPECT_EQ(3u, player->getItemCountInBag(509001));
    EXPECT_EQ(0u, player->getItemCountInBag(1));
    EXPECT_EQ(5u, player->getChestCount(2));
    EXPECT_EQ(7u, player->getAllChestCount());
    EXPECT_TRUE(player->cardBag.count(1) == 0) << "a lookup must not insert";

    // The event lives on the test's stack and is gone before TearDown deletes the player, so the
    // player only borrows tower events and must not free them.
    KwTowerEvent event;
    player->atkTowerEvents[4] = &event;
    player->defTowerEvents[5] = &event;
    EXPECT_EQ(&event, player->getPlayerTowerFloorEnvent(4, TOWER_TYPE_ATTACK));
    EXPECT_EQ(nullptr, player->getPlayerTowerFloorEnvent(4, TOWER_TYPE_DEFENCE));
    EXPECT_EQ(&event, player->getPlayerTowerFloorEnvent(5, TOWER_TYPE_DEFENCE));
    // Floor 4 has an attack event, but a tower kind that is neither attack nor defence answers
    // null instead of falling back to one of them.
    EXPECT_EQ(nullptr, player->getPlayerTowerFloorEnvent(4, 3));

    KwPlayer* foe = KwPlayer::create();
    foe->id = 77;
    player->enemies.push_back(foe);
    EXPECT_EQ(foe, player->getEnemyInEnemyList(77));
    // The foe is in enemies only. The crusade list and the revenge info are searched separately,
    // and the next check but one makes sure that the miss left no null entry under 77.
    EXPECT_EQ(nullptr, player->getTaoFaEnemyByPlayerId(77));
    EXPECT_EQ(nullptr, player->getEnemyFightInfo(77));
    EXPECT_TRUE(player->enemiesRevengeInfo.empty());
}

TEST_F(PlayerTest, ReportsMailAndNotices)
{
    for (unsigned id : {1u, 2u, 3u}) {
        KwMessage* report = new KwMessage();
        report->id = id;
        // Reports 1 and 3 are new and 2 is not, which gives the unread count of 2.
        report->isNew = id != 2;
        player->messages.push_back(report);
    }
    EXPECT_EQ(2u, player->getUnreadMessageCnt());
    EXPECT_EQ(2u, player->findMessageByID(2)->id);
    EXPECT_EQ(nullptr, player->findMessageByID(4));
    player->setMessagesNotNew();
    EXPECT_EQ(0u, player->getUnreadMessageCnt());

    auto mail = [](unsigned id, bool read) {
        KwMail* m = new KwMail();
        m->id = id;
        m->isRead = read;
        return m;
    };
    // Inbox mails 1 and 3 are unread, giving 2; both outbox mails are read and add nothing. Id 3
    // is in both boxes to show which is searched first.
    player->inbox = {mail(1, false), mail(2, true), mail(3, false)};
    player->outbox = {mail(3, true), mail(4, true)};
    EXPECT_EQ(2u, player->getUnreadMailCnt());
    EXPECT_EQ(1u, player->getMailBoxType(3)); // in both boxes: the inbox
    EXPECT_EQ(2u, player->getMailBoxType(4));
    // The answers are codes: 1 for the inbox, 2 for the outbox and 0 for an id found in neither.
    EXPECT_EQ(0u, player->getMailBoxType(5));
    EXPECT_EQ(player->inbox[2], player->getMailInfo(3));
    EXPECT_EQ(player->outbox[1], player->getMailInfo(4));

    KwNotice* notice = new KwNotice();
    notice->id = 8;
    player->notices.push_back(notice);
    EXPECT_EQ(notice, player->getNoticeInfo(8));
    EXPECT_EQ(nullptr, player->getNoticeInfo(9));
}

TEST_F(PlayerTest, BuildingLookupsOfAMissingSlotAnswerZeroWithALogLine)
{
    KwBuildingAttributes* building = addBuilding(3, 1);
    building->robTimes = 2;
    building->upgradeSeconds = 30;
    building->incomeSeconds = 40;
    EXPECT_EQ(1u, player->getBuildingId(3));
    EXPECT_TRUE(player->isBuildingRobbed(3));
    EXPECT_EQ(30u, player->getUpgradeRemainSecs(3));
    EXPECT_EQ(40u, player->getIncomeRemainSecs(3));
    // True as long as some building has upgrade seconds left; the end of the test sets them to 0
    // and the answer turns false.
    EXPECT_TRUE(player->isHaveBuildingUpgrading());
    kwtest::LogCapture log;
    EXPECT_EQ(nullptr, player->getBuildingAttributes(4));
    EXPECT_EQ(0u, player->getUpgradeRemainSecs(4));
    EXPECT_TRUE(log.contains("no building on base slot 4"));
    // The lookups of slot 4 must not have created it, or a null building would sit in the map for
    // later loops to trip over.
    EXPECT_EQ(0u, player->buildings.count(4));
    building->upgradeSeconds = 0;
    EXPECT_FALSE(player->isHaveBuildingUpgrading());
}

// Uses no fixture because the conversion is a static function. It has to clamp before it casts:
// converting a double outside the range of unsigned is undefined in C++.
TEST(BuildingTimers, FractionalSecondsAreCutToWholeSeconds)
{
    EXPECT_EQ(12u, KwBuildingAttributes::secondsFromNumber(12.9));
    EXPECT_EQ(0u, KwBuildingAttributes::secondsFromNumber(-3.5));
    EXPECT_EQ(0u, KwBuildingAttributes::secondsFromNumber(0.4));
    EXPECT_EQ(4294967295u, KwBuildingAttributes::secondsFromNumber(1e12)); // saturates, no wrap
}

// Registers an empty frame under the given name, so that the sprite getters, which look frames up
// by name, have something to find.
void cacheFrame(const std::string& name)
{
    engine::SpriteFrameCache::shared()->addSpriteFrame(engine::SpriteFrame::createEmpty(name), name);
}

TEST_F(PlayerTest, AvatarSpritesShowTheFramesOfTheAvatar)
{
    for (const char* name : {"kw_idle_10400_05.png", "kw_into_10400_01.png", "kw_idle_10200_05.png"}) cacheFrame(name);
    player->avatar = 2;
    EXPECT_EQ("kw_idle_10400_05.png", player->getAvatarSprite()->getFrameName());
    EXPECT_EQ("kw_into_10400_01.png", player->getIntoAvatarSprite()->getFrameName());
    // Avatar 9 has no figure of its own here and gets the idle frame of figure 10200, which is why
    // that frame was cached too.
    player->avatar = 9;
    EXPECT_EQ("kw_idle_10200_05.png", player->getAvatarSprite()->getFrameName());

    std::string big = KwStaticInfo::shared()->getBigAvatarImgNameByAvatarID(3);
    cacheFrame(big);
    player->avatar = 3;
    EXPECT_EQ(big, player->getBigAvatarSprite()->getFrameName());
    player->avatar = 987654; // no figure: an empty sprite
    EXPECT_EQ(0.0f, player->getBigAvatarSprite()->getContentSize().width);
}

TEST_F(PlayerTest, AvatarAnimationsByKindAndTheFallbackFigure)
{
    const std::string figure1 = KwStaticInfo::shared()->avatarFigures().at(1);
    const std::string figure2 = KwStaticInfo::shared()->avatarFigures().at(2);
    engine::Animation* levelUp = engine::Animation::create();
    engine::Animation* cry = engine::Animation::create();
    // An animation's cache key is the figure name followed by a suffix for its kind, so only one
    // kind per figure is available in this test.
    engine::AnimationCache::shared()->addAnimation(levelUp, figure1 + "_levelup");
    engine::AnimationCache::shared()->addAnimation(cry, figure2 + "_cry");
    player->avatar = 7; // above 3: the figure of avatar 1
    EXPECT_EQ(levelUp, player->getAvatarAnimation(PLAYER_AVATAR_ANIMATION_LEVELUP));
    EXPECT_EQ(nullptr, player->getAvatarAnimation(PLAYER_AVATAR_ANIMATION_IDLE)); // not cached
    // 5 is not a known animation kind and answers null, as an animation missing from the cache
    // does.
    EXPECT_EQ(nullptr, player->getAvatarAnimation(5));
    player->avatar = 2;
    EXPECT_EQ(cry, player->getAvatarAnimation(PLAYER_AVATAR_ANIMATION_CRY));
    // The cache is shared by the whole process, so entries left here could be found by later
    // tests. The checks above are all EXPECTs, which do not end the test, so this line runs even
    // when one fails.
    engine::AnimationCache::shared()->removeAllAnimations();
}

} // namespace
