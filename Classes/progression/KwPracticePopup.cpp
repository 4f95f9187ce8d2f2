/*
 * Draws the training state from the player model and the static tables, and redraws it whenever
 * the popup enters the stage or another kind is selected. What depends on the selection or the
 * steps lives in one content node that is thrown away and rebuilt, while the fixed frame from init
 * stays. The remembered values tie the redraws together: each draw counts from them to the present
 * numbers and then stores the present ones, so a change is animated once. Training itself is only
 * requested here; the new numbers are read from the player on a later entry.
 */
#include "progression/KwPracticePopup.h"

#include <string>

#include "Engine.h"
#include "VxButton.h"
#include "VxCountUpLabel.h"
#include "city/KwPracticeBar.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

engine::LabelBMFont* leftLabel(const std::string& text, const char* font, float x, float y)
{
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, font);
    label->setAnchorPoint(engine::Point(0, 0.5f));
    label->setPosition(x, y);
    return label;
}

// A step the table lacks gains 0, so the labels can be drawn without a check of their own.
unsigned gainOf(const KwPractice* step) { return step ? step->attributeExp : 0; }

} // namespace

unsigned KwPracticePopup::levelEffect(unsigned level)
{
    const KwPracticeLevel* row = KwStaticInfo::shared()->getPracticeLevelInfo(level);
    return row ? row->effect : 0;
}

KwPracticePopup* KwPracticePopup::popup()
{
    KwPracticePopup* popup = new KwPracticePopup();
    popup->init();
    popup->autorelease();
    return popup;
}

// Looks up both current steps from the ids in the player, attack in slot 0 and defence in slot 1.
// The pointers do not follow the player, so this has to run again once the ids may have changed.
void KwPracticePopup::_readSteps()
{
    const unsigned* info = KwPlayer::shared()->practiceInfo;
    _attackStep = KwStaticInfo::shared()->getPracticeInfoByID(info[0]);
    _defenceStep = KwStaticInfo::shared()->getPracticeInfoByID(info[1]);
}

