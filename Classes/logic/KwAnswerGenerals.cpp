// The answers of the general requests: arming, reinforcement, random skills, quality and star
// upgrades (with their result records), decomposition, recruiting (hunt) and the formation
// groups. Each is one row of the shared answer routine plus the handler's own records.
#include "logic/KwLogic.h"

#include "VxJson.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwPlayer.h"
#include "data/KwResolveGeneralResult.h"
#include "data/KwStaticRecords.h"
#include "data/KwUpgradeGeneralResult.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwAnswerSupport.h"

namespace {

// Handles the server's answers about generals: arming, strengthening, skill resets, quality and
// star upgrades, decomposition, recruiting and groups. The simple handlers are a static row of
// error and success messages run by KwAnswerPattern::run, with at most an analytics event added.
// The upgrades and the decomposition also fill a record from the answer and post it with their
// message. Both star upgrades go through starUpgradeEnd, which must copy the general before the
// player's data is updated, so their rows switch the routine's own snapshot off.
const KwAnswerPost kChanged = kwAnswerMessage(MESSAGE_PLAYER_ATTRIBUTES_CHANGED);
const KwAnswerPost kEnd = kwAnswerMessage(MESSAGE_LOADING_END);

// The id of the first general of the result's "generalCamp" "generals"; 0 when there is none.
unsigned firstCampGeneral(const VxData* result)
{
    // Each level may be missing or of another type, and null then falls through to the check
    // below. With generals of ids 7 and 9 the result is 7; the order in the answer decides.
    const VxData* camp = result ? result->objectForKey("generalCamp") : nullptr;
    const VxData* generals = camp && camp->isDict() ? camp->objectForKey("generals") : nullptr;
    const VxData* first = kwsnap::listSize(generals) > 0 ? generals->objectAtIndex(0) : nullptr;
    if (!first || !first->isDict()) {
        engine::log("answer: no general in \"generalCamp\", 0 taken");
        return 0;
    }
    return kwsnap::number(*first, "id");
}

// An upgrade result as the star and quality screens read it; posted autoreleased.
KwUpgradeGeneralResult* upgradeResult(unsigned generalID, const VxData* result)
{
    KwUpgradeGeneralResult* record = new KwUpgradeGeneralResult();
    record->generalID = generalID;
    // The presence of the key counts, not its value, so a randomSkillID of 0 still sets the flag.
    record->hasRandomSkill = kwsnap::has(*result, "randomSkillID");
    record->needsQualityUpgrade = kwsnap::flag(*result, "isNeedToUpgradeQuality");
    // The caller gets a record it does not own and must not release. It stays valid through a post
    // in the same call, but not if the pointer is kept without a retain.
    record->autorelease();
    return record;
}

} // namespace

void KwLogic::generalShangZhenEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        // The arming message carries the request's generalID and goes out before the loading end,
        // the reverse of the strengthening answer below.
        r.success = {kwAnswerRequestInt(MESSAGE_GENERAL_SHANGZHEN_SUCCESS, "generalID"), kEnd};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [](VxData*) { kwanswer::event("event_general_arm"); });
}

void KwLogic::generalQiangHuaEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "general qianghua end:%s";
        r.errors = {{-30004, kwAnswerMessage(MESSAGE_QIANGHUA_REJECTED)},
                    {-10002, kwAnswerMessage(MESSAGE_LACK_MONEY_SILVER)}};
        r.success = {kEnd, kwAnswerMessage(MESSAGE_GENERAL_QIANGHUA_SUCCESS), kChanged};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request,
                         [](VxData*) { kwanswer::event("event_general_upgrade"); });
}

