// The answers of collections, activities and lists: the three collections, the activity list
// and its code check, the VIP prices, the foe list, a visited city, the shop's goods, mail
// removal, reading every battle report and bragging. Each ends its request's busy state once
// (the silent collections end none); an answer that lacks the list or record a handler needs
// leaves the model as it was, logs, and posts no success message.
#include "logic/KwLogic.h"

#include <string>

#include "Log.h"
#include "VxJson.h"
#include "VxStatistic.h"
#include "data/KwMail.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwPlayerRecords.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwSnapshotRead.h"

namespace {

void post(int message, void* object = nullptr) { KwMessageManager::shared()->postMessage(message, object); }

bool hasError(const VxData* answer)
{
    // errorCode() needs both outputs, but only its return value is used: the handlers here learn
    // that there was an error, not which one.
    int code = 0;
    bool hasCode = false;
    return KwAnswerPattern::errorCode(answer, code, hasCode);
}

// The opening several answers share: a failed transport takes the failure path, an error
// ends the busy state; false then, and the handler stops.
bool answeredWithoutError(KwLogic* logic, VxNetworkStatus status, const VxData* answer, const VxData* request)
{
    // The transport is tested first, so the answer of a failed request is never examined. On true
    // nothing has been ended yet: battleFieldRefreshCityInformationEnd() still has to call
    // _endBusy() itself on each of its paths.
    if (status != VX_NETWORK_SUCCESS) {
        logic->_onNetworkFailure(request);
        return false;
    }
    if (hasError(answer)) {
        logic->_endBusy(request);
        return false;
    }
    return true;
}

// The size of "mailsRemoved": elements of a list or dictionary, characters of a text, else 0.
std::size_t removedCount(const VxData* value)
{
    if (!value) return 0;
    if (value->isArray() || value->isDict()) return value->count();
    // A string may carry a null text, which counts as 0. Otherwise the length is taken, so "17,18"
    // gives 5; that is no number of mails, but removeMailEnd() only asks whether the count is
    // above zero.
    if (value->isString()) return value->text ? std::char_traits<char>::length(value->text) : 0;
    return 0;
}

// Takes the first mail with the id out of the box and frees it; false when the box has none.
bool removeMail(std::vector<KwMail*>& box, unsigned mailID)
{
    for (auto it = box.begin(); it != box.end(); ++it) {
        // Null entries in the box are stepped over rather than dereferenced.
        if (*it && (*it)->id == mailID) {
            delete *it;
            // erase() drops just the pointer, so the mail is deleted before it. It also
            // invalidates the iterator, which is why the function returns at once instead of going
            // on with the loop.
            box.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace

void KwLogic::messageReadAllMessagesEnd(VxNetworkStatus status, VxData*, const VxData* request)
{
    if (status != VX_NETWORK_SUCCESS) {
        _onNetworkFailure(request);
        return;
    }
    // Read or refused alike, nothing of the answer is applied.
    _endBusy(request);
}

void KwLogic::battleFieldFlauntEnd(VxNetworkStatus status, VxData*, const VxData* request)
{
    if (status != VX_NETWORK_SUCCESS) {
        _onNetworkFailure(request);
        return;
    }
    // Reached on transport success alone; the answer is not read.
    VxStatistic::shared()->logEvent("event_taofa_flaunt");
    _endBusy(request);
    post(MESSAGE_FLAUNT_SUCCESS);
}

void KwLogic::authenticateActivityEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    // Ended before any branch, so none of the returns below has to do it.
    _endBusy(request);
    if (status != VX_NETWORK_SUCCESS) {
        post(MESSAGE_VERIFY_ACTIVITY_FAIL);
        _onNetworkFailure(request);
        return;
    }
    vx_json_log("authenticateActivityEnd: %s", answer);
    if (hasError(answer)) return;
    const VxData* result = KwAnswerPattern::usableResult(answer);
    // The type is checked before the value is read, so an absent or non-numeric status is
    // announced as a failed check and not passed on as if the server had sent a number.
    if (!result || !kwsnap::isNumeric(result->objectForKey("status"))) {
        engine::log("authenticateActivityEnd: no \"result\" or \"status\", taken as a failed check");
        post(MESSAGE_VERIFY_ACTIVITY_FAIL);
        return;
    }
    post(MESSAGE_VERIFY_ACTIVITY_END, KwMessageObjectFromInt(kwsnap::number(*result, "status")));
}

void KwLogic::getVIPStaticInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    if (status != VX_NETWORK_SUCCESS) {
        _onNetworkFailure(request);
        return;
    }
    vx_json_log("On getVIPStaticInfoEnd Logic: %s", answer);
    if (!hasError(answer)) {
        const VxData* result = KwAnswerPattern::usableResult(answer);
        // All four values are checked before a record is built, so a partial answer can't replace
        // the old prices with a half-filled one. In the loop, whole is tested first because it is
        // false when result is null, which keeps the pointer from being dereferenced.
        bool whole = result != nullptr;
        for (const char* key : {"gold", "VIPGoldReward", "VIPCost", "remainDays"}) {
            if (whole && !kwsnap::isNumeric(result->objectForKey(key))) whole = false;
        }
        if (whole) {
            KwVIPPrice* price = new KwVIPPrice();
            price->gold = kwsnap::number(*result, "gold");
            price->VIPGoldReward = kwsnap::number(*result, "VIPGoldReward");
            price->VIPCost = kwsnap::number(*result, "VIPCost");
            price->remainDays = kwsnap::number(*result, "remainDays");
            // The new record is handed over here; this method neither frees it nor touches it
            // afterwards.
            KwStaticInfo::shared()->setVIPPrice(price);
            post(MESSAGE_GET_VIP_STATIC_INFO_SUCCESS);
        } else {
            engine::log("getVIPStaticInfoEnd: the four prices are not all there, the old record stays");
        }
    }
    // Shared by the error, the partial and the complete answer; only the failed transport has
    // returned earlier.
    _endBusy(request);
}

void KwLogic::removeMailEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    if (status != VX_NETWORK_SUCCESS) {
        _onNetworkFailure(request);
        return;
    }
    const VxData* result = KwAnswerPattern::usableResult(answer);
    if (!hasError(answer) && result && removedCount(result->objectForKey("mailsRemoved")) > 0) {
        // The mail to drop is named by the request, not by the answer, whose "mailsRemoved" is
        // only counted. removeMailStart() puts "mailID" there, so the key must stay the same in
        // both places.
        unsigned mailID = request ? kwsnap::number(*request, "mailID") : 0;
        KwPlayer* player = KwPlayer::shared();
        // The outbox is searched only when the inbox has no such mail, so one answer frees at most
        // one record. When neither box holds the mail, nothing is posted.
        if (removeMail(player->inbox, mailID) || removeMail(player->outbox, mailID)) post(MESSAGE_REMOVE_MAIL_SUCCEED);
    }
    _endBusy(request);
}

// The common body of the three collection handlers. The collection parameter is a reference to the
// player's own pointer, so a vector created here is stored in KwPlayer and not lost on return. The
// requests are sent silent, which is why the success path has no _endBusy().
void KwLogic::_fetchCollectionEnd(VxNetworkStatus status, VxData* answer, const VxData* request, const char* key,
                                  std::vector<unsigned>*& collection, int message)
{
    if (!answeredWithoutError(this, status, answer, request)) return;
    const VxData* result = KwAnswerPattern::usableResult(answer);
    const VxData* list = result ? result->objectForKey(key) : nullptr;
    if (!list || !list->isArray()) {
        // null, absent or no list: the collection stays as it is and nothing is announced.
        if (list && !list->isNull()) engine::log("collection \"%s\" is no list, nothing applied", key);
        return;
    }
    // Created on the first usable list only; later answers clear and refill the same vector. A
    // pointer to the vector therefore stays valid across answers, while iterators and references
    // to its elements do not.
    if (!collection) collection = new std::vector<unsigned>();
    collection->clear();
    // An empty list is a proper answer, unlike null: the collection ends up empty and the message
    // is still posted.
    for (std::size_t i = 0; i < list->count(); ++i) collection->push_back(kwsnap::number(list->objectAtIndex(i)));
    post(message);
}

// This handler and the two after it differ only in the key, the player's pointer and the message;
// a change to how a list is read belongs in _fetchCollectionEnd().
void KwLogic::fetchGeneralCollectionEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _fetchCollectionEnd(status, answer, request, "generalCollection", KwPlayer::shared()->generalCollection,
                        MESSAGE_GENERAL_COLLECTION_FETCHED);
}

void KwLogic::fetchEquipmentCollectionEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _fetchCollectionEnd(status, answer, request, "equipmentCollection", KwPlayer::shared()->equipmentCollection,
                        MESSAGE_EQUIPMENT_COLLECTION_FETCHED);
}

void KwLogic::fetchBuildingCollectionEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _fetchCollectionEnd(status, answer, request, "buildingCollection", KwPlayer::shared()->buildingCollection,
                        MESSAGE_BUILDING_COLLECTION_FETCHED);
}

void KwLogic::getActivityInfosEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _endBusy(request);
    KwPlayer* player = KwPlayer::shared();
    // The vector has to exist before the lines below empty it and add to it, so it is made on the
    // first answer, even a failed one.
    if (!player->activityInfos) player->activityInfos = new std::vector<ActivityInfo*>();
    // Emptied before the status is looked at: a failed request leaves no stale activities.
    VxFreeVector(player->activityInfos);
    if (status != VX_NETWORK_SUCCESS) {
        post(MESSAGE_GET_ACTIVITY_FAIL);
        _onNetworkFailure(request);
        return;
    }
    vx_json_log("getActivityInfosEnd: %s", answer);
    if (hasError(answer)) return;
    const VxData* result = KwAnswerPattern::usableResult(answer);
    const VxData* activities = result ? result->objectForKey("activities") : nullptr;
    for (std::size_t i = 0; i < kwsnap::listSize(activities); ++i) {
        const VxData* entry = activities->objectAtIndex(i);
        // An entry that lacks one of these keys is skipped on its own, so the remaining activities
        // still reach the player.
        if (!kwsnap::entryHas(entry, "activities", i, {"typeID", "tips", "order", "isNeedShow", "status"})) continue;
        // The type of "tips" is checked apart from its presence, and before the record is
        // allocated, so skipping the entry leaves nothing to free.
        if (!entry->objectForKey("tips")->isString()) {
            engine::log("activity %u: \"tips\" is no text, skipped", kwsnap::number(*entry, "typeID"));
            continue;
        }
        ActivityInfo* info = new ActivityInfo();
        info->typeID = kwsnap::number(*entry, "typeID");
        info->tips = kwsnap::text(*entry, "tips");
        info->order = kwsnap::number(*entry, "order");
        info->isNeedShow = kwsnap::flag(*entry, "isNeedShow");
        info->status = kwsnap::number(*entry, "status");
        // The player's list takes the record over; the next answer clears it through
        // VxFreeVector().
        player->activityInfos->push_back(info);
    }
    post(MESSAGE_GET_ACTIVITY_SUCCESS);
}

