// The city layer: one player's city (the lord's own, or a visited one) and the holder of the
// HUD while it is shown. It draws a parallax street under a sky that follows the local clock,
// one building sprite per base slot, the government building and two stands, the walkers and
// the lord's landing; the street scrolls under a drag with inertia, pans across the city after
// a successful raid, and a fixed set of bus messages opens its dialogs. A new one is built for
// every visit or return; the HUD moves from one city layer to the next.
#pragma once

#include <map>
#include <vector>

#include "VxLayer.h"
#include "shell/KwFarsight.h"

namespace engine {
class Node;
class ParallaxNode;
class Scene;
class Sprite;
}
class b2Body;
class KwBuildingSprite;
class KwLootResult;
class KwNPCSprite;
class KwPlayer;

class KwMainCityScene : public VxLayer {
public:
    // The z-order of the HUD on the city layer.
    static constexpr int HUD_Z_ORDER = 1024;
    static constexpr int PHASE_LABEL_TAG = 9999;
    static constexpr int OLD_WOMAN_TAG = 100000;
    static constexpr int HUNT_STAND_TAG = 1234;
    static constexpr int EXPLOIT_STAND_TAG = 1235;
    static constexpr int NAME_LABEL_TAG = 1234;
    // Building type ids: an empty foundation and a ruin.
    static constexpr unsigned TYPE_RUIN = 2;

    // A scene holding the city of the player; origin is the ROB_CITY_FROM_UI of the visit
    // (0 for the lord's own city). Autoreleased.
    static engine::Scene* sceneWithPlayer(KwPlayer* player, int origin);
    ~KwMainCityScene() override;
    virtual bool initWithPlayer(KwPlayer* player, int origin);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void touchCancelled(engine::Touch* touch, engine::Event* event) override;

    // The city's clock and sky pieces, as the far sight draws them (KwFarsight): the local
    // seconds since midnight with the day phase and the seconds to its end, the night stars,
    // and the cloud's turn.
    static unsigned getSceneTime(unsigned* phase, unsigned* secondsLeft);
    static void spawnNightStars(unsigned count, engine::Node* parent);
    static void setCloudReverse(engine::Node* sprite);
    // The opacity of the current far layers: they fade into the next phase over its last 20 minutes.
    static unsigned crossFadeOpacity(unsigned secondsLeft);

    void moveParallaxNodeByDeltaX(float delta);
    void npcSpeak(float dt = 0);
    // The talk timer picks a walker other than the one that hands its turn back.
    void npcSpeak(KwNPCSprite* passing);
    void scheduleNpcSpeak();

    void _refreshNPC(void* system);
    void _refreshAllBuildingds();
    void _calculateSceneMaxWidth(void* object = nullptr);
    void _openGovernment(engine::Object* sender);
    void _openGeneralHunt(engine::Object* sender);
    void _openExploitWindow(engine::Object* sender);
    // The building catalogue (own city only); no button of the city leads here yet.
    void _openBuildingList(engine::Object* sender);
    void openTaskUI(void* object);
    void ReloginCallback(void* object);
    void _onBuildingUpgradeReachMax(void* object);
    void _onBuildingAlreadyHaveOneInUpgrading(void* object);
    void _onSetNicknameSuccess(void* object);
    void _onTaoFaInvadeSuccess(void* lootResult);
    void _onTaoFaInvadeFailed(void* object);
    void _showInvadeResultPopup();
    void _touchScreenAndStopTaoFaAction();
    void _afterCharacterLanding();
    void _onTimerTick(float dt);
    // Draws the sky for a time of day (the clock tick passes the local one).
    void _drawFarsight(unsigned timeOfDay);
    // A visited city's player was replaced by a newer look: nothing reads the old one again.
    void _onCityInfoRefreshed(void* object);

    KwPlayer* getPlayer() const { return _player; }
    int getOrigin() const { return _origin; }
    bool isMyHome() const { return _isMyHome; }
    int getMaxWidth() const { return _maxWidth; }
    float getVelocity() const { return _velocity; }
    engine::ParallaxNode* getParallax() const { return _parallax; }
    engine::Node* getStreet() const { return _street; }
    engine::Node* getBuildingsNode() const { return _buildingsNode; }
    engine::Node* getWalkersNode() const { return _walkersNode; }
    engine::Sprite* getSun() const { return _sun; }
    engine::Sprite* getMoon() const { return _moon; }
    engine::Node* getFireworks() const { return _fireworks; }
    engine::Node* getCurrentLayer(int which) const { return _current[which]; }
    engine::Sprite* getLordAvatar() const { return _lordAvatar; }
    KwNPCSprite* getVisitedLord() const { return _visitedLord; }
    const std::vector<KwNPCSprite*>& getWalkers() const { return _walkers; }
    const std::map<unsigned, KwBuildingSprite*>& getBuildingSprites() const { return _buildingSprites; }
    KwBuildingSprite* getBuildingSprite(unsigned index) const;
    KwLootResult* getPendingRaidResult() const { return _pendingRaidResult; }
    int getSelectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index) { _selectedIndex = index; }
    KwBuildingSprite* getSelectedBuilding() const;

protected:
    KwMainCityScene() = default;
    void _drawStreet();
    void _drawBuildings();
    void _drawWalkers();
    void _rebuildFarLayers(unsigned phase);
    // The three fireworks of the night sky, on the parallax.
    void _drawFireworks();
    void _playCityMusic(const char* file);
    void _stopTaoFaPan();
    void _onCloudTurn(engine::Node* cloud);
    void _afterLandingAction(engine::Node* node);

    engine::Point _touchStart;
    KwPlayer* _player = nullptr;
    int _origin = 0;
    bool _isMyHome = true;
    engine::ParallaxNode* _parallax = nullptr;
    engine::Node* _street = nullptr;
    engine::Node* _buildingsNode = nullptr;
    engine::Node* _fireworks = nullptr;
    engine::Node* _walkersNode = nullptr;
    // Sky, hill, house and tree of the current and of the next phase.
    engine::Node* _current[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::Sprite* _sun = nullptr;
    engine::Sprite* _moon = nullptr;
    engine::Node* _next[4] = {nullptr, nullptr, nullptr, nullptr};
    int _lastPhase = -1;
    unsigned _secondsLeft = 0;
    KwNPCSprite* _visitedLord = nullptr;
    engine::Sprite* _lordAvatar = nullptr;
    int _maxWidth = 0;
    engine::Point _lastTouch;
    float _velocity = 0;
    unsigned _lastMoveTime = 0;
    bool _touching = false;
    KwLootResult* _pendingRaidResult = nullptr;
    std::map<unsigned, KwBuildingSprite*> _buildingSprites;
    std::vector<KwNPCSprite*> _walkers;
    int _selectedIndex = -1;
    engine::Node* _huntStand = nullptr;
    engine::Node* _exploitStand = nullptr;
    b2Body* _ground = nullptr; // the edge the coins fall on, bound while on the stage
    bool _observing = false;
    bool _heldHUD = false;
};
