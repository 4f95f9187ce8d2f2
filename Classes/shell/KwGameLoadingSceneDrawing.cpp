// The start-up scene's drawing: the character resources the whole game takes from the
// animation cache, the panning street with grass and flowers, the far sight that follows the
// time of day, the sun, the moon, the cloud, the night stars and the arriving logo.
#include <algorithm>
#include <cstdio>

#include "ActionComposite.h"
#include "ActionEase.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "Animate.h"
#include "Animation.h"
#include "Log.h"
#include "ParallaxNode.h"
#include "Random.h"
#include "Sprite.h"
#include "SpriteFrameCache.h"
#include "VxNodeUtils.h"
#include "VxResource.h"
#include "VxText.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwFarsight.h"
#include "shell/KwGameLoadingScene.h"

namespace {

// Maps a logo coordinate laid out around x = 240 through the display helper. Only x goes through
// it; the y values are used as written.
float X(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 240); }

// The recipe for one cache entry. The name is the key other screens look up, such as
// "baixing_female_move" in KwLoadingLayer, so renaming an entry breaks its users. The format takes
// one unsigned frame number, counted from first to last, and delay is the seconds per frame.
struct CachedAnimation {
    std::string name;
    std::string format;
    int first;
    int last;
    float delay;
};

// Every animation the scene caches, in the order they are made.
const std::vector<CachedAnimation>& cachedAnimations()
{
    // Built once, on the first call, so the returned reference stays valid and the order never
    // changes.
    static const std::vector<CachedAnimation> list = [] {
        std::vector<CachedAnimation> out;
        struct Family {
            const char* name;
            const char* id;
        };
        struct Move {
            const char* action;
            int last;
            float delay;
        };
        const Family lords[] = {{"wu_male", "10100"}, {"wen_male", "10200"}, {"wu_female", "10400"},
                                {"wen_female", "10500"}};
        const Move lordMoves[] = {{"idle", 5, 0.3f}, {"cry", 6, 0.2f}, {"levelup", 3, 0.2f}, {"lose", 3, 0.2f},
                                  {"into", 5, 0.12f}};
        const Family folk[] = {{"baixing_male", "10700"}, {"baixing_female", "10800"}, {"laoren_male", "10300"},
                               {"laoren_female", "10600"}};
        const Move folkMoves[] = {{"flee", 8, 0.15f}, {"idle", 5, 0.2f}, {"move", 8, 0.2f}, {"scare", 5, 0.2f}};
        // Each family is crossed with each move. The family {"wu_male", "10100"} and the move
        // {"idle", 5, 0.3f} give the name "wu_male_idle" and the format "kw_idle_10100_%02u.png",
        // whose frame 1 is "kw_idle_10100_01.png". Adding a move to a table therefore needs
        // matching frames for all four families.
        for (const Family& family : lords)
            for (const Move& move : lordMoves)
                out.push_back({std::string(family.name) + "_" + move.action,
                               std::string("kw_") + move.action + "_" + family.id + "_%02u.png", 1, move.last,
                               move.delay});
        for (const Family& family : folk)
            for (const Move& move : folkMoves)
                out.push_back({std::string(family.name) + "_" + move.action,
                               std::string("kw_") + move.action + "_" + family.id + "_%02u.png", 1, move.last,
                               move.delay});
        // These entries fit no family table, so their names and formats are spelled out in full.
        // This one pads with a fixed zero, unlike the %02u of the others, so its numbers must stay
        // below 10.
        out.push_back({"loading_anima_normal", "label_loading_0%u.png", 1, 2, 0.2f});
        out.push_back({"npc_dagonggong", "kw_idle_11200_%02u.png", 1, 10, 0.1f});
        out.push_back({"npc_shuijing", "kw_idle_11300_%02u.png", 1, 10, 0.1f});
        out.push_back({"npc_makeluobo", "kw_idle_11400_%02u.png", 1, 10, 0.1f});
        out.push_back({"npc_cock_idle", "kw_idle_cock_%02u.png", 1, 5, 0.16f});
        out.push_back({"npc_cat_idle", "kw_idle_cat_%02u.png", 1, 5, 0.16f});
        out.push_back({"npc_cock_move", "kw_move_cock_%02u.png", 1, 8, 0.16f});
        out.push_back({"npc_cat_move", "kw_move_cat_%02u.png", 1, 8, 0.16f});
        return out;
    }();
    return list;
}