bool KwPracticePopup::init()
{
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/XL.plist");
    KwPlayer* player = KwPlayer::shared();
    _readSteps();
    // Taken before the first draw, which therefore counts from each value to itself: the duration
    // is 0 and nothing moves when the popup opens.
    _rememberedAttackEffect = levelEffect(player->atkLevel);
    _rememberedDefenceEffect = levelEffect(player->defLevel);
    _rememberedAttackGain = gainOf(_attackStep);
    _rememberedDefenceGain = gainOf(_defenceStep);
    _selected = PRACTICE_TYPE_ATTACK;

    VxButton* close = VxButton::buttonWithSpriteFrameName("main_btn_close.png", getTouchPriority(), this,
                                                          KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    close->setPosition(415, 252);
    // The high order keeps the close button above everything else added here.
    addChild(close, 208);
    addChild(KwUIFactory::makeSprite("XL_bg.png", 240, 150));
    VxButton* train = VxButton::buttonWithSpriteFrameName("XL_btn_xiulian.png", getTouchPriority(), this,
                                                          KW_MENU_SELECTOR(KwPracticePopup::_onStatPracticeBtnClick),
                                                          1.2f);
    train->setPosition(240, 45);
    addChild(train);
    addChild(KwUIFactory::makeSprite("label_zhugonggongfang.png", 120, 240));
    // The plus signs never change, so they stay outside the content; the effect numbers are drawn
    // just to the right of them at 241 and 364.
    addChild(leftLabel("+", "Font/red_24.fnt", 231, 242), 10);
    addChild(leftLabel("+", "Font/blue_24.fnt", 353, 242), 10);
    addChild(KwUIFactory::makeSprite("icon_gongji_01.png", 144, 108), 3);
    addChild(KwUIFactory::makeSprite("icon_fangyu_01.png", 345, 108), 3);
    KwStaticInfo* tables = KwStaticInfo::shared();
    addChild(leftLabel(tables->getTextByID(10012801), "Font/white_information.fnt", 210, 191));
    addChild(leftLabel(tables->getTextByID(10012802), "Font/white_information.fnt", 210, 150));
    // Creates the effect labels before the first entry, where _updatePracticeInfo takes their
    // positions.
    _drawContentNode();
    return true;
}

// The order matters: _updatePracticeInfo compares the remembered effects with the present ones and
// reads the new steps, and _drawContentNode then draws those steps and overwrites the remembered
// values. Swapped, a rise would go unnoticed and the old steps would be drawn.
void KwPracticePopup::onEnter()
{
    KwPopup::onEnter();
    _drawProgressBar();
    _updatePracticeInfo();
    _drawContentNode();
    _drawPlayerBaseAtkAndDefLbl();
}

void KwPracticePopup::_drawProgressBar()
{
    // The old bars go first, so that repeated entries do not stack them. Both pointers are null on
    // the first entry.
    if (_attackBar) _attackBar->removeFromParentAndCleanup(true);
    if (_defenceBar) _defenceBar->removeFromParentAndCleanup(true);
    _attackBar = KwPracticeBar::createWithPracticeType(PRACTICE_TYPE_ATTACK);
    _attackBar->setPosition(88, 78);
    addChild(_attackBar);
    _defenceBar = KwPracticeBar::createWithPracticeType(PRACTICE_TYPE_DEFENCE);
    _defenceBar->setPosition(289, 78);
    addChild(_defenceBar);
}

void KwPracticePopup::_updatePracticeInfo()
{
    KwPlayer* player = KwPlayer::shared();
    // Only a real rise counts; an equal or lower effect sets no flag.
    _attackEffectUp = _rememberedAttackEffect < levelEffect(player->atkLevel);
    _defenceEffectUp = _rememberedDefenceEffect < levelEffect(player->defLevel);
    if ((_attackEffectUp || _defenceEffectUp) && _attackEffect && _defenceEffect) {
        engine::ParticleSystem* particle = engine::ParticleSystem::create("Particles/XL_par_countup_01.plist");
        particle->setAutoRemoveOnFinish(true);
        // One burst is shown even if both effects rose, and then it is placed on the attack
        // number. The label's position can be used directly, because the content node sits at the
        // popup's origin.
        particle->setPosition((_attackEffectUp ? _attackEffect : _defenceEffect)->getPosition());
        // Added to the popup and not to the content, which onEnter rebuilds right afterwards and
        // which would take the burst with it.
        addChild(particle, 4, PARTICLE_TAG);
    }
    _readSteps();
}

// Rebuilds all that depends on the selection and the steps. It draws from the stored step
// pointers, so _readSteps must have run before it.
void KwPracticePopup::_drawContentNode()
{
    if (_content) _content->removeFromParentAndCleanup(true);
    _content = engine::Node::create();
    addChild(_content, 2);
    // The four labels were children of the content just removed, so their pointers are cleared
    // until _drawPracticeLbl makes new ones.
    _attackGain = _defenceGain = _attackEffect = _defenceEffect = nullptr;

    const KwPractice* steps[2] = {_attackStep, _defenceStep};
    const float starX[2] = {92, 300};
    // One star for each level of the step, stacked downwards by 16: level 3 puts them at 200, 184
    // and 168. A missing step draws none.
    for (unsigned kind = 0; kind < 2; ++kind)
        for (unsigned i = 0; steps[kind] && i < steps[kind]->level; ++i)
            _content->addChild(KwUIFactory::makeSprite("main_star.png", starX[kind], 200 - 16.0f * i), 3, STAR_TAG);

    const char* icons[2] = {"XL_icon_yanwu.png", "XL_icon_xiwen.png"};
    const engine::Point places[2] = {{135, 160}, {345, 160}};
    VxButton* buttons[2] = {nullptr, nullptr};
    for (unsigned kind = 0; kind < 2; ++kind) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(icons[kind]);
        // The button takes the icon's size and the icon is anchored at its corner, so the picture
        // fills exactly the area that can be touched.
        VxButton* button = VxButton::buttonWithSize(icon->getContentSize(), getTouchPriority(), this,
                                                    KW_MENU_SELECTOR(KwPracticePopup::_selectPracticeType), 1.2f);
        icon->setAnchorPoint(engine::Point(0, 0));
        button->addChild(icon, 2);
        button->setPosition(places[kind]);
        // The tag is the kind itself, 0 or 1; _selectPracticeType reads it back to learn which
        // button was tapped.
        _content->addChild(button, 1, KIND_BUTTON_TAG_BASE + static_cast<int>(kind));
        buttons[kind] = button;
        if (steps[kind]) {
            engine::LabelBMFont* name = engine::LabelBMFont::create(
                KwStaticInfo::shared()->getTextByID(steps[kind]->name), kind ? "Font/blue_24.fnt" : "Font/red_24.fnt");
            // Anchored at its right edge, so a longer name grows to the left, away from the icon
            // and the gain beside it.
            name->setAnchorPoint(engine::Point(1, 0.5f));
            name->setPosition(places[kind].x - (kind ? 19 : 11), places[kind].y - 55);
            _content->addChild(name, 3);
        }
    }

    // _selected is an index here, so it must stay 0 or 1. The marker becomes a child of the chosen
    // button and bobs along with it, drawn beneath the icon.
    VxButton* chosen = buttons[_selected];
    const engine::Size iconSize = chosen->getContentSize();
    engine::Sprite* marker = KwUIFactory::makeSprite("XL_icon_xuanzhong.png", iconSize.width / 2, iconSize.height / 2 - 2);
    marker->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, -360)));
    chosen->addChild(marker, 1, MARKER_TAG);
    // Up 8 and down 8 in equal times brings the button back to its place every 0.96 s, so it does
    // not drift.
    chosen->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveBy::create(0.48f, engine::Point(0, 8)), 2),
        engine::EaseIn::create(engine::MoveBy::create(0.48f, engine::Point(0, -8)), 2))));
    const KwPractice* step = getStep(_selected);
    for (std::size_t i = 0; step && i < step->specialAwards.size(); ++i) {
        engine::Sprite* award = KwUIFactory::makePracticeAwardIcon(step->specialAwards[i]);
        // An award without an icon leaves its place empty, as the position follows the index: with
        // the second of three missing, the others stand at 220 and 300.
        if (!award) continue;
        award->setScale(0.5f);
        award->setPosition(220 + 40.0f * i, 122);
        _content->addChild(award, 0, AWARD_TAG);
    }
    engine::Sprite* energy = KwUIFactory::makeSprite("main_energy.png", 226, 170);
    _content->addChild(energy);
    if (step) {
        // The largest unsigned cost with its minus sign is 11 characters and the terminator, which
        // fits.
        char cost[16];
        snprintf(cost, sizeof cost, "-%u", step->pveCost);
        _content->addChild(leftLabel(cost, "Font/blue_24.fnt", energy->getPositionX() + 12, energy->getPositionY() - 1),
                           0, COST_TAG);
    }
    _drawPracticeLbl();
}

