/*
 * Tracks the application made last, launches one once its initInstance agrees, and clears the
 * pointer only when that same object is destroyed.
 */
#include "Application.h"

namespace engine {

Application* Application::_shared = nullptr;

Application* Application::shared() { return _shared; }

Application::Application() { _shared = this; }

Application::~Application()
{
    if (_shared == this) _shared = nullptr;
}

bool Application::run() { return initInstance() && applicationDidFinishLaunching(); }

} // namespace engine
