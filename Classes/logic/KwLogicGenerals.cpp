// The senders behind the generals' camp, the general and equipment windows, the bag, the
// chest window, recruiting, formation groups and the star, quality, reinforcement,
// decomposition and random-skill screens. Four of them check the bags, money or levels first
// and post a refusal instead of sending; reinforcement prices itself from the static tables.
#include <string>

#include "Log.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "logic/KwSenderSupport.h"

namespace {

// Open conditions of the item table: the bag that using the item fills.
const unsigned kOpenConditionGeneral = 0;
// Items with any other open condition pass without a bag check.
const unsigned kOpenConditionEquipment = 1;

} // namespace

// Puts no limit on the index and does not look at who stands there now; the model is not changed
// before the answer comes.
void KwLogic::generalShangZhenStart(unsigned generalID, unsigned index)
{
    KwRequestParams* params = _newParams();
    (*params)["generalID"] = VxData(generalID);
    (*params)["index"] = VxData(index);
    _sendRequest("armGeneral", params, KW_LOGIC_HANDLER(KwLogic::generalShangZhenEnd), KW_REQUEST_BUSY);
}

// Its end handler also receives the answers to equipmentXieXiaStart, so a change there must suit
// both putting on and taking off.
void KwLogic::equipmentShangZhenStart(unsigned equipmentID, unsigned generalID)
{
    KwRequestParams* params = _newParams();
    (*params)["equipmentID"] = VxData(equipmentID);
    (*params)["generalID"] = VxData(generalID);
    _sendRequest("armEquipment", params, KW_LOGIC_HANDLER(KwLogic::equipmentShangZhenEnd), KW_REQUEST_BUSY);
}

void KwLogic::equipmentXieXiaStart(unsigned equipmentID)
{
    KwRequestParams* params = _newParams();
    (*params)["equipmentID"] = VxData(equipmentID);
    // The equipment screens wait for the arm handler's message after a take-off too.
    _sendRequest("awaitEquipment", params, KW_LOGIC_HANDLER(KwLogic::equipmentShangZhenEnd), KW_REQUEST_BUSY);
}

// The item's open condition decides which bag must have room. A full bag ends the call before
// anything is sent, so the item is not used up for something that could not be stored.
void KwLogic::useItemStart(unsigned itemTypeID, unsigned amount)
{
    const KwItem* item = kwItemRecord(itemTypeID);
    if (!item) {
        engine::log("use item: item %u is not in the item table, nothing sent", itemTypeID);
        return;
    }
    KwPlayer* player = KwPlayer::shared();
    // The bag checks post their own refusal (135, 136).
    if (item->openCondition == kOpenConditionGeneral && !player->checkGeneralBagLimit()) return;
    // This test sends nothing back to the caller; the screen learns of the stop only through the
    // message posted by the check.
    if (item->openCondition == kOpenConditionEquipment && !player->checkEquipmentBagLimit()) return;
    // The server uses one item per request; the amount a screen passes is not sent.
    (void)amount;
    KwRequestParams* params = _newParams();
    (*params)["itemTypeID"] = VxData(itemTypeID);
    _sendRequest("useItem", params, KW_LOGIC_HANDLER(KwLogic::useItemEnd), KW_REQUEST_BUSY);
}

void KwLogic::dropItemStart(unsigned itemTypeID)
{
    KwRequestParams* params = _newParams();
    (*params)["itemTypeID"] = VxData(itemTypeID);
    _sendRequest("dropItem", params, KW_LOGIC_HANDLER(KwLogic::dropItemEnd), KW_REQUEST_BUSY);
}

void KwLogic::useChestStart(unsigned chestID)
{
    KwRequestParams* params = _newParams();
    (*params)["chestID"] = VxData(chestID);
    _sendRequest("useChest", params, KW_LOGIC_HANDLER(KwLogic::useChestEnd), KW_REQUEST_BUSY);
}

// autoHunt is not among the parameters. It only selects the request mode, so both kinds of hunt
// look the same in what is sent and end in the same handler.
void KwLogic::generalHuntStart(unsigned traderID, bool autoHunt)
{
    KwRequestParams* params = _newParams();
    (*params)["traderID"] = VxData(traderID);
    _sendRequest("huntGeneral", params, KW_LOGIC_HANDLER(KwLogic::generalHuntEnd),
                 autoHunt ? KW_REQUEST_HUNT : KW_REQUEST_BUSY);
}

void KwLogic::requestChangeGroupStart(int upBattleIndex)
{
    KwRequestParams* params = _newParams();
    (*params)["upBattleIndex"] = VxData(upBattleIndex);
    _sendRequest("exchangeBattle", params, KW_LOGIC_HANDLER(KwLogic::requestChangeGroupEnd), KW_REQUEST_BUSY);
}

