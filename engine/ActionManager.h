// Runs the actions of every node, once per frame, from the scheduler's first update slot.
// A node with actions is retained until its last action is gone. Actions of a paused target
// (a node off stage) wait. Adding and removing actions while the manager ticks is safe; an
// action that finishes is removed in the same frame.
#pragma once

#include <vector>

#include "Object.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Object {
public:
    ActionManager() = default;
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt) override;

private:
    struct Entry {
        Node* target;
        Action* action;
        bool paused;
        bool dead = false;
    };
    void sweep();

    std::vector<Entry> _entries;
    std::vector<Entry> _pending; // added during a tick
    bool _ticking = false;
};

} // namespace engine
