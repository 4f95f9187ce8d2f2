// The answers of the equipment and item requests: arming and taking off equipment, its
// reinforcement, using and dropping items (a gift pack announces itself to its screen) and
// opening chests. Each is one row of the shared answer routine.
#include "logic/KwLogic.h"

#include "data/KwEquipmentAttributes.h"
#include "data/KwGiftPackInfo.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticRecords.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwAnswerSupport.h"

namespace {

const KwAnswerPost kChanged = kwAnswerMessage(MESSAGE_PLAYER_ATTRIBUTES_CHANGED);
// KwAnswerPattern::post does not send this one as a plain message: it recognises
// MESSAGE_LOADING_END and calls _endBusy with the request, so its place in a row's list decides
// when the busy state ends.
const KwAnswerPost kEnd = kwAnswerMessage(MESSAGE_LOADING_END);

// The analytics label of the request's equipment: "武器" for a weapon, else "防具".
std::string equipmentLabel(const VxData* request)
{
    unsigned equipmentID = kwanswer::requestInt(request, "equipmentID");
    const KwEquipmentAttributes* equipment = KwPlayer::shared()->getEquipmentAttributeWithoutType(equipmentID);
    // An id the player does not hold still yields a label, so the analytics event goes out with a
    // third value rather than not at all.
    if (!equipment) {
        engine::log("answer: equipment %u not held", equipmentID);
        return "**文字缺失**";
    }
    return equipment->kind == 1 ? "武器" : "防具";
}

} // namespace

// Answers both the arming and the taking off: the equipment popup redraws on 149.
void KwLogic::equipmentShangZhenEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    // Built once, on the first call, and shared by later ones. The row therefore holds nothing of
    // a single request: the equipment id is named by its key and read when the message is posted,
    // so a request with equipmentID 512 posts 512.
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.success = {kwAnswerRequestInt(MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, "equipmentID"), kEnd};
        return r;
    }();
    // run calls the work before it returns, so the captured reference to request does not outlive
    // this call.
    KwAnswerPattern::run(row, this, status, answer, request,
                         [&](VxData*) { kwanswer::event("event_equipment_arm", equipmentLabel(request)); });
}

void KwLogic::equipmentXieXiaEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.success = {kwAnswerMessage(MESSAGE_EQUIPMENT_XIEXIA_SUCCESS), kEnd};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request);
}

void KwLogic::equipmentQiangHuaEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        // A code outside this list falls to the row's unmappedError, which is left at message 0
        // here and posts nothing; the busy end still happens, by the row's default.
        r.errors = {{-30004, kwAnswerMessage(MESSAGE_QIANGHUA_REJECTED)},
                    {-10002, kwAnswerMessage(MESSAGE_LACK_MONEY_SILVER)}};
        r.success = {kEnd, kwAnswerMessage(MESSAGE_EQUIPMENT_QIANGHUA_SUCCESS), kChanged};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request,
                         [&](VxData*) { kwanswer::event("event_equipment_upgrade", equipmentLabel(request)); });
}

void KwLogic::useItemEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.answerLog = "on use item:%s";
        r.errors = {{-10009, kwAnswerMessage(MESSAGE_LACK_PVE_TIMES)}, {-10008, kwAnswerMessage(MESSAGE_LACK_PVP_TIMES)}};
        r.success = {kEnd, kwAnswerMessage(MESSAGE_USE_ITEM_SUCCESS), kChanged};
        return r;
    }();
    // Two pieces of work: the first applies the award before the success messages, the second runs
    // once they are posted, so a gift pack is announced after MESSAGE_USE_ITEM_SUCCESS and the
    // attribute change.
    KwAnswerPattern::run(
        row, this, status, answer, request, [&](VxData* result) { _updateAward(*result); },
        [&](VxData*) {
            unsigned typeID = kwanswer::requestInt(request, "itemTypeID");
            const KwItem* item = kwItemRecord(typeID);
            // The use has already been reported as a success by now; an unknown type only loses
            // the gift pack announcement.
            if (!item) {
                engine::log("KwLogic::useItemEnd: item %u is not in the tables, no gift pack", typeID);
                return;
            }
            engine::log("KwLogic::useItemEnd itemInfo->type = %d", static_cast<int>(item->itemType));
            if (item->itemType == 9 || item->itemType == 17 || item->itemType == 18) {
                KwGiftPackInfo* gift = new KwGiftPackInfo();
                gift->item = item;
                gift->count = 1;
                // postRecord deletes the record after the delivery unless an observer took it, so
                // gift must not be touched below this call.
                KwAnswerPattern::postRecord(MESSAGE_USE_GIFT_PACKS_SUCCESS, gift);
            }
        });
}

void KwLogic::dropItemEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        r.success = {kEnd, kwAnswerMessage(MESSAGE_DROP_ITEM_SUCCESS)};
        return r;
    }();
    KwAnswerPattern::run(row, this, status, answer, request);
}

void KwLogic::useChestEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = [] {
        KwAnswerRow r;
        // The chest window redraws on any refusal with a code.
        r.codedErrorFirst = kwAnswerMessage(MESSAGE_UPDATE_CHEST);
        // With chestID 3 and code -20006 the order is: busy end, MESSAGE_UPDATE_CHEST, then
        // MESSAGE_CHEST_IS_LOCKED carrying 3.
        r.errors = {{-10002, kwAnswerMessage(MESSAGE_LACK_MONEY_SILVER)},
                    {-10006, kwAnswerMessage(MESSAGE_LACK_MONEY_GOLD)},
                    {-170001, kwAnswerRequestInt(MESSAGE_CHEST_NOT_EXISTS, "chestID")},
                    {-20006, kwAnswerRequestInt(MESSAGE_CHEST_IS_LOCKED, "chestID")}};
        r.success = {kEnd, kChanged, kwAnswerMessage(MESSAGE_UPDATE_CHEST)};
        return r;
    }();
    // The award is applied before the row's messages go out, so MESSAGE_UPDATE_CHEST reaches its
    // observers after the new state is in place.
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        _updateAward(*result);
        unsigned chestID = kwanswer::requestInt(request, "chestID");
        kwanswer::event("event_use_chest", kwanswer::nameOf(KwStaticInfo::shared()->chests(), chestID, "chest"));
    });
}
