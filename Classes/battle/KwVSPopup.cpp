/*
 * Plays a battle replay of about 7.7 seconds from a result that is already known. playVSAnimation
 * builds the stage and starts the actions together, so the order on screen comes from their
 * delays, which have to be changed in step with one another. Callbacks inside those actions lead
 * on to the skill effects, the clash of the totals, the winner's board and finally the closing.
 * They read the players and the result long after init, so these objects must stay valid until the
 * popup closes; null is accepted for each of them.
 */
#include "battle/KwVSPopup.h"

#include <cstdio>

#include "ActionComposite.h"
#include "ActionEase.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "Animate.h"
#include "Animation.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "LayerColor.h"
#include "Sprite.h"
#include "SpriteFrameCache.h"
#include "VxClippingNode.h"
#include "VxNodeUtils.h"
#include "VxSound.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwLootResult.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIManager.h"

namespace {

// C and R convert a design x with 240 or 480 as the reference, and W converts a distance. Use W
// for relative moves and C or R for positions.
float C(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 240); }
float R(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 480); }
float W(float d) { return KwDisplayHelper::shared()->makeDIstance(d); }

// Attacker start x, defender start x (kept from the right edge), y of both, shake offset.
struct SlotRow {
    float atkX, atkY, defX, defY, shakeX, shakeY;
};
// The row index is also the general's index in the ordered list, so the row order decides who
// stands where. The start positions lie off screen: row 0 of the attacker starts at -408 and
// marches 480 to 72.
const SlotRow kSlots[KwVSPopup::MAX_FIGURES] = {
    {-408, 168, 807, 125, -6, -6}, {-338, 168, 877, 125, -6, 6}, {-374, 102, 841, 62, 6, -6},
    {-442, 102, 773, 62, -6, -6},  {-292, 102, 923, 62, -6, 6},  {-442, 214, 773, 174, -6, -6},
    {-374, 214, 841, 174, 6, -6},  {-294, 214, 923, 174, -6, 6},
};
// Used for the march itself and again in _showRandomSkill to work out where a figure has landed,
// so the effects stay on the figure if it changes.
constexpr float kMarch = 480;

engine::Sprite* frameSprite(const char* frame)
{
    return engine::Sprite::createWithSpriteFrameName(frame);
}

// An unsigned has at most ten digits, so the 16 characters are enough for the plain number formats
// used here.
engine::LabelBMFont* numberLabel(const char* format, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return engine::LabelBMFont::create(text, "Font/white_24.fnt");
}

// The random skill of a general when it has one the static table knows.
const KwGeneralSkill* randomSkillOf(const KwGeneralAttributes* general)
{
    if (!general || general->randomSkillTypeID == 0) return nullptr;
    return kwFindRecord(KwStaticInfo::shared()->skills(), general->randomSkillTypeID);
}

} // namespace

// The class does its own placement for wide screens through C, R and W, so the automatic
// adjustment is switched off.
KwVSPopup::KwVSPopup() { setIsAutoAdjustWideScreen(false); }

KwVSPopup* KwVSPopup::popupWithEnemy(KwPlayer* attacker, KwPlayer* defender, KwLootResult* result)
{
    KwVSPopup* popup = new KwVSPopup();
    popup->initWithEnemy(attacker, defender, result);
    popup->autorelease();
    return popup;
}

// The popup owns the two vectors that _addSide stored, but not the generals in them. Deleting a
// pointer that is still null does nothing.
KwVSPopup::~KwVSPopup()
{
    delete _atkGenerals;
    delete _defGenerals;
}

