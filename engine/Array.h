// An ordered list of engine objects that retains what it holds.
#pragma once

#include <vector>

#include "Object.h"
#include "SmallBlocks.h"

namespace engine {

class Array : public Object {
public:
    // Every list of a server answer is one: they live in the engine's small blocks.
    static void* operator new(std::size_t size) { return SmallBlocks::allocate(size); }
    static void operator delete(void* block, std::size_t size) { SmallBlocks::deallocate(block, size); }

    Array() = default;
    ~Array() override;

    static Array* create();

    std::size_t count() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    // Null when the index is out of range.
    Object* objectAtIndex(std::size_t index) const;
    Object* lastObject() const { return _items.empty() ? nullptr : _items.back(); }
    bool containsObject(const Object* object) const;
    // The first index of the object, or -1.
    long indexOfObject(const Object* object) const;

    void addObject(Object* object);
    // Room for this many objects in all, for a reader that knows how many are coming.
    void reserve(std::size_t count) { _items.reserve(count); }
    void insertObject(Object* object, std::size_t index);
    // Removes the first occurrence.
    void removeObject(Object* object);
    void removeObjectAtIndex(std::size_t index);
    void removeLastObject();
    void removeAllObjects();

    const std::vector<Object*>& items() const { return _items; }
    std::vector<Object*>::const_iterator begin() const { return _items.begin(); }
    std::vector<Object*>::const_iterator end() const { return _items.end(); }

private:
    std::vector<Object*> _items;
};

} // namespace engine
