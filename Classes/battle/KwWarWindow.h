// The battlefield window: the raid targets of the day (a row of other players the server
// offers), a panel on the chosen one (total attack, exploit, armed generals by quality), the
// chest that opens after five wins, and the buttons to scout the chosen city, raid it and
// refresh the row. The fight itself is decided by the server; the window only sends the raid
// and redraws itself when the answers arrive.
#pragma once

#include "shell/KwWindow.h"

class KwPlayer;
class VxButton;
namespace engine {
class Node;
class Sprite;
}

class KwWarWindow : public KwWindow {
public:
    static constexpr int SLOT_Z = 5;
    static constexpr int AVATAR_TAG = 100;
    static constexpr int SHADOW_TAG = 101;
    static constexpr int HIGHLIGHT_TAG = 102;
    static constexpr unsigned MAX_SLOTS = 5;
    static constexpr const char* MUSIC = "Music/music_warwindow.mp3";

    static KwWarWindow* create();
    ~KwWarWindow() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Closes the window and tells the tutorial it went.
    void closeWindow() override;

    unsigned getSelectedEnemy() const { return _selectedEnemy; }
    engine::Node* getEnemyListNode() const { return _enemyListNode; }
    engine::Node* getRewardNode() const { return _rewardNode; }
    VxButton* getRobButton() const { return _robButton; }
    engine::Sprite* getDarkRobSprite() const { return _darkRobSprite; }
    VxButton* getDetectButton() const { return _detectButton; }
    VxButton* getRefreshButton() const { return _refreshButton; }
    VxButton* getBoxButton() const { return _boxButton; }

    // Handlers (public for the engine's selectors).
    void _onEnemyClick(engine::Object* sender);
    void _onRobClick(engine::Object* sender);
    void _onDetectClick(engine::Object* sender);
    void _onRefreshEnemyClick(engine::Object* sender);
    void _onBoxClick(engine::Object* sender);
    void _onBoxNotReady(engine::Object* sender);
    void _refreshEnemy(engine::Object* sender);
    void _taofa(engine::Object* sender);
    void _onPickBoxSuccess(void* object);
    void _onRobSuccess(void* object);
    void _onRefreshEnemySuccess(void* object);
    void _onRobRefreshCityInfoSuccess(void* object);
    void _onPickBoxFail(void* object);
    void _drawPlayerStatusNode(void* object);

protected:
    KwWarWindow() = default;

    // The beaten targets the chest counts: at most five, where it is ready.
    static unsigned _chestCount();
    void _drawRewardNode();
    void _drawEnemyInfoNode();
    void _drawEnemyListNode();
    void _selectEnemy(unsigned id);
    // The selected enemy while it is still listed, else null.
    KwPlayer* _selected() const;
    // The slot of that enemy in the row, or null.
    engine::Node* _slotOf(unsigned id) const;

    unsigned _selectedEnemy = 0;
    engine::Node* _rewardNode = nullptr; // children of the window
    engine::Node* _playerStatusNode = nullptr;
    engine::Node* _enemyInfoNode = nullptr;
    engine::Node* _enemyListNode = nullptr;
    VxButton* _robButton = nullptr;
    engine::Sprite* _darkRobSprite = nullptr;
    VxButton* _detectButton = nullptr;
    VxButton* _refreshButton = nullptr;
    VxButton* _boxButton = nullptr; // a child of the reward node
};
