/*
 * Builds the city layer of one lord, either the local player's own home or a visited city, and
 * runs it while it is on stage. initWithPlayer draws the street, the far scenery for the hour, the
 * buildings and the walkers, in an order where later steps use nodes and widths left by earlier
 * ones. The scenery hangs on one parallax node whose x runs from 0 down to -_maxWidth; drags,
 * coasting, unlock jumps and the raid pan move it. onEnter connects the layer to messages, the
 * shared HUD, timers and the physics ground, and onExit disconnects it. A raid result waits in
 * _pendingRaidResult until the pan ends or a tap cuts it short, then goes to the result popup.
 */
#include "city/KwMainCityScene.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "ActionComposite.h"
#include "ActionEase.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "Animate.h"
#include "Animation.h"
#include "Director.h"
#include "LabelTTF.h"
#include "Log.h"
#include "ParallaxNode.h"
#include "Random.h"
#include "Scene.h"
#include "Sprite.h"
#include "TouchDispatcher.h"
#include "VxNodeUtils.h"
#include "VxPhysics.h"
#include "VxSound.h"
#include "VxText.h"
#include "VxTime.h"
#include "VxTouchableSpriteSimple.h"
#include "battle/KwInvadeResultPopup.h"
#include "city/KwBuildListPopup.h"
#include "city/KwBuildingSprite.h"
#include "city/KwMainUI.h"
#include "city/KwNPCSprite.h"
#include "data/KwDataTypes.h"
#include "data/KwLootResult.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "generals/KwGeneralHuntWindow.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwLogic.h"
#include "progression/KwAchievementWindow.h"
#include "progression/KwPracticePopup.h"
#include "progression/KwTasksPopup.h"
#include "progression/KwTutorialManager.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"
#include "store/KwBillboardPopup.h"

namespace {

// Not negative, so rnd() % n can be used directly as an index or an offset from 0 to n - 1.
int rnd() { return engine::Random::shared()->nextInt(0, INT_MAX); }

// Indexed by the phase number, 0 to 3. _drawFarsight counts phases 2 and 3 as night for the sun,
// moon and fireworks, while the night music belongs to phase 3 alone.
const char* const PHASE_NAMES[] = {"早晨", "白天", "傍晚", "深夜"};

// The depth of the music stack right after the city pushed its music, 0 before; the next
// city music replaces that one instead of piling up.
std::size_t cityMusicDepth = 0;
// The cached animations of the government building and of the hunt stand's umbrella.
const char* const GOVERNMENT_ANIMATION = "city_government";
const char* const UMBRELLA_ANIMATION = "city_hunt_umbrella";

// A message id and the method that answers it. onEnter and onExit walk the same table, so a
// handler added here is both registered and unregistered.
struct Observed {
    int id;
    SEL_MessageHandler handler;
};
// Two messages may share a handler: a new name and a change of the player's attributes both lead
// to _onSetNicknameSuccess. Handlers get the message's payload as a void pointer, so they must
// know its real type or ignore it.
const Observed OBSERVED[] = {
    {MESSAGE_CLEAR_RUIN_SUCCESS, KW_MESSAGE_SELECTOR(KwMainCityScene::_calculateSceneMaxWidth)},
    {MESSAGE_BUILDING_UPGRADE_REACH_MAX, KW_MESSAGE_SELECTOR(KwMainCityScene::_onBuildingUpgradeReachMax)},
    {MESSAGE_BUILDING_ALREADY_HAVE_ONE_IN_UPGRADING,
     KW_MESSAGE_SELECTOR(KwMainCityScene::_onBuildingAlreadyHaveOneInUpgrading)},
    {MESSAGE_INVADE_SUCCESS, KW_MESSAGE_SELECTOR(KwMainCityScene::_onTaoFaInvadeSuccess)},
    {MESSAGE_INVADE_FAILED, KW_MESSAGE_SELECTOR(KwMainCityScene::_onTaoFaInvadeFailed)},
    {MESSAGE_NAME_SUCCEED, KW_MESSAGE_SELECTOR(KwMainCityScene::_onSetNicknameSuccess)},
    {MESSAGE_PLAYER_ATTRIBUTES_CHANGED, KW_MESSAGE_SELECTOR(KwMainCityScene::_onSetNicknameSuccess)},
    {MESSAGE_SYSTEM_UNLOCKED, KW_MESSAGE_SELECTOR(KwMainCityScene::_refreshNPC)},
    {MESSAGE_OPEN_TASK_UI, KW_MESSAGE_SELECTOR(KwMainCityScene::openTaskUI)},
    {MESSAGE_RELOGIN, KW_MESSAGE_SELECTOR(KwMainCityScene::ReloginCallback)},
    {MESSAGE_REFRESH_CITY_INFO_SUCCESS, KW_MESSAGE_SELECTOR(KwMainCityScene::_onCityInfoRefreshed)},
};

// The sprite is used without a null check, so the sheet that holds the frame must be loaded before
// the call.
engine::Sprite* frameSprite(const char* frame, const engine::Point& position, const engine::Point& anchor)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}

// Null when the cache has no animation of that name. Callers then leave the action out and the
// sprite keeps its still frame.
engine::Animate* animate(const char* name)
{
    engine::Animation* animation = engine::AnimationCache::shared()->animationByName(name);
    return animation ? engine::Animate::create(animation) : nullptr;
}

// Rocks the node without end between -a and b degrees, easing out towards both ends. RotateTo
// takes absolute angles, so the starting rotation matters only for the first swing.
void swing(engine::Node* lantern, float t1, float a, float t2, float b)
{
    lantern->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineOut::create(engine::RotateTo::create(t1, -a)),
                                 engine::EaseSineOut::create(engine::RotateTo::create(t2, b)))));
}

} // namespace

// The scene's child list keeps the layer alive once the autorelease pool lets go of it. The layer
// is initialised before it is added, so onEnter finds the street, buildings and lords already
// built.
engine::Scene* KwMainCityScene::sceneWithPlayer(KwPlayer* player, int origin)
{
    engine::Scene* scene = engine::Scene::create();
    KwMainCityScene* layer = new KwMainCityScene();
    layer->initWithPlayer(player, origin);
    layer->autorelease();
    scene->addChild(layer);
    return scene;
}

KwMainCityScene::~KwMainCityScene()
{
    // A raid result still waiting when the layer goes is nobody else's.
    delete _pendingRaidResult;
    _buildingSprites.clear();
}

