/*
 * Keeps a tree of retained children and drives their time on stage, their drawing, coordinates,
 * actions and timers. _children stays sorted by z-order and then by arrival; _insertChild and
 * _eraseChildAt keep that order and also shift the cursor of a visit in progress. onEnter and
 * onExit pass down the tree, and _running decides whether an added or removed child gets its hook
 * at once and whether new actions and timers start paused. visit combines transforms from the top
 * down, while nodeToWorldTransform climbs the parents to build the same product.
 */
#include "Node.h"

#include <algorithm>
#include <cmath>

#include "Action.h"
#include "ActionManager.h"
#include "Director.h"
#include "Renderer.h"
#include "Scheduler.h"

namespace engine {

namespace {
unsigned long nextArrival()
{
    static unsigned long counter = 0;
    return ++counter;
}
constexpr float kPi = 3.14159265358979323846f;

// A copy of a child list for a walk that a hook may change (an enter hook adding or removing
// siblings). The copies' arrays are kept for the next walks: a screen change walks every
// parent of the scene, and a heap block for each (and the allocator's tidying that large
// blocks set off) costs more than the walk itself.
class ChildrenCopy {
public:
    explicit ChildrenCopy(const std::vector<Node*>& children)
    {
        // Each walk takes an array of its own, so the nested walks of deeper nodes do not disturb
        // this one. An array taken from the spares keeps its capacity, and the assignment below
        // then allocates only if the child list is larger.
        std::vector<std::vector<Node*>>& spare = spares();
        if (!spare.empty()) {
            _list.swap(spare.back());
            spare.pop_back();
        }
        _list.assign(children.begin(), children.end());
    }
    ~ChildrenCopy()
    {
        _list.clear();
        spares().push_back(std::move(_list));
    }
    ChildrenCopy(const ChildrenCopy&) = delete;
    ChildrenCopy& operator=(const ChildrenCopy&) = delete;

    const std::vector<Node*>& list() const { return _list; }

private:
    static std::vector<std::vector<Node*>>& spares()
    {
        thread_local std::vector<std::vector<Node*>> kept;
        return kept;
    }
    std::vector<Node*> _list;
};
} // namespace

Node::Node() = default;

Node::~Node()
{
    releaseAndClear(_userObject);
    for (Node* child : _children) {
        // A child that someone else still retains outlives this node, so its back pointer must not
        // be left dangling.
        child->_parent = nullptr;
        child->release();
    }
}

Node* Node::create()
{
    Node* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

bool Node::init() { return true; }

void Node::addChild(Node* child) { addChild(child, child ? child->_zOrder : 0, child ? child->_tag : INVALID_TAG); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->_tag : INVALID_TAG); }

// A null child or the node itself is ignored. The parent, tag and place in the list are set before
// the enter hook runs, so the hook sees a finished tree; if this node is not running, the child
// enters later with it.
void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child || child == this) return;
    if (child->_parent) {
        // A node has one parent: moving it is a removal without clean-up first.
        child->retain();
        child->_parent->removeChild(child, false);
        child->autorelease();
    }
    child->retain();
    child->_tag = tag;
    child->_parent = this;
    _insertChild(child, zOrder);
    if (!_running) return;
    // Keep the child alive through its enter hook, even if that hook removes it again.
    RetainGuard guard(child);
    child->onEnter();
}

// The new arrival number is the highest so far, so the child lands behind its equals: a z-order of
// 0 added to children of 0, 0 and 5 goes to index 2.
void Node::_insertChild(Node* child, int zOrder)
{
    child->_zOrder = zOrder;
    child->_arrival = nextArrival();
    auto at = std::upper_bound(_children.begin(), _children.end(), child, [](const Node* a, const Node* b) {
        return a->_zOrder < b->_zOrder || (a->_zOrder == b->_zOrder && a->_arrival < b->_arrival);
    });
    std::size_t index = static_cast<std::size_t>(at - _children.begin());
    _children.insert(at, child);
    // The cursor is the index of the next child to visit. With the cursor at 2, an insertion at
    // index 1 moves it to 3, so the same child stays next; an insertion at the cursor itself is
    // still visited.
    if (_visitCursor && index < *_visitCursor) ++*_visitCursor;
}

void Node::_eraseChildAt(std::size_t index)
{
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    // The child being drawn sits just before the cursor, so removing it moves the cursor back too:
    // with the cursor at 3, erasing index 2 leaves 2, where the next child now is.
    if (_visitCursor && index < *_visitCursor) --*_visitCursor;
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _detachChild(child, cleanup);
}

