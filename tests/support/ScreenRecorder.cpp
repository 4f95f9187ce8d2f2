/*
 * Hands the director the address of the recorder's own renderer, steps frames through the
 * director, and takes the renderer off again at the end.
 */
#include "ScreenRecorder.h"

#include "Director.h"

namespace kwtest {

ScreenRecorder::ScreenRecorder() { engine::Director::shared()->setRenderer(&_renderer); }

ScreenRecorder::~ScreenRecorder()
{
    // Only its own renderer is removed; one installed since then stays in place.
    if (engine::Director::shared()->getRenderer() == &_renderer) engine::Director::shared()->setRenderer(nullptr);
}

const engine::RecordingRenderer& ScreenRecorder::frame(float dt)
{
    engine::Director::shared()->stepFrame(dt);
    return _renderer;
}

} // namespace kwtest