// player is the owner of the city to show; passing the local player makes it the home city. origin
// is only stored here and handed to the HUD in onEnter.
bool KwMainCityScene::initWithPlayer(KwPlayer* player, int origin)
{
    useForever("TP/GENERAL_1.plist");
    useForever("TP/GENERAL_2.plist");
    useForever("TP/GENERAL_3.plist");
    VxLayer::init();
    touchPriority = KwUIManager::getReservedTouchPriorityLow(2);
    setTouchEnabled(true);
    _player = player;
    _origin = origin;
    // Decided by comparing pointers, not ids. It gates the stands' windows, the notice board, the
    // cat and the cock, and the timer for the walkers' talk.
    _isMyHome = player == KwPlayer::shared();
    _velocity = 0;
    // -1 means that nothing has been drawn yet. The first _drawFarsight then adds the clouds, sun,
    // moon and fireworks and starts the music, even in the middle of a phase.
    _lastPhase = -1;
    _secondsLeft = 0;

    use("TP/JZ.plist");
    // A visited city does not make these animations. Its landing effects therefore play only when
    // the cache already has them; without them the bomb and cloud sprites just remove themselves.
    if (_isMyHome) {
        use("TP/ZC2.plist");
        VxMakeCachedAnimation("kw_work1_10900_0%u.png", 1, 8, 0.1f, "building_worker_walk");
        VxMakeCachedAnimation("kw_work2_10700_0%u.png", 1, 8, 0.1f, "building_worker_work");
        VxMakeCachedAnimation("kw_work_10700_0%u.png", 1, 6, 0.1f, "building_upgrade_frame");
        VxMakeCachedAnimation("yan_%02u.png", 1, 6, 0.2f, "building_smoke_repeat");
        VxMakeCachedAnimation("yan2_%02u.png", 1, 5, 0.2f, "building_smoke_disappear");
        VxMakeCachedAnimation("kw_tx_yun_%02u.png", 1, 4, 0.09f, "charactar_born_cloud");
        VxMakeCachedAnimation("kw_tx_posui_%02u.png", 1, 5, 0.12f, "charactar_born_bomb");
        VxMakeCachedAnimation("kw_tx_qingtianzhu_%02u.png", 1, 3, 0.1f, "charactar_born_light");
    } else {
        use(KwDisplayHelper::shared()->isIphone5() ? "TP-iphone5/ZT.plist" : "TP/ZT.plist");
    }

    // Created before the first clock tick, because _drawFarsight fills this node, hangs it on the
    // parallax and switches its visibility.
    _fireworks = engine::Node::create();
    _parallax = engine::ParallaxNode::create();
    _parallax->setAnchorPoint(engine::Point(0, 0));
    _parallax->setPosition(engine::Point(0, 0));
    addChild(_parallax, 3);

    engine::LabelTTF* phaseLabel = engine::LabelTTF::create("", "Arial", 16);
    phaseLabel->setColor(engine::Color3B(0, 255, 0));
    phaseLabel->setPosition(engine::Point(320, 270));
    addChild(phaseLabel, 0, PHASE_LABEL_TAG);

    // The order matters: the buildings hang on _street, and the walkers' starting places and
    // ranges come from the _maxWidth that _calculateSceneMaxWidth sets. The tick between them
    // needs the parallax, the fireworks node and the phase label made above.
    _drawStreet();
    _onTimerTick(0);
    _drawBuildings();
    _calculateSceneMaxWidth();
    _drawWalkers();

    // The coins fall faster than the world's default pull.
    if (!VxPhysics::shared()->isRunning()) {
        // Set only when this city starts the world; a world that is already running keeps the
        // gravity it has.
        VxPhysics::shared()->setGravity(engine::Point(0, -30));
        VxPhysics::shared()->start();
    }
    return true;
}

// --- the street

void KwMainCityScene::_drawStreet()
{
    _street = engine::Node::create();
    engine::Node* farGrass = engine::Node::create();
    // The tiles overlap by one point, which hides the seam between neighbours.
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* grass = frameSprite("ZC_scene_caodi_03.png", engine::Point(), engine::Point(0, 0));
        grass->setPosition(engine::Point(i * (grass->getContentSize().width - 1), 0));
        farGrass->addChild(grass);
    }
    // Lies in front of the street (order 7 against 4) but scrolls at nine tenths of its speed: a
    // pan of 100 points moves this grass by 90.
    _parallax->addChild(farGrass, 7, engine::Point(0.9f, 0), engine::Point(0, 0));

    // The gate is split into two halves around the walkers and lords, who have order 7 on the
    // street. They pass in front of gate2 at 6 and behind gate1 at 9.
    engine::Sprite* gate1 = frameSprite("ZC_building_chenglou_01.png", engine::Point(-100, 0), engine::Point(0, 0));
    engine::Sprite* gate2 = frameSprite("ZC_building_chenglou_02.png", engine::Point(-100, 38), engine::Point(0, 0));
    _street->addChild(gate1, 9);
    _street->addChild(gate2, 6);
    struct Lantern {
        const char* frame;
        engine::Point at;
        engine::Sprite* gate;
        float start, t1, a, t2, b;
    };
    // Fields after the gate are the starting angle, then time and angle for the swing to one side
    // and to the other. The slightly different times keep the lanterns from moving in step.
    const Lantern lanterns[] = {
        {"ZC_misc_glim_01_002.png", engine::Point(177, 154), gate1, 0, 0.413f, 2.9f, 0.463f, 1.4f},
        {"ZC_misc_glim_02_002.png", engine::Point(200, 148), gate2, 0, 0.4f, 2.9f, 0.45f, 1.3f},
        {"ZC_misc_glim_03.png", engine::Point(156, 221), gate1, 2.7f, 0.413f, 2.5f, 0.463f, 2.7f},
        {"ZC_misc_glim_04.png", engine::Point(179, 217), gate2, 2.7f, 0.4f, 2.5f, 0.45f, 2.7f},
    };
    for (const Lantern& l : lanterns) {
        // Anchored at the middle of its top edge, so that it swings from its hook and not around
        // its centre.
        engine::Sprite* lantern = frameSprite(l.frame, l.at, engine::Point(0.5f, 1));
        lantern->setRotation(l.start);
        l.gate->addChild(lantern);
        swing(lantern, l.t1, l.a, l.t2, l.b);
    }
    for (int i = 0; i < 6; ++i)
        _street->addChild(frameSprite("ZC_scene_jiedao_03.png", engine::Point(i * 479.5f, 0), engine::Point(0, 0)), 0);
    for (float x : {20.0f, 280.0f, 594.0f})
        _street->addChild(frameSprite("ZC_scene_caodi_01.png", engine::Point(x, 82), engine::Point(0, 0)), 3);
    for (int i = 0; i <= 8; ++i) {
        // The first three places are set by hand and the rest follow the buildings' spacing of
        // 219: i = 3 gives 540, i = 4 gives 759, up to 1635 for i = 8. At each place two fence
        // pieces stand 55 points apart.
        const float x = i == 0 ? 68 : i == 1 ? 360 : i == 2 ? 480 : -117 + 219.0f * i;
        for (float dx : {0.0f, 55.0f}) {
            const std::string frame = VxFormat("ZC_scene_zhalan_0%d.png", rnd() % 4 + 1);
            _street->addChild(frameSprite(frame.c_str(), engine::Point(x + dx, 100), engine::Point(0, 0)), 2);
        }
    }
    const char* const trees[] = {"ZC_scene_shu_01.png", "ZC_scene_shu_02.png", "ZC_scene_shu_03.png"};
    // The first two trees have fixed places. From j = 2 on they stand 220 apart, starting at 640,
    // and about half of them get a second tree 38 points to the left.
    for (int j = 0; j < 12; ++j) {
        std::vector<float> xs;
        if (j == 0) xs = {155};
        else if (j == 1) xs = {328};
        else {
            const float x = 200 + 220.0f * j;
            xs = {x};
            if (rnd() % 2) xs.push_back(x - 38);
        }
        for (float x : xs)
            _street->addChild(frameSprite(trees[rnd() % 3], engine::Point(x, 100), engine::Point(0.5f, 0)), 1);
    }
    // With a ratio of 1 the street moves exactly as far as the parallax node, so a parallax x of
    // -300 shows the street from its point 300.
    _parallax->addChild(_street, 4, engine::Point(1, 0), engine::Point(0, 0));
}

