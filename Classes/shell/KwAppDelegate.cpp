#include "shell/KwAppDelegate.h"

#include "logic/KwLogic.h"

#include "AudioEngine.h"
#include "Director.h"
#include "GLView.h"
#include "Log.h"
#include "VxNetwork.h"
#include "VxNotification.h"
#include "shell/KwLogoScene.h"
#include "shell/KwNotificationManager.h"
#include "shell/KwUIManager.h"

KwAppDelegate::KwAppDelegate() = default;

KwAppDelegate::~KwAppDelegate() { engine::AudioEngine::shared()->end(); }

bool KwAppDelegate::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::shared();
    director->setOpenGLView(engine::GLView::shared());
    director->setContentScaleFactor(2.0f);
    director->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::EXACT_FIT);
    engine::Size frame = director->getFrameSize();
    engine::log("new frame size:%f, %f", frame.width, frame.height);
    director->setProjection(engine::Projection::PROJECTION_2D);
    director->setDepthTest(false);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 30);

    VxNetwork::shared()->start();
    KwNotificationManager::shared();
    VxNotification::shared()->cancelAllNotification();
    // The back key reaches the UI manager once it exists: make it before the first scene,
    // so the quit question also works on the logo and start-up scenes.
    KwUIManager::shared();
    // The logic takes the Java side's commands from now on: the start-up road waits for the
    // platform's answers (online configuration, version check, login) that arrive through it.
    KwLogic::shared();

    director->runWithScene(KwLogoScene::scene());
    director->setDefaultTextureFormat(engine::TextureFormat::RGBA4444);
    director->setPVRImagesHavePremultipliedAlpha(false);
    return true;
}

void KwAppDelegate::applicationDidEnterBackground()
{
    engine::Director* director = engine::Director::shared();
    director->stopAnimation();
    director->setLoadFile(BACKGROUND_PICTURE);
    engine::AudioEngine::shared()->pauseBackgroundMusic();
    KwNotificationManager::shared()->scheduleAllNotifications();
    director->setDepthTest(false);
}

void KwAppDelegate::applicationWillEnterForeground()
{
    engine::Director::shared()->startAnimation();
    engine::AudioEngine::shared()->resumeBackgroundMusic();
    KwNotificationManager::shared();
    VxNotification::shared()->cancelAllNotification();
}
