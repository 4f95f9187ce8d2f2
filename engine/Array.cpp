/*
 * An ordered list of object pointers that takes one reference for each slot, so an object added
 * twice is retained twice. Null objects are turned away, and searches compare addresses, not
 * contents. Removal takes the pointer out of the list before releasing it, because the release may
 * run a destructor that reaches this list again.
 */
#include "Array.h"

#include <algorithm>

namespace engine {

Array::~Array() { removeAllObjects(); }

Array* Array::create()
{
    Array* a = new Array();
    a->autorelease();
    return a;
}

Object* Array::objectAtIndex(std::size_t index) const
{
    return index < _items.size() ? _items[index] : nullptr;
}

bool Array::containsObject(const Object* object) const { return indexOfObject(object) >= 0; }

long Array::indexOfObject(const Object* object) const
{
    auto it = std::find(_items.begin(), _items.end(), object);
    return it == _items.end() ? -1 : static_cast<long>(it - _items.begin());
}

void Array::addObject(Object* object)
{
    if (!object) return;
    object->retain();
    _items.push_back(object);
}

void Array::insertObject(Object* object, std::size_t index)
{
    if (!object) return;
    object->retain();
    // An index past the end is cut to the size: inserting at 10 into three objects appends.
    _items.insert(_items.begin() + static_cast<long>(std::min(index, _items.size())), object);
}

void Array::removeObject(Object* object)
{
    long index = indexOfObject(object);
    if (index >= 0) removeObjectAtIndex(static_cast<std::size_t>(index));
}

void Array::removeObjectAtIndex(std::size_t index)
{
    if (index >= _items.size()) return;
    Object* object = _items[index];
    _items.erase(_items.begin() + static_cast<long>(index));
    object->release();
}

void Array::removeLastObject()
{
    if (!_items.empty()) removeObjectAtIndex(_items.size() - 1);
}

void Array::removeAllObjects()
{
    std::vector<Object*> items;
    items.swap(_items);
    for (Object* object : items) object->release();
}

} // namespace engine