// --- buildings and stands

void KwMainCityScene::_drawBuildings()
{
    // Can run again for a redraw: the old node goes with its sprites, and the index map is emptied
    // so that no lookup returns a removed sprite.
    if (_buildingsNode) _buildingsNode->removeFromParentAndCleanup(true);
    _buildingSprites.clear();
    _buildingsNode = engine::Node::create();
    _street->addChild(_buildingsNode, 5);
    use("TP/BUILDING_OFFICAL.plist");

    // The touchable layer is only the tap area; the animated office is a child of it, shifted 60
    // points down so that the picture reaches below that area.
    VxTouchableSpriteSimple* government = VxTouchableSpriteSimple::touchableLayerWithSize(
        engine::Size(195, 120), touchPriority, this, KW_MENU_SELECTOR(KwMainCityScene::_openGovernment));
    government->setAnchorPoint(engine::Point(0.5f, 0));
    government->setPosition(engine::Point(241, 185));
    engine::Sprite* office = frameSprite("building_localauthorities_01_01.png", engine::Point(0, -60), engine::Point(0, 0));
    VxMakeCachedAnimation("building_localauthorities_01_0%d.png", 1, 6, 0.14f, GOVERNMENT_ANIMATION);
    if (engine::Animate* a = animate(GOVERNMENT_ANIMATION)) office->runAction(engine::RepeatForever::create(a));
    government->addChild(office);
    _buildingsNode->addChild(government);

    // The stands hang on the street and not on the buildings node, so removing that node does not
    // take them along.
    if (_huntStand) _huntStand->removeFromParentAndCleanup(true);
    if (_exploitStand) _exploitStand->removeFromParentAndCleanup(true);
    VxTouchableSpriteSimple* hunt = VxTouchableSpriteSimple::touchableLayerWithSize(
        engine::Size(85, 108), touchPriority, this, KW_MENU_SELECTOR(KwMainCityScene::_openGeneralHunt));
    hunt->setAnchorPoint(engine::Point(0, 0));
    hunt->setPosition(engine::Point(475, 65));
    engine::Sprite* hunter = frameSprite("kw_idle_11300_01.png", engine::Point(), engine::Point(0.5f, 0.5f));
    if (engine::Animate* a = animate("npc_shuijing")) hunter->runAction(engine::RepeatForever::create(a));
    hunter->addChild(frameSprite("ZC_title_hunt.png", engine::Point(40, 100), engine::Point(0.5f, 0.5f)), 2);
    // The hunter carries the same tag inside the stand as the stand does on the street.
    // _refreshNPC uses it to hide the hunter alone and leave the umbrella standing.
    hunt->addChild(hunter, 1, HUNT_STAND_TAG);
    hunt->addChild(frameSprite("kw_umbrella_01_01.png", engine::Point(-60, 2), engine::Point(0, 0)), 0);
    engine::Sprite* umbrella = frameSprite("kw_umbrella_02_01.png", engine::Point(-62, 7), engine::Point(0, 0));
    VxMakeCachedAnimation("kw_umbrella_02_%02d.png", 1, 10, 0.14f, UMBRELLA_ANIMATION);
    if (engine::Animate* a = animate(UMBRELLA_ANIMATION)) umbrella->runAction(engine::RepeatForever::create(a));
    hunt->addChild(umbrella, 2);
    _street->addChild(hunt, 4, HUNT_STAND_TAG);
    _huntStand = hunt;

    VxTouchableSpriteSimple* exploit = VxTouchableSpriteSimple::touchableLayerWithSize(
        engine::Size(90, 108), touchPriority, this, KW_MENU_SELECTOR(KwMainCityScene::_openExploitWindow));
    exploit->setAnchorPoint(engine::Point(0, 0));
    exploit->setPosition(engine::Point(580, 65));
    engine::Sprite* officer = frameSprite("kw_idle_11200_01.png", engine::Point(), engine::Point(0.5f, 0.5f));
    if (engine::Animate* a = animate("npc_dagonggong")) officer->runAction(engine::RepeatForever::create(a));
    exploit->addChild(officer, 1);
    exploit->addChild(frameSprite("ZC_title_exploit.png", engine::Point(40, 100), engine::Point(0.5f, 0.5f)), 2);
    _street->addChild(exploit, 4, EXPLOIT_STAND_TAG);
    _exploitStand = exploit;

    // New stands start visible and touchable, so the unlock state has to be applied at once. Null
    // means that no system was just unlocked, and the street does not jump.
    _refreshNPC(nullptr);

    const unsigned count = static_cast<unsigned>(_player->buildings.size());
    // A slot without attributes does not count as a ruin.
    auto isRuin = [this](unsigned i) {
        const KwBuildingAttributes* a = _player->getBuildingAttributes(i);
        return a && a->typeID == TYPE_RUIN;
    };
    // Goes from the last slot to the first. The sprites share one order, so those added later are
    // drawn on top and a building covers the edge of its right-hand neighbour. Testing n before
    // the decrement ends the unsigned loop at slot 0.
    for (unsigned n = count; n-- > 0;) {
        KwBuildingSprite* sprite = KwBuildingSprite::buildingSpriteWithBaseIndex(_player, this, n);
        _buildingSprites[n] = sprite;
        sprite->setAnchorPoint(engine::Point(0.5f, 0));
        // Slot 0 stands at 730 and slot 5 at 730 + 1095 = 1825. _calculateSceneMaxWidth repeats
        // this formula, so the two must change together.
        const float x = 730 + 219.0f * n;
        sprite->setPosition(engine::Point(x, 65));
        // The grass fills the gap to the next slot, so it is left out when this slot or the next
        // one is a ruin.
        if (!isRuin(n) && !(n + 1 < count && isRuin(n + 1)))
            _buildingsNode->addChild(frameSprite("ZC_scene_caodi_01.png", engine::Point(x + 51, 82), engine::Point(0, 0)), 3);
        _buildingsNode->addChild(sprite, 5);
    }
}

// Null for an index that has no sprite; callers check for it.
KwBuildingSprite* KwMainCityScene::getBuildingSprite(unsigned index) const
{
    auto it = _buildingSprites.find(index);
    return it == _buildingSprites.end() ? nullptr : it->second;
}

