// The copy of another player that a fight result keeps for itself.
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwPlayer.h"
#include "data/KwPlayerRecords.h"

namespace {

template <typename T>
void copyOwned(const std::map<unsigned, T*>& from, std::map<unsigned, T*>& to)
{
    for (const auto& entry : from) {
        if (entry.second) to[entry.first] = new T(*entry.second);
    }
}

// A list of pointers into the source's map, pointing into the copy's map instead.
template <typename T>
std::vector<T*> remapped(const std::vector<T*>& list, const std::map<unsigned, T*>& copies)
{
    std::vector<T*> result;
    for (const T* item : list) {
        if (!item) continue;
        auto found = copies.find(item->id);
        if (found != copies.end()) result.push_back(found->second);
    }
    return result;
}

} // namespace

KwPlayer* KwPlayer::copyForFightResult() const
{
    KwPlayer* copy = KwPlayer::create();
    copy->id = id;
    copy->nickname = nickname;
    copy->avatar = avatar;
    copy->level = level;
    copy->exp = exp;
    copy->exploit = exploit;
    copy->att = att;
    copy->defeat = defeat;
    copy->atkLevel = atkLevel;
    copy->defLevel = defLevel;
    copyOwned(generals, copy->generals);
    copyOwned(weapons, copy->weapons);
    copyOwned(armors, copy->armors);
    copy->weaponList = remapped(weaponList, copy->weapons);
    copy->armorList = remapped(armorList, copy->armors);
    for (const auto& camp : generalsByCamp) copy->generalsByCamp[camp.first] = remapped(camp.second, copy->generals);
    copy->armedGenerals = armedGenerals;
    copy->groupedGenerals = groupedGenerals;
    // Each player frees its own group entries: the copy holds copies of them.
    copy->groups.clear();
    for (const GroupJiangList& group : groups) {
        GroupJiangList own;
        for (const _GroupJiangItem* item : group)
            if (item) own.push_back(new _GroupJiangItem(*item));
        copy->groups.push_back(own);
    }
    copy->usingGroup = usingGroup;
    copy->groupSwitch = groupSwitch;
    return copy;
}
