// How the player-snapshot readers of KwLogic read a value: a number through its integer form
// (a boolean as 0 or 1, any other kind as 0), a text as a copy ("" for any other kind), a list
// as an array (any other kind as a list with no entries). An entry that lacks one of its
// required keys is reported with one log line naming the snapshot key, the entry's index and
// the missing key, and the caller leaves it out.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "Log.h"
#include "VxData.h"

namespace kwsnap {

inline bool isNumeric(const VxData* value)
{
    return value && (value->isNumber() || value->isBool());
}

inline unsigned number(const VxData* value)
{
    return isNumeric(value) ? value->asUInt() : 0u;
}

inline unsigned number(const VxData& dict, const char* key)
{
    return number(dict.objectForKey(key));
}

inline int signedNumber(const VxData* value)
{
    return isNumeric(value) ? value->integer : 0;
}

inline int signedNumber(const VxData& dict, const char* key)
{
    return signedNumber(dict.objectForKey(key));
}

inline bool flag(const VxData& dict, const char* key)
{
    return number(dict, key) != 0;
}

// The double form of a number (a boolean as 0 or 1; any other kind 0).
inline double real(const VxData& dict, const char* key)
{
    const VxData* value = dict.objectForKey(key);
    if (!value) return 0.0;
    if (value->isNumber()) return value->number;
    if (value->isBool()) return value->integer;
    return 0.0;
}

inline std::string text(const VxData* value)
{
    return value && value->isString() && value->text ? std::string(value->text) : std::string();
}

inline std::string text(const VxData& dict, const char* key)
{
    return text(dict.objectForKey(key));
}

// Elements of a list value; 0 for any other kind.
inline std::size_t listSize(const VxData* value)
{
    return value && value->isArray() ? value->count() : 0;
}

inline bool has(const VxData& dict, const char* key)
{
    return dict.objectForKey(key) != nullptr;
}

// A time in seconds: a negative number reads 0.
inline unsigned seconds(const VxData* value)
{
    if (!value || !value->isNumber()) return number(value);
    return value->number < 0 ? 0u : value->asUInt();
}

inline unsigned seconds(const VxData& dict, const char* key)
{
    return seconds(dict.objectForKey(key));
}

// A dictionary key that names a number in decimal ("12"); false for anything else.
inline bool decimalKey(const std::string& key, unsigned& out)
{
    if (key.empty() || key.size() > 10) return false;
    unsigned long long value = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 0xFFFFFFFFull) return false;
    out = static_cast<unsigned>(value);
    return true;
}

// True when the entry is a dictionary holding every required key; otherwise logs why the
// entry is left out.
inline bool entryHas(const VxData* entry, const char* listKey, std::size_t index,
                     std::initializer_list<const char*> required)
{
    if (!entry || !entry->isDict()) {
        engine::log("snapshot \"%s\" entry %zu: not a dictionary, skipped", listKey, index);
        return false;
    }
    for (const char* key : required) {
        if (!entry->objectForKey(key)) {
            engine::log("snapshot \"%s\" entry %zu: no \"%s\", skipped", listKey, index, key);
            return false;
        }
    }
    return true;
}

// An entry's values under a fixed list of keys, found in one walk over its members instead of
// one search per key (a mailbox walk reads a dozen keys of each of thousands of mails). The
// members usually come in the list's order, so each is first held against the key after the
// one found last.
template <std::size_t N>
class EntryFields {
public:
    EntryFields(const VxData& entry, const std::string_view (&keys)[N]) : _keys(keys)
    {
        if (!entry.isDict() || !entry.dictionary) return;
        std::size_t next = 0;
        for (const auto& member : *entry.dictionary) {
            std::string_view name(member.first);
            std::size_t k = next < N && keys[next] == name ? next : find(name);
            if (k == N) continue;
            _values[k] = dynamic_cast<const VxData*>(member.second);
            next = k + 1;
        }
    }

    const VxData* operator[](std::size_t k) const { return _values[k]; }

    // True when the first `required` keys of the list are all there; otherwise logs the first
    // one missing, as entryHas does, and the caller leaves the entry out.
    bool hasFirst(std::size_t required, const char* listKey, std::size_t index) const
    {
        for (std::size_t k = 0; k < required && k < N; ++k) {
            if (_values[k]) continue;
            engine::log("snapshot \"%s\" entry %zu: no \"%.*s\", skipped", listKey, index,
                        static_cast<int>(_keys[k].size()), _keys[k].data());
            return false;
        }
        return true;
    }

private:
    std::size_t find(std::string_view name) const
    {
        for (std::size_t k = 0; k < N; ++k) {
            if (_keys[k] == name) return k;
        }
        return N;
    }

    const std::string_view (&_keys)[N];
    const VxData* _values[N] = {};
};

} // namespace kwsnap