// A negative _selectedIndex means that nothing is selected.
KwBuildingSprite* KwMainCityScene::getSelectedBuilding() const
{
    return _selectedIndex < 0 ? nullptr : getBuildingSprite(static_cast<unsigned>(_selectedIndex));
}

// Sets how far the street scrolls: up to the first ruin, or to slot 5 when there is none. The
// right edge of a 480-point view then lies 105 points past the middle of that slot. A ruin in slot
// 2 gives 730 + 438 - 480 + 105 = 793, and no ruin gives 1450. Also runs when a ruin has been
// cleared, and copes with a null _player.
void KwMainCityScene::_calculateSceneMaxWidth(void*)
{
    unsigned index = 5;
    const unsigned count = _player ? static_cast<unsigned>(_player->buildings.size()) : 0;
    for (unsigned i = 0; i < count; ++i) {
        const KwBuildingAttributes* a = _player->getBuildingAttributes(i);
        if (a && a->typeID == TYPE_RUIN) {
            index = i;
            break;
        }
    }
    // Computed from the slot's place, so that a city with fewer slots needs no sprite there.
    _maxWidth = static_cast<int>(730 + 219.0f * index - 480 + 105);
}

// Counts from 0 to the map's size, which reaches all sprites because _drawBuildings fills the
// indexes without gaps.
void KwMainCityScene::_refreshAllBuildingds()
{
    for (unsigned i = 0; i < _buildingSprites.size(); ++i)
        if (KwBuildingSprite* sprite = getBuildingSprite(i)) sprite->refreshBuilding();
}

void KwMainCityScene::_refreshNPC(void* system)
{
    // The drawing of the stands passes no system.
    const char* name = static_cast<const char*>(system);
    // The payload of MESSAGE_SYSTEM_UNLOCKED is read as a C string, so whoever posts the message
    // must pass one or null.
    engine::log("on city refresh npc, system:%s", name ? name : "(none)");
    if (name) {
        const std::string s = name;
        // The parallax x at which the unlocked system comes into view. Other names give 1, which
        // is above the valid range and means no jump.
        const float jump = s == "jianzhu" ? -605 : s == "zhangong" ? -200 : s == "liejiang" ? -150 : 1;
        // The target is absolute but the move is relative, so the current x is taken off: from
        // -300 to -605 the delta is -305. The move still stops at the street's ends.
        if (jump <= 0) moveParallaxNodeByDeltaX(jump - _parallax->getPosition().x);
    }
    KwUnlockManager* unlocks = KwUnlockManager::shared();
    const bool hunt = unlocks->isUnlocked("liejiang");
    if (_huntStand) {
        if (engine::Node* npc = _huntStand->getChildByTag(HUNT_STAND_TAG)) npc->setVisible(hunt);
        // Hiding the hunter leaves the stand itself visible, so its touches have to be switched
        // off separately or the locked window would still open.
        static_cast<VxLayer*>(_huntStand)->setTouchEnabled(hunt);
    }
    const bool exploit = unlocks->isUnlocked("zhangong");
    if (_exploitStand) {
        _exploitStand->setVisible(exploit);
        static_cast<VxLayer*>(_exploitStand)->setTouchEnabled(exploit);
    }
}

// --- walkers and the landing

