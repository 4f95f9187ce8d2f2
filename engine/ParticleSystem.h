// A particle emitter read from a particle ".plist" (the property-list form of the common
// particle editors: maxParticles, duration, particleLifespan and its variance, the source
// position, textureFileName, ...). Headless, it keeps the emitter's timing and count, not
// pixels: while active it emits maxParticles / lifespan particles a second up to maxParticles
// alive, each living lifespan +- variance; after duration seconds (-1: forever) it stops
// emitting, and once the last particle has died it is finished, and removes itself from its
// parent when auto-remove is on. It runs on the frame clock while on stage, and moves, scales
// and fades with actions like any node. Free particles stay where they were emitted in the
// world, relative ones follow the emitter's parent, grouped ones follow the emitter itself.
// A missing file is logged once and gives an emitter that never emits.
#pragma once

#include <string>
#include <vector>

#include "Node.h"

namespace engine {

enum class PositionType { FREE, RELATIVE, GROUPED };

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;
    // The most particles a file may ask for; a larger count is taken as this one (logged).
    static constexpr unsigned MAX_FILE_PARTICLES = 100000;

    static ParticleSystem* create(const std::string& plistFile);
    // An emitter of the given capacity with no particles yet (set its timing by hand).
    static ParticleSystem* createWithTotalParticles(unsigned total);
    bool initWithFile(const std::string& plistFile);

    // Starts again: active, no particles, time from zero.
    void resetSystem();
    // Stops emitting; living particles run out.
    void stopSystem();
    bool isActive() const { return _active; }
    // Neither emitting nor holding particles.
    bool isFinished() const { return !_active && _particles.empty(); }

    unsigned getParticleCount() const { return static_cast<unsigned>(_particles.size()); }
    unsigned getTotalParticles() const { return _totalParticles; }
    void setTotalParticles(unsigned total);
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }
    float getLife() const { return _life; }
    void setLife(float seconds) { _life = seconds; }
    float getLifeVar() const { return _lifeVar; }
    void setLifeVar(float seconds) { _lifeVar = seconds; }
    // Particles a second.
    float getEmissionRate() const { return _emissionRate; }
    void setEmissionRate(float rate) { _emissionRate = rate; }
    // Seconds since the last reset.
    float getElapsed() const { return _elapsed; }
    PositionType getPositionType() const { return _positionType; }
    void setPositionType(PositionType type) { _positionType = type; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool on) { _autoRemoveOnFinish = on; }
    // Where particles are born, relative to the emitter.
    const Point& getSourcePosition() const { return _sourcePosition; }
    const std::string& getFile() const { return _file; }
    const std::string& getTextureName() const { return _textureName; }
    // Where each living particle was born: world points for free particles, the emitter's
    // parent's space for relative ones, the emitter's own space for grouped ones.
    std::vector<Point> getParticleOrigins() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    ParticleSystem() = default;
    void _emit();

    struct Particle {
        float timeToLive;
        Point origin;
    };
    std::string _file;
    std::string _textureName;
    std::vector<Particle> _particles;
    unsigned _totalParticles = 0;
    float _duration = DURATION_INFINITY;
    float _life = 1;
    float _lifeVar = 0;
    float _emissionRate = 0;
    float _emitCounter = 0;
    float _elapsed = 0;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    PositionType _positionType = PositionType::FREE;
    Point _sourcePosition;
};

} // namespace engine