// The sheet holding the frame must be loaded before the call, because the new sprite is used at
// once.
engine::Sprite* frameSprite(const char* frame, const engine::Point& anchor, float x, float y)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(x, y);
    return sprite;
}

// Names the frame cache does not know are skipped, so the animation then gets shorter instead of
// failing. The order of the names is the playing order.
engine::Animation* frameAnimation(const std::vector<std::string>& names, float delay)
{
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : names) {
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared()->spriteFrameByName(name))
            frames.push_back(frame);
    }
    return engine::Animation::createWithSpriteFrames(frames, delay);
}

// The draw starts at 0 and is never negative, so a remainder taken from it can serve directly as
// an index or a coordinate.
int randomDraw() { return engine::Random::shared()->nextInt(0, 0x7fffffff); }

} // namespace

const std::vector<std::string>& KwGameLoadingScene::cachedAnimationNames()
{
    // Derived from the recipes rather than listed again, so an animation added there appears here
    // too, in the same order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const CachedAnimation& animation : cachedAnimations()) out.push_back(animation.name);
        return out;
    }();
    return names;
}

void KwGameLoadingScene::_loadCharacterResources()
{
    const char* sheets[] = {"TP/COMMON.plist",     "TP/EQUIPMENT.plist",  "TP/MATERIAL.plist",   "TP/CARD.plist",
                            "TP/DL.plist",         "TP/MALE_WU.plist",    "TP/MALE_WEN.plist",   "TP/FEMALE_WU.plist",
                            "TP/FEMALE_WEN.plist", "TP/BAIXING.plist",    "TP/LAOREN.plist",     "TP/NPC.plist"};
    // The sheets come first because the animations made below are put together from sprite frames
    // by name.
    for (const char* sheet : sheets) useForever(sheet);
    for (const CachedAnimation& animation : cachedAnimations())
        VxMakeCachedAnimation(animation.format.c_str(), animation.first, animation.last, animation.delay,
                              animation.name.c_str());
}

// Must run before _drawStreet and _drawFarsight, which hang their rows on this node. One cycle is
// 26 s left, 2.5 s rest, 26 s back and 2.5 s rest, 57 s in all. The two moves cancel out, so the
// endless repeat does not drift. Children with ratio 0.9 travel 1071 of the 1190 points.
void KwGameLoadingScene::_drawParallax()
{
    _parallax = engine::ParallaxNode::create();
    _parallax->setPosition(0, 0);
    _parallax->setAnchorPoint(engine::Point(0, 0));
    addChild(_parallax, 2);
    _parallax->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(26, engine::Point(-1190, 0)), engine::DelayTime::create(2.5f),
        engine::MoveBy::create(26, engine::Point(1190, 0)), engine::DelayTime::create(2.5f))));
}