void KwMainCityScene::_drawWalkers()
{
    if (_walkersNode) _walkersNode->removeFromParentAndCleanup(true);
    // The list goes with the node that held the walkers.
    _walkers.clear();
    _visitedLord = nullptr;
    _walkersNode = engine::Node::create();
    // With band set, a walker stays on a strip of 100 points near the gate; otherwise the range is
    // based on the whole street. flipped mirrors the picture for the cat and the cock.
    struct Walker {
        int kind;
        bool band;
        int speed;
        bool flipped;
    };
    std::vector<Walker> table = {{KwNPCSprite::NPC_FEMALE, false, 20, false},
                                 {KwNPCSprite::NPC_MALE, false, 20, false},
                                 {KwNPCSprite::NPC_OLD_WOMAN, true, 8, false},
                                 {KwNPCSprite::NPC_OLD_MAN, false, 10, false}};
    if (_isMyHome) {
        table.push_back({KwNPCSprite::NPC_CAT, false, 15, true});
        table.push_back({KwNPCSprite::NPC_COCK, false, 8, true});
    }
    // At least 1, because it is the divisor of the random starting place below.
    const int width = _maxWidth > 0 ? _maxWidth : 1;
    for (const Walker& w : table) {
        const int y = rnd() % 30 + 15;
        // A band walker starts between 290 and 389, the others anywhere from 0 to width - 1.
        const float x = w.band ? 290 + rnd() % 100 : static_cast<float>(rnd() % width);
        const int range = w.band ? 100 : static_cast<int>(width * 1.2f);
        const float left = w.band ? 288 : 0;
        KwNPCSprite* walker = KwNPCSprite::spriteWithAnimation(_isMyHome, w.kind, nullptr, engine::Size(75, 90),
                                                               engine::Point(x, static_cast<float>(y)), range, w.speed,
                                                               left, this);
        if (w.flipped) walker->setFlipX(true);
        _walkers.push_back(walker);
        walker->randomWalk();
        // Ordering by -y puts walkers who stand lower on the screen in front: one at y 15 gets -15
        // and covers one at y 44 with -44.
        _walkersNode->addChild(walker, -y, w.band ? OLD_WOMAN_TAG : -1);
    }

    engine::Sprite* beam = KwUIFactory::makeLightBeam();
    if (beam) _street->addChild(beam, 7);
    engine::Sprite* bomb = frameSprite("kw_tx_posui_01.png", engine::Point(182, 81), engine::Point(0.5f, 0.5f));
    // Waits the same 0.3 seconds as the lord's fade-in below, so the burst comes as he appears.
    std::vector<engine::FiniteTimeAction*> bombSteps = {engine::DelayTime::create(0.3f)};
    if (engine::Animate* a = animate("charactar_born_bomb")) bombSteps.push_back(a);
    bombSteps.push_back(engine::RemoveSelf::create());
    bomb->runAction(engine::Sequence::create(bombSteps));
    _street->addChild(bomb, 7);
    engine::Sprite* cloud = frameSprite("kw_tx_yun_01.png", engine::Point(180, 283), engine::Point(0.5f, 0.5f));
    std::vector<engine::FiniteTimeAction*> cloudSteps;
    // Played twice, 2 x 4 frames of 0.09 seconds, which lasts 0.72 seconds before the cloud
    // removes itself.
    if (engine::Animate* a = animate("charactar_born_cloud")) cloudSteps.push_back(engine::Repeat::create(a, 2));
    cloudSteps.push_back(engine::RemoveSelf::create());
    cloud->runAction(engine::Sequence::create(cloudSteps));
    _street->addChild(cloud, 7);

    // The landing lord is the local player even in a visited city, where _player is the owner.
    KwPlayer* lord = KwPlayer::shared();
    _lordAvatar = lord->getIntoAvatarSprite();
    // An empty sprite takes the place of a missing avatar, because the landing sequence must still
    // run: its last step gives the HUD its touches back.
    if (!_lordAvatar) _lordAvatar = engine::Sprite::create();
    _lordAvatar->setAnchorPoint(engine::Point(0, 0));
    _lordAvatar->setOpacity(0);
    _lordAvatar->setPosition(engine::Point(150, 70));
    std::vector<engine::FiniteTimeAction*> landing = {engine::DelayTime::create(0.3f), engine::FadeIn::create(0.3f)};
    if (engine::Animation* into = lord->getAvatarAnimation(PLAYER_AVATAR_ANIMATION_INTO))
        landing.push_back(engine::Animate::create(into));
    // The idle loop starts as soon as the landing animation ends. It runs as an action of its own
    // beside this sequence, which goes on to the last callback 0.15 seconds later.
    landing.push_back(engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwMainCityScene::_afterLandingAction)));
    landing.push_back(engine::DelayTime::create(0.15f));
    landing.push_back(engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwMainCityScene::_afterCharacterLanding)));
    _lordAvatar->runAction(engine::Sequence::create(landing));
    _lordAvatar->addChild(frameSprite("ZC_zhugong.png", engine::Point(36, 90), engine::Point(0.5f, 0.5f)));
    engine::LabelTTF* name = engine::LabelTTF::create(lord->nickname, "Arial-BoldMT", 10);
    name->setColor(engine::Color3B(253, 240, 1));
    name->setOpacity(0);
    name->setPosition(engine::Point(36, 90));
    // The label fades on its own schedule. The avatar starts to fade in at 0.3 seconds and is full
    // at 0.6, and the name follows from 0.7.
    name->runAction(engine::Sequence::create(engine::DelayTime::create(0.7f), engine::FadeIn::create(0.35f)));
    _lordAvatar->addChild(name, 0, NAME_LABEL_TAG);
    _street->addChild(_lordAvatar, 7);

    // The owner is drawn only in a visited city. He is not put into _walkers, so npcSpeak does not
    // choose him and a raid does not make him flee.
    if (!_isMyHome && _player) {
        _visitedLord = KwNPCSprite::spriteWithAnimation(false, KwNPCSprite::NPC_LORD, _player, engine::Size(75, 75),
                                                        engine::Point(260, 70), 0, 1, 260, this);
        _visitedLord->setFlipX(true);
        _visitedLord->addChild(frameSprite("ZC_zhugong.png", engine::Point(55, 89), engine::Point(0.5f, 0.5f)));
        engine::LabelTTF* owner = engine::LabelTTF::create(_player->nickname, "Arial-BoldMT", 10);
        owner->setColor(engine::Color3B(253, 240, 1));
        owner->setOpacity(0);
        owner->setPosition(engine::Point(55, 89));
        owner->runAction(engine::Sequence::create(engine::DelayTime::create(0.7f), engine::FadeIn::create(0.35f)));
        _visitedLord->addChild(owner, 0, NAME_LABEL_TAG);
        engine::log("player id:%u, taofa defeated times:%u", _player->id, _player->defeat);
        engine::Animation* idle = _player->getAvatarAnimation(PLAYER_AVATAR_ANIMATION_IDLE);
        // A lord who has been defeated plays the animation for losing once and then cries; any
        // other lord idles.
        if (_player->defeat > 0) {
            engine::Animation* lose = _player->getAvatarAnimation(4);
            engine::Animation* cry = _player->getAvatarAnimation(PLAYER_AVATAR_ANIMATION_CRY);
            std::vector<engine::FiniteTimeAction*> steps;
            if (lose) steps.push_back(engine::Animate::create(lose));
            // An endless loop cannot be a step of a sequence, so a very high repeat count takes
            // its place.
            if (cry) steps.push_back(engine::Repeat::create(engine::Animate::create(cry), 1000000));
            if (!steps.empty()) _visitedLord->runActionOnInsideSprite(engine::Sequence::create(steps));
        } else if (idle) {
            _visitedLord->runActionOnInsideSprite(engine::RepeatForever::create(engine::Animate::create(idle)));
        }
        _street->addChild(_visitedLord, 7);
    }
    // Added last, so among the street's nodes of order 7 the walkers are drawn over both lords.
    _street->addChild(_walkersNode, 7);
}

// Last visible step of the landing: the idle loop goes on until something stops the avatar's
// actions, as a won raid does.
void KwMainCityScene::_afterLandingAction(engine::Node* avatar)
{
    if (engine::Animation* idle = KwPlayer::shared()->getAvatarAnimation(PLAYER_AVATAR_ANIMATION_IDLE))
        avatar->runAction(engine::RepeatForever::create(engine::Animate::create(idle)));
}

// Last step of the landing sequence. It ends the time in which onEnter keeps the HUD from taking
// touches.
void KwMainCityScene::_afterCharacterLanding()
{
    // The flag lives in the player model: a restart's new lord is greeted again.
    KwPlayer* lord = KwPlayer::shared();
    if (_isMyHome && lord->showNoticeBoard && !lord->notices.empty() && !KwTutorialManager::shared()->isInTutorial())
        KwUIManager::shared()->pushPopupAtBack(KwBillboardPopup::popup());
    // Cleared even when the board was not shown, so a landing in a visited city or during the
    // tutorial uses up the greeting as well.
    lord->showNoticeBoard = false;
    if (KwMainUI::hasShared()) KwMainUI::shared()->setFullScreeenTouchEnable();
}

// --- the day clock

unsigned KwMainCityScene::getSceneTime(unsigned* phase, unsigned* secondsLeft)
{
    return KwFarsight::getSceneTime(phase, secondsLeft);
}

void KwMainCityScene::spawnNightStars(unsigned count, engine::Node* parent) { KwFarsight::spawnNightStars(count, parent); }

void KwMainCityScene::setCloudReverse(engine::Node* sprite) { KwFarsight::setCloudReverse(sprite); }

// Opacity of the current phase's scenery. It stays at 255 until 1200 seconds are left and then
// falls evenly: 600 seconds give 600 * 255 / 1200 = 127, and 0 gives 0. Multiplying before
// dividing keeps the integer result from dropping to 0.
unsigned KwMainCityScene::crossFadeOpacity(unsigned secondsLeft)
{
    return secondsLeft <= 1200 ? secondsLeft * 255 / 1200 : 255;
}

void KwMainCityScene::_onCloudTurn(engine::Node* cloud) { setCloudReverse(cloud); }

// Ignores the elapsed time and reads the clock afresh, so late or missed ticks do not add up to an
// error.
void KwMainCityScene::_onTimerTick(float) { _drawFarsight(getSceneTime(nullptr, nullptr)); }

