// The senders of the player-against-player side: the raid window's enemy list, its refresh
// and reward box, a look at another city, invasions, raids, bragging and provoking,
// counter-attacks from battle reports, foes and revenge, the two towers and the god-animal
// blessings. Five of them go to the PVP address.
#include "Log.h"
#include "VxTime.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "logic/KwSenderSupport.h"

namespace {

// Seconds during which the enemy list is not asked for again.
const unsigned kEnemyListThrottleSeconds = 1800;

// Gates the raid and the free counter-attack, both of which test it before building any request.
// Equality passes: with a cost of 1, one point is enough and 0 is refused. The points are only
// read here, so the gate reserves and deducts nothing.
bool hasStaminaForAFight()
{
    return KwPlayer::shared()->pvpPoint >= KwStaticInfo::shared()->getConfig("stamina_cost_fight");
}

} // namespace

// A call either posts the refusal or sends, so a refused call never reaches
// battleFieldGetEnemiesEnd. If the list was asked for at second 10000, calls up to 11799 are
// refused and one at 11800 sends again.
void KwLogic::battleFieldGetEnemiesStart()
{
    KwPlayer* player = KwPlayer::shared();
    unsigned now = VxGetCurrentTimeSec();
    // The first request of a player never waits: a clock that reads less than the throttle
    // would otherwise hold back a list that was never fetched.
    if (player->enemyListFetched && now - player->lastGetEnemyTime < kEnemyListThrottleSeconds) {
        // The raid window keeps the list it holds; a tutorial step waiting for it goes on.
        kwPostRefusal(MESSAGE_TUTORIAL_ENEMY_LIST_SHOWN);
        return;
    }
    // The marks are set when the request goes out, not when the answer arrives, so a second call
    // while the first is still under way is already refused.
    player->enemyListFetched = true;
    player->lastGetEnemyTime = VxGetCurrentTimeSec();
    _sendRequest("getEnemy", _newParams(), KW_LOGIC_HANDLER(KwLogic::battleFieldGetEnemiesEnd), KW_REQUEST_BUSY);
}

// Tests neither the throttle of battleFieldGetEnemiesStart nor the refreshEnemyRemainSec timer,
// and leaves lastGetEnemyTime as it was, so sending a refresh does not lengthen the wait for the
// plain list.
void KwLogic::battleFieldRefreshEnemiesStart()
{
    _sendRequest("refreshEnemy", _newParams(), KW_LOGIC_HANDLER(KwLogic::battleFieldRefreshEnemiesEnd),
                 KW_REQUEST_BUSY, KW_ENDPOINT_PVP);
}

void KwLogic::battleFieldClearStart()
{
    _sendRequest("pickBox", _newParams(), KW_LOGIC_HANDLER(KwLogic::battleFieldClearEnd), KW_REQUEST_BUSY);
}

// The value of fromui is handed on as a number without being interpreted, so a new value needs no
// change here.
void KwLogic::battleFieldRefreshCityInformationStart(unsigned enemyID, int fromui)
{
    KwRequestParams* params = _newParams();
    (*params)["enemyID"] = VxData(enemyID);
    (*params)["fromui"] = VxData(fromui);
    _sendRequest("refreshEnemyBuilding", params, KW_LOGIC_HANDLER(KwLogic::battleFieldRefreshCityInformationEnd),
                 KW_REQUEST_BUSY);
}

// No stamina is tested here, unlike for a raid, so the outcome is known only when
// battleFieldInvadeEnd gets the answer.
void KwLogic::battleFieldInvadeStart(unsigned victimID)
{
    KwRequestParams* params = _newParams();
    (*params)["victimID"] = VxData(victimID);
    _sendRequest("normalInvade", params, KW_LOGIC_HANDLER(KwLogic::battleFieldInvadeEnd), KW_REQUEST_BUSY);
}