// Can run again to start the logo afresh: the old panel goes with its running actions and a new
// one takes its place. The street and the far sight hang on the scene instead, so they survive
// this.
void KwGameLoadingScene::_drawScene()
{
    if (_startupPanel) _startupPanel->removeFromParentAndCleanup(true);
    _startupPanel = engine::Node::create();
    addChild(_startupPanel, 10);

    engine::Sprite* logo = frameSprite("DL_logo.png", engine::Point(0.5f, 0.5f), X(240), 190);
    logo->setScale(0);
    // The elastic ease overshoots 0.9 and settles after 1 s. The arrow and the clouds wait 1.2 s,
    // so they start only once the logo is at rest.
    logo->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(1.0f, 0.9f)));
    _startupPanel->addChild(logo);

    // The anchor lies near the left end, so the quick turns between 15 and -15 degrees swing the
    // arrow about the spot where it struck. It comes to rest 1.9 s after the start.
    engine::Sprite* arrow = frameSprite("DL_logo_arrow.png", engine::Point(0.1f, 0.5f), X(620), 90);
    arrow->setVisible(false);
    arrow->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.2f), engine::Show::create(), engine::MoveTo::create(0.1f, engine::Point(X(277), 177)),
        engine::RotateTo::create(0.1f, 15), engine::RotateTo::create(0.1f, -15), engine::RotateTo::create(0.1f, 15),
        engine::RotateTo::create(0.1f, -15), engine::RotateTo::create(0.2f, 0)));
    _startupPanel->addChild(arrow);

    _logoCloudLeft = frameSprite("DL_logo_cloud_left.png", engine::Point(0.5f, 0.5f), X(140), 145);
    _logoCloudRight = frameSprite("DL_logo_cloud_right.png", engine::Point(0.5f, 0.5f), X(345), 145);
    engine::Sprite* clouds[] = {_logoCloudLeft, _logoCloudRight};
    // Index 0 is the left cloud and drifts 30 points left, index 1 drifts 30 points right. Both
    // are in place after 1.2 + 0.2 + 1.0 = 2.4 s.
    for (int i = 0; i < 2; ++i) {
        clouds[i]->setOpacity(0);
        clouds[i]->setScale(0.9f);
        clouds[i]->runAction(engine::Sequence::create(engine::DelayTime::create(1.2f), engine::FadeIn::create(0.2f),
                                                      engine::MoveBy::create(1.0f, engine::Point(i == 0 ? -30 : 30, 0))));
        _startupPanel->addChild(clouds[i]);
    }

    // -1 means nothing has been drawn yet. _drawFarsight stores the real phase, so a later call
    // skips this block and adds no second street.
    if (_dayPhase == -1) {
        _drawStreet();
        _drawFarsight();
    }
}

void KwGameLoadingScene::_onLogoAnimFinished()
{
    engine::Sprite* clouds[] = {_logoCloudLeft, _logoCloudRight};
    for (int i = 0; i < 2; ++i) {
        // A cloud is null until _drawScene has made it. The sway goes 5 points outwards and back
        // in one second, relative to where the cloud stands, so it should begin after the drift
        // above has ended.
        if (!clouds[i]) continue;
        float away = i == 0 ? -5.0f : 5.0f;
        clouds[i]->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Point(away, 0)),
                                     engine::MoveBy::create(0.5f, engine::Point(-away, 0)))));
    }
}

