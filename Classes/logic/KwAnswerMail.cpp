// The answers of mail (sending, reading, attachments, provoking after a report), the shop,
// the VIP gold reward, invitations and the god-animal blessings. Each is one row of the
// shared answer routine.
#include "logic/KwLogic.h"

#include "VxJson.h"
#include "VxText.h"
#include "data/KwMessage.h"
#include "data/KwPlayer.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwAnswerSupport.h"

namespace {

const KwAnswerPost kChanged = kwAnswerMessage(MESSAGE_PLAYER_ATTRIBUTES_CHANGED);
const KwAnswerPost kEnd = kwAnswerMessage(MESSAGE_LOADING_END);

// The type id of the first card of the result's "cardBag" "cards"; 0 when there is none.
unsigned firstBoughtCard(const VxData* result)
{
    const VxData* bag = result->objectForKey("cardBag");
    // Each level is checked for its kind before the next is read, because a purchase may bring no
    // cards at all.
    const VxData* cards = bag && bag->isDict() ? bag->objectForKey("cards") : nullptr;
    const VxData* first = kwsnap::listSize(cards) > 0 ? cards->objectAtIndex(0) : nullptr;
    if (!first || !first->isDict()) {
        engine::log("buyMerchandise: no card in \"cardBag\", 0 taken");
        // The caller posts this 0 like a real id, so an observer of
        // MESSAGE_BUY_MERCHANDISE_SUCCESS has to expect it.
        return 0;
    }
    return kwsnap::number(*first, "typeID");
}

} // namespace

void KwLogic::sendMailEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    // An answer with -120006 stays on the error path: the busy state ends,
    // MESSAGE_SEND_MAIL_SUCCEED is posted, and the work below does not run, so no mails are taken
    // from it.
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        // -120006: the server says the mail went, though as an error.
        r.errors = {{-120004, kwAnswerMessage(MESSAGE_SEND_MAIL_FAIL_RECEIVER_NOT_FOUND)},
                    {-120006, kwAnswerMessage(MESSAGE_SEND_MAIL_SUCCEED)}};
        // Off because the work applies the result itself, and only when it brings mails; left on,
        // run would apply every usable result.
        r.snapshot = false;
        r.success = {kwAnswerMessage(MESSAGE_SEND_MAIL_SUCCEED), kEnd};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        // Leaves the work only. run still posts MESSAGE_SEND_MAIL_SUCCEED and ends the busy state
        // after it.
        if (!KwAnswerPattern::isNonEmpty(result->objectForKey("mails"))) return;
        _updatePlayer(result, false);
        // Goes out before the row's own messages, so observers hear of the new mails first and of
        // the successful sending second.
        kwanswer::post(MESSAGE_MAILS_RECEIVED);
    });
}

// Silent request: a failed status is ignored and the row's busy end ends nothing.
void KwLogic::readMailEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.failure = KW_ANSWER_FAILURE_NOTHING;
        r.snapshot = false;
        r.success = {kwAnswerMessage(MESSAGE_READ_MAIL_SUCCEED), kEnd};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        // A missing or empty "mails" leaves the player untouched, yet the mail still counts as
        // read and MESSAGE_READ_MAIL_SUCCEED is posted.
        if (KwAnswerPattern::isNonEmpty(result->objectForKey("mails"))) _updatePlayer(result, false);
    });
}

void KwLogic::fetchAttachmentEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.success = {kwAnswerMessage(MESSAGE_FETCH_ATTACHMENT_SUCCEED), kEnd};
        return r;
    }();
    // The row keeps the default snapshot, so the player is already updated when the event is
    // recorded and when MESSAGE_FETCH_ATTACHMENT_SUCCEED arrives.
    KwAnswerPattern::run(row, this, status, answer, request,
                         [](VxData*) { kwanswer::event("event_mail_fetchattachments"); });
}

void KwLogic::messageProvokeEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.success = {kwAnswerMessage(MESSAGE_PROVOKE_SUCCESS), kEnd};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData*) {
        unsigned msgID = kwanswer::requestInt(request, "msgID");
        // The report is looked up by id after the snapshot, so the flag lands on the record held
        // at that moment, and before MESSAGE_PROVOKE_SUCCESS, so observers see it set. A report no
        // longer held is only logged; the success message follows all the same.
        if (KwMessage* report = KwPlayer::shared()->findMessageByID(msgID)) report->isProvoked = true;
        else engine::log("provoke: report %u is gone", msgID);
    });
}

