// The answers that deal with money: the payment-verification answers of the store channels
// and the recharge activity (its award list and collecting one award). A payment counts as
// verified only when the answer's top-level "payStatus" is the number 0; anything else (no
// "payStatus", an error envelope, a text) is a refusal that changes nothing and confirms
// nothing to the platform.
#include "logic/KwLogic.h"

#include <algorithm>
#include <set>

#include "VxJson.h"
#include "VxPlatform.h"
#include "data/KwPlayer.h"
#include "data/KwPlayerRecords.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwAnswerSupport.h"

namespace {

const KwAnswerPost kEnd = kwAnswerMessage(MESSAGE_LOADING_END);

const char* const kRetryNotice = "充值失败, 請重啟遊戲進行重試";
const char* const kRefusedNotice = "充值失败, 如果您已付款，請聯繫客服";
const char* const kPaidNotice = "充值成功，元寶將於1分鐘內到賬，如未到賬請聯繫客服";

bool paymentVerified(const VxData* answer)
{
    // "payStatus" is looked for at the top level of the answer, not under "result", which is why
    // these handlers do not go through KwAnswerPattern::run: it would take such an answer for an
    // error.
    const VxData* payStatus = answer && answer->isDict() ? answer->objectForKey("payStatus") : nullptr;
    return payStatus && payStatus->isNumber() && payStatus->number == 0.0;
}

// A new dictionary (one reference, the caller's) sharing the answer's members, as a snapshot without the envelope's own members: its "id" is the request's
// number, not the player's.
VxData* snapshotOf(const VxData& answer)
{
    VxData* snapshot = new VxDict();
    for (const std::string& key : answer.allKeys()) {
        if (key == "id" || key == "jsonrpc") continue;
        snapshot->setObject(answer.objectForKey(key), key);
    }
    // The new dictionary is not tied to the answer's lifetime, so the caller has to release it;
    // _verifyPaymentEnd does so straight after the update.
    return snapshot;
}

void readCalendar(KwCalendarTime*& time, const VxData& result, const char* year, const char* month, const char* day,
                  const char* hour)
{
    // The pointer is taken by reference: the record is created on the first answer, and later
    // answers overwrite its fields in place.
    if (!time) time = new KwCalendarTime();
    time->year = kwsnap::number(result, year);
    time->month = kwsnap::number(result, month);
    time->day = kwsnap::number(result, day);
    time->hour = kwsnap::number(result, hour);
}

// The ids of a list of numbers (other entries are skipped).
std::set<unsigned> idsOf(const VxData* list)
{
    // A set drops repeated ids and lets the callers test an award with a single count.
    std::set<unsigned> ids;
    for (std::size_t i = 0; i < kwsnap::listSize(list); ++i) {
        const VxData* id = list->objectAtIndex(i);
        if (kwsnap::isNumeric(id)) ids.insert(kwsnap::number(id));
    }
    return ids;
}

} // namespace

void KwLogic::_verifyPaymentEnd(VxNetworkStatus status, VxData* answer, const VxData* request, bool confirmTransaction)
{
    // Comes before every return below, so the busy state ends for a failed transport, a refusal
    // and a success alike.
    _endBusy(request);
    if (status != VX_NETWORK_SUCCESS) {
        kwanswer::notice(kRetryNotice);
        return;
    }
    vx_json_log("recharge verify end:%s", answer);
    // Nothing has been applied yet at this point, so a refusal leaves the player as it was.
    if (!paymentVerified(answer)) {
        kwanswer::notice(kRefusedNotice);
        return;
    }
    VxData* snapshot = snapshotOf(*answer);
    _updatePlayer(snapshot, false);
    // Only the snapshot's own reference is given up; the transaction id below is read from the
    // answer, which does not depend on it.
    snapshot->release();
    if (confirmTransaction) {
        const VxData* transaction = answer->objectForKey("trans_id");
        // Without a text id only the platform confirmation is skipped. The player has been updated
        // by then, and the paid notice is still shown.
        if (transaction && transaction->isString() && transaction->text) {
            // buyGoodConfirm takes a non-const pointer, hence the cast; the text still belongs to
            // the answer.
            VxPlatform::shared()->buyGoodConfirm(const_cast<char*>(transaction->text));
        } else {
            if (transaction) {
                engine::log("this is VxData.asString():%d", static_cast<int>(transaction->kind));
                engine::log("this is VxData.asSring() value=%s", transaction->toString().c_str());
            }
            engine::log("recharge verify: \"trans_id\" is no text, the purchase is not confirmed");
        }
    }
    kwanswer::notice(kPaidNotice);
}

void KwLogic::verifyDaGeDaPayEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    // The one channel that passes true, so a verified payment is also confirmed to the platform
    // with its "trans_id"; the other channels stop at the player update and the notice.
    _verifyPaymentEnd(status, answer, request, true);
}

void KwLogic::verifyApp01PayEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _verifyPaymentEnd(status, answer, request, false);
}

void KwLogic::verifyHamiPayEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _verifyPaymentEnd(status, answer, request, false);
}

void KwLogic::verifyQmZeltPayEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _verifyPaymentEnd(status, answer, request, false);
}

