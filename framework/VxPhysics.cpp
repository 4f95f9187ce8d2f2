/*
 * Binds scene nodes to Box2D bodies and copies the simulated motion back onto them each frame. The
 * public bind methods choose body type and material, the shape helpers convert pixels to metres,
 * and _makeBody creates the body and takes one reference on its node. Destruction goes through
 * _destroy, which gives that reference back, so a body destroyed directly on the world would leave
 * its node retained. Box2D locks the world during a step, so binding and unbinding must not be
 * done from its callbacks.
 */
#include "VxPhysics.h"

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "Director.h"
#include "Log.h"
#include "Scheduler.h"

using engine::Node;
using engine::Point;

// Holds the reference from new until purge releases it; clearing it lets the next shared() build a
// fresh world.
VxPhysics* VxPhysics::_shared = nullptr;

namespace {

const float kDefaultFriction = 0.2f;
// Runs before every other per-frame update (one above the lowest integer).
const int kUpdatePriority = INT_MIN + 1;

// Null for bodies made without a node, such as edges.
Node* tiedNode(b2Body* body)
{
    return reinterpret_cast<Node*>(body->GetUserData().pointer);
}

// Box2D aborts the process on a polygon without area (points that coincide or lie on one
// line), so such a polygon is refused before it gets there. Points closer than Box2D's weld
// distance count as one, as Box2D counts them; what is left must enclose a clear area.
bool hasArea(const b2Vec2* points, int count)
{
    // The points arrive already converted to metres, the unit of Box2D's tolerances.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> unique;
    for (int i = 0; i < count; ++i) {
        bool seen = false;
        for (const b2Vec2& u : unique) seen = seen || b2DistanceSquared(points[i], u) < weld * weld;
        if (!seen) unique.push_back(points[i]);
    }
    if (unique.size() < 3) return false;
    // The area of the convex hull (monotone chain), which is the shape Box2D makes.
    std::sort(unique.begin(), unique.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Each of the two passes can push nearly every point, so twice the count is enough room.
    std::vector<b2Vec2> hull(2 * unique.size());
    std::size_t k = 0;
    auto turn = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) { return b2Cross(a - o, b - o); };
    for (std::size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    // Walks back from the last point but one to close the upper side. The limit in lower keeps
    // this pass from popping points of the finished lower side.
    for (std::size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    float area = 0;
    // Sums a fan of triangles from the first point. The hull ends with that point repeated, which
    // adds an empty triangle: a unit square gives 0.5 + 0.5 + 0 = 1.
    for (std::size_t i = 1; i + 1 < k; ++i) area += 0.5f * turn(hull[0], hull[i], hull[i + 1]);
    return area > b2_linearSlop * b2_linearSlop;
}

} // namespace

VxPhysics::~VxPhysics()
{
    // Must come before the world is deleted, since Box2D knows nothing of the references held on
    // the nodes.
    unbindAll();
    delete _world;
}

bool VxPhysics::init()
{
    _world = new b2World(b2Vec2(0, -10));
    return true;
}

void VxPhysics::purge()
{
    if (!_shared) return;
    // Unscheduled first, so the scheduler no longer has the object as a target when its reference
    // is given up.
    _shared->stop();
    _shared->release();
    _shared = nullptr;
}

void VxPhysics::start()
{
    _stepping = true;
    // Never on stage, so the update is scheduled unpaused on the director's scheduler directly.
    engine::Director::shared()->getScheduler()->scheduleUpdateForTarget(this, kUpdatePriority, false);
}

void VxPhysics::stop()
{
    _stepping = false;
    engine::Director::shared()->getScheduler()->unscheduleUpdateForTarget(this);
}

b2Body* VxPhysics::_makeBody(b2BodyType type, Node* node, const Point& position, const b2Shape& shape,
                             const Point* velocity, const Fixture& fixture)
{
    b2BodyDef def;
    def.type = type;
    def.position = _toWorld(position);
    if (node) {
        // One reference per body, so a node with two bodies is retained twice; update relies on
        // this count.
        node->retain();
        def.userData.pointer = reinterpret_cast<uintptr_t>(node);
    }
    b2Body* body = _world->CreateBody(&def);
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.density = fixture.density;
    fixtureDef.friction = fixture.friction;
    fixtureDef.restitution = fixture.restitution;
    // Box2D clones the shape here, which is why callers can pass one from their own stack.
    body->CreateFixture(&fixtureDef);
    if (velocity && type != b2_staticBody) body->SetLinearVelocity(_toWorld(*velocity));
    return body;
}

b2Body* VxPhysics::_bindEdge(b2BodyType type, const Point& position, const Point& start, const Point& end,
                             const Point* velocity, const Fixture& fixture)
{
    b2EdgeShape edge;
    edge.SetTwoSided(_toWorld(start), _toWorld(end));
    return _makeBody(type, nullptr, position, edge, velocity, fixture);
}

b2Body* VxPhysics::_bindCircle(b2BodyType type, Node* node, float radius, const Point* velocity,
                               const Fixture& fixture)
{
    if (!node) return nullptr;
    b2CircleShape circle;
    // Converted once, at binding: a later change of scale does not resize existing shapes.
    circle.m_radius = radius / _scale;
    return _makeBody(type, node, node->getPosition(), circle, velocity, fixture);
}

b2Body* VxPhysics::_bindPolygon(b2BodyType type, Node* node, const Point* points, int count,
                                const Point* velocity, const Fixture& fixture)
{
    // The count is checked before the fixed array below is filled, so it can't be overrun.
    if (!node || !points || count < 3 || count > b2_maxPolygonVertices) {
        engine::log("physics: a polygon needs 3 to %d points, got %d", b2_maxPolygonVertices, count);
        return nullptr;
    }
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) vertices[i] = _toWorld(points[i]);
    if (!hasArea(vertices, count)) {
        engine::log("physics: a polygon of %d points encloses no area", count);
        return nullptr;
    }
    b2PolygonShape polygon;
    // Box2D builds the convex hull itself, so the points may come in any order, and a dent in the
    // outline is filled.
    polygon.Set(vertices, count);
    return _makeBody(type, node, node->getPosition(), polygon, velocity, fixture);
}

b2Body* VxPhysics::bindStaticBodyOfEdge(const Point& position, const Point& start, const Point& end)
{
    // The braces give density, friction and restitution in that order. Static and kinematic bodies
    // are not moved by forces, so their density can be 0.
    return _bindEdge(b2_staticBody, position, start, end, nullptr, {0, kDefaultFriction, 0});
}

b2Body* VxPhysics::bindKinematicBodyOfEdge(const Point& position, const Point& start, const Point& end,
                                           const Point& velocity)
{
    return _bindEdge(b2_kinematicBody, position, start, end, &velocity, {0, kDefaultFriction, 0});
}

b2Body* VxPhysics::bindDynamicBodyOfEdge(const Point& position, const Point& start, const Point& end,
                                         const Point& velocity, float density, float friction,
                                         float restitution)
{
    return _bindEdge(b2_dynamicBody, position, start, end, &velocity, {density, friction, restitution});
}

b2Body* VxPhysics::bindStaticBodyOfCircle(Node* node, float radius)
{
    return _bindCircle(b2_staticBody, node, radius, nullptr, {0, kDefaultFriction, 0});
}

b2Body* VxPhysics::bindKinematicBodyOfCircle(Node* node, float radius, const Point& velocity)
{
    return _bindCircle(b2_kinematicBody, node, radius, &velocity, {0, kDefaultFriction, 0});
}

b2Body* VxPhysics::bindDynamicBodyOfCircle(Node* node, float radius, const Point& velocity, float density,
                                           float friction, float restitution)
{
    return _bindCircle(b2_dynamicBody, node, radius, &velocity, {density, friction, restitution});
}

b2Body* VxPhysics::bindStaticBodyOfPolygon(Node* node, const Point* points, int count)
{
    return _bindPolygon(b2_staticBody, node, points, count, nullptr, {0, kDefaultFriction, 0});
}

b2Body* VxPhysics::bindKinematicBodyOfPolygon(Node* node, const Point* points, int count, const Point& velocity)
{
    return _bindPolygon(b2_kinematicBody, node, points, count, &velocity, {0, kDefaultFriction, 0});
}

b2Body* VxPhysics::bindDynamicBodyOfPolygon(Node* node, const Point* points, int count, const Point& velocity,
                                            float density, float friction, float restitution)
{
    return _bindPolygon(b2_dynamicBody, node, points, count, &velocity, {density, friction, restitution});
}

void VxPhysics::_destroy(b2Body* body)
{
    // Read before the body is destroyed, as its memory is gone afterwards. The release comes last
    // and may delete the node.
    Node* node = tiedNode(body);
    _world->DestroyBody(body);
    if (node) node->release();
}

void VxPhysics::unbindBody(b2Body* body)
{
    if (body) _destroy(body);
}

void VxPhysics::unbindNode(Node* node)
{
    if (!node) return;
    // All of them first, then destroyed: destroying unlinks the body from the world's list.
    std::vector<b2Body*> bodies;
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
        if (tiedNode(body) == node) bodies.push_back(body);
    }
    for (b2Body* body : bodies) _destroy(body);
}

