// The drawing of one base slot of a city: an empty foundation, a ruin, or a building of some
// level, with its income icon, count-downs, upgrade bar and building animations. A tap offers
// the actions that fit the slot's state in the lord's own city (build, clear, remove, upgrade,
// speed up, collect, collect at once) or shows information and a line of speech in a visited
// one. Every action goes to the server through the logic; the sprite redraws when the answers
// arrive. It also throws the coin burst, whose coins fall onto the city's ground.
#pragma once

#include <string>

#include "VxLayer.h"

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
}
class KwBuildingAttributes;
class KwMainCityScene;
class KwPlayer;
class VxButton;
class VxProgressBar;

class KwBuildingSprite : public VxLayer {
public:
    static constexpr unsigned TYPE_EMPTY = 1;
    static constexpr unsigned TYPE_RUIN = 2;
    // Children of the image and of the effect node that go with the slot's look.
    static constexpr int LOOK_TAG = 100;
    static constexpr int UPGRADE_FRAME_TAG = 101;
    static constexpr int UPGRADE_WORKER_TAG = 102;
    static constexpr int SPEECH_TAG = 3456;
    static constexpr int COINS_PER_BURST = 15;

    // Autoreleased; nothing is drawn until refreshBuilding.
    static KwBuildingSprite* buildingSpriteWithBaseIndex(KwPlayer* player, KwMainCityScene* scene, unsigned index);
    virtual bool initWithBaseIndex(KwPlayer* player, KwMainCityScene* scene, unsigned index);

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    // Re-reads the slot and redraws it.
    void refreshBuilding();
    // A built slot whose income is ready and can still be robbed.
    bool isCanEmitCoins() const;
    // Unbinds the body of every coin in flight.
    void removeCoin();
    // The collect answer: the coin burst of the slot the object names.
    void _onGetIncomeSuccess(void* object);
    // The burst itself; the raid plays the coin sound once for every slot.
    void burstCoins(bool withSound);
    void setRobbed(bool robbed) { _robbed = robbed; }
    // The scene stops asking this sprite about its player (the player was replaced).
    void forgetPlayer() { _player = nullptr; }

    // The profit line of the instant-collect dialog: up to 10000 as it is, above in units of
    // ten thousand (whole, one decimal, or two).
    static std::string profitText(unsigned profit);

    unsigned getBaseIndex() const { return _baseIndex; }
    KwPlayer* getPlayer() const { return _player; }
    engine::Sprite* getImage() const { return _image; }
    engine::Node* getEffectNode() const { return _effectNode; }
    VxButton* getButton(int i) const { return _buttons[i]; }
    VxButton* getIncomeIcon() const { return _incomeIcon; }
    VxProgressBar* getProgressBar() const { return _progressBar; }
    engine::Node* getInfoBar() const { return _infoBar; }
    int getCoinsLeft() const { return _coinsLeft; }
    bool isIncomeReady() const { return _incomeReady; }
    bool isUpgrading() const { return _upgrading; }
    bool isRobbed() const { return _robbed; }
    // The text of the current speech, or null.
    const char* getSpeech() const;

    // Button and dialog handlers.
    void _onClearRuinDialog(engine::Object* sender);
    void _onClearRuin(engine::Object* sender);
    void _onBuildBuildingPopup(engine::Object* sender);
    void _onRemoveBuildingDialog(engine::Object* sender);
    void _onRemoveBuilding(engine::Object* sender);
    void _onUpgradeDialog(engine::Object* sender);
    void _onUpgradeBuilding(engine::Object* sender);
    void _onUpgradeSpeedUpDialog(engine::Object* sender);
    void _onUpgradeSpeedUp(engine::Object* sender);
    void _onInstantGetIncomeDialog(engine::Object* sender);
    void _onInstantGetIncome(engine::Object* sender);
    void _onGetIncome(engine::Object* sender);

    // Bus handlers.
    void _updateCountDown(void* object);
    void _onClearRuinSuccess(void* object);
    void _onRemoveBuildingSuccess(void* object);
    void _onBuildBuildingSuccess(void* object);
    void _onBuildBuildingEnd();
    void _onUpgradeBuildingStartSuccess(void* object);
    void _onUpgradeBuildingFinishSuccess(void* object);
    void _onIncomeReady(void* object);
    void _onEnmeyIncomeReady(void* object);
    void _onGetIncomeInstantTooManyTimes(void* object);

    // Closes what a tap opened (buttons, info bar, count-down) and redraws.
    void closeSelection();

protected:
    KwBuildingSprite() = default;
    bool _isMine(void* object) const;
    const struct KwBuilding* _shownRecord() const;
    void _onTap();
    void _drawBuilding();
    void _runAnimation();
    void _showInfoBar();
    void _hideInfoBar();
    void _showIncomeIcon();
    void _hideIncomeIcon();
    void _showIncomeCountDown();
    void _hideIncomeCountDown();
    void _showUpgradingProgressBar();
    void _hideUpgradingProgressBar();
    void _playUpgradeAnim();
    void _hideUpgradeAnim();
    void _hideButtons();
    void _hideAll();
    void _speak(const char* text);
    void _emitCoin(float dt);
    void _showRobIcon() {}
    VxButton* _addButton(const char* frame, const engine::Point& position, engine::SelMenuHandler handler,
                         float scale);
    void _workerWalksOff(const engine::Point& from, bool working);
    void _smoke(bool repeatFirst);
    void _removeNode(engine::Node* node);
    void _unbindAndRemove(engine::Node* node);
    void _refreshAfterSmoke(engine::Node* node);

    bool _own = false;
    KwPlayer* _player = nullptr;
    unsigned _baseIndex = 0;
    KwBuildingAttributes* _attributes = nullptr;
    engine::Sprite* _image = nullptr;
    KwMainCityScene* _scene = nullptr;
    engine::LabelBMFont* _incomeCountDown = nullptr;
    VxButton* _buttons[3] = {nullptr, nullptr, nullptr};
    VxButton* _incomeIcon = nullptr;
    engine::Node* _effectNode = nullptr;
    VxProgressBar* _progressBar = nullptr;
    engine::Node* _infoBar = nullptr;
    int _coinsLeft = 0;
    bool _incomeReady = false;
    bool _upgrading = false;
    bool _robbable = false;
    bool _fromRaidWindow = false;
    bool _robbed = false;
    engine::Point _touchStart;
};
