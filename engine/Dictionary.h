// A map from text keys to engine objects that retains its values and iterates in insertion
// order. Setting a key that is already there removes the old entry and appends the new one at
// the end, so the key moves to the back of the iteration order.
//
// The entries sit in one array in their order, each key stored once. A removed entry leaves a
// hole that iteration skips, and the holes are closed once they are as many as the entries.
// A dictionary of a few keys is searched through; a larger one keeps a hash index of entry
// positions beside the array.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Object.h"
#include "SmallBlocks.h"

namespace engine {

class Dictionary : public Object {
public:
    // Every object of a server answer is one: they live in the engine's small blocks.
    static void* operator new(std::size_t size) { return SmallBlocks::allocate(size); }
    static void operator delete(void* block, std::size_t size) { SmallBlocks::deallocate(block, size); }

    using Entry = std::pair<std::string, Object*>;

    // Walks the entries in order, skipping the holes of removed ones.
    class const_iterator {
    public:
        using value_type = Entry;
        using reference = const Entry&;
        using pointer = const Entry*;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;

        const_iterator(const Entry* at, const Entry* end) : _at(at), _end(end) { _skipHoles(); }
        reference operator*() const { return *_at; }
        pointer operator->() const { return _at; }
        const_iterator& operator++()
        {
            ++_at;
            _skipHoles();
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return _at == other._at; }
        bool operator!=(const const_iterator& other) const { return _at != other._at; }

    private:
        void _skipHoles()
        {
            while (_at != _end && !_at->second) ++_at;
        }
        const Entry* _at;
        const Entry* _end;
    };

    Dictionary() = default;
    ~Dictionary() override;

    static Dictionary* create();

    std::size_t count() const { return _live; }
    // The object for the key, or null.
    Object* objectForKey(std::string_view key) const;
    void setObject(Object* object, std::string_view key);
    void removeObjectForKey(std::string_view key);
    void removeAllObjects();
    std::vector<std::string> allKeys() const;
    // Room for this many entries in all, for a reader that knows how many are coming.
    void reserve(std::size_t entries) { _entries.reserve(entries); }

    const_iterator begin() const { return const_iterator(_entries.data(), _entries.data() + _entries.size()); }
    const_iterator end() const
    {
        const Entry* last = _entries.data() + _entries.size();
        return const_iterator(last, last);
    }

private:
    // The position of the key's live entry, or npos.
    std::size_t _find(std::string_view key) const;
    void _removeAt(std::size_t position);
    void _indexAdd(std::size_t position);
    void _rebuildIndex();
    void _compact();

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::vector<Entry> _entries; // in order; a removed entry stays as a hole (null object)
    std::size_t _live = 0;
    // Open addressing over entry positions + 1 (0 free, kGone a removed slot); a power of two
    // in size, kept for dictionaries past a few keys only.
    std::unique_ptr<uint32_t[]> _index;
    uint32_t _indexSize = 0;
    uint32_t _indexUsed = 0; // slots holding a position or kGone
};

} // namespace engine
