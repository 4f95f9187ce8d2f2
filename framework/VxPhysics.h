// The physics world under the scene graph: a Box2D world whose bodies can be tied to display
// nodes. While it runs, every frame steps the world and moves each tied node of a moving body
// to the body's place and angle. Positions, lengths and velocities are given in pixels (and
// pixels per second) and converted by the pixels-per-metre scale. The city drops its coins on
// a static ground edge with it.
//
// A tied node is held (retained) by the world. Once the world is the node's last holder, that
// is the owner removed and cleaned it up without unbinding it, the next update destroys its
// bodies and lets the node go, so the world never writes to a node that is gone.
#pragma once

#include <box2d/box2d.h>

#include "Node.h"

class VxPhysics : public engine::Node {
public:
    static VxPhysics* shared()
    {
        if (!_shared) {
            _shared = new VxPhysics();
            _shared->init();
        }
        return _shared;
    }

    ~VxPhysics() override;
    bool init() override;

    // Steps the world every frame, before every other per-frame update.
    void start();
    void stop();
    bool isRunning() const { return _stepping; }
    // The world's gravity in metres per second squared ((0, -10) until changed).
    void setGravity(const engine::Point& gravity) { _world->SetGravity(b2Vec2(gravity.x, gravity.y)); }
    engine::Point getGravity() const { return engine::Point(_world->GetGravity().x, _world->GetGravity().y); }
    // Pixels per metre (30 by default).
    void setScale(float scale) override { _scale = scale; }
    float getPixelsPerMetre() const { return _scale; }
    b2World* getWorld() const { return _world; }

    b2Body* bindStaticBodyOfEdge(const engine::Point& position, const engine::Point& start,
                                 const engine::Point& end);
    b2Body* bindKinematicBodyOfEdge(const engine::Point& position, const engine::Point& start,
                                    const engine::Point& end, const engine::Point& velocity);
    b2Body* bindDynamicBodyOfEdge(const engine::Point& position, const engine::Point& start,
                                  const engine::Point& end, const engine::Point& velocity,
                                  float density, float friction, float restitution);
    b2Body* bindStaticBodyOfCircle(engine::Node* node, float radius);
    b2Body* bindKinematicBodyOfCircle(engine::Node* node, float radius, const engine::Point& velocity);
    b2Body* bindDynamicBodyOfCircle(engine::Node* node, float radius, const engine::Point& velocity,
                                    float density, float friction, float restitution);
    // A polygon has 3 to 8 points, relative to the body; any other count, or points that enclose
    // no area (all on one line or on one spot), bind nothing (null).
    b2Body* bindStaticBodyOfPolygon(engine::Node* node, const engine::Point* points, int count);
    b2Body* bindKinematicBodyOfPolygon(engine::Node* node, const engine::Point* points, int count,
                                       const engine::Point& velocity);
    b2Body* bindDynamicBodyOfPolygon(engine::Node* node, const engine::Point* points, int count,
                                     const engine::Point& velocity, float density, float friction,
                                     float restitution);

    void unbindBody(b2Body* body);
    // Destroys every body tied to the node; the node itself stays where it is.
    void unbindNode(engine::Node* node);
    void unbindAll();

    // The per-frame step (while running).
    void update(float dt) override;

    // Tears the shared world down (tests start from a fresh one).
    static void purge();

private:
    VxPhysics() = default;

    struct Fixture {
        float density;
        float friction;
        float restitution;
    };
    b2Body* _makeBody(b2BodyType type, engine::Node* node, const engine::Point& position,
                      const b2Shape& shape, const engine::Point* velocity, const Fixture& fixture);
    b2Body* _bindEdge(b2BodyType type, const engine::Point& position, const engine::Point& start,
                      const engine::Point& end, const engine::Point* velocity, const Fixture& fixture);
    b2Body* _bindCircle(b2BodyType type, engine::Node* node, float radius, const engine::Point* velocity,
                        const Fixture& fixture);
    b2Body* _bindPolygon(b2BodyType type, engine::Node* node, const engine::Point* points, int count,
                         const engine::Point* velocity, const Fixture& fixture);
    b2Vec2 _toWorld(const engine::Point& pixels) const { return b2Vec2(pixels.x / _scale, pixels.y / _scale); }
    void _destroy(b2Body* body);

    static VxPhysics* _shared;

    float _scale = 30;
    b2World* _world = nullptr;
    bool _stepping = false;
};
