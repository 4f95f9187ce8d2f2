// The versus replay: a short animation without input that stages a fight the server has
// already decided: the two lords' boards and totals, a VS emblem, up to eight armed generals
// a side marching in with the random skills that fired, the clash of the totals and the
// winner's avatar. Then it closes itself and reveals the fight-result popup waiting behind
// it. Nothing is computed here but which side is shown as the winner (by the totals).
//
// Every action is made while the popup is built and starts when it enters the stage; while
// another popup stands in front the replay is off the stage and its timeline waits.
#pragma once

#include <vector>

#include "Geometry.h"
#include "shell/KwPopup.h"

class KwPlayer;
class KwLootResult;
class KwGeneralAttributes;
namespace engine {
class FiniteTimeAction;
class LayerColor;
class Node;
class Sprite;
}

class KwVSPopup : public KwPopup {
public:
    static constexpr int MAX_FIGURES = 8;
    static constexpr float CLOSE_TIME = 7.72f;
    static constexpr const char* FIGHT_SOUND = "Music/sound_fight.mp3";
    static constexpr const char* HIT_ANIMATION = "vs_hit_anima";

    // One place of a side's formation: where a figure starts and how it shakes.
    struct Slot {
        engine::Point start;
        engine::Point shake;
    };

    // The attacker is drawn on the left, the defender on the right; none of the three is
    // owned (the fight-result popup behind owns the result and outlives the replay).
    // Autoreleased.
    static KwVSPopup* popupWithEnemy(KwPlayer* attacker, KwPlayer* defender, KwLootResult* result);
    ~KwVSPopup() override;
    virtual bool initWithEnemy(KwPlayer* attacker, KwPlayer* defender, KwLootResult* result);
    void onEnter() override;
    // The replay cannot be skipped.
    bool isConsumeKeyBack() override;

    // Whether the attacker is shown as the winner: attack total above the defence total.
    static bool attackerWins(unsigned attack, unsigned defence) { return attack > defence; }

    void playVSAnimation();
    void _onAtkGeneralShowRandomSkill(engine::Node* node);
    void _onDefGeneralShowRandomSkill(engine::Node* node);
    void _showRandomSkill(KwPlayer* player, unsigned index);
    engine::FiniteTimeAction* makeShockAction(float duration, bool appear, const engine::Point& offset, unsigned count,
                                              float angle);
    void _showValue();
    void _showWinerAvatar();
    void _closePopup(engine::Node* node);

    engine::Node* getAttackerBoard() const { return _attackerBoard; }
    engine::Node* getDefenderBoard() const { return _defenderBoard; }
    engine::LayerColor* getDarkLayer() const { return _dark; }
    const std::vector<engine::Sprite*>& getAttackerFigures() const { return _atkFigures; }
    const std::vector<engine::Sprite*>& getDefenderFigures() const { return _defFigures; }
    // The big total icons of the clash (null before 4.3 s).
    engine::Sprite* getBigAttackIcon() const { return _bigAtk; }
    engine::Sprite* getBigDefenceIcon() const { return _bigDef; }
    // The winner's avatar (null until shown, or when the winner has none).
    engine::Sprite* getWinnerAvatar() const { return _winnerAvatar; }
    unsigned getWinnerShownCount() const { return _winnerShown; }

protected:
    KwVSPopup();

    // The side's figures and their marches, in the order of its general list.
    void _addSide(bool attacker);
    engine::Node* _makeBoard(KwPlayer* player, float nameX, const engine::Point& levelIcon, const engine::Point& level);

    KwPlayer* _attacker = nullptr;
    KwPlayer* _defender = nullptr;
    KwLootResult* _result = nullptr;
    std::vector<KwGeneralAttributes*>* _atkGenerals = nullptr; // the lists owned, the generals not
    std::vector<KwGeneralAttributes*>* _defGenerals = nullptr;
    std::vector<Slot> _atkSlots;
    std::vector<Slot> _defSlots;
    std::vector<engine::Sprite*> _atkFigures; // children
    std::vector<engine::Sprite*> _defFigures;
    engine::Node* _attackerBoard = nullptr; // children
    engine::Node* _defenderBoard = nullptr;
    engine::Sprite* _atkIcon = nullptr;
    engine::Sprite* _defIcon = nullptr;
    engine::Sprite* _emblem = nullptr;
    engine::LayerColor* _dark = nullptr;
    engine::Sprite* _bigAtk = nullptr;
    engine::Sprite* _bigDef = nullptr;
    engine::Sprite* _winnerAvatar = nullptr;
    unsigned _winnerShown = 0;
};
