// Runs the actions of every node, once per frame, from the scheduler's first update slot.
//
// A node with actions is retained until its last action is gone, and each action until it
// is removed. The nodes are ticked in the order they got their first action, each node's
// actions in the order they were run. Actions of a paused target (a node off stage) wait and
// keep their time. An action that finishes is stopped and removed in the frame it finishes.
// Adding and removing actions while the manager ticks is safe: a removed action is not
// stepped again (its memory is given back once the tick is over), an added one is first
// stepped on the next frame. A node removed (and released) by its own action's call-back
// stays alive until the tick is over.
//
// The manager's record of a node hangs on the node itself, so that finding it (every pause,
// resume and removal of a screen change) costs no search; a node already hung with another
// manager's record is found in a map instead.
#pragma once

#include <unordered_map>
#include <vector>

#include "Object.h"
#include "SmallBlocks.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Object {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Starts the action on the target. An action already run by the manager is refused (an
    // action has one target at a time; run a copy instead). When the target already has
    // actions, its paused state stays as it is; otherwise it is the given one.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // The first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt) override;

private:
    struct Slot {
        Action* action; // null once removed during a tick
        bool fresh;     // added during the current tick: first stepped on the next one
    };
    struct Element {
        static void* operator new(std::size_t size) { return SmallBlocks::allocate(size); }
        static void operator delete(void* block, std::size_t size) { SmallBlocks::deallocate(block, size); }
        Node* target;
        std::vector<Slot> actions;
        bool paused;
        ActionManager* owner;
        bool hung;                 // the target's _actionRecord points here (else it is in _elements)
        unsigned live = 0;
        std::size_t orderSlot = 0; // its place in _order
        bool dirty = false;        // listed in _dirty: holes to close or fresh marks to clear
    };

    Element* _find(const Node* target) const;
    void _forget(Element* element);
    void _removeAt(Element* element, std::size_t index);
    void _markDirty(Element* element);
    void _sweep();

    std::unordered_map<const Node*, Element*> _elements; // the targets not hung with their record
    // Tick order. An element that loses its last action leaves a null slot behind, so that
    // leaving costs nothing per other element; the holes are closed once they are many.
    std::vector<Element*> _order;
    std::size_t _holes = 0;
    std::vector<Element*> _dirty;     // elements the next sweep looks at, and only those
    std::vector<Object*> _graveyard;  // released after the tick
    std::vector<Object*> _releasing;  // what the sweep releases last
    bool _ticking = false;
    bool _sweeping = false;
};

} // namespace engine
