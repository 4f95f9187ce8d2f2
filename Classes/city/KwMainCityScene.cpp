#include "city/KwMainCityScene.h"

#include "Scene.h"
#include "city/KwMainUI.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"

engine::Scene* KwMainCityScene::sceneWithPlayer(KwPlayer* player, int origin)
{
    engine::Scene* scene = engine::Scene::create();
    KwMainCityScene* layer = new KwMainCityScene();
    layer->initWithPlayer(player, origin);
    layer->autorelease();
    scene->addChild(layer);
    return scene;
}

bool KwMainCityScene::initWithPlayer(KwPlayer* player, int origin)
{
    VxLayer::init();
    _player = player;
    _origin = origin;
    _isMyHome = player == KwPlayer::shared();
    return true;
}

void KwMainCityScene::onEnter()
{
    VxLayer::onEnter();
    KwMainUI* hud = KwMainUI::shared();
    if (hud->getParent()) hud->removeFromParentAndCleanup(false);
    addChild(hud, HUD_Z_ORDER);
    hud->setFunctionBtnVisible(!_isMyHome, _origin);
    hud->setTaoFaBtn(_origin);
    hud->setCityName(_origin);
}

void KwMainCityScene::onExit()
{
    VxLayer::onExit();
    if (KwLogic::shared()->isInGame() && KwMainUI::hasShared() && KwMainUI::shared()->getParent() == this) {
        KwMainUI::shared()->cleanAllNotices();
        KwMainUI::shared()->removeFromParentAndCleanup(false);
    }
}
