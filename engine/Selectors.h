// The handler signatures of the engine's callbacks. Every callback is a target object and one
// of its member functions; the macros cast a derived class's member function to the base form.
#pragma once

#include <utility>

#include "Object.h"

namespace engine {

class Node;

using SelSchedule = void (Object::*)(float dt);
using SelCallFunc = void (Object::*)();
using SelCallFuncN = void (Object::*)(Node* node);
using SelCallFuncND = void (Object::*)(Node* node, void* data);
using SelCallFuncO = void (Object::*)(Object* object);
using SelMenuHandler = void (Object::*)(Object* sender);

// Calls target->selector(args...); nothing without a target or a handler. Every engine
// callback goes through here, for two faults of GCC's dynamic-type check (-fsanitize=vptr, part
// of the sanitizer build) around member-function pointer calls, both of which abort a correct
// program there:
// - when the object of the ->* call is read from a member of a base class of the caller (a
//   CallFuncN reading CallFunc's target), the check reads a temporary that the compiler never
//   set; taking the target as a parameter keeps the member read out of the call;
// - when the handler's class has Object behind another base (class Panel : public SomeDelegate,
//   public Layer), the check tests the adjusted pointer against Object and fails, although the
//   call is valid. The check is off in this one function for that reason.
template <typename... Params, typename... Args>
__attribute__((no_sanitize("vptr"))) inline void callSelector(Object* target, void (Object::*selector)(Params...),
                                                              Args&&... args)
{
    if (target && selector) (target->*selector)(std::forward<Args>(args)...);
}

} // namespace engine

#define KW_SCHEDULE_SELECTOR(member) static_cast<engine::SelSchedule>(&member)
#define KW_CALLFUNC_SELECTOR(member) static_cast<engine::SelCallFunc>(&member)
#define KW_CALLFUNCN_SELECTOR(member) static_cast<engine::SelCallFuncN>(&member)
#define KW_CALLFUNCND_SELECTOR(member) static_cast<engine::SelCallFuncND>(&member)
#define KW_CALLFUNCO_SELECTOR(member) static_cast<engine::SelCallFuncO>(&member)
#define KW_MENU_SELECTOR(member) static_cast<engine::SelMenuHandler>(&member)