// Opening by gold compares no price on the client, so the caller gets no purchase offer from here.
void KwLogic::openGroupJiangStart(int battleIndex)
{
    KwRequestParams* params = _newParams();
    (*params)["battleIndex"] = VxData(battleIndex);
    _sendRequest("unlockBattleByGold", params, KW_LOGIC_HANDLER(KwLogic::openGroupJiangEnd), KW_REQUEST_BUSY);
}

void KwLogic::upgradeGeneralQualityStart(unsigned generalID)
{
    KwRequestParams* params = _newParams();
    (*params)["generalID"] = VxData(generalID);
    _sendRequest("upgradeQuality", params, KW_LOGIC_HANDLER(KwLogic::upgradeGeneralQualityEnd), KW_REQUEST_BUSY);
}

// The tutorial flag is supplied by the caller and sent along; it is not taken from the tutorial
// manager, so the two can differ if the caller passes the wrong one.
void KwLogic::upgradeGeneralStarUsePillStart(unsigned generalID, bool isInTutorial)
{
    KwRequestParams* params = _newParams();
    (*params)["generalID"] = VxData(generalID);
    (*params)["isInTutorial"] = VxData(isInTutorial);
    _sendRequest("upgradeStarByItem", params, KW_LOGIC_HANDLER(KwLogic::upgradeGeneralStarUsePillEnd),
                 KW_REQUEST_BUSY);
}

// The generals to be given up are sent in the order of the list. Neither duplicates nor the target
// general itself are filtered out here, so the selection screen has to keep them apart.
void KwLogic::upgradeGeneralStarUseGeneralStart(unsigned generalID, const std::vector<unsigned>& costGeneralIDs)
{
    KwRequestParams* params = _newParams();
    (*params)["generalID"] = VxData(generalID);
    kwSetIdArray(params, "costGeneralIDs", costGeneralIDs);
    _sendRequest("upgradeStarByGeneral", params, KW_LOGIC_HANDLER(KwLogic::upgradeGeneralStarUseGeneralEnd),
                 KW_REQUEST_BUSY);
}

// Uses the same costGeneralIDs key as the star upgrade and the reinforcement, but without a target
// general.
void KwLogic::resolveGeneralStart(const std::vector<unsigned>& costGeneralIDs)
{
    KwRequestParams* params = _newParams();
    kwSetIdArray(params, "costGeneralIDs", costGeneralIDs);
    _sendRequest("decomposeGeneral", params, KW_LOGIC_HANDLER(KwLogic::resolveGeneralEnd), KW_REQUEST_BUSY);
}

// Works with two kinds of id: the player's own equipment ids, which are sent, and the table type
// ids found from them, which serve only to set the price. The type argument guides the lookups and
// the price and is not sent.
void KwLogic::equipmentQiangHuaStart(unsigned equipmentID, unsigned type, const std::vector<unsigned>& costEquipmentIDs)
{
    KwStaticInfo* info = KwStaticInfo::shared();
    KwPlayer* player = KwPlayer::shared();
    unsigned typeID = player->getEquipmentTypeID(equipmentID, type);
    const KwEquipment* equipment = kwFindRecord(info->equipments(), typeID);
    if (!equipment) {
        engine::log("reinforce: equipment %u (type %u) is not in the equipment table, nothing sent", equipmentID,
                    typeID);
        return;
    }
    std::vector<unsigned> costTypeIDs;
    // One entry per piece given up, in the same order and with repeats kept, so that the price
    // covers the whole list.
    for (unsigned id : costEquipmentIDs) costTypeIDs.push_back(player->getEquipmentTypeID(id, type));
    // The price depends on the star of the piece being improved and on the types given up; the
    // server is not told the result.
    unsigned price = info->getEquipmentQiangHuaMoneyCostByRare(equipment->star, type, costTypeIDs);
    if (player->silver < price) {
        kwPostRefusal(MESSAGE_LACK_MONEY_SILVER);
        return;
    }
    // Silver is tested before the level, so a player who lacks both sees the silver notice even
    // for a piece at its highest level. A level equal to the limit already refuses.
    if (player->getEquipmentLevel(equipmentID, type) >= info->getConfig("equipment_max_level")) {
        kwPostRefusal(MESSAGE_EQUIPMENT_MAX_LEVEL);
        return;
    }
    KwRequestParams* params = _newParams();
    (*params)["equipmentID"] = VxData(equipmentID);
    kwSetIdArray(params, "costEquipmentIDs", costEquipmentIDs);
    _sendRequest("upgradeEquipment", params, KW_LOGIC_HANDLER(KwLogic::equipmentQiangHuaEnd), KW_REQUEST_BUSY);
}