void KwGameLoadingScene::_drawStreet()
{
    _street = engine::Node::create();
    engine::Node* grass = engine::Node::create();
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* piece = frameSprite("ZC_scene_caodi_03.png", engine::Point(0, 0), 0, 0);
        float w = piece->getContentSize().width;
        // Each piece moves back one more point than the one before, so neighbours overlap by a
        // point and no seam shows. With a width of 480 they start at 0, 479, 958 and 1437.
        piece->setPosition(i * w - i, 0);
        // The flowers are children of the piece and so pan with it; their positions count from its
        // lower left corner.
        piece->addChild(_makeFlowersNode());
        piece->runAction(engine::RepeatForever::create(engine::Animate::create(
            frameAnimation({"ZC_scene_caodi_03.png", "ZC_scene_caodi_04.png"}, 0.18f))));
        grass->addChild(piece);
    }
    // Same ratio as _street, so both move as one, but at z 7 the grass is drawn in front of the
    // street at z 6.
    _parallax->addChild(grass, 7, engine::Point(0.9f, 0), engine::Point(0, 0));

    struct Placed {
        const char* frame;
        bool flipped;
        float x;
        float y;
        int z;
    };
    // Depth inside _street runs from 0 for the ZC_scene_jiedao_03 pieces through 1, 2 and 5 (the
    // buildings) to 6 and 9 for the gates. The right gate uses the same frames, mirrored.
    const Placed gate[] = {{"ZC_building_chenglou_01.png", false, -120, -20, 9},
                           {"ZC_building_chenglou_02.png", false, -120, 18, 6},
                           {"ZC_building_chenglou_01.png", true, 1490, -20, 9},
                           {"ZC_building_chenglou_02.png", true, 1440, 18, 6}};
    for (const Placed& part : gate) {
        engine::Sprite* sprite = frameSprite(part.frame, engine::Point(0, 0), part.x, part.y);
        sprite->setFlipX(part.flipped);
        _street->addChild(sprite, part.z);
    }
    for (int i = 0; i < 4; ++i)
        _street->addChild(frameSprite("ZC_scene_jiedao_03.png", engine::Point(0, 0), i * 479.5f, -18), 0);
    for (float x : {168, 210, 440, 640, 685, 859, 904})
        _street->addChild(frameSprite("ZC_scene_zhalan_02.png", engine::Point(0, 0), x, 73), 2);
    for (float x : {90, 290, 435, 630, 810, 1050, 1270, 1450}) {
        // Two sprites per entry, the second 38 points to the left: 90 gives 90 and 52. Each draws
        // its own frame at random.
        for (float place : {x, x - 38}) {
            const char* frame = randomDraw() % 2 ? "ZC_scene_shu_02.png" : "ZC_scene_shu_01.png";
            _street->addChild(frameSprite(frame, engine::Point(0.5f, 0), place, 70), 1);
        }
    }
    const char* buildingSheets[] = {"TP/BUILDING_INN.plist",     "TP/BUILDING_BUTCHER.plist",
                                    "TP/BUILDING_RICESHOP.plist", "TP/BUILDING_HOTPOT.plist",
                                    "TP/BUILDING_SILKSHOP.plist", "TP/BUILDING_HOUSE.plist",
                                    "TP/BUILDING_PAINTING.plist", "TP/BUILDING_COMMON.plist"};
    // The building frames can be found by name only after their sheets are in use.
    for (const char* sheet : buildingSheets) use(sheet);
    const char* buildings[] = {"building_inn_03_01.png",     "building_butcher_01_01.png", "building_riceshop_03_01.png",
                               "building_hotpot_03_01.png",  "building_silkshop_03_01.png", "building_house_03_01.png",
                               "building_painting_01_01.png"};
    const float buildingX[] = {150, 330, 520, 700, 910, 1140, 1350};
    // The two arrays are read in parallel, so a new building needs an entry in each and a higher
    // loop bound.
    for (int i = 0; i < 7; ++i)
        _street->addChild(frameSprite(buildings[i], engine::Point(0.5f, 0), buildingX[i], 60), 5);
    _parallax->addChild(_street, 6, engine::Point(0.9f, 0), engine::Point(0, 0));
}

engine::Node* KwGameLoadingScene::_makeFlowersNode()
{
    std::vector<engine::Point> points = {{20, 5},   {87, 5},   {98, 12},  {120, 10}, {127, 14}, {210, 15},
                                         {229, 11}, {289, 8},  {295, 7},  {310, 13}, {350, 12}, {389, 13},
                                         {400, 6},  {455, 10}, {466, 11}, {470, 8}};
    engine::Node* flowers = engine::Node::create();
    // Thirteen of the sixteen points are used, and each is erased once drawn, so no two flowers
    // start on the same spot. The count must not exceed the number of points, or the draw would
    // run on an empty list.
    for (int n = 0; n < 13; ++n) {
        int kind = engine::Random::shared()->nextInt(1, 4);
        int at = engine::Random::shared()->nextInt(0, static_cast<int>(points.size()) - 1);
        engine::Point point = points[at];
        points.erase(points.begin() + at);
        char first[64];
        std::snprintf(first, sizeof first, "ZC_scene_huacao_0%d_001.png", kind);
        engine::Sprite* flower = frameSprite(first, engine::Point(0.5f, 0.5f), point.x, point.y);
        flower->setOpacity(0);
        std::vector<std::string> frames;
        for (int f = 1; f <= 4; ++f) frames.push_back(VxFormat("ZC_scene_huacao_0%d_00%d.png", kind, f));
        // The wait, at most 0.48 s, is part of the repeated sequence. A cycle lasts about 3.2 s
        // plus the wait, so flowers with different waits drift out of step.
        float wait = static_cast<float>(engine::Random::shared()->nextInt(0, 2)) * 0.24f;
        // The near-instant fade-in undoes the fade-out of the previous cycle. The move to a new
        // spot comes last, while the flower is invisible, so the jump is not seen.
        flower->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(wait), engine::FadeIn::create(0.0001f),
            engine::Animate::create(frameAnimation(frames, 0.15f)), engine::DelayTime::create(2),
            engine::FadeOut::create(0.6f),
            engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwGameLoadingScene::_resetFlowerPosition)))));
        flowers->addChild(flower);
    }
    return flowers;
}