// Makes the four numbers, counting from the remembered value to the present one. A rise from 10 to
// 15 runs 5 * 0.07 = 0.35 s, while a fall from 15 to 10 shows at once. It adds to the current
// content, so _drawContentNode calls it after creating that node.
void KwPracticePopup::_drawPracticeLbl()
{
    KwPlayer* player = KwPlayer::shared();
    const unsigned attackEffect = levelEffect(player->atkLevel);
    const unsigned defenceEffect = levelEffect(player->defLevel);
    const unsigned attackGain = gainOf(_attackStep);
    const unsigned defenceGain = gainOf(_defenceStep);
    auto make = [&](unsigned from, unsigned to, const char* font, float x, float y, bool left) {
        VxCountUpLabel* label = VxCountUpLabel::labelWithNumberAndFont(from, to, font, countUpSeconds(from, to));
        // The gains are fixed at their left edge, so more digits extend to the right and not over
        // the icon.
        if (left) label->setAnchorPoint(engine::Point(0, 0.5f));
        label->setPosition(x, y);
        _content->addChild(label, 3);
        return label;
    };
    _attackEffect = make(_rememberedAttackEffect, attackEffect, "Font/red_24.fnt", 241, 242, false);
    _defenceEffect = make(_rememberedDefenceEffect, defenceEffect, "Font/blue_24.fnt", 364, 242, false);
    _attackGain = make(_rememberedAttackGain, attackGain, "Font/red_24.fnt", 162, 106, true);
    _defenceGain = make(_rememberedDefenceGain, defenceGain, "Font/blue_24.fnt", 365, 106, true);
    // Stored only after the labels have been made from the old values. A redraw caused by a tap on
    // the other kind then finds nothing changed and shows the final numbers without counting.
    _rememberedAttackEffect = attackEffect;
    _rememberedDefenceEffect = defenceEffect;
    _rememberedAttackGain = attackGain;
    _rememberedDefenceGain = defenceGain;
}

// Shows the base values of the lord's level without the training bonus. They do not depend on the
// selected kind, so they have a node of their own that only onEnter rebuilds.
void KwPracticePopup::_drawPlayerBaseAtkAndDefLbl()
{
    if (_baseValues) _baseValues->removeFromParentAndCleanup(true);
    _baseValues = engine::Node::create();
    addChild(_baseValues, 3);
    const std::vector<KwPlayerLevel*>& rows = KwStaticInfo::shared()->playerLevels();
    const unsigned level = KwPlayer::shared()->level;
    // Level 1 is at index 0; a level outside the table, or an empty entry, shows 0 for both
    // values.
    const KwPlayerLevel* row = level >= 1 && level <= rows.size() ? rows[level - 1] : nullptr;
    const struct {
        const char* icon;
        float x, y;
        int value;
    } values[] = {{"icon_zonggongji.png", 204, 240, row ? static_cast<int>(row->att) : 0},
                  {"icon_zongfangyu.png", 327, 241, row ? static_cast<int>(row->def) : 0}};
    for (const auto& v : values) {
        _baseValues->addChild(KwUIFactory::makeSprite(v.icon, v.x, v.y));
        engine::LabelBMFont* number = engine::LabelBMFont::create(std::to_string(v.value), "Font/white_24.fnt");
        number->setPosition(v.x, v.y);
        _baseValues->addChild(number);
    }
}

void KwPracticePopup::_selectPracticeType(engine::Object* sender)
{
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    if (node && (node->getTag() == 0 || node->getTag() == 1)) {
        // The redraw below replaces the very button that sent this tap, so node must not be used
        // after it.
        _selected = static_cast<unsigned>(node->getTag());
        _drawContentNode();
    }
    // Posted on every call, also when the tapped kind was already the selected one.
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_PRACTICE_TYPE_SELECTED, nullptr);
}

void KwPracticePopup::_onStatPracticeBtnClick(engine::Object*)
{
    // A step the table lacks cannot be trained.
    const KwPractice* step = getStep(_selected);
    if (!step) {
        engine::log("practice: no step of kind %u in the training table, nothing sent", _selected);
        return;
    }
    // Only the step's id is sent, and nothing in the popup changes at this point.
    KwLogic::shared()->practiceStart(step->id);
}
