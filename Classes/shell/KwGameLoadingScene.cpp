// The start-up road: from the online configuration to the city.
#include "shell/KwGameLoadingScene.h"

#include <cstdint>

#include "ActionInterval.h"
#include "Director.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "ParallaxNode.h"
#include "Scene.h"
#include "Sprite.h"
#include "UserDefault.h"
#include "VxButton.h"
#include "VxDevice.h"
#include "VxJavaBridge.h"
#include "VxNetwork.h"
#include "VxPlatform.h"
#include "VxProgressBar.h"
#include "VxResource.h"
#include "VxSound.h"
#include "VxStatistic.h"
#include "VxText.h"
#include "VxTime.h"
#include "VxTouchableSpriteSimple.h"
#include "city/KwMainCityScene.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwLoadingLayer.h"
#include "shell/KwMaintainNoticePopup.h"
#include "shell/KwNoticeLayer.h"
#include "shell/KwSelectServerPopup.h"
#include "shell/KwServerManager.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

// The resource host of the build and the analytics application key are build settings.
#ifndef KW_RESOURCE_ADDRESS
#define KW_RESOURCE_ADDRESS "http://127.0.0.1:8080/static/"
#endif
#ifndef KW_ANALYTICS_APP_KEY
#define KW_ANALYTICS_APP_KEY "kw-analytics-key"
#endif

// The start-up scene that currently receives platform events, held with a reference of its own.
KwGameLoadingScene* KwGameLoadingScene::_delegateScene = nullptr;
// Handed to VxResource when the online configuration arrives, so a replacement set through
// setResourceAddress has to come before that.
std::string KwGameLoadingScene::_resourceAddress = KW_RESOURCE_ADDRESS;

namespace {

const char* kStatusFont = "Font/yellow_loading.fnt";

// Shifts a design x so that the layout stays centred on wide screens: at a width of 568, X(240) is
// 284 and X(62) is 106.
float X(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 240); }

// Several callbacks carry a plain number in their pointer argument; this unpacks it, and the
// pointer is never dereferenced.
int intOf(const void* pointer) { return static_cast<int>(reinterpret_cast<std::intptr_t>(pointer)); }

// One message id with its handler. onEnter and onExit walk the same table, so a message added
// there is both registered and unregistered.
struct Observed {
    int id;
    SEL_MessageHandler handler;
};

// The messages the scene observes while on stage, in registration order.
const std::vector<Observed>& observedMessages()
{
    // Built once, on the first call. Both start-game messages share one handler, which tells a new
    // player by the payload and not by the id.
    static const std::vector<Observed> list = {
        {MESSAGE_START_GAME_SUCCESS, KW_MESSAGE_SELECTOR(KwGameLoadingScene::_onStartGame)},
        {MESSAGE_START_GAME_NO_PLAYER, KW_MESSAGE_SELECTOR(KwGameLoadingScene::_onStartGame)},
        {MESSAGE_CREATE_USER_SUCCESS, KW_MESSAGE_SELECTOR(KwGameLoadingScene::_onCreateUserSuccess)},
        {MESSAGE_CREATE_USER_FAIL, KW_MESSAGE_SELECTOR(KwGameLoadingScene::_onCreateUserFail)},
        // A refused name leaves the player waiting just as well.
        {MESSAGE_CREATE_USER_NAME_INVALID, KW_MESSAGE_SELECTOR(KwGameLoadingScene::_onCreateUserFail)},
        {MESSAGE_CREATE_USER_NAME_EXISTS, KW_MESSAGE_SELECTOR(KwGameLoadingScene::_onCreateUserFail)},
        {MESSAGE_MAINTAIN_NOTICE, KW_MESSAGE_SELECTOR(KwGameLoadingScene::_onMaintainNotice)},
        {MESSAGE_NO_MAINTAIN_NOTICE, KW_MESSAGE_SELECTOR(KwGameLoadingScene::_onNoMaintainNotice)},
        {MESSAGE_GET_MERCHANDISE_SUCCESS, KW_MESSAGE_SELECTOR(KwGameLoadingScene::_onGetMerchandiseSuccess)},
        {MESSAGE_START_GAME_FAIL, KW_MESSAGE_SELECTOR(KwGameLoadingScene::_onStartGameFail)},
        {MESSAGE_UPDATE_SERVER_LIST, KW_MESSAGE_SELECTOR(KwGameLoadingScene::_onUpdateServerList)},
        {MESSAGE_SHOW_LOADING_LAYER_WITH_TYPE, KW_MESSAGE_SELECTOR(KwGameLoadingScene::showLoadingLayerWithType)},
        {MESSAGE_LOGIN_LOADING_END, KW_MESSAGE_SELECTOR(KwGameLoadingScene::onLoadingEnd)},
        {MESSAGE_CHANGE_ACCOUNT, KW_MESSAGE_SELECTOR(KwGameLoadingScene::_onChangeAccount)},
    };
    return list;
}

} // namespace

