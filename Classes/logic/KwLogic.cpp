#include "logic/KwLogic.h"

#include <cstdlib>

#include "Engine.h"
#include "VxAsync.h"
#include "VxJavaBridge.h"
#include "city/KwMainUI.h"
#include "data/KwBroadcast.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwGameLoadingScene.h"
#include "shell/KwUIManager.h"

KwLogic* KwLogic::_shared = nullptr;

namespace {

// The error code with which the server ends a session.
const int kErrorCodeRestart = -99997;

// What a queued restart takes down.
const int kRestartFromLoading = 1;
const int kRestartFull = 2;

} // namespace

KwLogic* KwLogic::shared()
{
    if (!_shared) {
        _shared = new KwLogic();
        _shared->init();
    }
    return _shared;
}

void KwLogic::destroyShared()
{
    if (!_shared) return;
    KwLogic* logic = _shared;
    _shared = nullptr;
    VxJavaInbox::shared()->setReceiver(VxJavaInbox::Receiver());
    engine::Director::shared()->getScheduler()->unscheduleAllForTarget(logic);
    logic->release();
}

KwLogic::KwLogic() = default;

KwLogic::~KwLogic()
{
    if (_mainRPC) _mainRPC->release();
    if (_pvpRPC) _pvpRPC->release();
    if (_rechargeRPC) _rechargeRPC->release();
    for (KwRequestParams* request : _busyRequests) request->release();
    // Their lines leave the local player's list first.
    _freeLoopBroadcasts();
    if (_loopBroadcasts) {
        for (auto& entry : *_loopBroadcasts) delete entry.first;
        delete _loopBroadcasts;
    }
}

bool KwLogic::init()
{
    _inGame = false;
    _basicInfoInFlight = false;
    _schedulersStarted = false;
    _mainRPC = nullptr;
    _pvpRPC = nullptr;
    _rechargeRPC = nullptr;
    _loopBroadcasts = new std::map<KwBroadcast*, unsigned>();
    // The native entry only appends to the inbox; the pairs reach the queue below through
    // this receiver and are handled on the main thread by the drain.
    VxJavaInbox::shared()->setReceiver(
        [this](const std::string& command, const std::string& argument) { return CallInMainThread(command, argument); });
    engine::Director::shared()->getScheduler()->scheduleSelector(KW_SCHEDULE_SELECTOR(KwLogic::_onJavaDrainTimer),
                                                                 this, 0.1f, false);
    return true;
}

void KwLogic::setServerAddr(const char* address)
{
    if (!address) {
        engine::log("setServerAddr: no address, the endpoints stay as they are");
        return;
    }
    if (_mainRPC) _mainRPC->release();
    if (_pvpRPC) _pvpRPC->release();
    _mainRPC = new VxRPC(address);
    _pvpRPC = new VxRPC((std::string(address) + "/pvp").c_str());
}

void KwLogic::setRechargeServerAddr(const char* url)
{
    if (_rechargeRPC) _rechargeRPC->setURL(url);
    else _rechargeRPC = new VxRPC(url);
}

KwRequestParams* KwLogic::_newParams()
{
    KwRequestParams* params = new KwRequestParams();
    params->autorelease();
    (*params)["device_hash"] = VxData(KwPlayer::shared()->deviceHash);
    return params;
}

bool KwLogic::_sendRequest(const char* method, KwRequestParams* params, VxRPCHandler handler, KW_REQUEST_KIND kind,
                           KW_ENDPOINT endpoint, engine::Object* progressTarget,
                           engine::SelCallFuncO progressSelector)
{
    if (!params) params = _newParams();
    params->restartCount = _restartCount;
    params->method = method ? method : "";
    if (kind == KW_REQUEST_BUSY || kind == KW_REQUEST_HUNT) {
        params->busy = true;
        params->retain();
        _busyRequests.push_back(params);
    }
    VxRPC* rpc = endpoint == KW_ENDPOINT_PVP ? _pvpRPC : endpoint == KW_ENDPOINT_RECHARGE ? _rechargeRPC : _mainRPC;
    if (kind == KW_REQUEST_BUSY) KwMessageManager::shared()->postMessage(MESSAGE_LOADING_START, nullptr);
    if (kind == KW_REQUEST_HUNT) KwMessageManager::shared()->postMessage(MESSAGE_GENERAL_HUNT_LOADING_START, nullptr);
    if (!rpc) {
        // Nothing to send to: the handler learns it as it would learn of a lost answer, so
        // that whoever waits for the answer (the start-up scene, the busy overlay) goes on.
        engine::log("no endpoint for \"%s\", nothing sent", method ? method : "");
        engine::RetainGuard keep(params);
        _callbackWrap(VX_NETWORK_FAILURE, nullptr, params, this, handler);
        return false;
    }
    rpc->call(method, params, this, VX_RPC_WRAPPER(KwLogic::_callbackWrap), _requestTimeout, progressTarget,
              progressSelector, endpoint != KW_ENDPOINT_RECHARGE, this, handler);
    return true;
}