void KwLogic::generalRandomSkillResetEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "gen_random_skill_reset_logic_end ---------: %s";
        // Keeps the routine from raising the task event itself. It belongs together with the
        // _handleTaskCompleteEvent call in the second lambda: without the flag the event would
        // come too early and then a second time.
        r.noTaskEvent = true;
        r.success = {kChanged, kwAnswerRequestInt(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, "generalID")};
        return r;
    }();
    KwAnswerPattern::run(
        row, this, status, answer, request, [](VxData*) { kwanswer::event("event_general_reset_randomskill"); },
        [&](VxData* result) {
            // The completion event waits until the screen has its own message.
            _handleTaskCompleteEvent(result);
            // The row's success list has no loading end, so the busy state has to be ended here,
            // as the last step.
            _endBusy(request);
        });
}

void KwLogic::upgradeGeneralQualityEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        // Lacking souls, -30016, has its own message. The success list stays empty because the
        // success message needs a record made from the answer, which a fixed row cannot hold.
        r.errors = {{-30016, kwAnswerMessage(MESSAGE_UPGRADE_QUALITY_LACK_SOUL)}};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        // The id comes from the request here, while the star upgrades take theirs from the answer.
        KwUpgradeGeneralResult* record = upgradeResult(kwanswer::requestInt(request, "generalID"), result);
        _endBusy(request);
        kwanswer::post(MESSAGE_UPGRADE_QUALITY_SUCCESS, record);
    });
}

void KwLogic::restoreGeneralQualityEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.errors = {{-10006, kwAnswerMessage(MESSAGE_LACK_MONEY_GOLD_SERVER)}};
        r.success = {kEnd, kwAnswerMessage(MESSAGE_RESTORE_QUALITY_SUCCESS)};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request);
}

// Both star upgrades: the general as it was is copied before the snapshot changes it.
static void starUpgradeEnd(KwLogic* logic, const KwAnswerRow& row, int message, VxNetworkStatus status,
                           VxData* answer, const VxData* request)
{
    KwAnswerPattern::run(row, logic, status, answer, request, [&](VxData* result) {
        // This is the id of the general as it was before the upgrade; the id posted in the record
        // is read from the answer further down.
        unsigned generalID = kwanswer::requestInt(request, "generalID");
        // Points into the player's own data, so it must be used before _updatePlayer, which may
        // change or remove the general. Null is allowed: the record is then posted without a copy.
        KwGeneralAttributes* before = KwPlayer::shared()->getGeneralAttribute(generalID);
        // Autoreleased: it lives through the delivery; an observer that keeps it retains it.
        KwUpgradeGeneralResult* record = upgradeResult(0, result);
        if (before) record->setGeneralBefore(before);
        else engine::log("star upgrade: general %u not held, no copy of it before", generalID);
        // Stands in for the snapshot that the rows switch off. Moved above setGeneralBefore, it
        // would make the copy show the general after the upgrade.
        logic->_updatePlayer(result, false);
        logic->_endBusy(request);
        // Stays 0 when the answer holds no general in its camp, so an observer has to expect a
        // record without a valid id.
        record->generalID = firstCampGeneral(result);
        kwanswer::post(message, record);
    });
}

void KwLogic::upgradeGeneralStarUseGeneralEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "upgrade general star use general:%s";
        // Required by starUpgradeEnd: with the routine's snapshot on, the general would already be
        // changed when the copy is taken.
        r.snapshot = false;
        return r;
    }();
    starUpgradeEnd(this, row, MESSAGE_UPGRADE_STAR_BY_GENERAL_SUCCESS, status, answer, request);
}

void KwLogic::upgradeGeneralStarUsePillEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "on upgradeGeneralStarUsePillEnd logic: %s";
        // Required by starUpgradeEnd here too, for the same copy of the general before the change.
        r.snapshot = false;
        r.errors = {{-170001, kwAnswerMessage(MESSAGE_LACK_UPGRADE_STAR_PILL)}};
        return r;
    }();
    starUpgradeEnd(this, row, MESSAGE_UPGRADE_STAR_BY_PILL_SUCCESS, status, answer, request);
}

