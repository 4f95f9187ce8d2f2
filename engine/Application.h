// The application as the engine drives it: the game derives one object from this base and the
// platform calls its hooks when the application has launched, when it goes to the background
// and when it comes back. Here the host (or a test) plays the platform: run() launches, and
// enterBackground / enterForeground pass the two switches on.
#pragma once

namespace engine {

class Application {
public:
    // The application of the process: the one made last, null before any.
    static Application* shared();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Asked before the launch; false stops it.
    virtual bool initInstance() { return true; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // initInstance, then the launch hook; answers whether the application launched.
    bool run();
    void enterBackground() { applicationDidEnterBackground(); }
    void enterForeground() { applicationWillEnterForeground(); }

private:
    static Application* _shared;
};

} // namespace engine
