// The answers of the battle field (enemy list, its refresh and reward box, raids and
// invasions), the battle reports' counter-attacks, the foes (revenge, adding, removing) and
// the towers. Fight answers build the fight result (KwLootResult) after the snapshot and post
// it to the fight-result screen, which takes it over during the delivery (else it is freed
// after it). An opponent the player no longer holds gives a result with a stand-in opponent.
#include "logic/KwLogic.h"

#include "data/KwLootResult.h"
#include "data/KwMessage.h"
#include "data/KwPlayer.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwAnswerSupport.h"

namespace {

// Turns the server's answers about fights, foes and towers into changes of the player's data and
// messages for the screens. A handler typically builds a static row once, with its log text, error
// messages and success messages, and gives it to KwAnswerPattern::run together with a lambda for
// the work particular to that answer. The fight handlers find the opponent in the player's data,
// or make one for a tower, pass it to _loadLootResult and post the record it returns. They post
// their own messages and end the busy state themselves, so their rows leave the success list
// empty.
const KwAnswerPost kChanged = kwAnswerMessage(MESSAGE_PLAYER_ATTRIBUTES_CHANGED);
const KwAnswerPost kEnd = kwAnswerMessage(MESSAGE_LOADING_END);

// What the fight answer tells of the opponent's levels.
void writeEnemyLevels(KwPlayer* opponent, const VxData& result)
{
    // The callers look an opponent up and pass the pointer on unchecked, so a foe that is no
    // longer held arrives here as null.
    if (!opponent) return;
    // The levels go into the object the player holds, not into a copy. The callers do this before
    // _loadLootResult, which gets the same pointer and so is handed the new levels.
    opponent->level = kwsnap::number(result, "enemyLevel");
    opponent->defLevel = kwsnap::number(result, "enemyDefLevel");
}

} // namespace

void KwLogic::battleFieldGetEnemiesEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    // Built on the first call and shared by the later ones, so a row may hold fixed texts, codes
    // and messages but nothing taken from one particular request.
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "battleField_get_logic_end ---------: %s";
        r.success = {kEnd, kwAnswerMessage(MESSAGE_REFRESH_ENEMY_SUCCESS)};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request);
}

void KwLogic::battleFieldRefreshEnemiesEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.success = {kEnd, kwAnswerMessage(MESSAGE_REFRESH_ENEMY_SUCCESS)};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [](VxData* result) {
        // The answer's own countdown when it sends one, else the configured one.
        const VxData* cd = result->objectForKey("enemy_refresh_CD");
        // The kind of the value decides, not its size: a numeric countdown of 0 is stored as 0,
        // while a missing or non-numeric one gives way to the configured value.
        KwPlayer::shared()->refreshEnemyRemainSec = kwsnap::isNumeric(cd) ? kwsnap::seconds(*result, "enemy_refresh_CD")
                                                                          : KwStaticInfo::shared()->getConfig("enemy_refresh_CD");
    });
}

void KwLogic::battleFieldClearEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.errors = {{-50006, kwAnswerMessage(MESSAGE_PICK_BOX_FAIL)}};
        return r;
    }();
    // The lambda captures request by reference, so it may run only while this call lasts and must
    // not be stored for later.
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        kwanswer::event("event_taofa_clearfield");
        _endBusy(request);
        // The award goes in before the success message, so that an observer reading the player
        // during the delivery finds it already updated.
        _updateAward(*result);
        kwanswer::post(MESSAGE_PICK_BOX_SUCCESS);
    });
}

void KwLogic::battleFieldTaoFaEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "end taofa logic: %s";
        r.errorBusyEnd = KW_ANSWER_BUSY_END_AFTER;
        r.errors = {{-10003, kwAnswerMessage(MESSAGE_LACK_PVP_POINT)}};
        // With the routine's snapshot switched off, the lambda has to call _updatePlayer itself.
        // Changing one of the two without the other would apply the player's data twice or not at
        // all.
        r.snapshot = false;
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        _endBusy(request);
        _updatePlayer(result, false);
        KwPlayer* player = KwPlayer::shared();
        unsigned enemyID = kwanswer::requestInt(request, "enemyID");
        // Looked up after _updatePlayer, so the pointer belongs to the enemy entry the player
        // holds now and not to one the update may have replaced.
        KwPlayer* target = player->getTaoFaEnemyByPlayerId(enemyID);
        if (!target) engine::log("loot: raid target %u is gone", enemyID);
        writeEnemyLevels(target, *result);
        KwLootResult* loot = _loadLootResult(*result, FIGHT_TYPE_RAID, target);
        if (target) {
            // The count is assigned, not added: lootTimes 3 makes defeat 3 whatever it was before.
            // It is read here because the record may be gone once postRecord returns.
            target->defeat = loot->lootTimes;
            // The visited city's player can be a separate object for the same opponent, so the ids
            // are compared and both are given the same count.
            if (player->cityPlayer && player->cityPlayer->id == target->id) player->cityPlayer->defeat = loot->lootTimes;
        }
        kwanswer::event("event_taofa");
        kwanswer::post(MESSAGE_PLAYER_ATTRIBUTES_CHANGED);
        KwAnswerPattern::postRecord(MESSAGE_TAOFA_SUCCESS, loot);
    });
}

