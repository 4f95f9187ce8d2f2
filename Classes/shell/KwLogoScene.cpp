#include "shell/KwLogoScene.h"

#include "Director.h"
#include "Log.h"
#include "Scene.h"
#include "Sprite.h"
#include "Texture2D.h"
#include "TextureCache.h"
#include "shell/KwGameLoadingScene.h"

KwLogoScene* KwLogoScene::create()
{
    KwLogoScene* layer = new KwLogoScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* KwLogoScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (KwLogoScene* layer = create()) scene->addChild(layer);
    return scene;
}

bool KwLogoScene::init()
{
    engine::log("%s,%d", __FILE__, __LINE__);
    if (!VxLayer::init()) return false;
    engine::log("%s,%d", __FILE__, __LINE__);
    showPlateformLogo();
    engine::log("%s,%d", __FILE__, __LINE__);
    return true;
}

void KwLogoScene::_showPicture(const char* file)
{
    removeAllChildrenWithCleanup(true);
    engine::Sprite* picture = engine::Sprite::create(file);
    // A missing picture gives an empty sprite: the step then shows nothing.
    if (!picture->getTexture() || picture->getTexture()->isEmpty()) return;
    engine::Size size = getContentSize();
    picture->setPosition(size.width / 2, size.height / 2);
    addChild(picture);
}

void KwLogoScene::showPlateformLogo()
{
    _showPicture(PLATFORM_LOGO);
    scheduleOnce(KW_SCHEDULE_SELECTOR(KwLogoScene::popPlateformLogo), 1.0f);
}

void KwLogoScene::popPlateformLogo(float) { showLoading(); }

void KwLogoScene::showLoading()
{
    _showPicture(LOADING_PICTURE);
    scheduleOnce(KW_SCHEDULE_SELECTOR(KwLogoScene::updateDelayLoad), 0.1f);
}

void KwLogoScene::updateDelayLoad(float)
{
    engine::Scene* next = KwGameLoadingScene::scene();
    if (!next) return;
    removeAllChildrenWithCleanup(true);
    engine::TextureCache::shared()->removeUnusedTextures();
    engine::Director::shared()->replaceScene(next);
}

void KwLogoScene::showZPlogo()
{
    _showPicture(PUBLISHER_LOGO);
    scheduleOnce(KW_SCHEDULE_SELECTOR(KwLogoScene::popZPLogo), 1.0f);
}

void KwLogoScene::popZPLogo(float) { showPlateformLogo(); }
