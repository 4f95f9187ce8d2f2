/*
 * Forwards calls to one process-wide handler kept behind a mutex. Each call copies the handler
 * under the lock and runs the copy outside it, so a handler that has just been replaced may still
 * be finishing a call.
 */
#include "JavaCall.h"

#include <mutex>
#include <utility>

#include "Log.h"

namespace engine {

namespace {
std::mutex& handlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

JavaCall::Handler& currentHandler()
{
    static JavaCall::Handler handler;
    return handler;
}
} // namespace

JavaCall::Handler JavaCall::setHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(handlerMutex());
    // After the swap the parameter holds the replaced handler, which becomes the result.
    std::swap(currentHandler(), handler);
    return handler;
}

bool JavaCall::hasHandler()
{
    std::lock_guard<std::mutex> lock(handlerMutex());
    return static_cast<bool>(currentHandler());
}

bool JavaCall::callStaticStringMethod(const JavaCallRequest& request, std::string& answer)
{
    answer.clear();
    Handler handler;
    {
        // Called without the lock held, so that a handler may call back into the bridge.
        std::lock_guard<std::mutex> lock(handlerMutex());
        handler = currentHandler();
    }
    if (!handler) {
        log("JavaCall: no Java side for %s.%s", request.className.c_str(), request.methodName.c_str());
        return false;
    }
    if (!handler(request, answer)) {
        // Drops whatever the handler wrote before it reported failure.
        answer.clear();
        return false;
    }
    return true;
}

} // namespace engine