// Replaces both sets of scenery, the current phase's and the next one's beneath it. Fading the
// current set then uncovers the coming phase.
void KwMainCityScene::_rebuildFarLayers(unsigned phase)
{
    // The next phase's layers first, so that the current ones lie on top of them.
    for (int pass = 0; pass < 2; ++pass) {
        const bool next = pass == 0;
        // Wraps at the end of the day: after phase 3 comes phase 0.
        const unsigned p = next ? (phase + 1) % 4 : phase;
        engine::Node** layers = next ? _next : _current;
        for (int i = 0; i < 4; ++i) {
            if (layers[i]) layers[i]->removeFromParentAndCleanup(true);
            // Cleared so that the array keeps no pointer to a removed node while it is filled
            // again.
            layers[i] = nullptr;
        }
        KwFarsight::addFarRows(_parallax, p, 400, layers);
        // The sky hangs on the layer itself, not on the parallax: it does not scroll.
        engine::Sprite* sky = KwFarsight::makeSky(p, KwDisplayHelper::shared()->makeDIstance(480), next ? 100 : 250);
        sky->setAnchorPoint(next ? engine::Point(0, 0) : engine::Point(0, 1));
        sky->setPosition(next ? engine::Point(0, 198) : engine::Point(0, 320));
        // Both skies have order 0. The next phase's sky is added in the first pass and so lies
        // under the current one.
        addChild(sky, 0);
        layers[KwFarsight::SKY] = sky;
    }
    _parallax->setPosition(_parallax->getPosition());
    if (engine::LabelTTF* label = dynamic_cast<engine::LabelTTF*>(getChildByTag(PHASE_LABEL_TAG)))
        label->setString(PHASE_NAMES[phase]);
    // The night music starts with phase 3 and the day music with phase 0. Entering phase 1 or 2
    // from the phase before leaves the music alone, but a city first drawn in those phases still
    // has to start it.
    if (phase == 3) _playCityMusic("Music/music_citynite_01.mp3");
    else if (phase == 0 || _lastPhase < 0) _playCityMusic("Music/music_cityday_01.mp3");
}

// cityMusicDepth outlives the layer, so the first music of a new city replaces that of the city
// before. With a depth of 1 recorded and still 1, the old piece is popped and the new one brings
// the depth back to 1.
void KwMainCityScene::_playCityMusic(const char* file)
{
    VxSound* sound = VxSound::shared();
    // The city's own music on top is replaced; another screen's music above it stays.
    if (cityMusicDepth != 0 && sound->musicDepth() == cityMusicDepth) sound->popMusic();
    sound->pushMusic(file, 1);
    // Read after the push, since the next call compares it with the stack to tell whether the
    // city's piece is still on top.
    cityMusicDepth = sound->musicDepth();
}

void KwMainCityScene::_drawFarsight(unsigned timeOfDay)
{
    unsigned phase = 0, left = 0;
    KwFarsight::phaseOfSecond(timeOfDay, &phase, &left);
    // Things that last through all phases are added once, before the layers that change with the
    // phase.
    if (_lastPhase < 0) {
        KwFarsight::addCloud(_parallax, this, KW_CALLFUNCN_SELECTOR(KwMainCityScene::_onCloudTurn));
        _sun = KwFarsight::makeSun();
        _parallax->addChild(_sun, 1, engine::Point(0.08f, 0), engine::Point(200, 270));
        _moon = KwFarsight::makeMoon();
        _parallax->addChild(_moon, 1, engine::Point(0.08f, 0), engine::Point(200, 260));
        _drawFireworks();
    }
    // The tick comes once a second, but the layers are rebuilt only when the phase has changed.
    if (static_cast<int>(phase) != _lastPhase) _rebuildFarLayers(phase);
    // During the last 1200 seconds of a phase the current layers grow transparent over the next
    // phase's layers. At the change of phase the rebuild starts again with fresh ones.
    if (left <= 1200) {
        const uint8_t opacity = static_cast<uint8_t>(crossFadeOpacity(left));
        for (engine::Node* layer : _current) KwFarsight::setOpacityWithChildren(layer, opacity);
    }
    const bool night = phase >= 2;
    KwFarsight::setOpacityWithChildren(_sun, night ? 0 : 255);
    if (_moon) _moon->setOpacity(night ? 255 : 0);
    _fireworks->setVisible(night);
    spawnNightStars(KwFarsight::starCount(phase, left), this);
    // Stored only after the rebuild, because _rebuildFarLayers reads the old value to recognise
    // the first drawing.
    _lastPhase = static_cast<int>(phase);
    _secondsLeft = left;
}

void KwMainCityScene::_drawFireworks()
{
    struct Firework {
        const char* name;
        const char* format;
        int last;
        engine::Point at;
        float before, after;
    };
    // The pauses are chosen to give all three loops the same length of 2 seconds, with frames of
    // 0.1 and two fades of 0.1. Red takes 0.1 + 0.7 + 0.1 + 1.1, blue 0.3 + 0.1 + 1.2 + 0.1 + 0.3,
    // purple 0.5 + 0.1 + 1.2 + 0.1 + 0.1. Changing one time alone makes the bursts drift apart.
    const Firework works[] = {
        {"SJ_frame_fireworks_red", "SJ_frame_fireworks_red_%02u.png", 7, engine::Point(100, 220), 0, 1.1f},
        {"SJ_frame_fireworks_blue", "SJ_frame_fireworks_blue_%02u.png", 12, engine::Point(230, 220), 0.3f, 0.3f},
        {"SJ_frame_fireworks_purple", "SJ_frame_fireworks_purple_%02u.png", 12, engine::Point(325, 220), 0.5f, 0.1f},
    };
    for (const Firework& f : works) {
        VxMakeCachedAnimation(f.format, 1, f.last, 0.1f, f.name);
        // Starts without a picture; the animation supplies the frames.
        engine::Sprite* firework = engine::Sprite::create();
        firework->setPosition(f.at);
        std::vector<engine::FiniteTimeAction*> steps;
        if (f.before > 0) steps.push_back(engine::DelayTime::create(f.before));
        steps.push_back(engine::FadeIn::create(0.1f));
        if (engine::Animate* a = animate(f.name)) steps.push_back(a);
        steps.push_back(engine::FadeOut::create(0.1f));
        steps.push_back(engine::DelayTime::create(f.after));
        firework->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
        _fireworks->addChild(firework, 2);
    }
    _parallax->addChild(_fireworks, 3, engine::Point(0.09f, 0), engine::Point(0, 0));
}

// --- touches and scrolling

void KwMainCityScene::moveParallaxNodeByDeltaX(float delta)
{
    // The x is held between -_maxWidth and 0. With a width of 1450, a delta of -100 at -1400 stops
    // at -1450. Drags, coasting and unlock jumps all come through here.
    float x = _parallax->getPosition().x + delta;
    if (x < -_maxWidth) x = static_cast<float>(-_maxWidth);
    else if (x > 0) x = 0;
    _parallax->setPosition(engine::Point(x, _parallax->getPosition().y));
}