// The exit hook runs before the clean-up, and both run while the child is still in the list with
// its parent set.
void Node::_detachChild(Node* child, bool cleanup)
{
    // Keep the child alive through its exit hook, even if that hook releases it.
    RetainGuard guard(child);
    if (_running) child->onExit();
    if (cleanup) child->cleanup();
    // Searched from the end: removing every child goes from the last one.
    auto it = std::find(_children.rbegin(), _children.rend(), child);
    // The hooks above may already have removed the child. The list's reference is then gone, and
    // releasing it again would drop one that belongs to someone else.
    if (it != _children.rend()) {
        _eraseChildAt(static_cast<std::size_t>(_children.rend() - it) - 1);
        child->_parent = nullptr;
        // A child removed while this node draws may be the one being drawn: it lives until
        // the frame's pool drains.
        if (_visitCursor) child->autorelease();
        else child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    while (!_children.empty()) _detachChild(_children.back(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent) _parent->removeChild(this, cleanup);
}

// The child keeps its reference and gets no exit or enter hook. It receives a new arrival number,
// so even an unchanged z-order moves it behind its equals.
void Node::reorderChild(Node* child, int zOrder)
{
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _eraseChildAt(static_cast<std::size_t>(it - _children.begin()));
    _insertChild(child, zOrder);
}

void Node::onEnter()
{
    // Set before the children enter, so that a child added by one of their hooks is entered by
    // addChild, as it is not in the copy.
    _running = true;
    resumeSchedulerAndActions();
    if (_children.empty()) return;
    // A copy: an enter hook may add or remove siblings.
    ChildrenCopy copy(_children);
    const std::vector<Node*>& children = copy.list();
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        // An earlier hook may have removed this child, or removed and added it again so that it
        // has already entered.
        if (child->_parent == this && !child->_running) child->onEnter();
    }
    for (Node* child : children) child->release();
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    _running = false;
    if (_children.empty()) return;
    ChildrenCopy copy(_children);
    const std::vector<Node*>& children = copy.list();
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->_parent == this && child->_running) child->onExit();
    }
    for (Node* child : children) child->release();
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    if (_children.empty()) return;
    ChildrenCopy copy(_children);
    for (Node* child : copy.list()) child->cleanup();
}

void Node::setPosition(const Point& position) { _position = position; }

void Node::setAnchorPoint(const Point& anchor) { _anchorPoint = anchor; }

Point Node::getAnchorPointInPoints() const
{
    Size size = getContentSize();
    return Point(_anchorPoint.x * size.width, _anchorPoint.y * size.height);
}

// The size as shown, with the origin scale applied. The transforms work from the raw _contentSize
// instead, because they apply that scale themselves.
Size Node::getContentSize() const { return _contentSize * _originScale; }

void Node::setContentSize(const Size& size) { _contentSize = size; }

void Node::setUserObject(Object* object) { assignRetained(_userObject, object); }

uint8_t Node::getDisplayedOpacity() const
{
    float opacity = _opacity / 255.0f;
    // The climb ends at the first ancestor that does not cascade, even if one above it does. An
    // opacity of 128 under a cascading parent of 128 gives about 64.25, which rounds to 64.
    for (const Node* p = _parent; p && p->_cascadeOpacity; p = p->_parent) opacity *= p->_opacity / 255.0f;
    return static_cast<uint8_t>(opacity * 255.0f + 0.5f);
}

Color3B Node::getDisplayedColor() const
{
    float r = _color.r, g = _color.g, b = _color.b;
    for (const Node* p = _parent; p && p->_cascadeColor; p = p->_parent) {
        r = r * p->_color.r / 255.0f;
        g = g * p->_color.g / 255.0f;
        b = b * p->_color.b / 255.0f;
    }
    return Color3B(static_cast<uint8_t>(r + 0.5f), static_cast<uint8_t>(g + 0.5f), static_cast<uint8_t>(b + 0.5f));
}

void Node::setGreyScale(bool on, bool withChildren)
{
    _greyScale = on;
    if (!withChildren) return;
    for (Node* child : _children) child->setGreyScale(on, true);
}

bool Node::isVisibleWithAncestors() const
{
    for (const Node* n = this; n; n = n->_parent) {
        if (!n->_visible) return false;
    }
    return true;
}

