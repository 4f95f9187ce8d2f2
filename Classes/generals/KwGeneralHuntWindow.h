// The recruiting window: five traders in a row, each selling a general card of its star range
// for silver. A tap on an unlocked trader hunts once; from a configured lord level an
// automatic run repeats the hunt at the best unlocked trader until the configured count or
// the silver runs out, with every touch of the game blocked meanwhile. Each result is
// animated: a low-star general of a type seen before flies into the strip of results at the
// top, a rubbish card flies into the silver bar as silver, and any other general is revealed
// by KwCardAnimationPopup. A tap on a result card opens its information window.
#pragma once

#include <vector>

#include "shell/KwWindow.h"

namespace engine {
class Node;
class Sprite;
}
class VxButton;
class VxScrollLayer;

class KwGeneralHuntWindow : public KwWindow {
public:
    // The traders shown, left to right.
    static const unsigned GeneralHuntList[5];
    // The cached animation of the recruiting busy overlay.
    static constexpr const char* HUNT_ANIMATION = "loading_general_hunt_anima";

    // Autoreleased.
    static KwGeneralHuntWindow* create();

    ~KwGeneralHuntWindow() override;
    using KwWindow::init;
    virtual bool init();
    void onEnter() override;
    void onExit() override;
    // Refused while an automatic run is under way.
    bool isConsumeKeyBack() override;
    void closeWindow() override;

    bool isAutoHunting() const { return _isAutoHunting; }
    unsigned getAutoHuntCount() const { return _autoHuntCount; }
    unsigned getSelectedTrader() const { return _selectedTrader; }
    const std::vector<unsigned>& getResults() const { return _results; }
    VxScrollLayer* getResultStrip() const { return _resultStrip; }
    engine::Node* getHuntNode() const { return _huntNode; }
    engine::Node* getStatusNode() const { return _statusNode; }
    VxButton* getCampButton() const { return _campButton; }
    VxButton* getAutoHuntButton() const { return _autoHuntButton; }
    engine::Sprite* getEmptySprite() const { return _emptySprite; }
    engine::Sprite* getTitleSprite() const { return _titleSprite; }
    engine::Sprite* getBackgroundSprite() const { return _background; }

    // ---- handlers
    void _onGeneralHunt(engine::Object* sender);
    void _onAutoGeneralHuntBtnClick(engine::Object* sender);
    void _onOpenWJY(engine::Object* sender);
    void _onGeneralViewInfo(engine::Object* sender);
    void _onGeneralHuntSuccess(void* object);
    void _onGeneralHuntRubbishCard(void* object);
    void _onAutoGeneralHuntNetWorkFailure(void* object);
    void _onPlayerLevelUp(void* object);
    // The busy overlay of a hunt of the run ended: a refused hunt posts nothing else.
    void _onHuntLoadingEnd(void* object);
    // Any result animation ended: the run goes on or ends.
    void _onCardAnimationEnd();

    // ---- drawing
    void _drawYiJianLieJiang();
    void _drawStatusNode();
    void _drawResultNode();
    void _refreshGeneralResults();
    void _drawHuntNode();
    engine::Node* _makeGeneralHuntNode(unsigned huntID);
    void _drawWindow();
    void _setNewCardNodeVisible();
    void _removeNode(engine::Node* node);
    // A flying card landed: it is removed, then the animation end runs.
    void _onFlightEnd(engine::Node* node);

protected:
    KwGeneralHuntWindow() = default;
    // Ends an automatic run and lifts the touch block.
    void _endAutoHunt();
    // Checks, one frame after a run's hunt ended its busy overlay, whether a result came.
    void _checkHuntOutcome(float dt);
    // The selected trader node's position in the window, where flying cards start.
    engine::Point _selectedTraderPosition() const;

    std::vector<unsigned> _results;
    unsigned _selectedTrader = 0;
    bool _isAutoHunting = false;
    unsigned _autoHuntCount = 0;
    // A hunt of the run is out and no result for it has come yet.
    bool _huntPending = false;

    engine::Sprite* _background = nullptr;
    engine::Sprite* _emptySprite = nullptr;
    engine::Sprite* _titleSprite = nullptr;
    VxButton* _campButton = nullptr;
    VxButton* _autoHuntButton = nullptr;
    engine::Node* _statusNode = nullptr;
    VxScrollLayer* _resultStrip = nullptr;
    engine::Node* _huntNode = nullptr;
};