void KwLogic::buyMerchandiseEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.errors = {{-10002, kwAnswerMessage(MESSAGE_SHOP_LACK_SILVER)},
                    {-10006, kwAnswerMessage(MESSAGE_LACK_MONEY_GOLD_SERVER)},
                    {-150002, kwAnswerMessage(MESSAGE_SHOP_ONLY_ONCE_CHANCE)}};
        // Off so that the work can end the busy state before the player is updated; run would
        // otherwise apply the snapshot ahead of the work.
        r.snapshot = false;
        // No busy end here, since the work has already made that call. The success order is busy
        // end, player update, MESSAGE_BUY_MERCHANDISE_SUCCESS with the card, then the attribute
        // change.
        r.success = {kChanged};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        _endBusy(request);
        _updatePlayer(result, false);
        // The card comes from the answer and not from the player: with "cards" holding type ids
        // 4012 and 4013, the message carries 4012.
        kwanswer::postInt(MESSAGE_BUY_MERCHANDISE_SUCCESS, firstBoughtCard(result));
    });
}

void KwLogic::getVIPRewardGoldEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "On getVIPRewardGoldEnd Logic: %s";
        r.errors = {{-240000, kwAnswerMessage(MESSAGE_VIP_GOLD_REWARD_NOT_VIP)},
                    {-240001, kwAnswerMessage(MESSAGE_VIP_GOLD_REWARD_ALREADY_RECEIVED)}};
        // The amount is read from the result as the message is posted: an "addValue" of 50 sends
        // 50, while a missing or non-numeric one is logged and sends 0 without turning the answer
        // into an error.
        r.success = {kwAnswerResultInt(MESSAGE_VIP_GOLD_REWARD_RECEIVED, "addValue"), kEnd};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request);
}

void KwLogic::getInviteInfoEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "getInviteInfoEmd: %s";
        r.success = {kEnd, kwAnswerMessage(MESSAGE_GET_INVITE_INFO_SUCCESS)};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request);
}

void KwLogic::verifyInviteCodeEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "verifyInviteCodeEnd: %s";
        // Puts the notice of errorWork ahead of the busy end; with the default the busy state
        // would end first.
        r.errorBusyEnd = KW_ANSWER_BUSY_END_AFTER;
        r.errorWork = [](int code, bool hasCode) {
            // Both bounds are included, so -190007, -190006 and -190005 share one notice. Another
            // code, such as -190004, shows nothing and only ends the busy state.
            if (hasCode && code >= -190007 && code <= -190005) kwanswer::notice(10018107u);
        };
        r.success = {kEnd, kwAnswerMessage(MESSAGE_VERIFY_INVITE_CODE_SUCCESS)};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        _updateAward(*result);
        // Remembers the code as it was sent, taken from the request and not from the answer; a
        // null request leaves it empty.
        KwPlayer::shared()->usedInvitationCode = request ? kwsnap::text(*request, "invitationCode") : std::string();
    });
}

void KwLogic::requestBuffEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "KwLogic::requestBuffEnd():data=%s";
        r.success = {kEnd};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        // The whole answer travels with the message, not just the result, so an observer has to
        // step into "result" to reach the buffs. It is posted before the row's busy end. Without
        // the key no screen is opened, but the busy state still ends.
        if (kwsnap::has(*result, "beatificBuffs")) kwanswer::post(MESSAGE_OPEN_GOD_ANIMAL, answer);
        else engine::log("KwLogic::requestBuffEnd():Error!!! Not found beatificBuffs");
    });
}

void KwLogic::useAnimalBuffEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "KwLogic::requestBuffEnd():data=%s";
        r.errorWork = [](int code, bool hasCode) {
            if (!hasCode) return;
            switch (code) {
            case -200000: kwanswer::notice(10019107u); break;
            case -200002: kwanswer::notice(10019106u); break;
            case -200001: kwanswer::notice(10019105u); break;
            case -200003: {
                // The placeholder is filled in a local string. With an unlock level of 30, "@1"
                // becomes "30"; without an unlock record it becomes "0".
                std::string text = KwStaticInfo::shared()->getTextByID(10019108);
                const KwUnlockItem* unlock = KwStaticInfo::shared()->getUnlockItemBySystem("zhangong");
                VxStringReplace(text, "@1", VxStringFromInteger(unlock ? static_cast<int>(unlock->unlockLevel) : 0));
                kwanswer::notice(text.c_str());
                break;
            }
            default: break;
            }
        };
        r.snapshot = false;
        // The busy end is absent from this list because the work calls it first.
        r.success = {kwAnswerMessage(MESSAGE_USE_ANIMAL_BUFF_SUCCESS)};
        return r;
    }();
    // The busy state ends before anything of the answer is applied, on every path.
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        _endBusy(request);
        _updatePlayer(result, false);
    });
}