// Takes bodies without a node too, so ground edges go as well.
void VxPhysics::unbindAll()
{
    std::vector<b2Body*> bodies;
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) bodies.push_back(body);
    for (b2Body* body : bodies) _destroy(body);
}

void VxPhysics::update(float dt)
{
    // Also covers a direct call while the world is stopped.
    if (!_stepping) return;
    // Nodes whose owners let them go without unbinding: the world holds the last reference.
    // Each body holds one reference on its node.
    std::map<Node*, unsigned> holds;
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
        if (Node* node = tiedNode(body)) ++holds[node];
    }
    for (const auto& [node, count] : holds) {
        // A node with two bodies and a retain count of 2 has no holder but the world and is
        // dropped; a count of 3 means someone else still holds it. The bodies were counted into a
        // map beforehand because unbinding changes the list. Doing this before the step keeps
        // abandoned bodies out of the collisions.
        if (node->retainCount() == count) unbindNode(node);
    }

    // Eight velocity and three position iterations; more would make contacts stiffer at a higher
    // cost per frame.
    _world->Step(dt, 8, 3);
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
        Node* node = tiedNode(body);
        // Static bodies don't move, so their nodes keep whatever place the game gives them.
        if (!node || body->GetType() == b2_staticBody) continue;
        const b2Vec2& at = body->GetPosition();
        node->setPosition(Point(at.x * _scale, at.y * _scale));
        // Box2D angles are radians counter-clockwise, while the node gets degrees with the sign
        // turned: 1.5708 becomes -90.
        node->setRotation(-(body->GetAngle() * 57.29578f));
    }
}