// A touch ends any coasting by clearing the speed, and during the raid pan it skips to the result.
// It always returns true, so that the later moves and the end of the touch arrive here too.
bool KwMainCityScene::touchBegan(engine::Touch* touch, engine::Event*)
{
    if (_pendingRaidResult) _touchScreenAndStopTaoFaAction();
    _touchStart = touch->getLocation();
    _lastTouch = touch->getLocation();
    _velocity = 0;
    // The drag's speed is timed on the game's clock, as the frames that move the street are.
    _lastMoveTime = VxGetGameTimeMS();
    _touching = true;
    return true;
}

void KwMainCityScene::touchMoved(engine::Touch* touch, engine::Event*)
{
    // The street stays still during the tutorial. The speed remains 0 from touchBegan, so it does
    // not coast afterwards either.
    if (KwTutorialManager::shared()->isInTutorial()) return;
    const engine::Point now = touch->getLocation();
    // Measured on the screen's pixels: at the game's content scale of 2 the street waits for
    // 32 points, so that a building's own 20-point limit decides a short drag on it.
    const float threshold = engine::Director::shared()->getWinSizeInPixels().width * 20 / 600;
    // The distance is taken from where the touch began, on either axis. The threshold decides only
    // about claiming the touch; the street follows the finger from the first move.
    if (std::fabs(now.x - _touchStart.x) > threshold || std::fabs(now.y - _touchStart.y) > threshold)
        claimTouch(touch);
    const float delta = now.x - _lastTouch.x;
    // A phone reports the finger more often than the game draws; two moves between the same
    // two frames are a frame apart, not an instant.
    _velocity = delta / static_cast<float>(VxGetGameTimeSinceMS(_lastMoveTime));
    _lastMoveTime = VxGetGameTimeMS();
    moveParallaxNodeByDeltaX(delta);
    _lastTouch = now;
}

// The speed is left as it is, so update lets the street coast on from the last move.
void KwMainCityScene::touchEnded(engine::Touch*, engine::Event*) { _touching = false; }

void KwMainCityScene::touchCancelled(engine::Touch*, engine::Event*) { _touching = false; }

// Coasting after a drag. It waits while a finger is down and does nothing once the speed is 0.
void KwMainCityScene::update(float dt)
{
    if (_touching || _velocity == 0) return;
    // The speed is in points per millisecond and dt in seconds. A speed of 0.5 over a sixtieth of
    // a second moves the street about 8.3 points.
    const float delta = dt * _velocity * 1000;
    _velocity *= 0.95f;
    // The speed loses 5 percent per frame, not per second, and ends at 0.1, since it would never
    // reach 0 by itself. From 0.5 that takes 32 frames.
    if (std::fabs(_velocity) <= 0.1f) _velocity = 0;
    moveParallaxNodeByDeltaX(delta);
}

// --- walkers talk

void KwMainCityScene::npcSpeak(float) { npcSpeak(nullptr); }

// Lets one random walker speak. passing is left out of the choice, and null leaves nobody out; the
// timer's overload passes null. Walkers who have fled or cannot speak now are skipped, and nothing
// happens when no one remains.
void KwMainCityScene::npcSpeak(KwNPCSprite* passing)
{
    std::vector<KwNPCSprite*> candidates;
    for (KwNPCSprite* walker : _walkers)
        if (walker != passing && !walker->isFled() && walker->canSpeak()) candidates.push_back(walker);
    if (candidates.empty()) return;
    KwNPCSprite* chosen = candidates[static_cast<unsigned>(rnd()) % candidates.size()];
    chosen->onTimeToSpeak();
}

void KwMainCityScene::scheduleNpcSpeak()
{
    // Removing the timer first keeps a second call from leaving two. The inner cast picks the
    // float overload of npcSpeak, since the name alone is ambiguous.
    unschedule(static_cast<engine::SelSchedule>(
        static_cast<void (KwMainCityScene::*)(float)>(&KwMainCityScene::npcSpeak)));
    schedule(static_cast<engine::SelSchedule>(static_cast<void (KwMainCityScene::*)(float)>(&KwMainCityScene::npcSpeak)),
             15);
}

// --- stands and dialogs

void KwMainCityScene::_openGovernment(engine::Object*)
{
    // In a visited city the building is drawn and takes the tap, but nothing opens. The other
    // stands make the same check.
    if (!_isMyHome) return;
    engine::log("open government");
    KwUIManager::shared()->pushPopupAtFront(KwPracticePopup::popup());
}

void KwMainCityScene::_openGeneralHunt(engine::Object*)
{
    if (_isMyHome) KwUIManager::shared()->pushWindow(KwGeneralHuntWindow::create());
}

void KwMainCityScene::_openExploitWindow(engine::Object*)
{
    if (_isMyHome) KwUIManager::shared()->pushWindow(KwAchievementWindow::create());
}

void KwMainCityScene::_openBuildingList(engine::Object*)
{
    if (_isMyHome) KwUIManager::shared()->pushPopupAtFront(KwBuildListPopup::popup());
}

// Answers a message and not a tap, so unlike the stands it does not ask whether this is the home
// city.
void KwMainCityScene::openTaskUI(void*) { KwUIManager::shared()->pushPopupAtFront(KwTasksPopup::popup()); }

// Both buttons call quitGame, so the player's choice makes no difference. The target is the UI
// manager and not this layer.
void KwMainCityScene::ReloginCallback(void*)
{
    KwUIManager* ui = KwUIManager::shared();
    ui->pushDialog(KwDialog::dialogWithText("您已经切换账号,请退出并重新登陆游戏", KwDialog::YES_FRAME, ui,
                                            KW_MENU_SELECTOR(KwUIManager::quitGame), KwDialog::NO_FRAME, ui,
                                            KW_MENU_SELECTOR(KwUIManager::quitGame)));
}

// A plain notice: both buttons lead to doNothing.
void KwMainCityScene::_onBuildingUpgradeReachMax(void*)
{
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(KwStaticInfo::shared()->getTextByID(10010824),
                                                               KwDialog::YES_FRAME, this,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing), KwDialog::NO_FRAME,
                                                               this, KW_MENU_SELECTOR(VxLayer::doNothing)));
}

void KwMainCityScene::_onBuildingAlreadyHaveOneInUpgrading(void*)
{
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(KwStaticInfo::shared()->getTextByID(10010814),
                                                               KwDialog::YES_FRAME, this,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing), KwDialog::NO_FRAME,
                                                               this, KW_MENU_SELECTOR(VxLayer::doNothing)));
}

// Also runs on any change of the player's attributes, so it reads the nickname from the player and
// ignores the payload. Before the avatar is drawn there is no label to change.
void KwMainCityScene::_onSetNicknameSuccess(void*)
{
    if (!_lordAvatar) return;
    if (engine::LabelTTF* label = dynamic_cast<engine::LabelTTF*>(_lordAvatar->getChildByTag(NAME_LABEL_TAG)))
        label->setString(KwPlayer::shared()->nickname);
}