void KwLogic::battleFieldRefreshCityInformationEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    if (!answeredWithoutError(this, status, answer, request)) return;
    const VxData* result = KwAnswerPattern::usableResult(answer);
    // The new city is loaded completely before the old one is touched, so an answer that yields
    // none can leave the visited city standing.
    KwPlayer* visited = result ? _loadEnemy(*result) : nullptr;
    if (!visited) {
        engine::log("refreshEnemyBuilding: no city in the answer, the visited city stays");
        _endBusy(request);
        return;
    }
    KwPlayer* player = KwPlayer::shared();
    // Whoever kept the old cityPlayer pointer must fetch it anew after this; the message below is
    // posted once the replacement is in place.
    delete player->cityPlayer;
    player->cityPlayer = visited;
    // A crusade target keeps the beaten mark it carries in the raid list.
    if (KwPlayer* target = player->getTaoFaEnemyByPlayerId(visited->id)) visited->defeat = target->defeat;
    _endBusy(request);
    // Hands the request's own "fromui" value back to the receivers, or 0 when there is no request.
    post(MESSAGE_REFRESH_CITY_INFO_SUCCESS, KwMessageObjectFromInt(request ? kwsnap::number(*request, "fromui") : 0));
}

void KwLogic::getEnemyListEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    if (status != VX_NETWORK_SUCCESS) {
        _onNetworkFailure(request);
        return;
    }
    vx_json_log("get enemy list end:%s", answer);
    // An error makes result null and with it enemies, so the single test below covers an error, an
    // unusable result, a missing key and a value that is no list. Only the cases without an error
    // are logged there.
    const VxData* result = hasError(answer) ? nullptr : KwAnswerPattern::usableResult(answer);
    const VxData* enemies = result ? result->objectForKey("enemies") : nullptr;
    if (!enemies || !enemies->isArray()) {
        if (!hasError(answer)) engine::log("getEnemyList: no \"enemies\" list, the foes stay");
        _endBusy(request);
        return;
    }
    KwPlayer* player = KwPlayer::shared();
    // The old foes go only after the new list has proved to be one. An empty list therefore clears
    // them and still counts as success.
    VxFreeVector(&player->enemies);
    for (std::size_t i = 0; i < enemies->count(); ++i) {
        const VxData* entry = enemies->objectAtIndex(i);
        // A null entry, or one that _loadEnemy() makes nothing of, is left out. The loop thus adds
        // no null pointers, and the foe list can be shorter than the answer's.
        if (KwPlayer* enemy = entry ? _loadEnemy(*entry) : nullptr) player->enemies.push_back(enemy);
    }
    _endBusy(request);
    post(MESSAGE_GET_ENEMY_LIST_SUCCESS);
}

void KwLogic::getMerchandisesEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    if (status != VX_NETWORK_SUCCESS) {
        _onNetworkFailure(request);
        return;
    }
    // Reads "result" directly instead of through usableResult(), and hands it to _updateShop()
    // whatever its type. The answer is tested first because objectForKey() is called on it.
    const VxData* goods = answer && !hasError(answer) ? answer->objectForKey("result") : nullptr;
    if (!goods) {
        if (!hasError(answer)) engine::log("getMerchandises: no \"result\", the shop stays as it is");
        _endBusy(request);
        return;
    }
    _updateShop(goods);
    _endBusy(request);
}