void KwLogic::verifyGooglePlayEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    _verifyPaymentEnd(status, answer, request, false);
}

void KwLogic::getRechargeAwardInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "On GetRechargeAwardInfoEnd End Logic: %s";
        // The work ends the busy state first and copies the recharge fields one by one. The row
        // lists no success messages either, because the result decides which of three is posted.
        r.snapshot = false;
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        _endBusy(request);
        // The key itself, whatever its value, says that there is no activity.
        if (kwsnap::has(*result, "isExistRechargeActivity")) {
            // Returns before any player field is written, so the values of an earlier answer stay
            // in place.
            kwanswer::post(MESSAGE_GET_RECHARGE_AWARD_INFO_FAIL);
            return;
        }
        KwPlayer* player = KwPlayer::shared();
        player->rechargeAmount = kwsnap::number(*result, "rechargeAmount");
        player->rechargeActivityID = kwsnap::number(*result, "rechargeActivityID");
        readCalendar(player->rechargeActivityStart, *result, "startYear", "startMonth", "startDay", "startHour");
        readCalendar(player->rechargeActivityEnd, *result, "endYear", "endMonth", "endDay", "endHour");
        player->isRechargeActivityActive = kwsnap::flag(*result, "isActive");
        // The amount, the activity id and both times are stored for an inactive activity too, but
        // the award list is rebuilt only for an active one and otherwise keeps its earlier
        // entries.
        if (player->isRechargeActivityActive) {
            _updateRechargeAward(*result);
            kwanswer::post(MESSAGE_GET_RECHARGE_AWARD_INFO_SUCCESS);
        } else {
            kwanswer::post(MESSAGE_RECHARGE_AWARD_IS_NOT_ACTIVE);
        }
    });
}

void KwLogic::_updateRechargeAward(const VxData& result)
{
    std::set<unsigned> received = idsOf(result.objectForKey("rechargeActivityAwards"));
    KwPlayer* player = KwPlayer::shared();
    // The old awards go before new ones are added; without this a second answer would append to
    // the first list. Pointers into the old list must not be kept across this call.
    VxFreeVector(&player->rechargeAwards);
    const VxData* awards = result.objectForKey("rechargeAwards");
    for (std::size_t i = 0; i < kwsnap::listSize(awards); ++i) {
        const VxData* entry = awards->objectAtIndex(i);
        // An entry lacking its id or its condition is skipped, since it could be neither matched
        // as received nor sorted.
        if (!kwsnap::entryHas(entry, "rechargeAwards", i, {"id", "rechargeCondition"})) continue;
        KwRechargeAward* award = new KwRechargeAward();
        award->id = kwsnap::number(*entry, "id");
        award->rechargeCondition = kwsnap::number(*entry, "rechargeCondition");
        award->awardGold = kwsnap::number(*entry, "awardGold");
        award->awardSilver = kwsnap::number(*entry, "awardSilver");
        // With awards 1, 2 and 3 and a received list of [2], only award 2 is marked.
        award->received = received.count(award->id) > 0;
        const VxData* cards = entry->objectForKey("awardCard");
        for (std::size_t c = 0; c < kwsnap::listSize(cards); ++c) {
            const VxData* card = cards->objectAtIndex(c);
            if (!kwsnap::entryHas(card, "awardCard", c, {"cardTypeID", "cardValue"})) continue;
            // A repeated card type keeps the last amount.
            award->awardCard[kwsnap::number(*card, "cardTypeID")] = kwsnap::number(*card, "cardValue");
        }
        player->rechargeAwards.push_back(award);
    }
    // Sorts by rising condition. The sort is stable, so awards with equal conditions keep the
    // server's order: 500, 100 (first), 100 (second) becomes 100 (first), 100 (second), 500.
    std::stable_sort(player->rechargeAwards.begin(), player->rechargeAwards.end(),
                     [](const KwRechargeAward* a, const KwRechargeAward* b) {
                         return a->rechargeCondition < b->rechargeCondition;
                     });
}

void KwLogic::getRechargeAwardEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "On GetRechargeAwardEnd End Logic: %s";
        r.errorBusyEnd = KW_ANSWER_BUSY_END_AFTER;
        // This is not the message getRechargeAwardInfoEnd posts for an inactive activity, which is
        // MESSAGE_RECHARGE_AWARD_IS_NOT_ACTIVE; a screen that reacts to both needs both.
        r.errors = {{-190003, kwAnswerMessage(MESSAGE_RECHARGE_AWARD_NOT_ACTIVE)}};
        r.success = {kEnd, kwAnswerMessage(MESSAGE_GET_RECHARGE_AWARD_SUCCESS)};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [](VxData* result) {
        std::set<unsigned> received = idsOf(result->objectForKey("rechargeActivityAwards"));
        for (KwRechargeAward* award : KwPlayer::shared()->rechargeAwards) {
            // Flags are only ever set here, not cleared: an award missing from the list keeps what
            // it had. The awards are those built by _updateRechargeAward, so with none loaded the
            // loop does nothing. Success messages follow, so a redraw sees the new flags.
            if (received.count(award->id)) award->received = true;
        }
    });
}
