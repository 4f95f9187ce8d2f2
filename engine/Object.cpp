/*
 * Reference counting for engine objects, with a shared pool that holds one handed-over reference
 * per autorelease call until it is drained.
 */
#include "Object.h"

#include <algorithm>
#include <cassert>

namespace engine {

Object::Object() : _referenceCount(1) {}

Object::~Object() = default;

void Object::retain()
{
    assert(_referenceCount > 0);
    ++_referenceCount;
}

void Object::release()
{
    assert(_referenceCount > 0);
    if (--_referenceCount == 0) delete this;
}

Object* Object::autorelease()
{
    AutoreleasePool::shared()->addObject(this);
    return this;
}

void Object::update(float) {}

AutoreleasePool* AutoreleasePool::shared()
{
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Object* object)
{
    _objects.push_back(object);
}

void AutoreleasePool::drain()
{
    // Emptied by swap before releasing: a destructor that autoreleases something appends to the
    // fresh list, not to the one being iterated.
    std::vector<Object*> objects;
    objects.swap(_objects);
    for (Object* object : objects) object->release();
}

bool AutoreleasePool::contains(const Object* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

} // namespace engine