void KwLogic::battleFieldInvadeEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "invade end: %s";
        r.errors = {{-80016, kwAnswerMessage(MESSAGE_INVADE_REJECTED)},
                    {-80015, kwAnswerMessage(MESSAGE_INVADE_ENEMY_USE_BUFF)}};
        // Covers refusals whose code is not in the list above: -80016 and -80015 have their own
        // messages, another code such as -80001 ends in MESSAGE_INVADE_FAILED.
        r.unmappedError = kwAnswerMessage(MESSAGE_INVADE_FAILED);
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        // The victim is the player whose city is being visited when the answer arrives, not one
        // named by the request. Null is passed on, and the result is still built and posted.
        KwPlayer* victim = KwPlayer::shared()->cityPlayer;
        if (!victim) engine::log("invade: no visited city");
        KwLootResult* loot = _loadLootResult(*result, FIGHT_TYPE_INVADE, victim);
        kwanswer::event("event_taofa_sougua");
        kwanswer::post(MESSAGE_PLAYER_ATTRIBUTES_CHANGED);
        KwAnswerPattern::postRecord(MESSAGE_INVADE_SUCCESS, loot);
        // The busy state ends after the result has been delivered, whereas the raid ends it before
        // touching any data.
        _endBusy(request);
    });
}

void KwLogic::messageCounterAttackEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "on message counter attack: %s";
        r.errors = {{-10003, kwAnswerMessage(MESSAGE_LACK_PVP_POINT)}, {-10006, kwAnswerMessage(MESSAGE_LACK_MONEY_GOLD)}};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        // The report the answer names, else the one the request named.
        unsigned msgID = kwsnap::isNumeric(result->objectForKey("msgID")) ? kwsnap::number(*result, "msgID")
                                                                           : kwanswer::requestInt(request, "msgID");
        KwMessage* report = KwPlayer::shared()->findMessageByID(msgID);
        if (!report) engine::log("counter-attack: report %u is gone", msgID);
        // The opponent is reached through its report, so a missing report also means no opponent.
        // Both cases continue with null, and the fight result is still shown.
        KwPlayer* opponent = report ? report->opponent : nullptr;
        writeEnemyLevels(opponent, *result);
        KwLootResult* loot = _loadLootResult(*result, FIGHT_TYPE_COUNTERATTACK, opponent);
        // Must stay ahead of postRecord, which hands the record over and may leave loot dangling.
        if (report) report->counterattackWins = loot->lootTimes;
        kwanswer::event("event_message_counterattack");
        KwAnswerPattern::postRecord(MESSAGE_COUNTERATTACK_SUCCESS, loot);
        _endBusy(request);
    });
}

void KwLogic::messageGoldCounterAttackEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    // Shares the row, fight type and analytics event of the ordinary counter-attack, so a change
    // there changes the gold variant as well.
    messageCounterAttackEnd(status, answer, request);
}

// Both revenge fights; the gold one logs its event after the result is shown.
static void revengeEnd(KwLogic* logic, const KwAnswerRow& row, bool byGold, VxNetworkStatus status, VxData* answer,
                       const VxData* request)
{
    // The caller's row carries what differs in the error messages; byGold selects just the event
    // and its moment. The row is passed by reference and is a static of the caller, so it outlives
    // the call.
    KwAnswerPattern::run(row, logic, status, answer, request, [&](VxData* result) {
        logic->_endBusy(request);
        unsigned enemyID = kwanswer::requestInt(request, "enemyID");
        KwPlayer* foe = KwPlayer::shared()->getEnemyInEnemyList(enemyID);
        if (!foe) engine::log("revenge: foe %u is gone", enemyID);
        KwLootResult* loot = logic->_loadLootResult(*result, FIGHT_TYPE_REVENGE, foe);
        if (!byGold) kwanswer::event("event_fight_enemy");
        kwanswer::post(MESSAGE_PLAYER_ATTRIBUTES_CHANGED);
        KwAnswerPattern::postRecord(MESSAGE_FIGHT_ENEMY_SUCCESS, loot);
        if (byGold) kwanswer::event("event_gold_fight_enemy");
    });
}

