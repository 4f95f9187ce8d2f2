// The start-up scene: the first scene after the logo and the one every game restart returns
// to. It carries the player from a cold start into the city: the online configuration, the
// version check through the platform, the resource update with its progress bar, the server
// list and the server choice, the platform login, the start request, for a new player the
// avatar choice and the lord's creation, then the shop offers and the exploit ranking, after
// which it replaces itself with the player's city. Behind the road it shows a slowly panning
// street with grass and flowers, a far sight that follows the time of day, and the logo.
//
// The scene is the platform's one delegate: platform events that arrive later in the game (a
// purchase result, a second login) still reach it. It becomes the delegate when it is made and
// keeps itself alive while it is; the next start-up scene takes the place and lets it go.
#pragma once

#include "VxLayer.h"
#include "VxPlatformDelegate.h"

namespace engine {
class LabelBMFont;
class ParallaxNode;
class Scene;
class Sprite;
}
class KwLoadingLayer;
class KwMaintainNoticePopup;
class VxButton;
class VxProgressBar;
class VxTouchableSpriteSimple;

class KwGameLoadingScene : public VxLayer, public VxPlatformDelegate {
public:
    // Tags of the panel parts the road looks for.
    enum {
        TAG_PANEL_BUTTON = 198,       // the button of the new-version, restart or re-login panel
        TAG_RELOGIN_PANEL = 299,
        TAG_ACCOUNT = 1234,           // account views, removed when the account changes
        TAG_AVATAR_TITLE = 3455,
        TAG_CREATE_BUTTON = 3456,
        TAG_ENTERING = 3457,          // "DL_zhengzaijinru.png" while the lord is being created
    };
    // The nickname every new lord starts with.
    static constexpr const char* NEW_LORD_NICKNAME = "神秘主公";
    // The online parameter that picks the resource host.
    static constexpr const char* CONFIG_PARAM = "v1-3-config-android";

    // A new scene holding a new start-up layer (autoreleased); null when the layer cannot be made.
    static engine::Scene* scene();
    // A new start-up layer (autoreleased); null when it cannot be initialised.
    static KwGameLoadingScene* create();

    // The resource host's address the online configuration selects (the build's by default);
    // a host that serves its own resources puts its address here.
    static void setResourceAddress(const char* address);
    static const std::string& getResourceAddress();
    // The scene that is the platform delegate now (kept alive while it is), or null.
    static KwGameLoadingScene* getDelegateScene() { return _delegateScene; }
    // Lets the delegate scene go and clears the platform's delegate: for a host that tears the
    // game down.
    static void releaseDelegateScene();

    ~KwGameLoadingScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Platform events.
    void onPlatformLoginSuccess(VxPlatformLoginResult result) override;
    void onPlatformLoginFail(VxPlatformLoginResult result) override;
    void onPlatformLeavePlatform() override;
    void onPlatformSessionInvalid() override;
    void onPlatformUpdateVersion(VxPlatformVersionUpdateResult result) override;
    void onPlatformBuyGoodSuccess(const char* goodsId, const char* orderSerial, const char* transaction,
                                  void* extra) override;
    void onPlatformBuyGoodFail() override;

    // Message handlers.
    void showLoadingLayerWithType(void* type);
    void onLoadingEnd(void* unused);

    // What the road shows, for the host and the tests.
    engine::Node* getStartupPanel() const { return _startupPanel; }
    engine::Node* getServerPanel() const { return _serverPanel; }
    engine::Node* getCreateLayer() const { return _createLayer; }
    VxButton* getStartButton() const { return _startButton; }
    VxProgressBar* getProgressBar() const { return _progressBar; }
    engine::LabelBMFont* getProgressLabel() const { return _progressLabel; }
    engine::LabelBMFont* getStatusLabel() const { return _statusLabel; }
    VxTouchableSpriteSimple* getSelectedAvatar() const { return _selectedAvatar; }
    KwLoadingLayer* getLoadingLayer() const { return _loadingLayer; }
    // Drawing state.
    engine::ParallaxNode* getParallaxNode() const { return _parallax; }
    engine::Node* getStreetNode() const { return _street; }
    engine::Sprite* getSky() const { return _sky; }
    engine::Node* getHillLayer() const { return _hillLayer; }
    engine::Node* getHouseLayer() const { return _houseLayer; }
    engine::Node* getTreeLayer() const { return _treeLayer; }
    engine::Sprite* getSun() const { return _sun; }
    engine::Sprite* getMoon() const { return _moon; }
    int getDayPhase() const { return _dayPhase; }
    // The names of the animations the scene puts into the engine's animation cache.
    static const std::vector<std::string>& cachedAnimationNames();
    // Redraws the far sight for a phase and its seconds left (the once-a-second update reads
    // the city's clock and calls this).
    void drawFarsightForPhase(unsigned phase, unsigned secondsLeft);