AffineTransform Node::nodeToParentTransform() const
{
    // T(position [+ anchor when the anchor is ignored]) * R(clockwise) * S(scale * origin * camera) * T(-anchor)
    Point anchorLocal(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
    // The raw anchor is subtracted before scaling, and this scaled one is added to the position
    // outside it. At 100 by 50 with a centred anchor, ignored for position, and no scaling,
    // position (10, 20) becomes (60, 45), and taking off (50, 25) puts the lower left corner back
    // at (10, 20).
    Point anchorShown = anchorLocal * _originScale;
    float x = _position.x;
    float y = _position.y;
    if (_ignoreAnchorPointForPosition) {
        x += anchorShown.x;
        y += anchorShown.y;
    }
    AffineTransform t = AffineTransform::identity().translated(x, y);
    // Rotation is kept in degrees clockwise, hence the sign: 90 becomes minus half pi.
    if (_rotation != 0) t = t.rotated(-_rotation * kPi / 180.0f);
    t = t.scaled(_scaleX * _originScale * _cameraScaleX, _scaleY * _originScale * _cameraScaleY);
    return t.translated(-anchorLocal.x, -anchorLocal.y);
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each parent goes on the left, so a point passes through the node's own transform first and
    // the topmost ancestor's last.
    for (const Node* p = _parent; p; p = p->_parent) t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Point Node::convertToNodeSpace(const Point& world) const { return worldToNodeTransform().apply(world); }

Point Node::convertToWorldSpace(const Point& local) const { return nodeToWorldTransform().apply(local); }

// Like convertToNodeSpace, but measured from the anchor point: in a node 100 wide with its anchor
// at 0.5, a local x of 70 becomes 20.
Point Node::convertToNodeSpaceAR(const Point& world) const
{
    Point anchorLocal(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
    return convertToNodeSpace(world) - anchorLocal;
}

Point Node::convertToWorldSpaceAR(const Point& local) const
{
    Point anchorLocal(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
    return convertToWorldSpace(local + anchorLocal);
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// A hidden node returns at once, so its whole subtree stays undrawn. As the children are sorted,
// those with a negative z-order come first, then the node's own drawing, then the rest on top.
void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld)
{
    if (!_visible) return;
    AffineTransform toWorld = parentToWorld.concat(nodeToParentTransform());
    // Children may be added or removed while drawing (a label rebuilt in draw, a call-back
    // run from a visit): the walk keeps its place through the cursor, which those changes
    // shift, so no child is drawn twice or skipped, and a removed one is not drawn.
    std::size_t cursor = 0;
    // A visit of this node may start within another one; the outer cursor is put back at the end.
    // When no visit is left, the pointer is null again and removals release at once.
    std::size_t* outer = _visitCursor;
    _visitCursor = &cursor;
    while (cursor < _children.size() && _children[cursor]->_zOrder < 0) _children[cursor++]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    while (cursor < _children.size()) _children[cursor++]->visit(renderer, toWorld);
    _visitCursor = outer;
}

void Node::draw(Renderer*, const AffineTransform&) {}

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    // Added paused while the node is off stage; onEnter resumes it. The schedule methods below
    // follow the same rule.
    getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

unsigned Node::numberOfRunningActions() const { return getActionManager()->numberOfRunningActionsInTarget(this); }

void Node::scheduleUpdateWithPriority(int priority) { getScheduler()->scheduleUpdateForTarget(this, priority, !_running); }

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdateForTarget(this); }

void Node::schedule(SelSchedule selector, float interval)
{
    getScheduler()->scheduleSelector(selector, this, interval, Scheduler::REPEAT_FOREVER, 0, !_running);
}

void Node::schedule(SelSchedule selector, float interval, unsigned repeat, float delay)
{
    getScheduler()->scheduleSelector(selector, this, interval, repeat, delay, !_running);
}

void Node::scheduleOnce(SelSchedule selector, float delay)
{
    // No repeats after the first call, and an interval of 0, so the delay alone sets the time.
    getScheduler()->scheduleSelector(selector, this, 0, 0, delay, !_running);
}

void Node::unschedule(SelSchedule selector) { getScheduler()->unscheduleSelector(selector, this); }

void Node::unscheduleAllSelectors() { getScheduler()->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions()
{
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

Scheduler* Node::getScheduler() const { return Director::shared()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::shared()->getActionManager(); }

} // namespace engine
