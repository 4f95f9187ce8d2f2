// The foes window: the players the lord has marked as foes, one row each with the foe's name,
// level, avatar, total attack and exploit, a revenge button (free while the revenge wins
// against that foe stay below the daily limit, paid in gold afterwards), a mail button and a
// remove button. The header shows the foe and revenge limits, the mail-list button with the
// unread-mail badge and the search button. The list comes from the server each time the
// window enters the stage; a revenge's answer shows the replay in front of the fight result.
#pragma once

#include "shell/KwWindow.h"

class KwLootResult;
class KwPlayer;
class VxScrollLayer;
namespace engine {
class LabelBMFont;
class Sprite;
}

class KwFoeWindow : public KwWindow {
public:
    // Where the revenge, mail and remove buttons take touches: the visible part of the list.
    static const engine::Rect LIST_TOUCH_RECT;

    static KwFoeWindow* create();
    ~KwFoeWindow() override;

    using KwWindow::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void closeWindow() override;

    engine::Node* getContentNode() const { return _contentNode; }
    VxScrollLayer* getScrollLayer() const { return _scrollLayer; }
    engine::Sprite* getMailBadge() const { return _mailBadge; }
    engine::LabelBMFont* getMailCountLabel() const { return _mailCountLabel; }
    float getSavedScrollOffset() const { return _savedScrollOffset; }

    // Bus handlers.
    void _updateNewMailNotice(void* object);
    void _reloadContentNode(void* object);
    void _onFightEnemySuccess(void* result);
    void _onRobRefreshCityInfoSuccess(void* object);
    void _onRevengeLimit(void* object);
    void _onResetEnemyFightTimesSuccess(void* object);

    // Button and dialog handlers.
    void _clickTiaoZhanBtn(engine::Object* button);
    void _clickZhuiShaBtn(engine::Object* button);
    void _clickRemoveBtn(engine::Object* button);
    void _clickMailBtn(engine::Object* button);
    void _clickMailListBtn(engine::Object* sender);
    void _clickSearchBtn(engine::Object* sender);
    void _onSha(engine::Object* sender);
    void _onZhuishaDialog(engine::Object* sender);
    void _onZhuisha(engine::Object* sender);
    void _onRemoveEnemy(engine::Object* sender);

protected:
    KwFoeWindow() = default;

    engine::Node* _createContentNode();
    engine::Node* makeEnemyCell(KwPlayer* foe, unsigned index);
    // The foe at the button's tag in the foe list; 0 when the list no longer has that row.
    unsigned _foeAtButton(engine::Object* button) const;
    void _saveScrollOffset();

    engine::Node* _contentNode = nullptr;       // a child, or null
    engine::Sprite* _mailBadge = nullptr;       // a child
    engine::LabelBMFont* _mailCountLabel = nullptr; // a child
    VxScrollLayer* _scrollLayer = nullptr;      // inside the content node, or null
    unsigned _selectedFoe = 0;                  // player id the revenge or removal acts on
    float _savedScrollOffset = 0;               // y of the list's content kept across rebuilds
};
