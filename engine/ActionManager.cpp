#include "ActionManager.h"

#include <algorithm>

#include "Action.h"
#include "Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    action->retain();
    target->retain();
    Entry entry{target, action, paused};
    (_ticking ? _pending : _entries).push_back(entry);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    for (auto* list : {&_entries, &_pending}) {
        for (Entry& entry : *list) {
            if (entry.action == action && !entry.dead) {
                entry.dead = true;
                entry.action->stop();
            }
        }
    }
    if (!_ticking) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    for (auto* list : {&_entries, &_pending}) {
        for (Entry& entry : *list) {
            if (!entry.dead && entry.target == target && entry.action->getTag() == tag) {
                entry.dead = true;
                entry.action->stop();
                if (!_ticking) sweep();
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    for (auto* list : {&_entries, &_pending}) {
        for (Entry& entry : *list) {
            if (!entry.dead && entry.target == target) {
                entry.dead = true;
                entry.action->stop();
            }
        }
    }
    if (!_ticking) sweep();
}

void ActionManager::removeAllActions()
{
    for (auto* list : {&_entries, &_pending}) {
        for (Entry& entry : *list) {
            if (!entry.dead) {
                entry.dead = true;
                entry.action->stop();
            }
        }
    }
    if (!_ticking) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (auto* list : {&_entries, &_pending}) {
        for (const Entry& entry : *list) {
            if (!entry.dead && entry.target == target && entry.action->getTag() == tag) return entry.action;
        }
    }
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    unsigned n = 0;
    for (auto* list : {&_entries, &_pending}) {
        for (const Entry& entry : *list) {
            if (!entry.dead && entry.target == target) ++n;
        }
    }
    return n;
}

void ActionManager::pauseTarget(Node* target)
{
    for (auto* list : {&_entries, &_pending}) {
        for (Entry& entry : *list) {
            if (entry.target == target) entry.paused = true;
        }
    }
}

void ActionManager::resumeTarget(Node* target)
{
    for (auto* list : {&_entries, &_pending}) {
        for (Entry& entry : *list) {
            if (entry.target == target) entry.paused = false;
        }
    }
}

void ActionManager::update(float dt)
{
    _ticking = true;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].dead || _entries[i].paused) continue;
        Action* action = _entries[i].action;
        RetainGuard keepAction(action);
        RetainGuard keepTarget(_entries[i].target);
        action->step(dt);
        // The step may have removed the action (its entry is then already dead).
        if (!_entries[i].dead && action->isDone()) {
            _entries[i].dead = true;
            action->stop();
        }
    }
    _ticking = false;
    sweep();
}

void ActionManager::sweep()
{
    std::vector<Object*> toRelease;
    auto prune = [&](std::vector<Entry>& list) {
        auto keep = std::remove_if(list.begin(), list.end(), [&](const Entry& e) {
            if (e.dead) {
                toRelease.push_back(e.action);
                toRelease.push_back(e.target);
            }
            return e.dead;
        });
        list.erase(keep, list.end());
    };
    prune(_entries);
    prune(_pending);
    _entries.insert(_entries.end(), _pending.begin(), _pending.end());
    _pending.clear();
    for (Object* object : toRelease) object->release();
}

} // namespace engine
