// Finding records of the static tables without changing them: a keyed lookup of a missing
// key answers null and leaves no entry behind, and the level rows answer null (with a log
// line) for a level outside the table, such as level 0 before the first player snapshot.
#pragma once

#include <map>
#include <vector>

#include "data/KwStaticRecords.h"

// The record under a key, or null. The key's type is taken from the table.
template <typename K, typename T>
const T* kwFindRecord(const std::map<K, T*>& table, const typename std::map<K, T*>::key_type& key)
{
    auto found = table.find(key);
    return found == table.end() ? nullptr : found->second;
}

// The item record of a type id in the shared tables, or null.
const KwItem* kwItemRecord(unsigned typeID);

// Row level - 1 of a level list; null and a log line for level 0 or a level beyond the rows.
const KwPlayerLevel* kwPlayerLevelRow(unsigned level);
const KwPracticeLevel* kwPracticeLevelRow(unsigned level);