void KwGameLoadingScene::_resetFlowerPosition(engine::Node* flower)
{
    if (!flower) return;
    // x falls in 0 to 479 and y in 5 to 14. Other flowers are not considered, so from the second
    // cycle on two may overlap.
    flower->setPosition(static_cast<float>(randomDraw() % 480), static_cast<float>(randomDraw() % 10 + 5));
}

void KwGameLoadingScene::_onCloudTurn(engine::Node* cloud) { KwFarsight::setCloudReverse(cloud); }

void KwGameLoadingScene::_onFarsightTimer(float) { _drawFarsight(); }

void KwGameLoadingScene::_drawFarsight()
{
    unsigned phase = 0;
    unsigned secondsLeft = 0;
    KwFarsight::getSceneTime(&phase, &secondsLeft);
    drawFarsightForPhase(phase, secondsLeft);
}

void KwGameLoadingScene::drawFarsightForPhase(unsigned phase, unsigned secondsLeft)
{
    // The cloud, the sun and the moon are made once and kept through all phases. They must exist
    // before the opacity calls below.
    if (_dayPhase == -1) {
        KwFarsight::addCloud(_parallax, this, KW_CALLFUNCN_SELECTOR(KwGameLoadingScene::_onCloudTurn));
        // Sun and moon stand still on the scene while the street pans.
        _sun = KwFarsight::makeSun();
        _sun->setPosition(200, 280);
        addChild(_sun, 1);
        _moon = KwFarsight::makeMoon();
        _moon->setPosition(280, 280);
        addChild(_moon, 1);
    }
    // The rows and the sky are rebuilt only when the phase changes; a call within the same phase
    // refreshes just the opacities and the stars.
    if (static_cast<int>(phase) != _dayPhase) {
        // Cleared first, so a row that is not filled in leaves a null member, which the removal
        // loop skips next time.
        engine::Node* rows[4] = {nullptr, nullptr, nullptr, nullptr};
        for (engine::Node* old : {static_cast<engine::Node*>(_houseLayer), _treeLayer, _hillLayer,
                                  static_cast<engine::Node*>(_sky)})
            if (old) old->removeFromParentAndCleanup(true);
        KwFarsight::addFarRows(_parallax, phase, 409, rows);
        _houseLayer = rows[KwFarsight::HOUSE];
        _treeLayer = rows[KwFarsight::TREE];
        _hillLayer = rows[KwFarsight::HILL];
        _sky = KwFarsight::makeSky(phase, KwDisplayHelper::shared()->makePositionX(1.0f, 0), 250);
        // Hung from its top left corner at y 320. At z 0 it lies behind the sun and moon at 1 and
        // the parallax at 2.
        _sky->setAnchorPoint(engine::Point(0, 1));
        _sky->setPosition(0, 320);
        addChild(_sky, 0);
    }
    // At most one of the two holds; in a phase named by neither, both sun and moon are hidden.
    bool day = phase == KW_DAY_PHASE_MORNING || phase == KW_DAY_PHASE_DAY;
    bool night = phase == KW_DAY_PHASE_NIGHTFALL || phase == KW_DAY_PHASE_MIDNIGHT;
    KwFarsight::setOpacityWithChildren(_sun, day ? 255 : 0);
    KwFarsight::setOpacityWithChildren(_moon, night ? 255 : 0);
    unsigned stars = KwFarsight::starCount(phase, secondsLeft);
    if (stars > 0) KwFarsight::spawnNightStars(stars, this);
    // Stored last, because both tests above compare against the phase of the previous call.
    _dayPhase = static_cast<int>(phase);
    _phaseSeconds = secondsLeft;
}
