#include "shell/KwGameLoadingScene.h"

#include "Scene.h"

engine::Scene* KwGameLoadingScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

KwGameLoadingScene* KwGameLoadingScene::create()
{
    KwGameLoadingScene* layer = new KwGameLoadingScene();
    layer->init();
    layer->autorelease();
    return layer;
}

bool KwGameLoadingScene::init()
{
    return VxLayer::init();
}
