// The city's clock of day phases and the night sky's stars and cloud.
#include "city/KwMainCityScene.h"

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "Random.h"
#include "Sprite.h"
#include "VxTime.h"

namespace {

// Start hours of the morning, the day, nightfall and the night.
const unsigned kPhaseStartHour[] = {6, 9, 18, 21};

// Null until setTimeOfDayClock is called; getSceneTime then reads VxGetTimeOfDay instead. Being
// file-wide, it is shared by every city layer.
KwMainCityScene::TimeOfDayClock timeOfDayClock = nullptr;

} // namespace

void KwMainCityScene::setTimeOfDayClock(TimeOfDayClock clock) { timeOfDayClock = clock; }

// Expects t below 86400, as getSceneTime passes it; either output may be null. At 19:30, t is
// 70200: the loop stops raising p at index 2 (from 18:00), and 75600 - 70200 leaves 5400 seconds.
void KwMainCityScene::phaseOfSecond(unsigned t, unsigned* phase, unsigned* secondsLeft)
{
    unsigned p = KW_DAY_PHASE_MIDNIGHT;
    // Before 6:00 the midnight phase is still running, so it ends the same morning.
    unsigned left = kPhaseStartHour[0] * 3600 - t;
    if (t >= kPhaseStartHour[0] * 3600) {
        for (unsigned i = 0; i < 4; ++i) {
            if (t >= kPhaseStartHour[i] * 3600) p = i;
        }
        // The night runs on to 6:00 of the next day.
        left = p == KW_DAY_PHASE_MIDNIGHT ? 108000 - t : kPhaseStartHour[p + 1] * 3600 - t;
    }
    if (phase) *phase = p;
    if (secondsLeft) *secondsLeft = left;
}

unsigned KwMainCityScene::getSceneTime(unsigned* phase, unsigned* secondsLeft)
{
    int now = timeOfDayClock ? timeOfDayClock() : VxGetTimeOfDay();
    // A negative reading is caught before the cast, which would turn it into a huge unsigned
    // value.
    unsigned t = now < 0 ? 0u : static_cast<unsigned>(now) % 86400;
    phaseOfSecond(t, phase, secondsLeft);
    return t;
}

void KwMainCityScene::spawnNightStars(unsigned count, engine::Node* parent)
{
    if (!parent) return;
    engine::Random* random = engine::Random::shared();
    // Each star gets a scale of 0.4 to 1.2 and a place with x 0 to 479 and y 220 to 319.
    for (unsigned i = 0; i < count; ++i) {
        int b = random->nextInt(0, 0x7fffffff);
        int c = random->nextInt(0, 0x7fffffff);
        int d = random->nextInt(0, 0x7fffffff);
        int e = random->nextInt(0, 0x7fffffff);
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("ZC_scene_star.png");
        star->setScale(static_cast<float>(d % 5 + 2) / 5);
        star->setPosition(static_cast<float>(b % 480), static_cast<float>(c % 100 + 220));
        unsigned blinkSeconds = static_cast<unsigned>(e % 5 + 5);
        // After the delay the star blinks for 5 to 9 seconds, 2 to 4 times, then removes itself,
        // so the parent needs no cleanup.
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(random->nextInt(0, 5))),
            engine::Blink::create(static_cast<float>(blinkSeconds), blinkSeconds / 2), engine::RemoveSelf::create()));
        parent->addChild(star, 1);
    }
}

void KwMainCityScene::setCloudReverse(engine::Node* node)
{
    // Toggles the mirroring, so a second call restores it; null or a node that is no sprite is
    // left alone.
    if (engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setFlipX(!sprite->isFlipX());
}