bool KwVSPopup::initWithEnemy(KwPlayer* attacker, KwPlayer* defender, KwLootResult* result)
{
    KwPopup::init(KwUIManager::shared()->allocateTouchPriority());
    // The sheets come first because the sprites below are created by frame name, and _addSide asks
    // the frame cache which figures exist.
    use("TP/VS.plist");
    use(KwDisplayHelper::shared()->isIphone5() ? "TP-iphone5/VS_BG.plist" : "TP/VS_BG.plist");
    use("TP/GM_AVATARS.plist");
    _attacker = attacker;
    _defender = defender;
    _result = result;

    engine::Sprite* background = frameSprite("VS_BG.png");
    background->setAnchorPoint(engine::Point(0, 0));
    background->setPosition(0, 0);
    background->setScale(1.332f);
    addChild(background, 2);

    // Registered under HIT_ANIMATION before the replay starts; _showRandomSkill fetches it from
    // the cache by that name.
    VxMakeCachedAnimation("VS_frame_combat_injured_0%u.png", 1, 6, 0.09f, HIT_ANIMATION);
    playVSAnimation();
    VxSound::shared()->playEffect(FIGHT_SOUND);
    return true;
}

void KwVSPopup::onEnter()
{
    VxLayer::onEnter();
    VxSound::shared()->playEffect(FIGHT_SOUND);
}

bool KwVSPopup::isConsumeKeyBack() { return false; }

// Builds a name and level plate around its own origin, for the two boards at the top and for the
// winner's board. A null player gives an empty name and level 0.
engine::Node* KwVSPopup::_makeBoard(KwPlayer* player, float nameX, const engine::Point& levelIcon,
                                    const engine::Point& level)
{
    engine::Node* board = engine::Node::create();
    board->addChild(frameSprite("VS_info_bg.png"), 2);
    engine::LabelTTF* name = engine::LabelTTF::create(player ? player->nickname : "", "Arial", 12);
    name->setColor(engine::Color3B(0, 0, 0));
    name->setPosition(nameX, 0);
    board->addChild(name, 5);
    engine::Sprite* icon = frameSprite("main_icon_level.png");
    icon->setPosition(levelIcon);
    board->addChild(icon, 5);
    engine::LabelBMFont* lv = numberLabel("%u", player ? player->level : 0);
    lv->setAnchorPoint(engine::Point(0, 0.5f));
    lv->setPosition(level);
    board->addChild(lv, 5);
    return board;
}