void KwMainCityScene::_onCityInfoRefreshed(void*)
{
    // Nothing to do at home, after the player was already dropped, or while this layer still shows
    // the current cityPlayer.
    if (_isMyHome || !_player || _player == KwPlayer::shared()->cityPlayer) return;
    // The logic freed this city's player for the newer look; this layer leaves with the next
    // frame and must not read it in between.
    for (auto& entry : _buildingSprites) entry.second->forgetPlayer();
    // From here on _player can be null in a living layer, which is why _calculateSceneMaxWidth and
    // the raid's cheer test it.
    _player = nullptr;
    if (_visitedLord) _visitedLord->stopAllActions();
}

// --- the raid

void KwMainCityScene::_onTaoFaInvadeSuccess(void* object)
{
    // A second raid answer frees the first result before its pointer is overwritten; deleting null
    // does nothing.
    delete _pendingRaidResult;
    // The answer frees the result after the delivery unless an observer takes it over.
    KwAnswerPattern::takePostedRecord(object);
    // The layer owns the result from here on, until _showInvadeResultPopup passes it on or onExit
    // deletes it.
    _pendingRaidResult = static_cast<KwLootResult*>(object);
    // Stops an earlier pan together with its callback and goes back to the left end, so that the
    // new pan covers the whole street.
    _parallax->stopAllActions();
    _parallax->setPosition(engine::Point(0, _parallax->getPosition().y));
    KwPlayer* lord = KwPlayer::shared();
    // Plays the level-up animation once, then idles for a very long count. A missing node, player
    // or animation is skipped.
    auto cheer = [](engine::Node* node, KwPlayer* player) {
        if (!node || !player) return;
        // This also cuts off a landing that is still running, along with its callbacks.
        // _showInvadeResultPopup gives the HUD its touches back in that case.
        node->stopAllActions();
        std::vector<engine::FiniteTimeAction*> steps;
        if (engine::Animation* up = player->getAvatarAnimation(PLAYER_AVATAR_ANIMATION_LEVELUP))
            steps.push_back(engine::Animate::create(up));
        if (engine::Animation* idle = player->getAvatarAnimation(PLAYER_AVATAR_ANIMATION_IDLE))
            steps.push_back(engine::Repeat::create(engine::Animate::create(idle), 1000000));
        if (!steps.empty()) node->runAction(engine::Sequence::create(steps));
    };
    cheer(_lordAvatar, lord);
    if (_visitedLord) cheer(_visitedLord->getInsideSprite(), _player);
    for (KwNPCSprite* walker : _walkers) walker->flee();
    bool anyCoins = false;
    for (unsigned i = 0; i < _buildingSprites.size(); ++i) {
        KwBuildingSprite* sprite = getBuildingSprite(i);
        if (sprite && sprite->isCanEmitCoins()) {
            // One coin sound for the whole burst.
            sprite->burstCoins(!anyCoins);
            // Marked after the burst, and only for buildings that could give coins.
            sprite->setRobbed(true);
            anyCoins = true;
        }
    }
    // The pan runs at about 200 points a second. The integer division drops the fraction: 1450 /
    // 200 gives 7 seconds and 793 / 200 gives 3. The smallest width, 355 with a ruin in slot 0,
    // still gives 1 second.
    _parallax->runAction(engine::Sequence::create(
        engine::MoveTo::create(static_cast<float>(_maxWidth / 200), engine::Point(static_cast<float>(-_maxWidth), 0)),
        engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwMainCityScene::_showInvadeResultPopup))));
}

void KwMainCityScene::_showInvadeResultPopup()
{
    KwLootResult* result = _pendingRaidResult;
    // Cleared before the popup gets the result. Further taps then count as ordinary touches, and
    // neither onExit nor the destructor deletes what was handed over.
    _pendingRaidResult = nullptr;
    KwUIManager::shared()->pushPopupAtFront(KwInvadeResultPopup::popupWithResult(result));
    if (KwMainUI::hasShared()) KwMainUI::shared()->setFullScreeenTouchEnable();
}

// Stopping the actions drops the callback waiting at the end of the pan too, so the popup opens
// once. The street stays where the tap stopped it.
void KwMainCityScene::_touchScreenAndStopTaoFaAction()
{
    _parallax->stopAllActions();
    _showInvadeResultPopup();
}

// There is no result to show after a failure, so the HUD takes the player straight home.
void KwMainCityScene::_onTaoFaInvadeFailed(void*) { KwMainUI::shared()->_goHomeCity(nullptr); }

// --- the stage

void KwMainCityScene::onEnter()
{
    VxLayer::onEnter();
    for (const Observed& o : OBSERVED) KwMessageManager::shared()->registerObserver(o.id, this, o.handler);
    KwMainUI* hud = KwMainUI::shared();
    // The one HUD moves from city to city, and a node can have only one parent, so it leaves the
    // old one first. Without cleanup it keeps its timers and actions, which are resumed below.
    if (hud->getParent()) hud->removeFromParentAndCleanup(false);
    addChild(hud, HUD_Z_ORDER);
    // The HUD's touches are switched off until the lord has landed or a raid result is shown.
    hud->setFullScreeenTouchUnable(false);
    hud->setFunctionBtnVisible(!_isMyHome, _origin);
    hud->setTaoFaBtn(_origin);
    hud->setCityName(_origin);
    hud->resumeSchedulerAndActions();
    schedule(KW_SCHEDULE_SELECTOR(KwMainCityScene::_onTimerTick), 1);
    scheduleUpdate();
    // The floor of the physics world, from x -250 to 800 at the layer's lower edge. The pointer is
    // kept so that onExit can remove exactly this body.
    _ground =
        VxPhysics::shared()->bindStaticBodyOfEdge(engine::Point(-250, 0), engine::Point(0, 0), engine::Point(800, 0));
    _refreshAllBuildingds();
    if (_isMyHome) scheduleNpcSpeak();
}

// Undoes onEnter, with the base class last. The handlers go first, so no message reaches a layer
// that is being taken apart.
void KwMainCityScene::onExit()
{
    for (const Observed& o : OBSERVED) KwMessageManager::shared()->unregisterObserver(o.id, this, o.handler);
    // At the end of a run the logic may be gone already: asking it would build a new one.
    if (KwLogic::hasShared() && KwLogic::shared()->isInGame() && KwMainUI::hasShared() && KwMainUI::shared()->getParent() == this) {
        // Reached only while the HUD is still this layer's child; if another city has already
        // taken it over, it is left there. It is removed without cleanup, so that the next onEnter
        // can resume it.
        KwMainUI::shared()->cleanAllNotices();
        KwMainUI::shared()->removeFromParentAndCleanup(false);
    }
    unscheduleAllSelectors();
    unscheduleUpdate();
    // The ground this layer bound goes with it, in a game or not (the sprites unbind their
    // coins as they leave); the next city's ground stays.
    if (_ground) {
        VxPhysics::shared()->unbindBody(_ground);
        _ground = nullptr;
    }
    // A raid result whose pan did not end goes with the layer.
    delete _pendingRaidResult;
    // Set to null so that the destructor does not delete the result a second time.
    _pendingRaidResult = nullptr;
    VxLayer::onExit();
}
