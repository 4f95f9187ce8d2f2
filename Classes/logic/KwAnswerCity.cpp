// The answers of the city requests: building, clearing a ruin, removing, upgrading (and its
// gold finish), buying bricks and collecting income. Each is one row of the shared answer
// routine: the snapshot, then the city's redraw message (150) and the request's position.
#include "logic/KwLogic.h"

#include "data/KwBuildingAttributes.h"
#include "data/KwPlayer.h"
#include "data/KwStaticRecords.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwAnswerSupport.h"

namespace {

const KwAnswerPost kChanged = kwAnswerMessage(MESSAGE_PLAYER_ATTRIBUTES_CHANGED);
const KwAnswerPost kEnd = kwAnswerMessage(MESSAGE_LOADING_END);

KwAnswerRow cityRow(std::vector<KwAnswerPost> success)
{
    KwAnswerRow r;
    r.success = std::move(success);
    return r;
}

// The name of the building on the request's slot, for the analytics label.
std::string buildingName(const VxData* request)
{
    unsigned position = kwanswer::requestInt(request, "position");
    KwBuildingAttributes* building = KwPlayer::shared()->getBuildingAttributes(position);
    if (!building) {
        engine::log("answer: no building on slot %u", position);
        return "**文字缺失**";
    }
    return kwanswer::nameOf(KwStaticInfo::shared()->buildings(), building->typeID, "building");
}

// Income: the building on the slot keeps the silver it just gave.
void storeProfit(const VxData* request, const VxData* result)
{
    unsigned position = kwanswer::requestInt(request, "position");
    KwBuildingAttributes* building = KwPlayer::shared()->getBuildingAttributes(position);
    if (!building) {
        engine::log("getProfit: no building on slot %u, its income not kept", position);
        return;
    }
    building->reserved = kwsnap::number(*result, "profitSilver");
}

} // namespace

void KwLogic::cityBuildEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row =
        cityRow({kChanged, kwAnswerRequestInt(MESSAGE_BUILD_BUILDING_SUCCESS, "position"), kChanged, kEnd});
    KwAnswerPattern::run(row, this, status, answer, request,
                         [&](VxData*) { kwanswer::event("event_building_build", buildingName(request)); });
}

void KwLogic::cityClearRuinEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = cityRow({kChanged, kwAnswerRequestInt(MESSAGE_CLEAR_RUIN_SUCCESS, "position"), kEnd});
    KwAnswerPattern::run(row, this, status, answer, request);
}

void KwLogic::cityRemoveEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row =
        cityRow({kChanged, kwAnswerRequestInt(MESSAGE_REMOVE_BUILDING_SUCCESS, "position"), kEnd});
    KwAnswerPattern::run(row, this, status, answer, request);
}

void KwLogic::cityUpgradeEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row =
        cityRow({kEnd, kwAnswerRequestInt(MESSAGE_UPGRADE_BUILDING_START_SUCCESS, "position"), kChanged});
    KwAnswerPattern::run(row, this, status, answer, request,
                         [](VxData*) { kwanswer::event("event_building_upgrade"); });
}

// Silent request: the busy end of the row ends nothing.
void KwLogic::cityUpgradeSpeedUpEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row =
        cityRow({kChanged, kwAnswerRequestInt(MESSAGE_UPGRADE_BUILDING_FINISH, "position"), kEnd});
    KwAnswerPattern::run(row, this, status, answer, request);
}

// Silent request, as above.
void KwLogic::cityUpgradeBuyBrickEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = cityRow({kChanged, kwAnswerMessage(MESSAGE_BUY_BRICK_SUCCESS), kEnd});
    KwAnswerPattern::run(row, this, status, answer, request);
}

void KwLogic::cityGetIncomeEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = cityRow({kChanged, kwAnswerRequestInt(MESSAGE_GET_INCOME_SUCCESS, "position"), kEnd});
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) {
        storeProfit(request, result);
        kwanswer::event("event_building_getincome", buildingName(request));
    });
}

void KwLogic::cityInstantGetIncomeEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    static const KwAnswerRow row = cityRow({kChanged, kwAnswerRequestInt(MESSAGE_GET_INCOME_SUCCESS, "position"), kEnd});
    KwAnswerPattern::run(row, this, status, answer, request, [&](VxData* result) { storeProfit(request, result); });
}
