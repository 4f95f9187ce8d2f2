// The canned animations of the UI factory: the card level-up flash, the card-reveal flip, the
// tower-cleared sweep, the light pillar of a newborn walker and the staggered rising tips.
#include "shell/KwUIFactory.h"

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "Animate.h"
#include "Animation.h"
#include "Sprite.h"

namespace {

// Builds short effects out of sprites and timed actions. The card and tower effects add their own
// sprites to the node they are given and start them at once, sharing one helper that sends light
// streaks along the edges. The flip and the tips only return an action, which the caller has to
// run on a node, while the pillar comes back as a sprite with its action already attached and
// still needs a parent.
struct Sweep {
    float rotation;
    engine::Point start;
    engine::Point by;
};

// Sprites of the frame added to the node at z 101, each moving for 0.7 s and fading out in 0.08 s.
void addSweeps(engine::Node* node, const char* frame, const Sweep* sweeps, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        // Rotation turns only the picture. The move is measured in the parent's space, so a streak
        // turned by 90 degrees still needs a vertical offset to travel along its length.
        sprite->setRotation(sweeps[i].rotation);
        sprite->setPosition(sweeps[i].start);
        node->addChild(sprite, 101);
        sprite->runAction(engine::Sequence::create(engine::MoveBy::create(0.7f, sweeps[i].by),
                                                   engine::FadeOut::create(0.08f)));
    }
}

} // namespace

// The mask's five steps add up to 0.15 + 0.1 + 0.15 + 0.2 + 0.18 = 0.78 s, the same as a beam's
// 0.7 + 0.08 s, so both end together. The mask lies at z 100, just under the beams at 101.
void KwUIFactory::makeCardLvUpAnimation(engine::Node* card)
{
    if (!card) return;
    engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("WJQH_mask_yellowlight.png");
    mask->setPosition(0, 0);
    mask->setOpacity(0);
    card->addChild(mask, 100);
    mask->runAction(engine::Sequence::create(engine::FadeIn::create(0.15f), engine::DelayTime::create(0.1f),
                                             engine::FadeOut::create(0.15f), engine::FadeIn::create(0.2f),
                                             engine::FadeOut::create(0.18f)));
    // Top runs left, left runs down, bottom runs right and right runs up, so the light circles the
    // card counterclockwise.
    static const Sweep beams[] = {
        {0, {80, 82}, {-210, 0}},   // top
        {0, {-98, -84}, {210, 0}},  // bottom
        {90, {-59, 105}, {0, -235}}, // left
        {90, {60, -95}, {0, 235}},   // right
    };
    addSweeps(card, "WJQH_effect_yellowbeam.png", beams, 4);
}

void KwUIFactory::makeTowerFinishAnimation(engine::Node* node)
{
    if (!node) return;
    static const Sweep sweeps[] = {
        {0, {350, 160}, {-325, 0}},
        {0, {-15, 20}, {325, 0}},
        {90, {25, 180}, {0, -150}},
        {90, {330, 20}, {0, 150}},
    };
    addSweeps(node, "PTTS_tongguantexiao.png", sweeps, 4);
}

engine::FiniteTimeAction* KwUIFactory::makeBigCardOrbitAnimation(const engine::Point& target, engine::Object* popup,
                                                                 engine::SelCallFuncN faceSwitch)
{
    // Half a turn from -118 to 62 degrees; orbitB goes on from 62 to 242, which is -118 again, so
    // the pairs join without a jump. Lambdas give each place in the sequence its own action
    // object, since a running action keeps its own progress.
    auto orbitA = [] { return engine::OrbitCamera::create(0.25f, 0, 1, -118, 180, 0, 0); };
    auto orbitB = [] { return engine::OrbitCamera::create(0.25f, 0, 1, 62, 180, 0, 0); };
    auto flip = [&] { return engine::CallFuncN::create(popup, faceSwitch); };
    return engine::Sequence::create(
        orbitA(), flip(), orbitB(), flip(), orbitA(), flip(), orbitB(), flip(),
        engine::OrbitCamera::create(0.15f, 0, 1, -118, 118, 0, 0), engine::DelayTime::create(1.5f),
        engine::Spawn::create(engine::ScaleTo::create(0.25f, 0.2f), engine::MoveTo::create(0.25f, target)));
}

engine::Sprite* KwUIFactory::makeLightBeam()
{
    engine::Sprite* beam = engine::Sprite::createWithSpriteFrameName("kw_tx_qingtianzhu_01.png");
    // Anchored at the foot, so the closing scale to 0.1 in height sinks the pillar into its base.
    beam->setAnchorPoint(engine::Point(0.5f, 0));
    beam->setPosition(185, 320);
    engine::FiniteTimeAction* drop = engine::MoveBy::create(0.3f, engine::Point(0, -258));
    engine::FiniteTimeAction* arrival = drop;
    if (engine::Animation* light = engine::AnimationCache::shared()->animationByName("charactar_born_light"))
        arrival = engine::Spawn::create(drop, engine::Repeat::create(engine::Animate::create(light), 3));
    beam->runAction(engine::Sequence::create(
        arrival,
        engine::Spawn::create(engine::FadeOut::create(0.3f), engine::ScaleTo::create(0.3f, 1.0f, 0.1f)),
        engine::RemoveSelf::create(true)));
    return beam;
}

engine::FiniteTimeAction* KwUIFactory::makeTipsActionWithNodeIndexAndDelayTime(float delay, unsigned index)
{
    // With index 2 and delay 0.5 the tip waits 3 s. It then shows for 1.75 s against a spacing of
    // 1.25 s, so neighbouring tips overlap by 0.5 s.
    return engine::Sequence::create(
        engine::Hide::create(), engine::DelayTime::create(index * 1.25f + delay), engine::Show::create(),
        engine::MoveBy::create(0.3f, engine::Point(0, 18)), engine::ScaleTo::create(0.1f, 1.45f),
        engine::ScaleTo::create(0.1f, 1.25f), engine::DelayTime::create(0.45f),
        engine::MoveBy::create(0.8f, engine::Point(0, 39)));
}

void KwUIFactory::setAutoRemoveOnActionEnd(engine::Object* node)
{
    if (auto* n = dynamic_cast<engine::Node*>(node)) n->removeFromParentAndCleanup(true);
}