    // ---- the road's steps (callbacks of the updater, the network, buttons and messages)
    void _onUpdateConfigParamsSuccess(engine::Object* unused);
    void _onCheckResource(engine::Node* status, void* total);
    void _updateResourceProgress(engine::Node* done, void* total);
    void _updateResourceCallback(engine::Object* status);
    void _onServerListDownloaded(engine::Object* result);
    void _onUpdateServerList(void* unused);
    void _onSelectServer(engine::Object* sender);
    void _checkPlatformStatus(engine::Object* sender);
    void _startGameProgress(engine::Object* record);
    void _onStartGame(void* newPlayer);
    void _onStartGameFail(void* unused);
    void _onSelectAvatar(engine::Object* avatar);
    void _onCreateUser(engine::Object* sender);
    void _onCreateUserSuccess(void* unused);
    void _onCreateUserFail(void* unused);
    void _onGetMerchandiseSuccess(void* unused);
    void _onMaintainNotice(void* notice);
    void _onNoMaintainNotice(void* unused);
    void _onChangeAccount(void* unused);
    void _gotoAppstore(engine::Object* sender);
    void _onRestartClicked(engine::Object* sender);
    void _onFarsightTimer(float dt);
    void _onCloudTurn(engine::Node* cloud);
    void _resetFlowerPosition(engine::Node* flower);
    void _onLogoAnimFinished();

protected:
    KwGameLoadingScene() = default;

private:
    // Takes the place of the platform delegate (letting the previous scene go).
    void _becomeDelegate();
    void _createUser();
    void _popupRestartGame();
    void _popupLogin();
    void _popupNewVersion();
    // The background, the two lines and the button of a panel, on the node.
    void _fillPanel(engine::Node* node, const char* first, const char* second, const char* buttonFrame,
                    engine::Object* target, engine::SelMenuHandler handler);
    void _setStatus(const char* text);
    void _showProgress(bool progressBar, bool sprite, bool label);
    void _startGame();
    void _addAvatarChoiceButton();
    // Forgets the start-up panel and the widgets on it.
    void _dropStartupPanel();

    // Drawing (KwGameLoadingSceneDrawing.cpp).
    void _loadCharacterResources();
    void _drawParallax();
    void _drawScene();
    void _drawStreet();
    engine::Node* _makeFlowersNode();
    void _drawFarsight();

    KwLoadingLayer* _loadingLayer = nullptr;
    bool _isNewPlayer = false;
    engine::ParallaxNode* _parallax = nullptr;
    engine::Node* _street = nullptr;
    engine::Sprite* _sky = nullptr;
    engine::Node* _hillLayer = nullptr;
    engine::Node* _houseLayer = nullptr;
    engine::Node* _treeLayer = nullptr;
    engine::Sprite* _sun = nullptr;
    engine::Sprite* _moon = nullptr;
    int _dayPhase = -1;
    engine::Sprite* _logoCloudLeft = nullptr;
    engine::Sprite* _logoCloudRight = nullptr;
    unsigned _phaseSeconds = 0;
    engine::Node* _startupPanel = nullptr;
    engine::Node* _createLayer = nullptr;
    engine::Node* _serverPanel = nullptr;
    VxButton* _startButton = nullptr;
    VxProgressBar* _progressBar = nullptr;
    engine::Sprite* _progressSprite = nullptr;
    engine::LabelBMFont* _progressLabel = nullptr;
    engine::LabelBMFont* _statusLabel = nullptr;
    VxTouchableSpriteSimple* _selectedAvatar = nullptr;
    KwMaintainNoticePopup* _maintainPopup = nullptr;
    unsigned _startMark = 0;

    static KwGameLoadingScene* _delegateScene;
    static std::string _resourceAddress;
};
