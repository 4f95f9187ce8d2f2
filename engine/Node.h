// A node of the scene graph: a transform, a content size, children kept in z order then
// arrival order, enter and exit hooks as it joins and leaves the running scene, and access
// to the scheduler and the action manager on its own behalf.
//
// Origin scale: a per-node factor (1 by default) that multiplies the node's drawn size. The
// rule: the content size set with setContentSize is the node's own size in its local space;
// getContentSize reports it multiplied by the origin scale, and so does the anchor point in
// points. The node's transform scales its local space (its own drawing and its children) by
// scale x origin scale, about the anchor point. With an origin scale of 1.5 a sprite of
// 20 x 10 reports 30 x 15 and draws 30 x 15 (at scale 1).
#pragma once

#include <string>
#include <vector>

#include "Geometry.h"
#include "Object.h"
#include "Selectors.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Scheduler;

class Node : public Object {
public:
    static constexpr int INVALID_TAG = -1;

    Node();
    ~Node() override;

    static Node* create();
    virtual bool init();

    // --- the tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    void setParent(Node* parent) { _parent = parent; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);

    // --- stage
    bool isRunning() const { return _running; }
    // Called when the node joins the running scene; subclasses call the base first.
    virtual void onEnter();
    // Called when the node leaves the running scene; subclasses call the base.
    virtual void onExit();
    // Stops the node's actions and timers, and its children's.
    virtual void cleanup();

    // --- geometry
    const Point& getPosition() const { return _position; }
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Point(x, _position.y)); }
    void setPositionY(float y) { setPosition(Point(_position.x, y)); }
    const Point& getAnchorPoint() const { return _anchorPoint; }
    virtual void setAnchorPoint(const Point& anchor);
    // The anchor point in points of the reported content size.
    Point getAnchorPointInPoints() const;
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    void ignoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
    // The content size times the origin scale.
    Size getContentSize() const;
    virtual void setContentSize(const Size& size);
    float getOriginScale() const { return _originScale; }
    void setOriginScale(float scale) { _originScale = scale; }
    float getScale() const { return _scaleX; }
    virtual void setScale(float scale) { _scaleX = _scaleY = scale; }
    float getScaleX() const { return _scaleX; }
    virtual void setScaleX(float scale) { _scaleX = scale; }
    float getScaleY() const { return _scaleY; }
    virtual void setScaleY(float scale) { _scaleY = scale; }
    // The camera's view of the node flattened to the screen: factors applied on top of the
    // scale in x and y, about the anchor point (1 and 1 unless an orbit camera turned the node).
    float getCameraScaleX() const { return _cameraScaleX; }
    float getCameraScaleY() const { return _cameraScaleY; }
    void setCameraScale(float x, float y)
    {
        _cameraScaleX = x;
        _cameraScaleY = y;
    }
    // Degrees, clockwise.
    float getRotation() const { return _rotation; }
    virtual void setRotation(float degrees) { _rotation = degrees; }
    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible) { _visible = visible; }
    int getZOrder() const { return _zOrder; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }
    Object* getUserObject() const { return _userObject; }
    // Retained while set.
    void setUserObject(Object* object);

    // --- colour, opacity and grey scale
    // A node's own colour and opacity; what it draws with also depends on the ancestors that
    // cascade theirs (a node opts in with the cascade switches, for its children).
    uint8_t getOpacity() const { return _opacity; }
    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    const Color3B& getColor() const { return _color; }
    virtual void setColor(const Color3B& color) { _color = color; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeOpacityEnabled(bool on) { _cascadeOpacity = on; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    void setCascadeColorEnabled(bool on) { _cascadeColor = on; }
    // Own opacity times that of every ancestor chain that cascades (each factor over 255).
    uint8_t getDisplayedOpacity() const;
    // Own colour tinted by every ancestor chain that cascades.
    Color3B getDisplayedColor() const;
    // Drawn in grey; with children, every descendant too.
    void setGreyScale(bool on, bool withChildren = false);
    bool isGreyScale() const { return _greyScale; }
    // Whether the node and every ancestor are visible.
    bool isVisibleWithAncestors() const;

    // --- transforms
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& world) const;
    Point convertToWorldSpace(const Point& local) const;
    // Relative to the anchor point rather than the bottom-left corner.
    Point convertToNodeSpaceAR(const Point& world) const;
    Point convertToWorldSpaceAR(const Point& local) const;
    // The node's rectangle in its parent's space.
    Rect boundingBox() const;

    // --- drawing
    // Draws the children below zero, the node, then the other children.
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld);
    // Emits the node's own drawing; nothing for a plain node.
    virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld);

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    // --- timers
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SelSchedule selector, float interval = 0);
    void schedule(SelSchedule selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SelSchedule selector, float delay);
    void unschedule(SelSchedule selector);
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

protected:
    // Keeps the children sorted by z, then by arrival.
    void _insertChild(Node* child, int zOrder);
    void _detachChild(Node* child, bool cleanup);
    void _eraseChildAt(std::size_t index);

    std::vector<Node*> _children;
    // While visit walks the children: the index of the next one to draw, which insertions and
    // removals made meanwhile shift. Null outside visit.
    std::size_t* _visitCursor = nullptr;
    Node* _parent = nullptr;
    bool _running = false;
    Point _position;
    Point _anchorPoint;
    bool _ignoreAnchorPointForPosition = false;
    Size _contentSize;
    float _originScale = 1.0f;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _cameraScaleX = 1.0f;
    float _cameraScaleY = 1.0f;
    float _rotation = 0;
    bool _visible = true;
    int _zOrder = 0;
    unsigned long _arrival = 0;
    int _tag = INVALID_TAG;
    uint8_t _opacity = 255;
    Color3B _color;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;
    bool _greyScale = false;
    void* _userData = nullptr;
    Object* _userObject = nullptr;

private:
    friend class ActionManager;
    friend class Scheduler;
    // The action manager's and the scheduler's records of this node (opaque here), hung on it
    // so that they find them without a search; each sets and clears its own.
    void* _actionRecord = nullptr;
    void* _scheduleRecord = nullptr;
    void** _scheduleSlot() override { return &_scheduleRecord; }
};

} // namespace engine
