// The root of every engine object: a reference count that starts at one, retain and
// release, and autorelease into the pool that the director drains at the end of each frame.
// Objects also carry the per-frame update hook that the scheduler calls.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain();
    // Drops one reference; the object is deleted when none are left.
    void release();
    // Hands one reference to the current autorelease pool; returns this.
    Object* autorelease();
    unsigned retainCount() const { return _referenceCount; }

    // Called once per frame by the scheduler for targets registered with scheduleUpdate.
    virtual void update(float dt);

protected:
    friend class Scheduler;
    // A place on the object where the scheduler may hang its record of it, so that it finds it
    // without a search; null for objects without one, whose records it keeps in a map.
    virtual void** _scheduleSlot() { return nullptr; }

private:
    unsigned _referenceCount;
};

// Objects given to autorelease; released all together when the pool drains.
class AutoreleasePool {
public:
    static AutoreleasePool* shared();

    void addObject(Object* object);
    // Releases every object added so far. Objects autoreleased while draining wait for the next drain.
    void drain();
    std::size_t size() const { return _objects.size(); }
    bool contains(const Object* object) const;

private:
    std::vector<Object*> _objects;
};

// Keeps an object alive for a scope: used around callbacks, so that a target released
// inside its own handler survives until the handler returns.
class RetainGuard {
public:
    explicit RetainGuard(Object* object) : _object(object) { if (_object) _object->retain(); }
    ~RetainGuard() { if (_object) _object->release(); }
    RetainGuard(const RetainGuard&) = delete;
    RetainGuard& operator=(const RetainGuard&) = delete;

private:
    Object* _object;
};

// Replaces the object held in a member slot, retaining the new one before releasing the old.
template <typename T>
void assignRetained(T*& slot, T* value)
{
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

template <typename T>
void releaseAndClear(T*& slot)
{
    if (slot) slot->release();
    slot = nullptr;
}

} // namespace engine
