/*
 * Turns the second of the day into a phase and a countdown, and builds the matching scenery as
 * sprites and parallax nodes. getSceneTime reads the replaceable clock and passes the second to
 * phaseOfSecond; the phase then picks the picture files, and phase and countdown together give the
 * star count. The clock is the one piece of state kept here, so scenes keep the nodes they receive
 * and swap them themselves when the phase changes. Sprites made from frame names need their sprite
 * sheet loaded beforehand.
 */
#include "shell/KwFarsight.h"

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "ParallaxNode.h"
#include "Random.h"
#include "Sprite.h"
#include "Texture2D.h"
#include "VxTime.h"

namespace {

// Start hours of the morning, the day, nightfall and the night.
const unsigned kPhaseStartHour[] = {6, 9, 18, 21};
const char* const kPhaseFiles[] = {"morning", "day", "nightfall", "midnight"};

// Empty until a clock is set; getSceneTime tests it on each call, so a change takes effect at the
// next reading.
KwFarsight::TimeOfDayClock timeOfDayClock;

engine::Sprite* pictureAt(const std::string& file, float x, float y)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(engine::Point(0, 0));
    sprite->setPosition(x, y);
    return sprite;
}

} // namespace

// --- the clock

void KwFarsight::setTimeOfDayClock(TimeOfDayClock clock) { timeOfDayClock = std::move(clock); }

// Before 6:00 the night of the previous evening is still running: t = 3600 gives midnight with
// 18000 s left. At t = 70000 the result is nightfall with 75600 - 70000 = 5600 s left. Expects t
// below 86400, which getSceneTime ensures.
void KwFarsight::phaseOfSecond(unsigned t, unsigned* phase, unsigned* secondsLeft)
{
    unsigned p = KW_DAY_PHASE_MIDNIGHT;
    unsigned left = kPhaseStartHour[0] * 3600 - t;
    if (t >= kPhaseStartHour[0] * 3600) {
        // The last start hour not later than t wins, so the table must stay in ascending order.
        for (unsigned i = 0; i < 4; ++i) {
            if (t >= kPhaseStartHour[i] * 3600) p = i;
        }
        // The night runs on to 6:00 of the next day.
        left = p == KW_DAY_PHASE_MIDNIGHT ? 108000 - t : kPhaseStartHour[p + 1] * 3600 - t;
    }
    // Either output may be null when the caller needs just the other.
    if (phase) *phase = p;
    if (secondsLeft) *secondsLeft = left;
}

unsigned KwFarsight::getSceneTime(unsigned* phase, unsigned* secondsLeft)
{
    int now = timeOfDayClock ? timeOfDayClock() : VxGetTimeOfDay();
    // A negative reading counts as midnight and a reading past one day wraps: 90000 becomes 3600.
    unsigned t = now < 0 ? 0u : static_cast<unsigned>(now) % 86400;
    phaseOfSecond(t, phase, secondsLeft);
    return t;
}

// Integer division makes the count move in steps. Halfway through the nightfall, 5400 s left give
// 5400 * 5 / 10800 = 2. At 21:00 the night has 32400 s left, which gives 3 + 5 = 8, and the count
// sinks to 5 towards morning. The other phases give 0.
unsigned KwFarsight::starCount(unsigned phase, unsigned secondsLeft)
{
    // The nightfall lasts 10800 s: a longer count never comes from the clock.
    if (phase == KW_DAY_PHASE_NIGHTFALL) return secondsLeft > 10800 ? 0 : (10800 - secondsLeft) * 5 / 10800;
    if (phase == KW_DAY_PHASE_MIDNIGHT) return secondsLeft * 5 / 54000 + 5;
    return 0;
}

// --- the pictures

std::string KwFarsight::picture(const char* layer, unsigned phase)
{
    // A phase outside 0 to 3 falls back to the morning pictures instead of reading past the table.
    return std::string("MainCity/ZC_scene_") + layer + "_" + kPhaseFiles[phase < 4 ? phase : 0] + ".png";
}

