// The outcome of a fight the server decided (raid, counter-attack, revenge, tower): the
// victory or defeat banner, both sides with their totals and buffs, the loot, and one of three
// endings: three face-down lucky cards after a won raid, counter-attack or revenge; the tower
// awards after a won tower fight; ways to get stronger after a defeat. A second view compares
// the two line-ups general by general.
//
// The popup waits behind the versus replay and is revealed when the replay closes. It owns
// the result (and with it the opponent) and leads on by itself when it closes: back to the
// battlefield after a raid, the opponent's city after the invasion card, the tower screens
// after a tower fight.
#pragma once

#include "data/KwDataTypes.h"
#include "shell/KwPopup.h"

class KwPlayer;
class KwLootResult;
class KwGeneralAttributes;
struct KwAward;
class VxButton;
class VxTouchableSpriteSimple;
class VxTouchableSpriteWithAnimation;
namespace engine {
class Node;
class Sprite;
}

// Layout kind of one general's half row of the comparison.
enum GENERAL_INFO_NODE_TYPES {
    GENERAL_INFO_NODE_ATTACKER = 0,
    GENERAL_INFO_NODE_DEFENDER = 1,
};

class KwFightResultPopup : public KwPopup {
public:
    static constexpr int FACE_TAG = 77;
    static constexpr int FIRST_CARD_TAG = 100;
    static constexpr unsigned INVADE_CARD = 999;

    // left is the attacker, right the defender (not owned); the popup takes the result over
    // and frees it, with its awards and opponent, when it goes. Autoreleased.
    static KwFightResultPopup* popupWithResult(KwPlayer* left, KwPlayer* right, KwLootResult* result,
                                               FIGHT_TYPE type);
    ~KwFightResultPopup() override;
    virtual bool initWithResult(KwPlayer* left, KwPlayer* right, KwLootResult* result, FIGHT_TYPE type);

    void onEnter() override;
    void onExit() override;
    // The back key closes the popup once its close button has appeared.
    bool isConsumeKeyBack() override;
    void closePopup() override;

    const KwLootResult* getResult() const { return _result; }
    FIGHT_TYPE getFightType() const { return _fightType; }
    engine::Node* getContentNode() const { return _contentNode; }
    engine::Node* getGeneralsNode() const { return _generalsNode; }
    engine::Node* getLuckyCardsNode() const { return _luckyCardsNode; }
    engine::Sprite* getHintSprite() const { return _hintSprite; }
    engine::Sprite* getBanner() const { return _banner; }
    engine::Sprite* getQingLongBadge() const { return _qingLongBadge; }
    engine::Sprite* getZhuQueBadge() const { return _zhuQueBadge; }
    engine::Sprite* getAttackBuffBadge() const { return _atkBuffBadge; }
    engine::Sprite* getDefenceBuffBadge() const { return _defBuffBadge; }
    VxTouchableSpriteSimple* getPickedCard() const { return _pickedCard; }
    VxTouchableSpriteWithAnimation* getCloseButton() const { return _closeButton; }
    VxButton* getBackButton() const { return _backButton; }
    // The buttons of a defeat (null when not shown).
    VxButton* getBuffButton() const { return _buffButton; }
    VxButton* getFightAgainButton() const { return _fightAgainButton; }
    VxButton* getEmbattleButton() const { return _embattleButton; }
    bool isMusicWasMuted() const { return _musicWasMuted; }

    // Handlers (public for the engine's selectors).
    void _onFightAgainBtnClick(engine::Object* sender);
    void _openBuffPopup(engine::Object* sender);
    void _onEmbattleBtnClick(engine::Object* sender);
    void _clickFormationBtn(engine::Object* sender);
    void _clickBackBtn(engine::Object* sender);
    void _clickLuckCard(engine::Object* sender);
    void _setLuckyCardImage(const KwAward* award, engine::Node* card);
    void _setCardTurnOver(engine::Node* card);
    void _onLuckyCardActionEnd();
    void _refreshEnemyCityInfo();
    void _onRefreshEnemyCityInfoSuccesss(void* object);
    void _onFightTowerSuccess(void* object);
    void _onCityRequestEnded(void* object);
    // One general's half row of the comparison (a new node).
    engine::Node* _makeGeneralInfoNode(KwGeneralAttributes* general, GENERAL_INFO_NODE_TYPES kind);
    void _checkCityRequestRefused(float dt);

protected:
    KwFightResultPopup() = default;

    // The result's content from the top down: the row of what the fight gained or cost (not in
    // a tower), the formation button, then the defeat's text and buttons, a tower victory's
    // silver line and award cards, or the three lucky cards; last the bottom panel.
    void _drawResultContentNode();
    void _drawGainsRow();
    void _makeFormationButton();
    // A button of the row under the result text, on the content node.
    VxButton* _addRowButton(const char* image, engine::SelMenuHandler handler, float x);
    void _drawDefeatRow(bool tower);
    void _drawTowerAwardsRow();
    void _drawLuckyCardsRow();
    void _drawBottomPanel();
    void _drawGeneralsInfoNode();
    void _isShowGeneralsInfo(bool show);
    // The close button drops in from above the top edge (once).
    void _dropCloseButton();
    // The tower road of closing: the cleared popup, or the climb window, and the notice.
    void _closeTowerFight();
    // Adds an element that fades in over 1.2 s.
    void _fadeIn(engine::Node* node, engine::Node* parent, int z = 0);

    KwLootResult* _result = nullptr; // owned
    KwPlayer* _leftPlayer = nullptr;
    KwPlayer* _rightPlayer = nullptr;
    FIGHT_TYPE _fightType = FIGHT_TYPE_RAID;
    engine::Node* _contentNode = nullptr; // children
    engine::Node* _generalsNode = nullptr;
    engine::Node* _luckyCardsNode = nullptr;
    engine::Sprite* _hintSprite = nullptr;
    engine::Sprite* _bottomPanel = nullptr;
    engine::Sprite* _banner = nullptr;
    engine::Sprite* _qingLongBadge = nullptr;
    engine::Sprite* _zhuQueBadge = nullptr;
    engine::Sprite* _atkBuffBadge = nullptr;
    engine::Sprite* _defBuffBadge = nullptr;
    VxTouchableSpriteSimple* _pickedCard = nullptr;
    VxTouchableSpriteWithAnimation* _closeButton = nullptr;
    VxButton* _formationButton = nullptr;
    VxButton* _backButton = nullptr;
    VxButton* _buffButton = nullptr;
    VxButton* _fightAgainButton = nullptr;
    VxButton* _embattleButton = nullptr;
    bool _musicWasMuted = false;
    // Whether this popup still has to give the music back when it goes (handed on by fight again).
    bool _restoresMusic = false;
    // The invasion card's city request is out: a refused answer lets the close button in.
    bool _awaitingCity = false;
    unsigned long _cityEndFrame = 0;
};