void KwLogic::_callbackWrap(VxNetworkStatus status, VxData* answer, const VxData* params,
                            engine::Object* handlerTarget, VxRPCHandler handler)
{
    if (this != _shared) {
        engine::log("answer for a logic that was taken down dropped (status:%u)", static_cast<unsigned>(status));
        return;
    }
    const KwRequestParams* request = dynamic_cast<const KwRequestParams*>(params);
    if (request && request->restartCount != _restartCount) {
        engine::log("answer of a request sent before the restart dropped (status:%u)", static_cast<unsigned>(status));
        return;
    }
    // The request lives until its busy state is settled below, whatever the handler does.
    engine::RetainGuard keep(const_cast<VxData*>(params));
    if (status != VX_NETWORK_SUCCESS) {
        engine::log("status:%u", static_cast<unsigned>(status));
        engine::callSelector(handlerTarget, handler, status, answer, params);
    } else {
        const VxData* error = answer ? answer->objectForKey("error") : nullptr;
        bool restarts = false;
        if (error && error->isDict()) {
            const VxData* code = error->objectForKey("code");
            int value = code && code->isNumber() ? code->integer : 0;
            if (value == kErrorCodeRestart && _inGame) {
                engine::log("error %d in game: the game restarts, the answer is not handled", value);
                // The restart ends the busy state of every request still out, this one too.
                restartGame();
                restarts = true;
            }
        }
        if (!restarts) engine::callSelector(handlerTarget, handler, status, answer, params);
    }
    // A handler that returned without ending its busy state (a path it does not map) leaves
    // it to the wrapper, so every busy request ends exactly once.
    if (request && request->busy && !request->busyEnded && request->restartCount == _restartCount)
        _endBusy(request);
}

void KwLogic::_onNetworkFailure(const VxData* request)
{
    _endBusy(request);
    if (_inGame) _showNetworkFailureNotice();
}

bool KwLogic::_takeBusy(KwRequestParams* request)
{
    if (!request->busy || request->busyEnded) return false;
    request->busyEnded = true;
    for (auto it = _busyRequests.begin(); it != _busyRequests.end(); ++it) {
        if (*it == request) {
            _busyRequests.erase(it);
            request->release();
            break;
        }
    }
    return true;
}

void KwLogic::_endBusy(const VxData* request)
{
    KwRequestParams* params = const_cast<KwRequestParams*>(dynamic_cast<const KwRequestParams*>(request));
    if (!params) {
        engine::log("busy end for no request dropped");
        return;
    }
    // A silent request ends nothing: it never showed the overlay.
    if (!params->busy) return;
    if (params->busyEnded) {
        engine::log("busy end of \"%s\" already posted, dropped", params->method.c_str());
        return;
    }
    engine::RetainGuard keep(params);
    _takeBusy(params);
    KwMessageManager::shared()->postMessage(MESSAGE_LOADING_END, nullptr);
}

void KwLogic::restartGame()
{
    _inGame = false;
    _queueRestart(kRestartFull);
}

void KwLogic::restartGameInGameLoading()
{
    _inGame = false;
    _queueRestart(kRestartFromLoading);
}

void KwLogic::_queueRestart(int kind)
{
    // Requests already out belong to the ending session from this moment on; the busy ones
    // end their busy state now, and their late answers post nothing.
    ++_restartCount;
    std::vector<KwRequestParams*> busy;
    busy.swap(_busyRequests);
    for (KwRequestParams* request : busy) {
        if (!request->busyEnded) {
            request->busyEnded = true;
            KwMessageManager::shared()->postMessage(MESSAGE_LOADING_END, nullptr);
        }
        request->release();
    }
    _basicInfoInFlight = false;
    _exploitRankInFlight = false;
    bool queued = _pendingRestart != 0;
    if (kind > _pendingRestart) _pendingRestart = kind;
    if (queued) return;
    retain(); // released by the queued call
    VxAsync::shared()->RunInMainLoopOnce(this, KW_CALLFUNCO_SELECTOR(KwLogic::_performRestart), nullptr);
}

void KwLogic::_performRestart(engine::Object*)
{
    int kind = _pendingRestart;
    _pendingRestart = 0;
    if (this != _shared) {
        // The logic was taken down while the restart waited.
        release();
        return;
    }
    engine::log("restart game%s", kind == kRestartFull ? "" : " in game loading");
    _inGame = false;
    KwTutorialManager::shared()->endForRestart();
    if (kind == kRestartFull) {
        KwPlayer::destroyShared();
        _destroyHUD();
    }
    _schedulersStarted = false;
    _cancelSessionTimers();
    engine::Director::shared()->replaceScene(KwGameLoadingScene::scene());
    release();
}

void KwLogic::exitGame()
{
    engine::log("exit game");
    engine::Director::shared()->end();
    std::exit(0);
}

void KwLogic::PrintTextureMemory()
{
    engine::log("******************** start");
    engine::TextureCache::shared()->dumpCachedTextureInfo();
    engine::log("******************** end");
}

void KwLogic::_destroyHUD() { KwMainUI::destroyShared(); }

void KwLogic::_showNetworkFailureNotice()
{
    // The HUD exists while a game runs; none is built just to show the notice.
    if (KwMainUI::hasShared()) KwMainUI::shared()->showNetworkFailure();
    else engine::log("network failure, no HUD to show it");
}

void KwLogic::_closeTopUIForExit() { KwUIManager::shared()->keyBackClicked(); }

bool KwLogic::_isTutorialRunning() const { return KwTutorialManager::shared()->isInTutorial(); }

bool KwLogic::_isAnyUIListed() const { return KwUIManager::shared()->isExistsUI(); }

void KwLogic::_blockTouchesAfterPause() { KwMainUI::shared()->setFullScreeenTouchUnable(true); }
