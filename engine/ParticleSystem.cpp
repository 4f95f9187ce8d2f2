/*
 * Runs a particle emitter as a node: settings come from a property list or a bare particle count,
 * and update births, ages and removes particles while the node is on stage. A particle carries a
 * birth point and a remaining life. Stopping ends births but lets live particles age out, while
 * resetting discards them and restarts the clock. Drawing issues one command for the whole system.
 */
#include "ParticleSystem.h"

#include <algorithm>
#include <cstdio>

#include "AssetLog.h"
#include "FileUtils.h"
#include "PropertyList.h"
#include "Random.h"
#include "Renderer.h"

namespace engine {

// An unreadable file still yields an emitter, inactive and with no particles, rather than null.
ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    ParticleSystem* system = new ParticleSystem();
    system->initWithFile(plistFile);
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned total)
{
    ParticleSystem* system = new ParticleSystem();
    system->init();
    system->_totalParticles = total;
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    init();
    _file = plistFile;
    std::string data;
    PropertyList document;
    bool read = !plistFile.empty() && FileUtils::shared()->getFileData(plistFile, data);
    if (!read || !document.parse(data)) {
        if (!read) logMissingAsset("particle file", plistFile);
        else logAssetOnce("unreadable particle file: " + plistFile);
        // An emitter that never emits: finished from the start.
        _totalParticles = 0;
        _duration = 0;
        _active = false;
        return false;
    }
    PlistValue root = document.root();
    // A damaged count would have the emitter hold (and birth in one frame) billions of
    // particles; no effect needs more than MAX_FILE_PARTICLES.
    double wanted = root["maxParticles"].asNumber(0);
    if (wanted > MAX_FILE_PARTICLES) {
        char line[64];
        std::snprintf(line, sizeof line, " asks for %g particles, %u are kept", wanted, MAX_FILE_PARTICLES);
        logAssetOnce("particle file " + plistFile + line);
        wanted = MAX_FILE_PARTICLES;
    }
    // Negative and NaN counts become 0; the cap above keeps the cast within range.
    _totalParticles = wanted > 0 ? static_cast<unsigned>(wanted) : 0;
    _duration = static_cast<float>(root["duration"].asNumber(DURATION_INFINITY));
    _life = static_cast<float>(root["particleLifespan"].asNumber(0));
    _lifeVar = static_cast<float>(root["particleLifespanVariance"].asNumber(0));
    // Without a rate in the file, births match deaths at full count: 200 particles living 4 s give
    // 50 per second. A life of 0 gives rate 0, so update births nothing.
    _emissionRate = static_cast<float>(root["emissionRate"].asNumber(_life > 0 ? _totalParticles / _life : 0));
    _sourcePosition = Point(static_cast<float>(root["sourcePositionx"].asNumber(0)),
                            static_cast<float>(root["sourcePositiony"].asNumber(0)));
    int type = root["positionType"].asInt(0);
    _positionType = type == 1 ? PositionType::RELATIVE : type == 2 ? PositionType::GROUPED : PositionType::FREE;
    std::string texture = root["textureFileName"].asString();
    // A relative texture name is taken from the particle file's folder: fx/fire.plist with
    // spark.png gives fx/spark.png.
    std::size_t slash = plistFile.rfind('/');
    if (!texture.empty() && texture[0] != '/' && slash != std::string::npos)
        texture = plistFile.substr(0, slash + 1) + texture;
    _textureName = texture;
    return true;
}

void ParticleSystem::setTotalParticles(unsigned total)
{
    _totalParticles = total;
    // New particles are appended, so shrinking drops the youngest.
    if (_particles.size() > total) _particles.resize(total);
}

void ParticleSystem::resetSystem()
{
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleSystem::stopSystem()
{
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::_emit()
{
    Particle p;
    p.timeToLive = std::max(0.0f, _life + _lifeVar * Random::shared()->nextMinus1To1());
    // The birth point is kept in world space (FREE), the parent's space (RELATIVE) or the node's
    // own (GROUPED), so the points from getParticleOrigins must be read according to the type.
    switch (_positionType) {
    case PositionType::FREE: p.origin = convertToWorldSpace(_sourcePosition); break;
    case PositionType::RELATIVE: p.origin = _position + _sourcePosition; break;
    case PositionType::GROUPED: p.origin = _sourcePosition; break;
    }
    _particles.push_back(p);
}

void ParticleSystem::update(float dt)
{
    // Removal from the parent below may drop the last reference.
    RetainGuard guard(this);
    if (_active && _emissionRate > 0) {
        // Seconds per birth. At 50 per second that is 0.02, so a frame of 0.05 births two and
        // carries 0.01 over. A full emitter adds no time, so waiting at the limit doesn't build up
        // a burst.
        float rate = 1.0f / _emissionRate;
        if (_particles.size() < _totalParticles) _emitCounter += dt;
        while (_particles.size() < _totalParticles && _emitCounter > rate) {
            _emit();
            _emitCounter -= rate;
        }
    }
    if (_active) {
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _duration < _elapsed) stopSystem();
    }
    // Newborns age in the same frame, so one whose life is no longer than dt is gone before it is
    // drawn.
    for (Particle& p : _particles) p.timeToLive -= dt;
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.timeToLive <= 0; }),
                     _particles.end());
    if (_autoRemoveOnFinish && isFinished() && _parent) removeFromParentAndCleanup(true);
}

std::vector<Point> ParticleSystem::getParticleOrigins() const
{
    std::vector<Point> origins;
    for (const Particle& p : _particles) origins.push_back(p.origin);
    return origins;
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    if (_particles.empty()) return;
    QuadCommand quad = nodeQuad(QuadKind::PARTICLES, this, nodeToWorld, Rect(_sourcePosition, Size()));
    quad.frameName = _file;
    quad.textureName = _textureName;
    renderer->drawQuad(quad);
}

} // namespace engine
