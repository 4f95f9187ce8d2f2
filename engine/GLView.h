// The platform's drawing surface as the engine sees it: here only its size in pixels. The
// host makes one with the device's frame size and the application's launch hands it to the
// director, which takes the frame size from it.
#pragma once

#include "Geometry.h"

namespace engine {

class GLView {
public:
    // The one view of the process (960 x 640 until the host says otherwise).
    static GLView* shared();

    void setFrameSize(const Size& pixels) { _frameSize = pixels; }
    const Size& getFrameSize() const { return _frameSize; }

private:
    GLView() = default;
    Size _frameSize{960, 640};
};

} // namespace engine
