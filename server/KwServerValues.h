// Small readers and writers of VxData dictionaries shared by the sample server's parts. None
// of them autoreleases anything, so they are safe on the server's threads.
#pragma once

#include <climits>
#include <string>

#include "KwServerTables.h"
#include "VxData.h"

// The integer of a number or boolean member, else the fallback.
inline int kwIntOf(const VxData* value, const char* key, int fallback = 0)
{
    const VxData* member = value && value->isDict() ? value->objectForKey(key) : nullptr;
    return member && (member->isNumber() || member->isBool()) ? member->integer : fallback;
}

// Whether an addition of the change this thread is making left the int range (kwPlus). The
// server clears it before a change and refuses a change that set it, whole.
inline bool& kwOverflowed()
{
    thread_local bool overflowed = false;
    return overflowed;
}

// a + b when the sum is an int; otherwise a, and the thread's change is marked as overflowing.
// Every amount added to a lord's counters goes through it, so that no counter wraps.
inline int kwPlus(int a, long long b)
{
    const long long sum = static_cast<long long>(a) + b;
    if (sum < INT_MIN || sum > INT_MAX) {
        kwOverflowed() = true;
        return a;
    }
    return static_cast<int>(sum);
}

// One more than the largest "id" of a list's entries (1 for an empty or missing list): the id
// of the next card given to a lord.
inline int kwNextID(const VxData* list)
{
    int id = 0;
    for (std::size_t i = 0; list && i < list->count(); ++i) {
        const int own = kwIntOf(list->objectAtIndex(i), "id");
        if (own > id) id = own;
    }
    return id + 1;
}

// The double of a number member, else the fallback.
inline double kwNumberOf(const VxData* value, const char* key, double fallback = 0)
{
    const VxData* member = value && value->isDict() ? value->objectForKey(key) : nullptr;
    return member && member->isNumber() ? member->number : fallback;
}

// The text of a string member, else the fallback.
inline std::string kwTextOf(const VxData* value, const char* key, const std::string& fallback = std::string())
{
    const VxData* member = value && value->isDict() ? value->objectForKey(key) : nullptr;
    return member && member->isString() && member->text ? std::string(member->text) : fallback;
}

inline void kwSet(VxData& dict, const char* key, int n) { dict[key] = VxData(n); }
inline void kwSet(VxData& dict, const char* key, double n) { dict[key] = VxData(n); }
inline void kwSet(VxData& dict, const char* key, const std::string& text) { dict[key] = VxData(text); }

// Stores the value under the key (the dictionary takes its own reference) and drops the
// caller's reference.
inline void kwAdopt(VxData& dict, const char* key, VxData* value)
{
    dict.setObject(value, key);
    value->release();
}

// Appends the value (the array takes its own reference) and drops the caller's reference.
inline void kwAppend(VxData& array, VxData* value)
{
    array.addObject(value);
    value->release();
}

// The member under the key when it is a dictionary or an array of the wanted kind, else null.
inline VxData* kwChild(VxData& dict, const char* key, int kind)
{
    VxData* member = dict.isDict() ? dict.objectForKey(key) : nullptr;
    return member && member->kind == kind ? member : nullptr;
}

// The member under the key of the wanted kind (a dictionary or an array), made empty in its
// place when it is missing or of another kind.
inline VxData* kwMadeChild(VxData& dict, const char* key, int kind)
{
    if (VxData* member = kwChild(dict, key, kind)) return member;
    kwAdopt(dict, key, kind == VX_DICT ? static_cast<VxData*>(new VxDict()) : new VxArray());
    return kwChild(dict, key, kind);
}

// Gives the general the skills of its kind ("typeID") with the ratios a general of that kind
// has: "skills" becomes a list of {"typeID", "attAdd", "defAdd"}, empty for a kind the tables
// lack.
inline void kwGiveKindSkills(VxData& general, const KwServerTables& tables)
{
    VxArray* skills = new VxArray();
    const KwServerGeneral* kind = tables.general(kwIntOf(&general, "typeID"));
    for (std::size_t i = 0; kind && i < kind->skills.size(); ++i) {
        VxDict* skill = new VxDict();
        kwSet(*skill, "typeID", kind->skills[i].id);
        kwSet(*skill, "attAdd", kind->skills[i].attAdd);
        kwSet(*skill, "defAdd", kind->skills[i].defAdd);
        kwAppend(*skills, skill);
    }
    kwAdopt(general, "skills", skills);
}

// A new general of the camp ({"id", "typeID"}, level and quality 1, unarmed, nothing worn,
// the skills of its kind), one reference owned by the caller.
inline VxData* kwNewGeneral(int id, int typeID, const KwServerTables& tables)
{
    VxDict* general = new VxDict();
    kwSet(*general, "id", id);
    kwSet(*general, "typeID", typeID);
    for (const char* key : {"exp", "extraAtk", "extraDef", "weapon", "armor", "eatPillAmount", "randomSkillTypeID"})
        kwSet(*general, key, 0);
    kwSet(*general, "level", 1);
    kwSet(*general, "quality", 1);
    kwSet(*general, "armedIndex", -1);
    kwGiveKindSkills(*general, tables);
    return general;
}

// A new owned piece of equipment at level 1, one reference owned by the caller.
inline VxData* kwNewEquipment(int id, int typeID)
{
    VxDict* entry = new VxDict();
    kwSet(*entry, "id", id);
    kwSet(*entry, "typeID", typeID);
    kwSet(*entry, "level", 1);
    kwSet(*entry, "exp", 0);
    return entry;
}