void KwLogic::resolveGeneralEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "on resolveGeneralEnd logic: %s";
        r.errors = {{-10002, kwAnswerMessage(MESSAGE_LACK_MONEY_SILVER)}};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        // Not autoreleased, unlike the upgrade records: postRecord takes charge of it, so it must
        // be filled completely first and not touched afterwards.
        KwResolveGeneralResult* record = new KwResolveGeneralResult();
        record->silverCost = kwsnap::number(*result, "silverCost");
        record->feikaValue = kwsnap::number(*result, "feikaValue");
        const VxData* awards = result->objectForKey("awards");
        // A missing award list counts as size 0 and leaves souls empty; the record is still posted
        // with its silver cost and feika value.
        for (std::size_t i = 0; i < kwsnap::listSize(awards); ++i) {
            const VxData* award = awards->objectAtIndex(i);
            // An entry lacking typeID or amount is skipped by itself, and the remaining entries
            // are still read.
            if (!kwsnap::entryHas(award, "awards", i, {"typeID", "amount"})) continue;
            unsigned soulType = KwStaticInfo::shared()->getGeneralSoulTypeBySoulTypeID(kwsnap::number(*award, "typeID"));
            // A repeated soul type keeps its first amount.
            record->souls.emplace(soulType, kwsnap::number(*award, "amount"));
        }
        _endBusy(request);
        KwAnswerPattern::postRecord(MESSAGE_DIE_GENERAL_SUCCESS, record);
    });
}

void KwLogic::generalHuntEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "on general hunt:%s";
        r.errors = {{-10002, kwAnswerMessage(MESSAGE_LACK_MONEY_SILVER)}, {-10006, kwAnswerMessage(MESSAGE_LACK_MONEY_GOLD)}};
        r.success = {kEnd, kChanged};
        return r;
    }();
    // The outcome is kept because a failed request runs neither lambda, and the failure message
    // after the call is what tells the hunt window.
    KW_ANSWER_OUTCOME outcome = KwAnswerPattern::run(
        row, this, status, answer, request,
        [&](VxData*) {
            unsigned traderID = kwanswer::requestInt(request, "traderID");
            kwanswer::event("event_general_hunt",
                            kwanswer::nameOf(KwStaticInfo::shared()->generalHunts(), traderID, "hunt option"));
        },
        [](VxData* result) {
            // Silver in the answer means the hunt gave no general: silverAdd 500 posts the
            // rubbish-card message with 500. With 0 the success message carries the id of the
            // first camp general, or 0 if there is none.
            unsigned silverAdd = kwsnap::number(*result, "silverAdd");
            if (silverAdd != 0) kwanswer::postInt(MESSAGE_GENERAL_HUNT_RUBBISH_CARD, silverAdd);
            else kwanswer::postInt(MESSAGE_GENERAL_HUNT_SUCCESS, firstCampGeneral(result));
        });
    // The hunt window stops an automatic hunt.
    if (outcome == KW_ANSWER_FAILED) kwanswer::post(MESSAGE_AUTO_GENERAL_HUNT_NETWORK_FAILURE);
}

void KwLogic::openGroupJiangEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.codedErrorFirst = kwAnswerMessage(MESSAGE_UPDATE_CHEST);
        r.errors = {{-10002, kwAnswerMessage(MESSAGE_LACK_MONEY_SILVER)}, {-10006, kwAnswerMessage(MESSAGE_LACK_MONEY_GOLD)}};
        // The refresh goes out before the loading end, so the group screen has redrawn by the time
        // the busy state is lifted.
        r.success = {kwAnswerMessage(MESSAGE_GROUP_JIANG_REFRESH), kEnd};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request);
}

void KwLogic::requestChangeGroupEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "KwLogic::requestChangeGroupEnd():data=%s";
        // The group screen redraws after a refusal too.
        r.unmappedError = kwAnswerMessage(MESSAGE_GROUP_JIANG_CHANGED);
        // The same message as after an unmapped refusal, so an observer cannot tell the two apart
        // by it and must read the group from the player's data.
        r.success = {kEnd, kwAnswerMessage(MESSAGE_GROUP_JIANG_CHANGED)};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request);
}