// Meant to run once per popup, since it adds every node anew and _addSide replaces the stored
// vectors. Heights matter: the stage lies below the dark layer at 20, while the big totals at 31
// and the winner's parts at 37 and 38 stay bright above it.
void KwVSPopup::playVSAnimation()
{
    using namespace engine;
    unsigned attack = _result ? _result->totalAttack : 0;
    unsigned defence = _result ? _result->totalDefense : 0;

    // The stage.
    _attackerBoard = _makeBoard(_attacker, 0, Point(-31, 16), Point(-16, 16));
    _attackerBoard->setPosition(-108, 272);
    addChild(_attackerBoard, 15);
    _defenderBoard = _makeBoard(_defender, 0, Point(-31, 16), Point(-16, 16));
    _defenderBoard->setPosition(R(588), 272);
    addChild(_defenderBoard, 15);

    _atkIcon = frameSprite("icon_zonggongji.png");
    _atkIcon->setPosition(114, 272);
    _atkIcon->setOpacity(0);
    addChild(_atkIcon, 16);
    LabelBMFont* atkNumber = numberLabel("%d", attack);
    atkNumber->setPosition(_atkIcon->getPosition());
    atkNumber->setOpacity(0);
    addChild(atkNumber, 17);
    _defIcon = frameSprite("icon_zongfangyu.png");
    _defIcon->setPosition(R(372), 272);
    _defIcon->setOpacity(0);
    addChild(_defIcon, 16);
    LabelBMFont* defNumber = numberLabel("%d", defence);
    defNumber->setPosition(_defIcon->getPosition());
    defNumber->setOpacity(0);
    addChild(defNumber, 17);

    _emblem = frameSprite("VS_icon_vs.png");
    _emblem->setPosition(C(240), 148);
    _emblem->setOpacity(0);
    _emblem->setScale(1.8f);
    addChild(_emblem, 11);

    // Starts fully transparent. Its sequence in the timeline also serves as the clock that calls
    // _showValue.
    _dark = LayerColor::create(Color4B(5, 5, 5, 0));
    addChild(_dark, 20);

    // The generals, the defender's side first.
    _addSide(false);
    _addSide(true);

    // The timeline.
    _attackerBoard->runAction(Sequence::create(DelayTime::create(0.4f), MoveBy::create(0.2f, Point(150, 0)),
                                               DelayTime::create(4.9f), MoveBy::create(0.2f, Point(-150, 0))));
    _defenderBoard->runAction(Sequence::create(DelayTime::create(0.4f), MoveBy::create(0.2f, Point(-150, 0)),
                                               DelayTime::create(4.9f), MoveBy::create(0.2f, Point(150, 0))));
    // Icon and number stay together only because they run equal actions from the same position.
    // The number needs a copy, as a running action keeps its own target and progress and cannot
    // drive two nodes.
    Sequence* atkArrive = Sequence::create(DelayTime::create(0.6f),
                                           Spawn::create(FadeIn::create(0.3f), MoveBy::create(0.3f, Point(86, 0))));
    _atkIcon->runAction(atkArrive);
    atkNumber->runAction(atkArrive->copy());
    Sequence* defArrive = Sequence::create(DelayTime::create(0.6f),
                                           Spawn::create(FadeIn::create(0.3f), MoveBy::create(0.3f, Point(-86, 0))));
    _defIcon->runAction(defArrive);
    defNumber->runAction(defArrive->copy());
    // This sequence also sets the length of the replay: 1.0 + 0.06 + 0.06 + 6.6 gives 7.72 seconds
    // until _closePopup. Anything added to the replay has to finish before that.
    _emblem->runAction(Sequence::create(DelayTime::create(1.0f),
                                        Spawn::create(FadeIn::create(0.06f), ScaleTo::create(0.06f, 1.0f)),
                                        ScaleTo::create(0.06f, 0.5f), DelayTime::create(6.6f),
                                        CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwVSPopup::_closePopup))));
    // _showValue runs at 4.3 seconds, and the stage darkens over the next 0.35 while the big
    // totals fade in.
    _dark->runAction(Sequence::create(DelayTime::create(4.3f),
                                      CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwVSPopup::_showValue)),
                                      FadeTo::create(0.35f, 158)));
}