engine::Scene* KwGameLoadingScene::scene()
{
    // No layer, no scene: the logo's loading picture stays instead of an empty scene.
    KwGameLoadingScene* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

// init takes the delegate reference even when it reports failure. That reference has to be given
// back before the delete, or the static pointer and the platform would keep pointing at a
// destroyed scene.
KwGameLoadingScene* KwGameLoadingScene::create()
{
    KwGameLoadingScene* layer = new KwGameLoadingScene();
    if (!layer->init()) {
        if (_delegateScene == layer) releaseDelegateScene();
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// A null address becomes an empty string, since a std::string must not be assigned from a null
// pointer.
void KwGameLoadingScene::setResourceAddress(const char* address) { _resourceAddress = address ? address : ""; }

const std::string& KwGameLoadingScene::getResourceAddress() { return _resourceAddress; }

// The static pointer and the platform's delegate are cleared before release(), because the release
// may destroy the scene and run its destructor. Does nothing when no scene holds the place.
void KwGameLoadingScene::releaseDelegateScene()
{
    KwGameLoadingScene* scene = _delegateScene;
    if (!scene) return;
    _delegateScene = nullptr;
    if (VxPlatform::shared()->getPlatformDelegate() == scene) VxPlatform::shared()->setPlatformDelegate(nullptr);
    scene->release();
}

KwGameLoadingScene::~KwGameLoadingScene()
{
    // Clears the two places only where they still name this scene; a successor that has already
    // taken over stays untouched.
    if (_delegateScene == this) _delegateScene = nullptr;
    if (VxPlatform::shared()->getPlatformDelegate() == this) VxPlatform::shared()->setPlatformDelegate(nullptr);
}

// Takes over platform events from the previous start-up scene. The new scene is retained and
// entered first, and the old one released last: if that release destroys it, its destructor finds
// both places already changed and leaves them alone. A second call by the same scene returns at
// once, so it never holds two of these references.
void KwGameLoadingScene::_becomeDelegate()
{
    if (_delegateScene == this) return;
    KwGameLoadingScene* previous = _delegateScene;
    retain(); // given back when the next start-up scene takes the place
    _delegateScene = this;
    VxPlatform::shared()->setPlatformDelegate(this);
    if (previous) previous->release();
}

// Builds the whole stage before any request is made; the network road starts in onEnter. The
// sprite sheets come first because the drawing below looks sprites up by frame name, and the
// delegate is taken last, once the widgets that platform events touch exist.
bool KwGameLoadingScene::init()
{
    _loadingLayer = nullptr;
    bool result = VxLayer::init();
    // Set before the widgets are built, since the buttons made later in this scene are given the
    // same priority.
    touchPriority = KwUIManager::getReservedTouchPriorityLow(1);
    setTouchEnabled(true);
    // None of the four phases, which run from 0 to 3.
    _dayPhase = -1;
    _phaseSeconds = 0;

    useForever("TP/COMMON.plist");
    use("TP/DL.plist");
    use("TP/ZH.plist");
    useForever(KwDisplayHelper::shared()->isIphone5() ? "TP-iphone5/MAIN.plist" : "TP/MAIN.plist");
    useForever("TP/ZC.plist");
    useForever("TP/BUILDING_COMMON.plist");
    use("TP/FWQ.plist");
    _loadCharacterResources();

    _maintainPopup = nullptr;
    _createLayer = nullptr;
    _drawParallax();
    _drawScene();

    engine::UserDefault* settings = engine::UserDefault::shared();
    // The saved switches are applied before the login music is pushed, so a player who muted the
    // music does not hear it start. A missing setting counts as not muted.
    VxSound::shared()->setIsMusicMute(settings->getBoolForKey("musicMute", false));
    VxSound::shared()->setIsEffectMute(settings->getBoolForKey("effectMute", false));
    VxSound::shared()->pushMusic("Music/music_login.mp3", 2);

    // Bar, sprite and both labels hang on _startupPanel, which therefore has to exist by this
    // point. Bar and sprite stay hidden until a download or the login shows them.
    _progressBar = VxProgressBar::progressBarWithBgAndSize(
        engine::Size(150, 19), engine::Sprite::createWithSpriteFrameName("DL_loading01.png"),
        engine::Sprite::createWithSpriteFrameName("DL_loading02.png"),
        engine::Sprite::createWithSpriteFrameName("DL_loading04.png"), VX_PROGRESS_BAR_STYLE_NONE, nullptr, 100,
        nullptr);
    _progressBar->setPosition(X(235), 20.5f);
    _progressBar->setVisible(false);
    _startupPanel->addChild(_progressBar, 2);
    _progressSprite = engine::Sprite::createWithSpriteFrameName("DL_loading03.png");
    _progressSprite->setPosition(X(310), 30);
    _progressSprite->setVisible(false);
    _startupPanel->addChild(_progressSprite);
    _progressLabel = engine::LabelBMFont::create("", kStatusFont);
    _progressLabel->setPosition(X(310), 30);
    _startupPanel->addChild(_progressLabel, 5);
    _statusLabel = engine::LabelBMFont::create("", kStatusFont);
    _statusLabel->setPosition(X(160), 30);
    _startupPanel->addChild(_statusLabel);

    // Depends on the connection type alone, not on a measured speed: without Wi-Fi the hint to be
    // patient appears.
    if (!VxGetIsUsingWifi()) {
        engine::LabelBMFont* warning =
            engine::LabelBMFont::create("您的网络状况不好，请耐心等待或换个良好的网络环境", "Font/whit_loading.fnt");
        warning->setPosition(X(240), 55);
        _startupPanel->addChild(warning, 3);
    }
    // Platform events from now on reach this scene, not the one it replaces.
    _becomeDelegate();
    // The base class's result is reported only now, after all the set-up above; create() deals
    // with a false one.
    return result;
}

// Observers are registered before the configuration is requested, so that no message of the road
// can arrive unheard. The request comes last and its callback, _onUpdateConfigParamsSuccess,
// starts the chain of steps.
void KwGameLoadingScene::onEnter()
{
    VxLayer::onEnter();
    for (const Observed& entry : observedMessages())
        KwMessageManager::shared()->registerObserver(entry.id, this, entry.handler);
    schedule(KW_SCHEDULE_SELECTOR(KwGameLoadingScene::_onFarsightTimer), 1.0f);
    VxStatistic::shared()->startWithAppKey(KW_ANALYTICS_APP_KEY, "Qm");
    VxStatistic::shared()->logEvent("ui_gameloading_arrive");
    // Start of the measured login time, which _onGetMerchandiseSuccess logs in seconds.
    _startMark = VxGetCurrentTimeMS();
    _setStatus(" 检查服务器状态...");
    VxStatistic::shared()->updateConfigParams(this, KW_CALLFUNCO_SELECTOR(KwGameLoadingScene::_onUpdateConfigParamsSuccess));
}

// The delegate reference can keep this scene alive long after it has left the stage. Without
// unregistering it would go on answering game messages while the city is shown.
void KwGameLoadingScene::onExit()
{
    for (const Observed& entry : observedMessages())
        KwMessageManager::shared()->unregisterObserver(entry.id, this, entry.handler);
    VxLayer::onExit();
}

// ---- helpers

void KwGameLoadingScene::_setStatus(const char* text)
{
    // The label is gone once the startup panel has been dropped; a status that arrives later is
    // ignored.
    if (_statusLabel) _statusLabel->setString(text);
}

// Switches the three download widgets separately and skips those already dropped with the panel.
void KwGameLoadingScene::_showProgress(bool progressBar, bool sprite, bool label)
{
    if (_progressBar) _progressBar->setVisible(progressBar);
    if (_progressSprite) _progressSprite->setVisible(sprite);
    if (_progressLabel) _progressLabel->setVisible(label);
}

// The pointers below name nodes that live in the panel, so they are cleared together with it.
// Callbacks that arrive later rely on these nulls to notice that the panel is gone.
void KwGameLoadingScene::_dropStartupPanel()
{
    if (_startupPanel) _startupPanel->removeFromParentAndCleanup(true);
    _startupPanel = nullptr;
    _serverPanel = nullptr;
    _startButton = nullptr;
    _progressBar = nullptr;
    _progressSprite = nullptr;
    _progressLabel = nullptr;
    _statusLabel = nullptr;
}

// Lays out a notice: background, two black lines at y 180 and 160, and one button at y 130. The
// button carries TAG_PANEL_BUTTON so that it can be taken off again without the rest. The notice
// goes straight into the node given, so a caller that wants to remove it whole passes a node of
// its own.
void KwGameLoadingScene::_fillPanel(engine::Node* node, const char* first, const char* second,
                                    const char* buttonFrame, engine::Object* target, engine::SelMenuHandler handler)
{
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("main_bg_popup.png");
    background->setPosition(X(240), 160);
    background->setScale(0.7f);
    node->addChild(background, 3);
    const char* lines[] = {first, second};
    const float heights[] = {180, 160};
    for (int i = 0; i < 2; ++i) {
        engine::LabelTTF* label = engine::LabelTTF::create(lines[i], "Arial", 12);
        label->setColor(engine::Color3B(0, 0, 0));
        label->setPosition(X(240), heights[i]);
        node->addChild(label, 3);
    }
    VxButton* button = VxButton::buttonWithSpriteFrameName(buttonFrame, touchPriority, target, handler, 1.2f);
    button->setPosition(X(240), 130);
    node->addChild(button, 3, TAG_PANEL_BUTTON);
}

void KwGameLoadingScene::_popupRestartGame()
{
    // Nothing to show the notice on once avatar creation has replaced the panel.
    if (!_startupPanel) return;
    _fillPanel(_startupPanel, "征战天下，岂能无网", "主公，请保证网络畅通然后重试!", "DL_btn_chongxinlianjie.png", this,
               KW_MENU_SELECTOR(KwGameLoadingScene::_onRestartClicked));
}

// Unlike the other two notices this one sits in a tagged node of its own, so a new login attempt
// can remove it whole. An earlier copy is taken away first, which keeps repeated failures from
// stacking. Its button leads back to _checkPlatformStatus.
void KwGameLoadingScene::_popupLogin()
{
    if (!_startupPanel) return;
    _startupPanel->removeChildByTag(TAG_RELOGIN_PANEL);
    engine::Node* panel = engine::Node::create();
    _fillPanel(panel, "征战天下，岂能无网", "主公，请保证网络畅通然后重试!", "DL_btn_chongxindenglu.png", this,
               KW_MENU_SELECTOR(KwGameLoadingScene::_checkPlatformStatus));
    _startupPanel->addChild(panel, 3, TAG_RELOGIN_PANEL);
}

void KwGameLoadingScene::_popupNewVersion()
{
    if (!_startupPanel) return;
    _fillPanel(_startupPanel, "主公，有新的游戏版本哦", "请主公赶紧更新", "DL_btn_gengxin.png", this,
               KW_MENU_SELECTOR(KwGameLoadingScene::_gotoAppstore));
}

void KwGameLoadingScene::_onRestartClicked(engine::Object*) { KwLogic::shared()->restartGameInGameLoading(); }

void KwGameLoadingScene::_gotoAppstore(engine::Object*) { cpCallJavaSimple("DownLoadAPK", ""); }

// ---- the road

void KwGameLoadingScene::_onUpdateConfigParamsSuccess(engine::Object*)
{
    // The value affects just the log lines here: the resource address set below is the same for
    // all configurations.
    std::string param = VxStatistic::shared()->getConfigParam(CONFIG_PARAM);
    engine::log("ANDROID platform, v1-3-config-android = %s", param.c_str());
    VxPlatformImpl* platform = VxPlatform::shared();
    platform->setAppIdAndKey("", "");
    if (param == "public") engine::log("this is qm aaaabbbb");
    if (param != "test" && param != "public") {
        // Without an address every later request would go nowhere.
        engine::log("unknown online configuration \"%s\", the build's resource address taken", param.c_str());
    }
    // Must precede the version step, which leads to the resource check that depends on this
    // address.
    VxResource::shared()->setBaseAddress(_resourceAddress.c_str());
    // The answer to updateVersion comes through the platform delegate. Normally init has already
    // taken the place and this call returns at once.
    _becomeDelegate();
    // With the version already checked, the platform's callback is called directly with 0, so both
    // cases continue on the same road.
    if (platform->isVersionChecked()) {
        engine::log("no need check version");
        onPlatformUpdateVersion(0);
    } else {
        engine::log("need check version");
        _setStatus("正在检查版本...");
        platform->updateVersion();
    }
}

// Results 0 and 1 go on to the resource check; 2 and 3 stop the road and offer the new version
// instead.
void KwGameLoadingScene::onPlatformUpdateVersion(VxPlatformVersionUpdateResult result)
{
    engine::log("on platform update version callback, result:%d", result);
    if (result == 0 || result == 1) {
        _setStatus("正在检查资源...");
        VxResource::shared()->checkUpdate(this, KW_CALLFUNCND_SELECTOR(KwGameLoadingScene::_onCheckResource));
    } else if (result == 2 || result == 3) {
        _popupNewVersion();
    }
}

// The first argument is a status number, not a node. Status 1 starts a download, 0 and 2 go
// straight on to the server list, and -1 and -2 offer a restart.
void KwGameLoadingScene::_onCheckResource(engine::Node* statusPointer, void*)
{
    int status = intOf(statusPointer);
    engine::log("_onCheckResource:status=%d", status);
    if (status == 1) {
        _setStatus("正在更新资源...");
        _showProgress(true, true, true);
        VxResource::shared()->startUpdate(this, KW_CALLFUNCND_SELECTOR(KwGameLoadingScene::_updateResourceProgress),
                                          KW_CALLFUNCO_SELECTOR(KwGameLoadingScene::_updateResourceCallback));
    } else if (status == 0 || status == 2) {
        // Packs the number 2 the way the update callback expects it, so a start without a download
        // takes the same path as a finished one.
        _updateResourceCallback(reinterpret_cast<engine::Object*>(static_cast<std::intptr_t>(2)));
    } else if (status == -1 || status == -2) {
        _popupRestartGame();
    }
}

void KwGameLoadingScene::_updateResourceProgress(engine::Node* donePointer, void* totalPointer)
{
    unsigned total = static_cast<unsigned>(intOf(totalPointer));
    unsigned done = static_cast<unsigned>(intOf(donePointer));
    // Both numbers are unsigned; without this cap a done count above the total would make the
    // difference wrap to a huge value.
    if (done > total) done = total;
    if (_progressLabel) _progressLabel->setString(VxFormat("%.2f MB", (total - done) / 1000000.0));
    if (_progressBar) {
        _progressBar->setProgressMax(static_cast<int>(total));
        _progressBar->setProgress(static_cast<int>(done));
    }
}

// Reached after a download and also directly from _onCheckResource. On 0 or 2 the progress widgets
// are hidden and the server list is fetched; -1 and -2 offer the restart.
void KwGameLoadingScene::_updateResourceCallback(engine::Object* statusPointer)
{
    int status = intOf(statusPointer);
    if (status == 0 || status == 2) {
        _showProgress(false, false, false);
        _setStatus("正在读取服务器列表...");
        KwServerManager::shared()->startUpdate(this, KW_CALLFUNCO_SELECTOR(KwGameLoadingScene::_onServerListDownloaded));
    } else if (status == -1 || status == -2) {
        _popupRestartGame();
    }
}

void KwGameLoadingScene::_onServerListDownloaded(engine::Object* result)
{
    // An empty list counts as a failure even when the download itself succeeded, because the next
    // step needs a server to select.
    if (intOf(result) != KW_SERVER_LIST_OK || KwServerManager::shared()->getServerList().empty()) {
        // No server to show or to log in to: the player retries from a new start.
        engine::log("no server list, restart offered");
        _setStatus("");
        _popupRestartGame();
        return;
    }
    _onUpdateServerList(nullptr);
}

// Builds the server panel anew, both after the download and whenever MESSAGE_UPDATE_SERVER_LIST
// arrives, so the plate and the start button always match the current selection.
void KwGameLoadingScene::_onUpdateServerList(void*)
{
    if (!_startupPanel) return;
    KwServerManager* servers = KwServerManager::shared();
    // The default is taken only when nothing is selected yet; a choice made earlier survives a
    // list update.
    if (!servers->getSelectedServer()) servers->selectServer(servers->getDefaultSelectedServer());
    KwServerItem* selected = servers->getSelectedServer();
    if (!selected) return;
    // Removed only after a server is known, so an update without one leaves the old panel
    // standing.
    if (_serverPanel) _serverPanel->removeFromParentAndCleanup(true);
    _serverPanel = engine::Node::create();
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("FWQ_bg00.png");
    background->setPosition(X(240), 60);
    _serverPanel->addChild(background);
    // A touch area of 125 x 35 under the server's plate; tapping it opens the same choice as the
    // button below it.
    VxTouchableSpriteSimple* line = VxTouchableSpriteSimple::touchableLayerWithSize(
        engine::Size(125, 35), touchPriority, this, KW_MENU_SELECTOR(KwGameLoadingScene::_onSelectServer));
    line->setPosition(X(280), 70);
    engine::Sprite* plate = KwUIFactory::makeServerItem(selected);
    plate->setAnchorPoint(engine::Point(0, 0));
    line->addChild(plate);
    _serverPanel->addChild(line);
    VxButton* choose = VxButton::buttonWithSpriteFrameName("FWQ_btn_xuanzefuwuqi.png", touchPriority, this,
                                                           KW_MENU_SELECTOR(KwGameLoadingScene::_onSelectServer), 1.2f);
    choose->setPosition(X(180), 35);
    _serverPanel->addChild(choose);
    _startButton = VxButton::buttonWithSpriteFrameName("FWQ_btn_kaishiyouxi.png", touchPriority, this,
                                                       KW_MENU_SELECTOR(KwGameLoadingScene::_checkPlatformStatus), 1.2f);
    _startButton->setPosition(X(300), 35);
    // A server under maintenance cannot be entered: the start button turns grey and stops taking
    // touches. The plate and the choose button stay active, so the player can still pick another
    // server.
    if (selected->status == SERVER_STATUS_MAINTAIN) {
        _startButton->setGreyScale(true, true);
        _startButton->setTouchEnabled(false);
    }
    _serverPanel->addChild(_startButton);
    _startupPanel->addChild(_serverPanel);
}

void KwGameLoadingScene::_onSelectServer(engine::Object*)
{
    if (!_startupPanel) return;
    if (KwSelectServerPopup* popup = KwSelectServerPopup::popup()) _startupPanel->addChild(popup);
}

// Handler of both the start button and the retry button of the login notice. Without a platform
// login it asks for one and returns; the road then continues in onPlatformLoginSuccess. With a
// login the game start is sent at once.
void KwGameLoadingScene::_checkPlatformStatus(engine::Object*)
{
    engine::log("wifi status:%d", VxGetIsUsingWifi() ? 1 : 0);
    KwStaticInfo::shared();
    if (!VxPlatform::shared()->isLogined()) {
        VxPlatform::shared()->login(false);
        VxStatistic::shared()->logEvent("ui_gameloading_login");
        return;
    }
    // The notice goes before the new attempt, so its button cannot be pressed again while the
    // answer is awaited.
    if (_startupPanel) _startupPanel->removeChildByTag(TAG_RELOGIN_PANEL);
    _setStatus("正在登陆游戏...");
    _startGame();
}

// Common end of both login paths. Download progress comes back to _startGameProgress; the outcome
// arrives as one of the start-game messages, which lead to _onStartGame or _onStartGameFail.
void KwGameLoadingScene::_startGame()
{
    KwLogic::shared()->startGameStart(this, KW_CALLFUNCO_SELECTOR(KwGameLoadingScene::_startGameProgress));
    KwLogic::shared()->getSystemNoticeStart();
    VxStatistic::shared()->logEvent("ui_gameloading_startgame");
}

void KwGameLoadingScene::onPlatformLoginSuccess(VxPlatformLoginResult result)
{
    if (result == 0 || result == 2) {
        // The scene stays delegate after the city has taken the stage, so a login can succeed in
        // the middle of a game. The open popup is then closed and the game restarted instead of
        // continuing on this road.
        if (KwLogic::shared()->isInGame()) {
            KwUIManager::shared()->popPopup();
            KwLogic::shared()->restartGame();
            return;
        }
        if (_startupPanel) _startupPanel->removeChildByTag(TAG_RELOGIN_PANEL);
        // Bar and sprite appear, while the label keeps the visibility it had; the first test
        // covers a label already dropped.
        _showProgress(true, true, _progressLabel && _progressLabel->isVisible());
        _startGame();
    } else if (result == 5) {
        // Result 5 asks for the login again, but not while a game is running.
        if (!KwLogic::shared()->isInGame()) VxPlatform::shared()->login(false);
    }
}

// The argument is a VxNetworkProgress passed through the selector's object type. This handler owns
// it and deletes it at the end, so it must not be used after the call; a null one is ignored.
void KwGameLoadingScene::_startGameProgress(engine::Object* recordObject)
{
    VxNetworkProgress* record = reinterpret_cast<VxNetworkProgress*>(recordObject);
    if (!record) return;
    int done = record->downloaded;
    int expected = record->total;
    unsigned percent = 100;
    if (expected < done) done = expected;
    else if (expected > 0) percent = static_cast<unsigned>(static_cast<long long>(done) * 100 / expected);
    // Once the avatar choice is up there is no bar to feed, but the record still has to reach the
    // delete below.
    if (_progressBar && !_createLayer) {
        // The bar's maximum is kept at 1 or more, even when the expected size is unknown.
        _progressBar->setProgressMax(expected > 0 ? expected : 1);
        _progressBar->setProgress(done);
        if (_progressLabel) _progressLabel->setString(VxFormat("%u%%", percent));
    }
    delete record;
}

// A non-null payload marks a new player, who must create a lord first. An existing player goes
// straight to the merchandise request, whose success message opens the city. The flag is kept
// because the tutorial decision comes only then.
void KwGameLoadingScene::_onStartGame(void* newPlayer)
{
    // Saved here and not when the server is picked, so what is remembered is a server that has
    // answered the start.
    KwServerManager::shared()->saveLastSelectedServer();
    _isNewPlayer = newPlayer != nullptr;
    // The final nullptr ends the variable list of file names and has to stay last.
    VxSound::shared()->preloadEffects("Music/sound_general_01.mp3", "Music/sound_general_02.mp3",
                                      "Music/sound_general_03.mp3", "Music/sound_general_04.mp3",
                                      "Music/sound_general_05.mp3", "Music/sound_warlose.mp3",
                                      "Music/sound_warwin.mp3", nullptr);
    if (_isNewPlayer) {
        _createUser();
        return;
    }
    KwLogic::shared()->getMerchandisesStart();
    KwLogic::shared()->getExploitRankInfoStart();
}

void KwGameLoadingScene::_onStartGameFail(void*) { _popupLogin(); }

// Replaces the startup panel by the choice of four avatars. _selectedAvatar is reset along with
// the old layer, because it points at a sprite inside that layer and _onSelectAvatar would
// otherwise animate a removed one.
void KwGameLoadingScene::_createUser()
{
    _dropStartupPanel();
    if (_createLayer) _createLayer->removeFromParentAndCleanup(true);
    _selectedAvatar = nullptr;
    _createLayer = engine::Node::create();
    addChild(_createLayer, 10);
    engine::Sprite* mask = KwPopup::createMask(320);
    mask->setAnchorPoint(engine::Point(0, 0));
    _createLayer->addChild(mask);
    const char* frames[] = {"DL_nanwu.png", "DL_nanwen.png", "DL_nvwu.png", "DL_nvwen.png"};
    VxTouchableSpriteSimple* first = nullptr;
    for (int tag = 0; tag < 4; ++tag) {
        VxTouchableSpriteSimple* avatar = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
            frames[tag], touchPriority, this, KW_MENU_SELECTOR(KwGameLoadingScene::_onSelectAvatar));
        // The avatars stand 120 points apart, at design x 62, 182, 302 and 422, and start greyed.
        avatar->setPosition(X(62 + 120 * tag), 240);
        if (avatar->getImage()) avatar->getImage()->setColor(engine::Color3B(105, 105, 105));
        // The tag doubles as the avatar number that _onCreateUser sends.
        _createLayer->addChild(avatar, 0, tag);
        if (!first) first = avatar;
    }
    // Preselecting the first avatar means the create button has a choice to send from the start.
    _onSelectAvatar(first);
    _addAvatarChoiceButton();
}

// Puts back what _onCreateUser takes away, so it serves both the first display and a retry after a
// refusal. The "entering" picture is removed first, as it stands in the button's place.
void KwGameLoadingScene::_addAvatarChoiceButton()
{
    if (!_createLayer) return;
    _createLayer->removeChildByTag(TAG_ENTERING);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("DL_xuanzezhugongxingxiang.png");
    title->setPosition(X(240), 80);
    _createLayer->addChild(title, 0, TAG_AVATAR_TITLE);
    VxButton* button = VxButton::buttonWithSpriteFrameName("DL_btn_kaishibaye.png", touchPriority, this,
                                                           KW_MENU_SELECTOR(KwGameLoadingScene::_onCreateUser), 1.2f);
    button->setPosition(X(240), 40);
    _createLayer->addChild(button, 0, TAG_CREATE_BUTTON);
}

// The chosen avatar slides down to y 210 in full colour, and the one chosen before slides up to y
// 270 and turns grey. A tap on the current choice, or a sender of another type, changes nothing.
void KwGameLoadingScene::_onSelectAvatar(engine::Object* sender)
{
    VxTouchableSpriteSimple* avatar = dynamic_cast<VxTouchableSpriteSimple*>(sender);
    if (!avatar || avatar == _selectedAvatar) return;
    if (_selectedAvatar) {
        // Ends a downward slide that may still be running; otherwise two moves would pull the same
        // sprite to different heights.
        _selectedAvatar->stopAllActions();
        _selectedAvatar->runAction(
            engine::MoveTo::create(0.2f, engine::Point(_selectedAvatar->getPositionX(), 270)));
        if (_selectedAvatar->getImage()) _selectedAvatar->getImage()->setColor(engine::Color3B(105, 105, 105));
    }
    _selectedAvatar = avatar;
    avatar->runAction(engine::MoveTo::create(0.2f, engine::Point(avatar->getPositionX(), 210)));
    if (avatar->getImage()) avatar->getImage()->setColor(engine::Color3B(255, 255, 255));
}

void KwGameLoadingScene::_onCreateUser(engine::Object*)
{
    if (!_createLayer || !_selectedAvatar) return;
    // Title and button disappear before the request goes out, so a second tap cannot send another
    // one while the answer is pending. _addAvatarChoiceButton brings them back after a failure.
    _createLayer->removeChildByTag(TAG_CREATE_BUTTON);
    _createLayer->removeChildByTag(TAG_AVATAR_TITLE);
    engine::Sprite* entering = engine::Sprite::createWithSpriteFrameName("DL_zhengzaijinru.png");
    entering->setPosition(X(240), 40);
    _createLayer->addChild(entering, 0, TAG_ENTERING);
    // The avatar's tag, 0 to 3, is sent with the same preset nickname for each new player.
    KwLogic::shared()->createPlayerStart(static_cast<unsigned>(_selectedAvatar->getTag()), NEW_LORD_NICKNAME);
}

// Sends the same two requests as _onStartGame does for an existing player; from here both roads
// are one and meet in _onGetMerchandiseSuccess.
void KwGameLoadingScene::_onCreateUserSuccess(void*)
{
    KwLogic::shared()->getMerchandisesStart();
    KwLogic::shared()->getExploitRankInfoStart();
}

// Also runs for refused names. The button is added only if it is missing, so two failure messages
// in a row do not produce two buttons.
void KwGameLoadingScene::_onCreateUserFail(void*)
{
    if (!_createLayer) return;
    _createLayer->addChild(KwNoticeLayer::noticeLayerWithTextAndPosition("创建用户失败", true, true));
    // The player may choose and try again.
    if (!_createLayer->getChildByTag(TAG_CREATE_BUTTON)) _addAvatarChoiceButton();
}

void KwGameLoadingScene::_onGetMerchandiseSuccess(void*)
{
    engine::log("==========login end, time used:%f", (VxGetCurrentTimeMS() - _startMark) / 1000.0);
    // Leaving the stage does not end this scene's life: the delegate reference keeps it, and
    // platform events that arrive in the city are still handled here.
    engine::Director::shared()->replaceScene(KwMainCityScene::sceneWithPlayer(KwPlayer::shared(), 0));
    // Comes after the city scene has been created and handed to the director, and runs just for a
    // player created on this road.
    if (_isNewPlayer) KwTutorialManager::shared()->invokeTutorial(1u);
}

// ---- platform events

void KwGameLoadingScene::onPlatformLoginFail(VxPlatformLoginResult result)
{
    // The button of an earlier notice is taken off first, so the restart notice does not leave two
    // active buttons in one spot. A login notice keeps its button, which sits in a node of its
    // own.
    if (_startupPanel) _startupPanel->removeChildByTag(TAG_PANEL_BUTTON);
    if (result == 3 || result == 4) _popupRestartGame();
}

// Leaving the platform's pages while still logged in changes nothing. After a logout a running
// game is restarted, and on the start-up road the login is asked for again.
void KwGameLoadingScene::onPlatformLeavePlatform()
{
    if (VxPlatform::shared()->isLogined()) return;
    if (KwLogic::shared()->isInGame()) {
        KwUIManager::shared()->popPopup();
        KwLogic::shared()->restartGame();
    } else {
        VxPlatform::shared()->login(false);
    }
}

// The result returns through onPlatformLoginSuccess, which restarts the game if one is running.
void KwGameLoadingScene::onPlatformSessionInvalid() { VxPlatform::shared()->login(false); }

// Purchases are made in the city, yet their result arrives here because this scene is still the
// delegate. The changed attributes are announced before the recharge itself, so observers of the
// second message come after those of the first.
void KwGameLoadingScene::onPlatformBuyGoodSuccess(const char*, const char*, const char*, void*)
{
    KwMainUI::shared()->showNotice("主公, 充值成功!", true, false);
    KwMessageManager::shared()->postMessage(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, nullptr);
    KwMessageManager::shared()->postMessage(MESSAGE_RECHARGE_SUCCESS, nullptr);
}

void KwGameLoadingScene::onPlatformBuyGoodFail()
{
    KwMessageManager::shared()->postMessage(MESSAGE_RECHARGE_FAIL, nullptr);
}

// ---- other messages

void KwGameLoadingScene::showLoadingLayerWithType(void* type)
{
    // One loading layer at a time: a second request is logged and dropped, and the first layer
    // keeps its type until onLoadingEnd.
    if (_loadingLayer) {
        engine::log("there's already loading layer.");
        return;
    }
    _loadingLayer = KwLoadingLayer::createWithType(intOf(type));
    // The z of 110 puts it above the avatar choice at 10 and the maintenance popup at 12.
    if (_loadingLayer) addChild(_loadingLayer, 110);
}

// The pointer is cleared even when the layer has already left its parent; otherwise
// showLoadingLayerWithType would refuse all later requests.
void KwGameLoadingScene::onLoadingEnd(void*)
{
    if (_loadingLayer && _loadingLayer->getParent()) _loadingLayer->removeFromParentAndCleanup(true);
    _loadingLayer = nullptr;
}

// A newer notice replaces the one on display instead of covering it. At z 12 the popup lies above
// the avatar choice and below the loading layer.
void KwGameLoadingScene::_onMaintainNotice(void* notice)
{
    engine::log("show maintain notice window");
    if (_maintainPopup) _maintainPopup->removeFromParentAndCleanup(true);
    _maintainPopup = KwMaintainNoticePopup::popupWithNotice(static_cast<const KwMaintainNotice*>(notice));
    if (_maintainPopup) addChild(_maintainPopup, 12);
}

void KwGameLoadingScene::_onNoMaintainNotice(void*) { engine::log("game loading scene enter"); }

// Repeats the removal because removeChildByTag takes away a single child per call and several may
// share the tag.
void KwGameLoadingScene::_onChangeAccount(void*)
{
    while (getChildByTag(TAG_ACCOUNT)) removeChildByTag(TAG_ACCOUNT);
}
