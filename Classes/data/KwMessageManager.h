// The game's message bus: one synchronous publish-and-subscribe channel. Screens, the client
// logic and the player model post a numbered message (MESSAGE_ENUM) with an optional object,
// and every observer registered for that number is called at once, inside the post, in
// registration order. Handlers may post further messages and register or remove observers
// (their own or others') while a delivery runs: such changes are queued and applied by the
// outermost post, so the registrations walked never change under a delivery.
//
// The bus neither retains nor releases its observers: an observer must unregister every
// registration before it is freed (screens do it when they leave the stage). Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Object.h"
#include "data/KwMessageEnum.h"

// An observer's handler: a member function of the target's class that takes the message's
// object. Build one with KW_MESSAGE_SELECTOR(MyScreen::onSomething).
using SEL_MessageHandler = void (engine::Object::*)(void* object);
#define KW_MESSAGE_SELECTOR(member) static_cast<SEL_MessageHandler>(&member)

// Messages whose object is a plain integer carry it in place of the pointer.
inline void* KwMessageObjectFromInt(std::uint32_t value)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
}
inline std::uint32_t KwMessageIntFromObject(void* object)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(object));
}

// One registration, or one pending removal request.
struct MESSAGE_HANDLER {
    int messageId;
    engine::Object* target;  // not retained
    SEL_MessageHandler handler;

    // Same id, same target and the same member function (two null handlers are equal).
    bool matches(const MESSAGE_HANDLER& other) const
    {
        return messageId == other.messageId && target == other.target && handler == other.handler;
    }
};

class KwMessageManager : public engine::Object {
public:
    static KwMessageManager* shared();

    // A bus of its own; the game uses only the shared one.
    KwMessageManager() = default;
    ~KwMessageManager() override;

    virtual bool init();

    // Adds a registration after the existing ones of the id; during a delivery it waits until
    // the outermost delivery ends. Duplicates are not merged.
    void registerObserver(int id, engine::Object* target, SEL_MessageHandler handler);
    // Removes the earliest equal registration; during a delivery the registration is skipped
    // from now on and taken out when the next outermost post begins. Unknown triples are ignored.
    void unregisterObserver(int id, engine::Object* target, SEL_MessageHandler handler);
    // Calls every observer of the id with the object and returns when all have returned.
    void postMessage(int id, void* object);

private:
    // Takes out the first registration of the id equal to the request, then frees the request.
    void _removeObserverReal(int id, MESSAGE_HANDLER* request);
    bool _isInRemovQueue(const MESSAGE_HANDLER* registration) const;
    // Frees every registration and pending request; depth back to 0.
    void _freeAll();

    std::multimap<int, MESSAGE_HANDLER*> _observers;
    int _depth = 0;
    std::vector<MESSAGE_HANDLER*> _pendingAdditions;
    std::vector<MESSAGE_HANDLER*> _pendingRemovals;

    static KwMessageManager* _shared;
};
