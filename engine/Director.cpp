/*
 * Runs the frame loop and owns the switch from one scene to the next. The first scene enters at
 * once, while later ones wait in _nextScene until stepFrame has finished its updates. The director
 * holds a reference to the running scene, the waiting one and the notification node. end stops
 * further frames, and reset brings the object back to its starting state for another run.
 */
#include "Director.h"

#include "ActionManager.h"
#include "GLView.h"
#include "KeypadDispatcher.h"
#include "Log.h"
#include "Node.h"
#include "Object.h"
#include "Renderer.h"
#include "Scene.h"
#include "Scheduler.h"
#include "TouchDispatcher.h"

namespace engine {

namespace {
NullRenderer& nullRenderer()
{
    static NullRenderer renderer;
    return renderer;
}
} // namespace

Director* Director::shared()
{
    // Never destroyed: nodes released during process exit still reach the scheduler.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _touchDispatcher(new TouchDispatcher()),
      _keypadDispatcher(new KeypadDispatcher()),
      _renderer(&nullRenderer())
{
    // Actions advance only through this registration with the scheduler, so reset has to repeat it
    // after unscheduling everything.
    _scheduler->scheduleUpdateForTarget(_actionManager, Scheduler::ACTION_MANAGER_PRIORITY, false);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    _designSize = Size(width, height);
    _policy = policy;
    _note("setDesignResolutionSize");
}

void Director::setOpenGLView(GLView* view)
{
    _openGLView = view;
    if (view) _frameSize = view->getFrameSize();
    _note("setOpenGLView");
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    _note("runWithScene");
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    _runningScene = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    _note("replaceScene");
    // Only the latest request counts: a second call before the switch takes the place of the
    // first.
    assignRetained(_nextScene, scene);
}

void Director::_setNextScene()
{
    Scene* next = _nextScene;
    _nextScene = nullptr;
    Scene* old = _runningScene;
    // Set before the hooks run, so the old scene's onExit already finds the new scene as the
    // running one. The old scene is left completely before the new one enters.
    _runningScene = next; // the reference taken by replaceScene moves here
    if (old) {
        old->onExit();
        old->cleanup();
        old->release();
    }
    if (next) next->onEnter();
}

void Director::setNotificationNode(Node* node) { assignRetained(_notificationNode, node); }

void Director::stepFrame(float dt)
{
    if (!_animating || _ended) return;
    ++_frameCount;
    _totalTime += dt;
    // While a load file is set, frames and time are counted but nothing is updated, switched or
    // drawn. The pool is still drained, so temporary objects do not pile up.
    if (!_loadFile.empty()) {
        AutoreleasePool::shared()->drain();
        return;
    }
    // Updates come before the switch, so a scene requested by an update is entered and drawn in
    // this same frame, and the old one is not drawn again.
    _scheduler->update(dt);
    if (_nextScene) _setNextScene();
    _renderer->beginFrame();
    if (_runningScene) _runningScene->visit(_renderer, AffineTransform::identity());
    // Visited after the scene, so it is drawn over it.
    if (_notificationNode) _notificationNode->visit(_renderer, AffineTransform::identity());
    _renderer->endFrame();
    if (!_picturePath.empty()) {
        std::string path;
        // Taking the path out first makes each request good for one attempt, even when writing
        // fails.
        path.swap(_picturePath);
        if (!_renderer->writePicture(path))
            log("no picture written to %s (the renderer draws none, or the file failed)", path.c_str());
    }
    // Drained last, so objects autoreleased during the frame stay valid until it is drawn.
    AutoreleasePool::shared()->drain();
}

void Director::_dropScenes()
{
    if (_runningScene) {
        Scene* scene = _runningScene;
        // Cleared first, so the hooks below find no running scene.
        _runningScene = nullptr;
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    releaseAndClear(_nextScene);
}

void Director::end()
{
    if (_ended) return;
    // Set before the hook, so a hook that calls end again returns at once. The hook runs while the
    // scenes still exist.
    _ended = true;
    if (_endHook) _endHook();
    _dropScenes();
}

void Director::setRenderer(Renderer* renderer) { _renderer = renderer ? renderer : &nullRenderer(); }

void Director::reset()
{
    _dropScenes();
    if (_notificationNode) {
        _notificationNode->cleanup();
        releaseAndClear(_notificationNode);
    }
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    // unscheduleAll also dropped the action manager, without which no action would move after a
    // reset.
    _scheduler->scheduleUpdateForTarget(_actionManager, Scheduler::ACTION_MANAGER_PRIORITY, false);
    _touchDispatcher = std::make_unique<TouchDispatcher>(); // handlers and a finger left down go
    _keypadDispatcher = std::make_unique<KeypadDispatcher>();
    _frameSize = Size(960, 640);
    _designSize = Size(480, 320);
    _policy = ResolutionPolicy::EXACT_FIT;
    _contentScaleFactor = 1.0f;
    _animating = true;
    _animationInterval = 1.0 / 60;
    _frameCount = 0;
    _totalTime = 0;
    _loadFile.clear();
    // The hook is forgotten here, not called.
    _endHook = nullptr;
    _ended = false;
    _projection = Projection::PROJECTION_3D;
    _depthTest = true;
    _textureFormat = TextureFormat::RGBA8888;
    _pvrPremultiplied = true;
    _displayStats = false;
    _openGLView = nullptr;
    _callJournal.clear();
    _renderer = &nullRenderer();
    _picturePath.clear();
    AutoreleasePool::shared()->drain();
}

} // namespace engine