// Follows the same steps as equipmentQiangHuaStart, without a type argument, because generals are
// looked up by id alone. A change to the order of the tests in one should be weighed for the
// other.
void KwLogic::generalQiangHuaStart(unsigned generalID, const std::vector<unsigned>& costGeneralIDs)
{
    KwStaticInfo* info = KwStaticInfo::shared();
    KwPlayer* player = KwPlayer::shared();
    unsigned typeID = player->getGeneralTypeID(generalID);
    // The record is needed for its star before a price can be worked out, so an unknown type has
    // to stop the call here and not after the money test.
    const KwGeneral* general = kwFindRecord(info->generals(), typeID);
    if (!general) {
        engine::log("reinforce: general %u (type %u) is not in the general table, nothing sent", generalID, typeID);
        return;
    }
    std::vector<unsigned> costTypeIDs;
    for (unsigned id : costGeneralIDs) costTypeIDs.push_back(player->getGeneralTypeID(id));
    unsigned price = info->getGeneralQiangHuaMoneyCostByRare(general->star, costTypeIDs);
    if (player->silver < price) {
        kwPostRefusal(MESSAGE_LACK_MONEY_SILVER);
        return;
    }
    if (player->getGeneralLevel(generalID) >= info->getConfig("general_max_level")) {
        kwPostRefusal(MESSAGE_GENERAL_MAX_LEVEL);
        return;
    }
    KwRequestParams* params = _newParams();
    (*params)["generalID"] = VxData(generalID);
    // The player's own ids are sent, not the type ids collected above for the price.
    kwSetIdArray(params, "costGeneralIDs", costGeneralIDs);
    _sendRequest("upgradeGeneral", params, KW_LOGIC_HANDLER(KwLogic::generalQiangHuaEnd), KW_REQUEST_BUSY);
}

// A single coin is enough to send, whatever the gold. With a cost of 20, no coin and 19 gold are
// refused, while one coin and no gold pass. The request does not say which of the two should pay.
void KwLogic::generalRandomSkillResetStart(unsigned generalID)
{
    KwPlayer* player = KwPlayer::shared();
    if (player->getWakeCoinCount() == 0 && player->gold < KwStaticInfo::shared()->getConfig("randomskill_cost")) {
        kwPostRefusal(MESSAGE_LACK_MONEY_GOLD);
        return;
    }
    KwRequestParams* params = _newParams();
    (*params)["generalID"] = VxData(generalID);
    _sendRequest("newRandomSkill", params, KW_LOGIC_HANDLER(KwLogic::generalRandomSkillResetEnd), KW_REQUEST_BUSY);
}

// Sends the earlier state of a general along with its id. The record before is only read and stays
// the caller's; its type selects the table record, while generalID names the general to be
// restored.
void KwLogic::restoreGeneralQualityStart(const KwGeneralAttributes* before, unsigned generalID)
{
    if (!before) {
        engine::log("restore quality: no general to restore, nothing sent");
        return;
    }
    const KwGeneral* general = kwFindRecord(KwStaticInfo::shared()->generals(), before->typeID);
    if (!general) {
        engine::log("restore quality: general type %u is not in the general table, nothing sent", before->typeID);
        return;
    }
    KwRequestParams* params = _newParams();
    (*params)["generalID"] = VxData(generalID);
    (*params)["originQuality"] = VxData(before->quality);
    (*params)["originRandomSkill"] = VxData(before->randomSkillTypeID);
    // A copy, because the master skill may be added to it; the list in the shared table must stay
    // as loaded. A master skill of 0 means there is none and adds no entry.
    std::vector<unsigned> skills = general->skills;
    if (general->masterSkill != 0) skills.push_back(general->masterSkill);
    // Each entry holds a skill id with the attack and defence effects it had on the earlier
    // general. The random skill is sent separately as originRandomSkill.
    VxArray* origin = new VxArray();
    for (unsigned skill : skills) {
        VxDict* entry = new VxDict();
        (*entry)["typeID"] = VxData(skill);
        (*entry)["attAdd"] = VxData(static_cast<double>(before->getNormalSkillAttackEffect(skill)));
        (*entry)["defAdd"] = VxData(static_cast<double>(before->getNormalSkillDefenseEffect(skill)));
        origin->addObject(entry);
        // Gives up the reference from new once the array holds the entry; without it each skill
        // would leave one dictionary behind.
        entry->release();
    }
    params->setObject(origin, "originSkills");
    origin->release();
    // Logged before sending, while the parameters are still in this method's hands; none of the
    // senders here uses them after passing them on.
    engine::log("restore quality:%s", params->toLogText().c_str());
    _sendRequest("upgradeQualityByGold", params, KW_LOGIC_HANDLER(KwLogic::restoreGeneralQualityEnd),
                 KW_REQUEST_BUSY);
}