// Shares battleFieldInvadeEnd with battleFieldInvadeStart and sends the same parameter, so the
// action name alone tells the two requests apart. A change to that handler affects both ways of
// invading.
void KwLogic::battleFieldInvadeForceStart(unsigned victimID)
{
    KwRequestParams* params = _newParams();
    (*params)["victimID"] = VxData(victimID);
    _sendRequest("uesItemToInvade", params, KW_LOGIC_HANDLER(KwLogic::battleFieldInvadeEnd), KW_REQUEST_BUSY);
}

// The flag for a fight back from a report changes nothing on the client: such a raid needs the
// same stamina, and the flag only travels with the request.
void KwLogic::battleFieldTaoFaStart(unsigned enemyID, bool isFightBackFromMessage)
{
    if (!hasStaminaForAFight()) {
        // The raid refusal also ends a busy overlay that the raid window may have shown.
        kwPostRefusal(MESSAGE_LOADING_END);
        kwPostRefusal(MESSAGE_LACK_PVP_POINT);
        return;
    }
    KwRequestParams* params = _newParams();
    (*params)["enemyID"] = VxData(enemyID);
    (*params)["isFightBackFromMessage"] = VxData(isFightBackFromMessage);
    _sendRequest("loot", params, KW_LOGIC_HANDLER(KwLogic::battleFieldTaoFaEnd), KW_REQUEST_BUSY, KW_ENDPOINT_PVP);
}

// A null content is sent as an empty text, so the key is present in each request and VxData is
// never built from a null pointer. Both textTypeID and content are sent; no choice between them is
// made here.
void KwLogic::battleFieldFlauntStart(unsigned victimID, unsigned msgID, unsigned textTypeID, const char* content)
{
    KwRequestParams* params = _newParams();
    (*params)["victimID"] = VxData(victimID);
    (*params)["msgID"] = VxData(msgID);
    (*params)["textTypeID"] = VxData(textTypeID);
    (*params)["content"] = VxData(content ? content : "");
    _sendRequest("flaunt", params, KW_LOGIC_HANDLER(KwLogic::battleFieldFlauntEnd), KW_REQUEST_BUSY);
}

// Takes the same care with a null text as battleFieldFlauntStart. The other player is not named in
// the parameters; msgID is what points to the report.
void KwLogic::messageProvokeStart(unsigned msgID, unsigned textTypeID, const char* text)
{
    KwRequestParams* params = _newParams();
    (*params)["msgID"] = VxData(msgID);
    (*params)["text"] = VxData(text ? text : "");
    (*params)["textTypeID"] = VxData(textTypeID);
    _sendRequest("provoke", params, KW_LOGIC_HANDLER(KwLogic::messageProvokeEnd), KW_REQUEST_BUSY);
}

// Needs the same stamina as a raid, but its refusal does not post the end of the busy overlay. A
// window that shows an overlay before calling this must take it down itself.
void KwLogic::messageCounterAttackStart(unsigned msgID)
{
    if (!hasStaminaForAFight()) {
        kwPostRefusal(MESSAGE_LACK_PVP_POINT);
        return;
    }
    KwRequestParams* params = _newParams();
    (*params)["msgID"] = VxData(msgID);
    _sendRequest("freeCounterattack", params, KW_LOGIC_HANDLER(KwLogic::messageCounterAttackEnd), KW_REQUEST_BUSY,
                 KW_ENDPOINT_PVP);
}

// Skips the stamina test of the free variant and compares no gold either. It has its own end
// handler, so the two kinds of counter-attack can be answered differently.
void KwLogic::messageGoldCounterAttackStart(unsigned msgID)
{
    KwRequestParams* params = _newParams();
    (*params)["msgID"] = VxData(msgID);
    _sendRequest("GoldCounterattack", params, KW_LOGIC_HANDLER(KwLogic::messageGoldCounterAttackEnd),
                 KW_REQUEST_BUSY, KW_ENDPOINT_PVP);
}

void KwLogic::messageReadAllMessagesStart()
{
    _sendRequest("readAllMessages", _newParams(), KW_LOGIC_HANDLER(KwLogic::messageReadAllMessagesEnd),
                 KW_REQUEST_BUSY);
}

