// The application object the engine calls: on launch it sets up the display (content scale 2,
// the 480 x 320 design resolution stretched to the frame, 2D projection, 30 frames a second),
// starts the network queue and the notification managers and shows the logo scene; on going
// to the background it stops the frame loop behind the loading picture, pauses the music and
// schedules the call-back notifications of a running game; on coming back it undoes that.
#pragma once

#include "Application.h"

class KwAppDelegate : public engine::Application {
public:
    static constexpr const char* BACKGROUND_PICTURE = "Default_Loading.png";

    KwAppDelegate();
    // Stops the audio engine.
    ~KwAppDelegate() override;

    bool initInstance() override { return true; }
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