void KwLogic::fightEnemyEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "end fight enemy logic: %s";
        // The revenge limit, -50011, is mapped for the ordinary fight, while the gold fight maps
        // the lack of gold, -10006, in its place.
        r.errors = {{-10003, kwAnswerMessage(MESSAGE_LACK_PVP_POINT)}, {-50011, kwAnswerMessage(MESSAGE_REVENGE_LIMIT)}};
        return r;
    }();
    revengeEnd(this, row, false, status, answer, request);
}

void KwLogic::fightEnemyByGoldEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "end fight enemy logic: %s";
        r.errors = {{-10003, kwAnswerMessage(MESSAGE_LACK_PVP_POINT)}, {-10006, kwAnswerMessage(MESSAGE_LACK_MONEY_GOLD)}};
        return r;
    }();
    revengeEnd(this, row, true, status, answer, request);
}

void KwLogic::addEnemyEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "add enemy end:%s";
        r.errorWork = [](int code, bool hasCode) {
            // Without a code the number in code means nothing, so it must not be compared. Codes
            // other than the two below show no notice from here.
            if (!hasCode) return;
            if (code == -50009) kwanswer::notice("主公, 您的冤家列表已经满了!");
            else if (code == -50010) kwanswer::notice(10013503u);
        };
        r.success = {kEnd, kwAnswerMessage(MESSAGE_ADD_ENEMY_SUCCESS)};
        return r;
    }();
    KwAnswerPattern::run(
        row, this, status, answer, request, [](VxData*) { kwanswer::event("event_add_enemy"); },
        [](VxData*) { kwanswer::notice(10013502u); });
}

void KwLogic::removeEnemyEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "on remove enemy end:%s";
        r.success = {kEnd, kwAnswerMessage(MESSAGE_REMOVE_ENEMY_SUCCESS)};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request);
}

void KwLogic::getTowerEventEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "======== getTowerEventEnd logic: %s";
        // The message carries the request's towerType, read when it is posted, so the shared
        // static row can serve both kinds of tower.
        r.success = {kEnd, kwAnswerRequestInt(MESSAGE_GET_TOWER_EVENT_SUCCESS, "towerType")};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request,
                         [](VxData*) { kwanswer::event("event_get_tower_event"); });
}

void KwLogic::getTowerEnemyEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "getTowerEnemyEnd logic: %s";
        r.success = {kEnd, kwAnswerMessage(MESSAGE_GET_TOWER_ENEMY_SUCCESS)};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request,
                         [](VxData*) { kwanswer::event("event_get_tower_enemy"); });
}

void KwLogic::fightTowerEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "On fightTowerEnd Logic: %s";
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        kwanswer::event("event_fight_tower");
        // A tower opponent is made for the fight; the result takes it over.
        KwPlayer* opponent = KwPlayer::create();
        // The id is a constant and not an id from the answer, so it cannot be used to find this
        // opponent among the player's enemies.
        opponent->id = 123;
        // towerType 1 is the attack tower; any other value, 2 for example, is taken as the defence
        // tower.
        FIGHT_TYPE type = kwanswer::requestInt(request, "towerType") == 1 ? FIGHT_TYPE_ATTACK_TOWER
                                                                           : FIGHT_TYPE_DEFENCE_TOWER;
        KwLootResult* loot = _loadLootResult(*result, type, opponent);
        // Without the key, the flag keeps whatever _loadLootResult left in the record.
        if (kwsnap::has(*result, "needRemindDefUnlock")) loot->remindDefenseUnlock = kwsnap::flag(*result, "needRemindDefUnlock");
        _endBusy(request);
        KwAnswerPattern::postRecord(MESSAGE_FIGHT_TOWER_SUCCESS, loot);
    });
}

void KwLogic::resetTowerEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "resetTowerEnd logic: %s";
        // The same code -10006 is posted here as MESSAGE_LACK_MONEY_GOLD_SERVER, not as the
        // MESSAGE_LACK_MONEY_GOLD of the gold fights, so an observer of one does not hear the
        // other.
        r.errors = {{-10006, kwAnswerMessage(MESSAGE_LACK_MONEY_GOLD_SERVER)}};
        r.success = {kEnd, kwAnswerRequestInt(MESSAGE_RESET_TOWER_SUCCESS, "towerType")};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [](VxData*) { kwanswer::event("event_reset_tower"); });
}
