/*
 * Builds an autoreleased scene, which a keeper must retain, and takes its size from the director
 * in init.
 */
#include "Scene.h"

#include "Director.h"

namespace engine {

Scene* Scene::create()
{
    Scene* scene = new Scene();
    scene->init();
    scene->autorelease();
    return scene;
}

bool Scene::init()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::shared()->getWinSize());
    return true;
}

} // namespace engine