void KwFarsight::addFarRows(engine::ParallaxNode* parallax, unsigned phase, float houseStep, engine::Node* rows[4])
{
    struct Row {
        LAYER layer;
        const char* name;
        int count;
        float step, y;
        int z;
        float ratio;
    };
    const Row table[] = {
        {HOUSE, "house", 3, houseStep, 104, 3, 0.5f},
        {TREE, "tree", 3, 480, 100, 2, 0.25f},
        {HILL, "hill", 2, 600, 176, 1, 0.125f},
    };
    // Pictures of a row stand step points apart from x = 0, so houses at a step of 480 begin at 0,
    // 480 and 960. The SKY slot of rows is not written.
    for (const Row& row : table) {
        engine::Node* node = engine::Node::create();
        for (int i = 0; i < row.count; ++i) node->addChild(pictureAt(picture(row.name, phase), i * row.step, row.y));
        parallax->addChild(node, row.z, engine::Point(row.ratio, 0), engine::Point(0, 0));
        rows[row.layer] = node;
    }
}

engine::Sprite* KwFarsight::makeSky(unsigned phase, float width, float height)
{
    engine::Sprite* sky = engine::Sprite::create(picture("sky", phase), engine::Rect(0, 0, width, height));
    if (engine::Texture2D* texture = sky->getTexture()) {
        engine::TexParams params;
        params.minFilter = engine::TextureFilter::LINEAR;
        params.magFilter = engine::TextureFilter::LINEAR;
        params.wrapS = engine::TextureWrap::CLAMP_TO_EDGE;
        params.wrapT = engine::TextureWrap::CLAMP_TO_EDGE;
        texture->setTexParameters(params);
    }
    return sky;
}

void KwFarsight::addCloud(engine::ParallaxNode* parallax, engine::Object* target, engine::SelCallFuncN onTurn)
{
    engine::Node* clouds = engine::Node::create();
    engine::Sprite* cloud = engine::Sprite::createWithSpriteFrameName("ZC_scene_yunduo_01.png");
    cloud->setPosition(-50, 275);
    // MoveBy is relative, so the way back ends at the starting x of -50. The turn handler runs
    // after both legs; two flips per round bring the picture back to its first direction.
    cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(84, engine::Point(650, 0)), engine::CallFuncN::create(target, onTurn),
         engine::MoveBy::create(84, engine::Point(-650, 0)), engine::CallFuncN::create(target, onTurn)})));
    clouds->addChild(cloud);
    parallax->addChild(clouds, 3, engine::Point(0.08f, 0), engine::Point(0, 0));
}

engine::Sprite* KwFarsight::makeSun()
{
    engine::Sprite* sun = engine::Sprite::createWithSpriteFrameName("ZC_scene_sun_01.png");
    engine::Sprite* rays = engine::Sprite::createWithSpriteFrameName("ZC_scene_sun_02.png");
    rays->setPosition(100, 99);
    rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(36.5f, -360)));
    // As a child of the sun the rays move with it, and the negative z draws them behind its disc.
    sun->addChild(rays, -1, SUN_RAYS_TAG);
    return sun;
}

engine::Sprite* KwFarsight::makeMoon() { return engine::Sprite::createWithSpriteFrameName("ZC_scene_moon.png"); }

// Scale runs from 0.4 to 1.2, x from 0 to 479 and y from 220 to 319. A star waits up to 5 s,
// blinks for 5 to 9 s and is then removed, so calls repeated each second do not pile stars up
// without end.
void KwFarsight::spawnNightStars(unsigned count, engine::Node* parent)
{
    if (!parent) return;
    engine::Random* random = engine::Random::shared();
    for (unsigned i = 0; i < count; ++i) {
        int b = random->nextInt(0, 0x7fffffff);
        int c = random->nextInt(0, 0x7fffffff);
        int d = random->nextInt(0, 0x7fffffff);
        int e = random->nextInt(0, 0x7fffffff);
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("ZC_scene_star.png");
        star->setScale(static_cast<float>(d % 5 + 2) / 5);
        star->setPosition(static_cast<float>(b % 480), static_cast<float>(c % 100 + 220));
        unsigned blinkSeconds = static_cast<unsigned>(e % 5 + 5);
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(random->nextInt(0, 5))),
            engine::Blink::create(static_cast<float>(blinkSeconds), blinkSeconds / 2), engine::RemoveSelf::create()));
        parent->addChild(star, 1);
    }
}

// Has the signature addCloud expects for its turn handler.
void KwFarsight::setCloudReverse(engine::Node* node)
{
    if (engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setFlipX(!sprite->isFlipX());
}

void KwFarsight::setOpacityWithChildren(engine::Node* node, uint8_t opacity)
{
    if (!node) return;
    node->setOpacity(opacity);
    // Goes one level deep: grandchildren keep their own opacity.
    for (engine::Node* child : node->getChildren()) child->setOpacity(opacity);
}
