// Puts a recording renderer on the director for as long as it lives, so a test can draw the
// running scene and look at what would be on screen (by frame name, text or node).
#pragma once

#include "RecordingRenderer.h"

namespace kwtest {

class ScreenRecorder {
public:
    ScreenRecorder();
    ~ScreenRecorder();
    ScreenRecorder(const ScreenRecorder&) = delete;
    ScreenRecorder& operator=(const ScreenRecorder&) = delete;

    // Runs one frame of dt seconds (0: draws without moving the clock) and answers its records.
    const engine::RecordingRenderer& frame(float dt = 0);
    const engine::RecordingRenderer& last() const { return _renderer; }

private:
    engine::RecordingRenderer _renderer;
};

} // namespace kwtest
