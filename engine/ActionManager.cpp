/*
 * Keeps one Element per target, holding that node's action slots, and steps them all in update.
 * Removal happens in two stages: _removeAt empties the slot and stops the action, then _sweep
 * closes the holes, deletes elements without live actions and releases their nodes. During a tick
 * the second stage waits until the loop is over, so the indices and pointers update works with
 * stay valid. The public removal methods sweep at once when no tick is running.
 */
#include "ActionManager.h"

#include <algorithm>

#include "Action.h"
#include "Log.h"
#include "Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::_find(const Node* target) const
{
    if (!target) return nullptr;
    auto* hung = static_cast<Element*>(target->_actionRecord);
    // The record on the node may belong to another manager, so the owner is checked before it is
    // used.
    if (hung && hung->owner == this) return hung;
    if (_elements.empty()) return nullptr;
    auto it = _elements.find(target);
    return it == _elements.end() ? nullptr : it->second;
}

// Only unlinks the element, by the same route addAction chose; deleting it and releasing the node
// are left to _sweep.
void ActionManager::_forget(Element* element)
{
    if (element->hung) {
        element->target->_actionRecord = nullptr;
    } else {
        _elements.erase(element->target);
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    if (action->_managed) {
        log("ActionManager: the action is already running; run a copy of it");
        return;
    }
    Element* element = _find(target);
    if (!element) {
        bool hang = target->_actionRecord == nullptr;
        element = new Element{target, {}, paused, this, hang};
        target->retain();
        if (hang) {
            target->_actionRecord = element;
        } else {
            _elements[target] = element;
        }
        element->orderSlot = _order.size();
        _order.push_back(element);
    }
    action->retain();
    action->_managed = true;
    // An action added during a tick is marked fresh so that update passes over it. The element
    // must then be marked dirty as well, since only the sweep clears the mark and a fresh action
    // is never stepped.
    element->actions.push_back(Slot{action, _ticking});
    if (_ticking) _markDirty(element);
    ++element->live;
    // Comes last, when slot, count and _managed are all in place, so that code run by the start
    // finds the action registered.
    action->startWithTarget(target);
}

void ActionManager::_removeAt(Element* element, std::size_t index)
{
    Action* action = element->actions[index].action;
    // The slot is emptied, not erased, and before stop runs: a call back into the manager from
    // stop no longer finds the action here and cannot remove it twice. With _managed cleared as
    // well, the action may even be added again.
    element->actions[index].action = nullptr;
    --element->live;
    _markDirty(element);
    action->_managed = false;
    action->stop();
    if (_ticking) {
        // The action may be removing itself from inside its own step, so the manager's reference
        // must outlast that call.
        _graveyard.push_back(action);
    } else {
        action->release();
    }
}

void ActionManager::removeAction(Action* action)
{
    if (!action || !action->_managed) return;
    auto removeFrom = [&](Element* element) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i].action == action) {
                _removeAt(element, i);
                return true;
            }
        }
        return false;
    };
    // The manager started the action on its target, so that is where it is found.
    Element* home = _find(action->getOriginalTarget());
    // Falls back to searching every element when the original target does not lead to the action.
    if (!home || !removeFrom(home)) {
        for (Element* element : _order) {
            if (element && removeFrom(element)) break;
        }
    }
    if (!_ticking) _sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = _find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].action && element->actions[i].action->getTag() == tag) {
            _removeAt(element, i);
            break;
        }
    }
    if (!_ticking) _sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = _find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].action) _removeAt(element, i);
    }
    if (!_ticking) _sweep();
}

void ActionManager::removeAllActions()
{
    // A stop may run game code; walk a copy of the order.
    std::vector<Element*> order = _order;
    for (Element* element : order) {
        if (!element) continue;
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i].action) _removeAt(element, i);
        }
    }
    if (!_ticking) _sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    Element* element = _find(target);
    if (!element) return nullptr;
    for (const Slot& slot : element->actions) {
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    }
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = _find(target);
    // Counts live actions; the slot list may still contain emptied slots.
    return element ? element->live : 0;
}

void ActionManager::pauseTarget(Node* target)
{
    // Without a record nothing is remembered; a later addAction brings its own paused state.
    if (Element* element = _find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = _find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    Element* element = _find(target);
    return element && element->paused;
}

void ActionManager::update(float dt)
{
    _ticking = true;
    // Elements and actions added during the tick lie beyond these bounds: next frame.
    std::size_t elementCount = _order.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = _order[e];
        if (!element || element->paused || element->live == 0) continue;
        // The size is read anew on each pass because a step may append slots; those are fresh and
        // get skipped.
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            Action* action = element->actions[i].action;
            if (!action || element->actions[i].fresh) continue;
            // Paused from a call-back of an earlier action of the same node.
            if (element->paused) break;
            action->step(dt);
            // The step may have removed the action (and run it again in a new slot).
            if (element->actions[i].action == action && action->isDone()) _removeAt(element, i);
        }
    }
    _ticking = false;
    _sweep();
}

void ActionManager::_markDirty(Element* element)
{
    // Keeps an element from being listed twice, which would make the sweep touch it again after
    // deleting it.
    if (element->dirty) return;
    element->dirty = true;
    _dirty.push_back(element);
}

void ActionManager::_sweep()
{
    // Releasing may destroy nodes whose destructors reach the manager again: such an inner
    // call leaves its work to this loop, which runs until nothing is left.
    if (_sweeping) return;
    _sweeping = true;
    while (!_dirty.empty() || !_graveyard.empty()) {
        _releasing.swap(_graveyard); // the actions removed during the tick first
        for (Element* element : _dirty) {
            element->dirty = false;
            auto gone = std::remove_if(element->actions.begin(), element->actions.end(),
                                       [](const Slot& slot) { return slot.action == nullptr; });
            element->actions.erase(gone, element->actions.end());
            for (Slot& slot : element->actions) slot.fresh = false;
            if (element->live > 0) continue;
            _forget(element);
            // Nulling the place leaves the orderSlot of every other element correct.
            _order[element->orderSlot] = nullptr;
            ++_holes;
            // Balances the retain in addAction, but only after the element is unlinked and
            // deleted, as this release may destroy the node.
            _releasing.push_back(element->target);
            delete element;
        }
        _dirty.clear();
        // Compacts once there are more than 16 holes and they fill over half the list: 17 holes in
        // 33 places qualify, 17 in 40 do not. Tick order is preserved.
        if (_holes > 16 && _holes * 2 > _order.size()) {
            std::size_t kept = 0;
            for (Element* element : _order) {
                if (!element) continue;
                element->orderSlot = kept;
                _order[kept++] = element;
            }
            _order.resize(kept);
            _holes = 0;
        }
        // Runs after _dirty is cleared, so whatever a destructor adds to it is kept for the next
        // round of the loop.
        for (std::size_t i = 0; i < _releasing.size(); ++i) _releasing[i]->release();
        _releasing.clear();
    }
    _sweeping = false;
}

} // namespace engine
