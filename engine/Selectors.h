// The handler signatures of the engine's callbacks. Every callback is a target object and one
// of its member functions; the macros cast a derived class's member function to the base form.
#pragma once

namespace engine {

class Object;
class Node;

using SelSchedule = void (Object::*)(float dt);
using SelCallFunc = void (Object::*)();
using SelCallFuncN = void (Object::*)(Node* node);
using SelCallFuncND = void (Object::*)(Node* node, void* data);
using SelCallFuncO = void (Object::*)(Object* object);
using SelMenuHandler = void (Object::*)(Object* sender);

} // namespace engine

#define KW_SCHEDULE_SELECTOR(member) static_cast<engine::SelSchedule>(&member)
#define KW_CALLFUNC_SELECTOR(member) static_cast<engine::SelCallFunc>(&member)
#define KW_CALLFUNCN_SELECTOR(member) static_cast<engine::SelCallFuncN>(&member)
#define KW_CALLFUNCND_SELECTOR(member) static_cast<engine::SelCallFuncND>(&member)
#define KW_CALLFUNCO_SELECTOR(member) static_cast<engine::SelCallFuncO>(&member)
#define KW_MENU_SELECTOR(member) static_cast<engine::SelMenuHandler>(&member)