void KwLogic::addEnemyStart(unsigned enemyID)
{
    KwRequestParams* params = _newParams();
    (*params)["enemyID"] = VxData(enemyID);
    _sendRequest("addEnemy", params, KW_LOGIC_HANDLER(KwLogic::addEnemyEnd), KW_REQUEST_BUSY);
}

void KwLogic::getEnemyListStart()
{
    _sendRequest("getEnemyList", _newParams(), KW_LOGIC_HANDLER(KwLogic::getEnemyListEnd), KW_REQUEST_BUSY);
}

// Has no stamina test and names no endpoint, so unlike the counter-attacks from reports it goes to
// the default address.
void KwLogic::fightEnemyStart(unsigned enemyID)
{
    KwRequestParams* params = _newParams();
    (*params)["enemyID"] = VxData(enemyID);
    _sendRequest("freeRevenge", params, KW_LOGIC_HANDLER(KwLogic::fightEnemyEnd), KW_REQUEST_BUSY);
}

// The price is not compared with the player's gold before sending, so a lack of gold can only show
// in the answer.
void KwLogic::fightEnemyByGoldStart(unsigned enemyID)
{
    KwRequestParams* params = _newParams();
    (*params)["enemyID"] = VxData(enemyID);
    _sendRequest("goldRevenge", params, KW_LOGIC_HANDLER(KwLogic::fightEnemyByGoldEnd), KW_REQUEST_BUSY);
}

void KwLogic::removeEnemyStart(unsigned enemyID)
{
    KwRequestParams* params = _newParams();
    (*params)["enemyID"] = VxData(enemyID);
    _sendRequest("deleteEnemy", params, KW_LOGIC_HANDLER(KwLogic::removeEnemyEnd), KW_REQUEST_BUSY);
}

// The tower type is not checked against a range, here or in the other tower senders; the caller's
// value is sent as it is.
void KwLogic::getTowerEventStart(int towerType)
{
    KwRequestParams* params = _newParams();
    (*params)["towerType"] = VxData(towerType);
    _sendRequest("getTowerEventInfo", params, KW_LOGIC_HANDLER(KwLogic::getTowerEventEnd), KW_REQUEST_BUSY);
}

void KwLogic::getTowerEnemyStart(int towerType)
{
    KwRequestParams* params = _newParams();
    (*params)["towerType"] = VxData(towerType);
    _sendRequest("getTowerEnemyInfo", params, KW_LOGIC_HANDLER(KwLogic::getTowerEnemyEnd), KW_REQUEST_BUSY);
}

// Of the tower senders only the fight goes to the PVP address; the information requests and the
// reset use the default one. isNeedSpecialDeal is passed along and has no effect on the client
// side of the call.
void KwLogic::fightTowerStart(int towerType, bool isNeedSpecialDeal)
{
    KwRequestParams* params = _newParams();
    (*params)["towerType"] = VxData(towerType);
    (*params)["isNeedSpecialDeal"] = VxData(isNeedSpecialDeal);
    _sendRequest("fightInTower", params, KW_LOGIC_HANDLER(KwLogic::fightTowerEnd), KW_REQUEST_BUSY, KW_ENDPOINT_PVP);
}

void KwLogic::resetTowerStart(int towerType)
{
    KwRequestParams* params = _newParams();
    (*params)["towerType"] = VxData(towerType);
    _sendRequest("resetTower", params, KW_LOGIC_HANDLER(KwLogic::resetTowerEnd), KW_REQUEST_BUSY);
}

void KwLogic::requestBuffStart()
{
    _sendRequest("getBeatificBuffInfo", _newParams(), KW_LOGIC_HANDLER(KwLogic::requestBuffEnd), KW_REQUEST_BUSY);
}

// Sends the chosen blessing without looking at the buffs the player already has; the running ones
// are counted down by the player clock.
void KwLogic::useAnimalBuffStart(int buffTypeID)
{
    KwRequestParams* params = _newParams();
    (*params)["buffTypeID"] = VxData(buffTypeID);
    _sendRequest("useBeatificBuff", params, KW_LOGIC_HANDLER(KwLogic::useAnimalBuffEnd), KW_REQUEST_BUSY);
}
