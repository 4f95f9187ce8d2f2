/*
 * Stores entries in insertion order and finds them by a linear scan or, past kIndexFrom live keys,
 * through a hash index of their positions. setObject removes any old entry, closes holes when they
 * are due, appends, and then updates the index. Positions are what the index holds, so whatever
 * moves entries must rebuild it.
 */
#include "Dictionary.h"

#include <functional>

namespace engine {

namespace {
// Up to this many entries a search through the array is quicker than any index.
constexpr std::size_t kIndexFrom = 8;
// Marks a slot whose entry was removed. Setting it to 0 instead would end the search early for
// keys placed further along the same run.
constexpr uint32_t kGone = UINT32_MAX;

std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>()(key); }
} // namespace

Dictionary::~Dictionary() { removeAllObjects(); }

Dictionary* Dictionary::create()
{
    Dictionary* d = new Dictionary();
    d->autorelease();
    return d;
}

std::size_t Dictionary::_find(std::string_view key) const
{
    if (!_index) {
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            const Entry& entry = _entries[i];
            // Holes must be passed over, since their cleared key would match an empty one.
            if (entry.second && entry.first.size() == key.size() && std::string_view(entry.first) == key) return i;
        }
        return npos;
    }
    uint32_t mask = _indexSize - 1;
    // The loop ends because _indexAdd and _rebuildIndex always leave some slots free.
    for (uint32_t slot = static_cast<uint32_t>(hashOf(key)) & mask;; slot = (slot + 1) & mask) {
        uint32_t held = _index[slot];
        if (held == 0) return npos;
        if (held != kGone && std::string_view(_entries[held - 1].first) == key) return held - 1;
    }
}

Object* Dictionary::objectForKey(std::string_view key) const
{
    std::size_t at = _find(key);
    return at == npos ? nullptr : _entries[at].second;
}

void Dictionary::setObject(Object* object, std::string_view key)
{
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    // Retained before the old entry goes, so setting the same object again under its key cannot
    // destroy it in between.
    object->retain();
    std::size_t at = _find(key);
    if (at != npos) _removeAt(at);
    // With 8 entries, 4 of them holes, the array is closed up to 4 before the new one is appended.
    if (_entries.size() - _live >= _live && _entries.size() >= kIndexFrom) _compact();
    _entries.emplace_back(std::string(key), object);
    ++_live;
    if (_index) _indexAdd(_entries.size() - 1);
    else if (_live > kIndexFrom) _rebuildIndex();
}

void Dictionary::_removeAt(std::size_t position)
{
    Object* old = _entries[position].second;
    _entries[position].second = nullptr;
    --_live;
    if (_index) {
        uint32_t mask = _indexSize - 1;
        // The slot is found by the entry's key, so this must come before the key is cleared below.
        for (uint32_t slot = static_cast<uint32_t>(hashOf(_entries[position].first)) & mask;; slot = (slot + 1) & mask) {
            if (_index[slot] == position + 1) {
                _index[slot] = kGone;
                break;
            }
        }
    }
    if (position + 1 == _entries.size()) _entries.pop_back();
    else _entries[position].first = std::string();
    // Released last: a destructor run here may use this dictionary, which is consistent again by
    // now.
    old->release();
}

void Dictionary::removeObjectForKey(std::string_view key)
{
    std::size_t at = _find(key);
    if (at != npos) _removeAt(at);
}

void Dictionary::_indexAdd(std::size_t position)
{
    // Keeps the index at most three quarters used. Of 32 slots, 24 may be taken; the next entry
    // triggers a rebuild, which also drops the kGone marks.
    if ((_indexUsed + 1) * 4 > _indexSize * 3) {
        _rebuildIndex(); // takes in every live entry, this one included
        return;
    }
    uint32_t mask = _indexSize - 1;
    uint32_t slot = static_cast<uint32_t>(hashOf(_entries[position].first)) & mask;
    while (_index[slot] != 0 && _index[slot] != kGone) slot = (slot + 1) & mask;
    if (_index[slot] == 0) ++_indexUsed;
    _index[slot] = static_cast<uint32_t>(position + 1);
}

void Dictionary::_rebuildIndex()
{
    // At least twice the live entries: 9 of them give 32 slots. A power of two lets the mask wrap
    // the slot number.
    uint32_t size = 16;
    while (size < _live * 2) size *= 2;
    _index.reset(new uint32_t[size]());
    _indexSize = size;
    _indexUsed = 0;
    uint32_t mask = size - 1;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (!_entries[i].second) continue;
        uint32_t slot = static_cast<uint32_t>(hashOf(_entries[i].first)) & mask;
        while (_index[slot] != 0) slot = (slot + 1) & mask;
        _index[slot] = static_cast<uint32_t>(i + 1);
        ++_indexUsed;
    }
}

void Dictionary::_compact()
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (!_entries[i].second) continue;
        if (kept != i) _entries[kept] = std::move(_entries[i]);
        ++kept;
    }
    _entries.resize(kept);
    if (_index) _rebuildIndex();
}

void Dictionary::removeAllObjects()
{
    // Emptied first: a value released here may reach this dictionary from its destructor.
    std::vector<Entry> entries;
    entries.swap(_entries);
    _live = 0;
    _index.reset();
    _indexSize = 0;
    _indexUsed = 0;
    for (Entry& entry : entries) {
        if (entry.second) entry.second->release();
    }
}

std::vector<std::string> Dictionary::allKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(_live);
    for (const Entry& entry : *this) keys.push_back(entry.first);
    return keys;
}

} // namespace engine
