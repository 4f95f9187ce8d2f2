// The game rules computed from the static tables and the configuration numbers: the level a
// star upgrade needs, the silver of decomposing and strengthening, and the share of
// experience a fed card passes on, and what a mission task gives and costs at the player's
// chapter level. Nothing here changes a table.
#include <cstdio>
#include <string>

#include "Log.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"

namespace {

// The configuration value, in the given store, of a name made from a pattern and a number.
unsigned numberedConfig(const KwStaticInfo* store, const char* pattern, unsigned number)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return store->getConfig(name);
}

// The setting of a rarity from 1 to top; any other rarity reads the setting of top.
unsigned byRarity(const KwStaticInfo* store, const char* pattern, unsigned rarity, unsigned top)
{
    return numberedConfig(store, pattern, rarity >= 1 && rarity <= top ? rarity : top);
}

} // namespace

unsigned KwStaticInfo::getLvRequirementforUpgradeGeneralStar(unsigned star) const
{
    if (star >= 3 && star <= 5) return numberedConfig(this, "star_%u_reborn_level", star);
    return 1;
}

bool KwStaticInfo::isLevelEnoughUpgradeStar(unsigned star, unsigned level) const
{
    return level >= getLvRequirementforUpgradeGeneralStar(star);
}

unsigned KwStaticInfo::getResolveGeneralCostByStar(unsigned star) const
{
    return numberedConfig(this, "star_%u_split_cost", star >= 3 && star <= 6 ? star : 3);
}

unsigned KwStaticInfo::getResolveGeneralTotalCost(const std::vector<unsigned>& ids, bool byTypeID) const
{
    unsigned sum = 0;
    for (unsigned id : ids) {
        const KwGeneral* general = nullptr;
        if (byTypeID) {
            general = kwFindRecord(_generals, id);
        } else if (const KwGeneralAttributes* owned = KwPlayer::shared()->getGeneralAttribute(id)) {
            general = owned->general;
        }
        if (!general) {
            engine::log("KwStaticInfo: general %u of the decomposition is unknown", id);
            continue;
        }
        sum += getResolveGeneralCostByStar(general->star);
    }
    return sum;
}

unsigned KwStaticInfo::getGeneralQiangHuaMoneyCostByRare(unsigned star, const std::vector<unsigned>& materials) const
{
    if (materials.empty()) return 0;
    unsigned cost = static_cast<unsigned>(materials.size()) * byRarity(this, "upgrade_cost_%u", star, 6);
    for (unsigned typeID : materials) {
        const KwGeneral* material = kwFindRecord(_generals, typeID);
        cost += byRarity(this, "card_cost_%u", material ? material->star : 0, 6);
    }
    return cost;
}

unsigned KwStaticInfo::getEquipmentQiangHuaMoneyCostByRare(unsigned star, unsigned, const std::vector<unsigned>& materials) const
{
    if (materials.empty()) return 0;
    unsigned cost = static_cast<unsigned>(materials.size()) * byRarity(this, "upgrade_cost_%u", star, 5);
    for (unsigned typeID : materials) {
        const KwEquipment* material = kwFindRecord(_equipments, typeID);
        cost += byRarity(this, "card_cost_%u", material ? material->star : 0, 6);
    }
    return cost;
}

unsigned KwStaticInfo::getGeneralExpProvidedByRare(unsigned rare) const
{
    return byRarity(this, "upgrade_exp_general_%u", rare, 5);
}

unsigned KwStaticInfo::getWeaponExpProvidedByRare(unsigned rare) const
{
    return byRarity(this, "upgrade_exp_weapon_%u", rare, 5);
}

unsigned KwStaticInfo::getArmorExpProvidedByRare(unsigned rare) const
{
    return byRarity(this, "upgrade_exp_armor_%u", rare, 5);
}

unsigned KwStaticInfo::getWeaponQiangHuaMoneyCostByRare(unsigned rare) const
{
    return byRarity(this, "upgrade_cost_weapon_%u", rare, 5);
}

unsigned KwStaticInfo::getArmorQiangHuaMoneyCostByRare(unsigned rare) const
{
    return byRarity(this, "upgrade_cost_armor_%u", rare, 5);
}

// A record knows no store of its own: it reads the game's.
unsigned KwGeneral::getLevelUpExpKeepRate() const
{
    return numberedConfig(KwStaticInfo::shared(), "upgrade_decrease_rate_%u", star);
}

unsigned KwEquipment::getLevelUpExpKeepRate() const
{
    return numberedConfig(KwStaticInfo::shared(), "upgrade_decrease_rate_%u", star);
}

namespace {

// A mission task's base value grown by its configuration factor for every level the local
// player has reached in the task's chapter.
unsigned grownByChapterLevel(const KwMissionTask& task, unsigned base, const char* factorName)
{
    unsigned level = KwPlayer::shared()->getMissionChapterLevel(task.chapterID);
    return base + KwStaticInfo::shared()->getConfig(factorName) * level;
}

} // namespace

unsigned KwMissionTask::getPrizeExp() const
{
    return grownByChapterLevel(*this, prizeExp, "exp_factor_missionlevelup");
}

unsigned KwMissionTask::getPrizeCoin() const
{
    return grownByChapterLevel(*this, prizeCoin, "coins_factor_missionlevelup");
}

unsigned KwMissionTask::getRequiredPVEPoints() const
{
    return grownByChapterLevel(*this, pveCost, "energy_factor_missionlevelup");
}
