// The training popup: the lord's base attack and defence with the bonus training has earned,
// the two kinds of training (attack and defence) with their current step, its stars, its
// energy cost and possible awards, and a progress bar per kind. The train button sends the
// selected kind's step; the result opens in its own popup, and when that closes this one
// comes back to the front and counts the changed numbers up.
#pragma once

#include "shell/KwPopup.h"

struct KwPractice;
class KwPracticeBar;
class VxCountUpLabel;

class KwPracticePopup : public KwPopup {
public:
    static constexpr int KIND_BUTTON_TAG_BASE = 0; // + PRACTICE_TYPE, in the content
    static constexpr int MARKER_TAG = 31;
    static constexpr int STAR_TAG = 32;
    static constexpr int AWARD_TAG = 33;
    static constexpr int PARTICLE_TAG = 34;
    static constexpr int COST_TAG = 35;

    // Autoreleased.
    static KwPracticePopup* popup();

    using KwPopup::init;
    bool init() override;
    void onEnter() override;
    void closePopup() override { KwPopup::closePopup(); }

    void _selectPracticeType(engine::Object* sender);
    void _onStatPracticeBtnClick(engine::Object* sender);
    void _drawProgressBar();
    void _updatePracticeInfo();
    void _drawContentNode();
    void _drawPracticeLbl();
    void _drawPlayerBaseAtkAndDefLbl();

    unsigned getSelectedType() const { return _selected; }
    engine::Node* getContentNode() const { return _content; }
    // The level-effect and step-gain labels of a kind.
    VxCountUpLabel* getEffectLabel(unsigned kind) const { return kind ? _defenceEffect : _attackEffect; }
    VxCountUpLabel* getGainLabel(unsigned kind) const { return kind ? _defenceGain : _attackGain; }
    // The current step of a kind, or null when the table lacks it.
    const KwPractice* getStep(unsigned kind) const { return kind ? _defenceStep : _attackStep; }

    // The bonus of a training level, 0 for a level the table lacks.
    static unsigned levelEffect(unsigned level);
    // How long a count-up from one value to another lasts; a value that dropped shows at once.
    static float countUpSeconds(unsigned from, unsigned to) { return to > from ? (to - from) * 0.07f : 0; }

protected:
    KwPracticePopup() = default;
    void _readSteps();

    engine::Node* _content = nullptr;    // a child
    engine::Node* _baseValues = nullptr; // a child
    unsigned _selected = 0;
    const KwPractice* _attackStep = nullptr;  // static records, not owned
    const KwPractice* _defenceStep = nullptr;
    KwPracticeBar* _attackBar = nullptr;  // a child
    KwPracticeBar* _defenceBar = nullptr; // a child
    VxCountUpLabel* _attackGain = nullptr;    // in the content
    VxCountUpLabel* _defenceGain = nullptr;   // in the content
    VxCountUpLabel* _attackEffect = nullptr;  // in the content
    VxCountUpLabel* _defenceEffect = nullptr; // in the content
    unsigned _rememberedAttackEffect = 0;
    unsigned _rememberedDefenceEffect = 0;
    unsigned _rememberedAttackGain = 0;
    unsigned _rememberedDefenceGain = 0;
    bool _attackEffectUp = false;
    bool _defenceEffectUp = false;
};