// Fills the vectors of one side and sends its figures marching. Slot, figure and general share one
// index, which the callbacks rely on.
void KwVSPopup::_addSide(bool attacker)
{
    using namespace engine;
    KwPlayer* player = attacker ? _attacker : _defender;
    std::vector<KwGeneralAttributes*>*& generals = attacker ? _atkGenerals : _defGenerals;
    std::vector<Slot>& slots = attacker ? _atkSlots : _defSlots;
    std::vector<Sprite*>& figures = attacker ? _atkFigures : _defFigures;
    // The popup takes over the returned vector and deletes it in the destructor; a missing player
    // gets an empty one, so the code below needs no null check.
    generals = player ? player->getArmedGeneralsOrderedByRare() : new std::vector<KwGeneralAttributes*>();
    for (const SlotRow& row : kSlots) {
        Slot slot;
        slot.start = attacker ? Point(row.atkX, row.atkY) : Point(R(row.defX), row.defY);
        slot.shake = Point(row.shakeX, row.shakeY);
        slots.push_back(slot);
    }
    // Generals beyond the slot table are not shown; since the list is ordered, those at its end
    // are left out.
    std::size_t shown = generals->size() < MAX_FIGURES ? generals->size() : MAX_FIGURES;
    for (std::size_t i = 0; i < shown; ++i) {
        const KwGeneral* general = (*generals)[i]->general;
        std::string frame = general ? general->figure + ".png" : std::string();
        // A figure the sheets lack is left out: an empty sprite still marches for its skill.
        Sprite* figure = !frame.empty() && SpriteFrameCache::shared()->hasSpriteFrame(frame)
                             ? Sprite::createWithSpriteFrameName(frame)
                             : Sprite::create();
        if (attacker) figure->setFlipX(true);
        figure->setPosition(slots[i].start);
        figure->setOpacity(0);
        figure->setScale(0.55f);
        // The tag carries the index to the arrival callback, which receives only the node.
        figure->setTag(static_cast<int>(i));
        addChild(figure, 9);
        figures.push_back(figure);

        float index = static_cast<float>(i);
        SelCallFuncN arrived = attacker ? KW_CALLFUNCN_SELECTOR(KwVSPopup::_onAtkGeneralShowRandomSkill)
                                        : KW_CALLFUNCN_SELECTOR(KwVSPopup::_onDefGeneralShowRandomSkill);
        // Figures arrive 0.1 seconds apart but shake together, because the second delay shrinks as
        // the first grows. Index 0 waits 1.6 + 0.2 + 1.1 and index 7 waits 2.3 + 0.2 + 0.4; both
        // reach the shake at 2.9 seconds.
        figure->runAction(Sequence::create(
            DelayTime::create(1.6f + 0.1f * index),
            Spawn::create(FadeIn::create(0.2f), MoveBy::create(0.2f, Point(attacker ? kMarch : -kMarch, 0))),
            CallFuncN::create(this, arrived), DelayTime::create(1.1f - 0.1f * index),
            makeShockAction(0, false, slots[i].shake, 2, 0)));
    }
}

// Moves a node by the offset and back, count times, so it ends where it began. The rotation does
// not swing back: both halves turn the same way, so an angle of 90 with a count of 2 makes 2 x 2 x
// 90 = 360 degrees. With appear set, duration is the fade-in and scaling time before the shake and
// the node fades out afterwards; otherwise it is a plain delay.
engine::FiniteTimeAction* KwVSPopup::makeShockAction(float duration, bool appear, const engine::Point& offset,
                                                     unsigned count, float angle)
{
    using namespace engine;
    Point back(-offset.x, -offset.y);
    FiniteTimeAction* step =
        Sequence::create(Spawn::create(MoveBy::create(0.14f, offset), RotateBy::create(0.14f, angle)),
                         Spawn::create(MoveBy::create(0.14f, back), RotateBy::create(0.14f, angle)));
    FiniteTimeAction* repeated = Repeat::create(step, count);
    if (!appear) return Sequence::create(DelayTime::create(duration), repeated);
    return Sequence::create(Spawn::create(FadeIn::create(duration), ScaleTo::create(duration, 1.0f)), repeated,
                            FadeOut::create(0.2f));
}

void KwVSPopup::_onAtkGeneralShowRandomSkill(engine::Node* node)
{
    _showRandomSkill(_attacker, static_cast<unsigned>(node->getTag()));
}

void KwVSPopup::_onDefGeneralShowRandomSkill(engine::Node* node)
{
    _showRandomSkill(_defender, static_cast<unsigned>(node->getTag()));
}

