// The director owns the frame: the running scene, the scheduler, the action manager, the touch
// and key dispatchers and the renderer. Here it is headless: stepFrame(dt) runs one frame
// (scheduler, pending scene change, draw of the running scene, the notification node, then the
// autorelease pool). The desktop launcher calls it from a real 30 fps loop; tests call it directly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Geometry.h"

namespace engine {

class ActionManager;
class GLView;
class KeypadDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL };
enum class Projection { PROJECTION_2D, PROJECTION_3D };
enum class TextureFormat { RGBA8888, RGBA4444, RGB565, A8 };

class Director {
public:
    static Director* shared();

    // --- sizes
    // Pixels of the device screen (960 x 640 by default).
    void setFrameSize(const Size& pixels) { _frameSize = pixels; }
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // The window in points: the design resolution.
    Size getWinSize() const { return _designSize; }
    Size getWinSizeInPixels() const { return _designSize * _contentScaleFactor; }
    Size getVisibleSize() const { return _designSize; }
    void setContentScaleFactor(float factor)
    {
        _contentScaleFactor = factor;
        _note("setContentScaleFactor");
    }
    float getContentScaleFactor() const { return _contentScaleFactor; }
    // View coordinates (top-left origin) to GL coordinates (bottom-left origin), in points.
    Point convertToGL(const Point& view) const { return Point(view.x, _designSize.height - view.y); }
    Point convertToUI(const Point& gl) const { return Point(gl.x, _designSize.height - gl.y); }

    // --- scenes
    // Runs the first scene at once.
    void runWithScene(Scene* scene);
    // Changes scene at the next frame, before drawing: the old scene's exit hooks run, then
    // the new scene's enter hooks. No transitions.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }
    Scene* getNextScene() const { return _nextScene; }

    // --- the frame
    // Starting again also takes the background picture (the load file) away: the game is
    // back on screen.
    void startAnimation()
    {
        _animating = true;
        _loadFile.clear();
        _note("startAnimation");
    }
    void stopAnimation()
    {
        _animating = false;
        _note("stopAnimation");
    }
    bool isAnimating() const { return _animating; }
    void setAnimationInterval(double seconds)
    {
        _animationInterval = seconds;
        _note("setAnimationInterval");
    }
    double getAnimationInterval() const { return _animationInterval; }
    // Runs one frame of dt seconds; nothing while the animation is stopped.
    void stepFrame(float dt);
    // Runs one frame of the animation interval.
    void stepFrame() { stepFrame(static_cast<float>(_animationInterval)); }
    unsigned long getFrameCount() const { return _frameCount; }
    // Writes a PNG picture of the next frame drawn to the path, through the renderer in use
    // (a picture renderer); with a renderer that draws no pictures, the failure is logged.
    void savePicture(const std::string& path) { _picturePath = path; }
    // The path of a picture asked for and not yet written; empty when none is pending.
    const std::string& getPendingPicture() const { return _picturePath; }
    double getTotalTime() const { return _totalTime; }

    // Visited after the running scene every frame; never on stage. Retained.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return _notificationNode; }

    // The picture shown while the application is in the background. While set, neither the
    // scheduler nor the notification node runs and the scene is not drawn; startAnimation
    // clears it.
    void setLoadFile(const std::string& file)
    {
        _loadFile = file;
        _note("setLoadFile");
    }
    const std::string& getLoadFile() const { return _loadFile; }

    // Ends the game: the end hook runs (the quit path of the host), the scene leaves the stage.
    void end();
    void setEndHook(std::function<void()> hook) { _endHook = std::move(hook); }
    bool hasEnded() const { return _ended; }

    // --- launch settings, kept for the renderer
    void setProjection(Projection projection)
    {
        _projection = projection;
        _note("setProjection");
    }
    Projection getProjection() const { return _projection; }
    void setDepthTest(bool on)
    {
        _depthTest = on;
        _note("setDepthTest");
    }
    bool isDepthTest() const { return _depthTest; }
    void setDefaultTextureFormat(TextureFormat format)
    {
        _textureFormat = format;
        _note("setDefaultTextureFormat");
    }
    TextureFormat getDefaultTextureFormat() const { return _textureFormat; }
    void setPVRImagesHavePremultipliedAlpha(bool on)
    {
        _pvrPremultiplied = on;
        _note("setPVRImagesHavePremultipliedAlpha");
    }
    // The frame-rate and timing figures drawn over the scene (never drawn here).
    void setDisplayStats(bool on)
    {
        _displayStats = on;
        _note("setDisplayStats");
    }
    bool isDisplayStats() const { return _displayStats; }

    // The platform's drawing surface: the director takes the frame size from it.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _openGLView; }

    // The settings, scene and animation calls made since the last reset, by name, in order
    // (what the launch and the background hooks did, for tests and the launcher's log).
    const std::vector<std::string>& getCallJournal() const { return _callJournal; }
    void clearCallJournal() { _callJournal.clear(); }
    bool getPVRImagesHavePremultipliedAlpha() const { return _pvrPremultiplied; }

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager; }
    TouchDispatcher* getTouchDispatcher() const { return _touchDispatcher.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return _keypadDispatcher.get(); }
    // The renderer used by drawing; null restores the one that draws nothing. Not owned.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return _renderer; }

    // Back to the state of a fresh start: scenes gone, timers and actions dropped, default
    // settings. For tests and for the host's restart.
    void reset();

private:
    Director();
    ~Director() = delete;
    void _setNextScene();
    // The running scene leaves the stage and is cleaned up; a pending one is dropped.
    void _dropScenes();
    void _note(const char* call) { _callJournal.emplace_back(call); }

    Size _frameSize{960, 640};
    Size _designSize{480, 320};
    ResolutionPolicy _policy = ResolutionPolicy::EXACT_FIT;
    float _contentScaleFactor = 1.0f;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    Node* _notificationNode = nullptr;
    bool _animating = true;
    double _animationInterval = 1.0 / 60;
    unsigned long _frameCount = 0;
    double _totalTime = 0;
    std::string _loadFile;
    std::function<void()> _endHook;
    bool _ended = false;
    Projection _projection = Projection::PROJECTION_3D;
    bool _depthTest = true;
    TextureFormat _textureFormat = TextureFormat::RGBA8888;
    bool _pvrPremultiplied = true;
    bool _displayStats = false;
    GLView* _openGLView = nullptr; // not owned
    std::vector<std::string> _callJournal;
    std::unique_ptr<Scheduler> _scheduler;
    ActionManager* _actionManager = nullptr;
    std::unique_ptr<TouchDispatcher> _touchDispatcher;
    std::unique_ptr<KeypadDispatcher> _keypadDispatcher;
    Renderer* _renderer = nullptr;
    std::string _picturePath;
};

} // namespace engine
