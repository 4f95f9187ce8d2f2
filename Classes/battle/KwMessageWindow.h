// The battle-reports window: the lord's latest battle reports, one cell each with the other
// player's name, level, avatar, total attack, exploit and armed generals by quality, how long
// ago it happened, what it cost or brought and, for some kinds, the other player's words in a
// bubble. Every cell can make the other player a foe; raids and plunders offer a counter-attack
// (free, then paid in gold) and a won raid a despise reply. Opening the window marks every
// report read; the cells built before still show which were new.
#pragma once

#include <string>

#include "shell/KwWindow.h"

class KwMessage;
class KwPlayer;
class VxScrollLayer;

class KwMessageWindow : public KwWindow {
public:
    static KwMessageWindow* create();
    ~KwMessageWindow() override;

    using KwWindow::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void closeWindow() override;

    // The age of a report as the cell shows it ("少于1分钟前", minutes, hours or days).
    static std::string ageText(unsigned minutes);

    engine::Node* getContentNode() const { return _contentNode; }
    VxScrollLayer* getScrollLayer() const { return _scrollLayer; }
    float getSavedScrollOffset() const { return _savedScrollOffset; }

    // Bus handlers.
    void _onTaoFaSuccess(void* result);
    void _onBiShiSuccess(void* object);
    void _onRefreshCityInfoSuccess(void* object);
    void _onResetEnemyFightTimesSuccess(void* object);

    // Button and dialog handlers.
    void _clickAddEnemyBtn(engine::Object* button);
    void _clickTaoFaBtn(engine::Object* button);
    void _clickZhuiShaBtn(engine::Object* button);
    void _clickBiShiBtn(engine::Object* button);
    void _clickBiShiDarkBtn(engine::Object* button);
    void _onFight(engine::Object* sender);
    void _onZhuishaDialog(engine::Object* sender);
    void _onZhuisha(engine::Object* sender);

protected:
    KwMessageWindow() = default;

    void _reloadContentNode();
    engine::Node* _createContentNode();
    engine::Node* makeZhanBaoCell(KwMessage* report);
    // The bands of a report's cell, in the order they are drawn.
    void _addSpeechBubble(engine::Node* cell, const KwMessage* report);
    void _addOpponentBar(engine::Node* cell, const KwPlayer* other);
    // The avatar, the total attack and, when the exploit system is open, the exploit.
    void _addOpponentStrength(engine::Node* cell, const KwPlayer* other, bool exploitShown);
    void _addGeneralsByQuality(engine::Node* cell, const KwPlayer* other);
    void _addDescription(engine::Node* cell, unsigned textID, const std::string& nickname);
    void _addSilverLine(engine::Node* cell, bool loss, int silver);
    // rule: 1 the second amount as it is, -1 its loss when above 0, 0 none.
    void _addExploitLine(engine::Node* cell, int rule, int exploit);
    // The make-foe button and the kind's action (0 none, 1 counter-attack, 2 despise).
    void _addButtons(engine::Node* cell, const KwMessage* report, int action);
    void _saveScrollOffset();

    engine::Node* _contentNode = nullptr;  // a child, or null
    VxScrollLayer* _scrollLayer = nullptr; // inside the content node
    float _savedScrollOffset = 0;          // y of the list's content kept across rebuilds
    unsigned _selectedReport = 0;          // report id a counter-attack acts on
};