// Called when a figure has finished its march. Places the skill badge, the skill name and the hit
// effect on the spot where it stands.
void KwVSPopup::_showRandomSkill(KwPlayer* player, unsigned index)
{
    using namespace engine;
    // The side is recognised by comparing pointers, so attacker and defender must be two different
    // objects.
    bool attacker = player == _attacker;
    const std::vector<KwGeneralAttributes*>* generals = attacker ? _atkGenerals : _defGenerals;
    if (!generals || index >= generals->size() || index >= MAX_FIGURES) return;
    const KwGeneralAttributes* general = (*generals)[index];
    // No random skill, one the table lacks, or one of the other side's type: nothing shows.
    const KwGeneralSkill* skill = randomSkillOf(general);
    if (!skill || skill->randomSkillType != (attacker ? 1u : 2u)) return;

    const Slot& slot = (attacker ? _atkSlots : _defSlots)[index];
    // Slot start plus march, the same sum the figure's own move has just completed.
    Point at(slot.start.x + (attacker ? kMarch : -kMarch), slot.start.y);
    // The same remaining wait as in the figure's sequence in _addSide. The badge uses it as its
    // fade-in time, so it starts shaking together with the figures; change both places together.
    float d = 1.1f - 0.1f * static_cast<float>(index);

    if (general->randomSkillFired) {
        Sprite* badge = frameSprite("VS_jineng.png");
        badge->setPosition(at);
        badge->setOpacity(0);
        badge->setScale(0.4f);
        addChild(badge, 10);
        badge->runAction(makeShockAction(d, true, slot.shake, 2, 90));

        Node* name = Node::create();
        name->setPosition(at);
        Sprite* icon = frameSprite("VS_icon_jineng_nor.png");
        icon->setPosition(0, 28);
        icon->setOpacity(0);
        name->addChild(icon, 3);
        LabelTTF* text = LabelTTF::create(KwStaticInfo::shared()->getTextByID(skill->name), "Arial", 12);
        text->setColor(Color3B(255, 255, 0));
        text->setPosition(0, 31);
        text->setOpacity(0);
        name->addChild(text, 5);
        addChild(name, 11);
        // The opacity is animated on the icon and the text separately, each with its own action,
        // while their parent only holds the position.
        Sequence* flash = Sequence::create(FadeIn::create(d), DelayTime::create(0.5f), FadeOut::create(0.2f));
        icon->runAction(flash);
        text->runAction(flash->copy());
    }

    unsigned attack = _result ? _result->totalAttack : 0;
    unsigned defence = _result ? _result->totalDefense : 0;
    // A strict comparison for either side, so equal totals leave both sides without a hit effect.
    bool beaten = attacker ? attack < defence : defence < attack;
    if (beaten) {
        Sprite* hit = Sprite::create();
        hit->setPosition(at);
        addChild(hit, 12);
        // The effect is left out when the animation is not in the cache. Otherwise it waits until
        // the common shake begins.
        if (Animation* animation = AnimationCache::shared()->animationByName(HIT_ANIMATION))
            hit->runAction(Sequence::create(DelayTime::create(d), Animate::create(animation)));
    }
}

// Shows both totals large, lets them collide and sends them apart according to who won. The icons
// and numbers are separate nodes that overlap because they start at the same point and run the
// same motion.
void KwVSPopup::_showValue()
{
    using namespace engine;
    unsigned attack = _result ? _result->totalAttack : 0;
    unsigned defence = _result ? _result->totalDefense : 0;
    bool atkWins = attackerWins(attack, defence);

    _bigAtk = frameSprite("icon_zonggongji_big.png");
    _bigAtk->setPosition(C(185), 274);
    _bigAtk->setOpacity(0);
    addChild(_bigAtk, 31);
    LabelBMFont* atkNumber = numberLabel("%d", attack);
    atkNumber->setPosition(_bigAtk->getPosition());
    atkNumber->setOpacity(0);
    addChild(atkNumber, 31);
    _bigDef = frameSprite("icon_zongfangyu_big.png");
    _bigDef->setPosition(C(295), 274);
    _bigDef->setOpacity(0);
    addChild(_bigDef, 31);
    LabelBMFont* defNumber = numberLabel("%d", defence);
    defNumber->setPosition(_bigDef->getPosition());
    defNumber->setOpacity(0);
    addChild(defNumber, 31);

    // Builds a fresh action for each node. The sign mirrors the path: in design units the attack
    // total goes from 185 to 213 and back to 193, the defence total from 295 to 267 and back to
    // 287. The lambda captures by reference, which holds because it is used only within this
    // method.
    auto motion = [&](bool isAttack, bool withCall) -> FiniteTimeAction* {
        float sign = isAttack ? 1.0f : -1.0f;
        FiniteTimeAction* appear = Sequence::create(DelayTime::create(0.15f), FadeIn::create(0.2f));
        FiniteTimeAction* clash = Sequence::create(EaseSineIn::create(MoveBy::create(0.15f, Point(28 * sign, 0))),
                                                   EaseSineOut::create(MoveBy::create(0.17f, Point(-20 * sign, 0))));
        bool winner = isAttack == atkWins;
        FiniteTimeAction* ending = nullptr;
        if (winner) {
            // The call sits between the growing and the final move, so the winner's avatar fades
            // in while the total travels to its place. It comes 1.05 seconds after _showValue
            // began.
            std::vector<FiniteTimeAction*> parts{DelayTime::create(0.16f), ScaleTo::create(0.22f, 1.2f)};
            if (withCall) parts.push_back(CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwVSPopup::_showWinerAvatar)));
            parts.push_back(MoveTo::create(0.2f, Point(C(340), 107)));
            ending = Sequence::create(parts);
        } else {
            // The loser leaves on its own side: the attack total to the left, the defence total to the right.
            ending = Sequence::create(DelayTime::create(0.16f), MoveBy::create(0.17f, Point(-W(240) * sign, 0)));
        }
        return Sequence::create(appear, clash, ending);
    };
    _bigAtk->runAction(motion(true, true));
    atkNumber->runAction(motion(true, false));
    _bigDef->runAction(motion(false, true));
    defNumber->runAction(motion(false, false));
}

void KwVSPopup::_showWinerAvatar()
{
    using namespace engine;
    // Both icons carry the call; only the winner's runs it, once.
    if (_winnerShown++) return;
    // The won flag chooses only the sound, and a missing result plays the losing one. Whose avatar
    // and board appear is decided by the totals below, the same test that _showValue uses.
    bool won = _result && _result->won;
    VxSound::shared()->playEffect(won ? "Music/sound_warwin.mp3" : "Music/sound_warlose.mp3");
    unsigned attack = _result ? _result->totalAttack : 0;
    unsigned defence = _result ? _result->totalDefense : 0;
    KwPlayer* winner = attackerWins(attack, defence) ? _attacker : _defender;

    // The avatar may be missing, in which case the board still slides in without it.
    _winnerAvatar = winner ? winner->getBigAvatarSprite() : nullptr;
    if (_winnerAvatar) {
        _winnerAvatar->setPosition(C(215), 130);
        _winnerAvatar->setOpacity(0);
        addChild(_winnerAvatar, 38);
        _winnerAvatar->runAction(FadeIn::create(0.2f));
    }
    // Cuts the board off at the middle of the screen, so it seems to emerge from there. The avatar
    // is added outside the clip, one level higher, and is not cut.
    VxClippingNode* clip = VxClippingNode::clippingNodeWithSize(Size(W(240), 320));
    clip->setAnchorPoint(Point(0, 0));
    clip->setPosition(C(240), 0);
    addChild(clip, 37);
    Node* board = _makeBoard(winner, 55, Point(24, 16), Point(39, 16));
    // Positions are relative to the clip: the board starts hidden left of its edge, at -190 in
    // design units, and moves 226 to about 36.
    board->setPosition(C(-190), 200);
    clip->addChild(board);
    board->runAction(Sequence::create(DelayTime::create(0.22f), MoveBy::create(0.21f, Point(W(226), 0))));
}

void KwVSPopup::_closePopup(engine::Node*)
{
    // The UI manager drops its reference while the replay closes; the post comes after.
    retain();
    closePopup();
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_VS_CLOSED, nullptr);
    // Balances the retain above. The release is left to the pool because this method is called
    // from an action of a child node, and destroying the popup at once would pull that action away
    // while it runs.
    autorelease();
}
