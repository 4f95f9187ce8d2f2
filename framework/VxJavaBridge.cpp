#include "VxJavaBridge.h"

#include "JavaCall.h"
#include "Log.h"

std::string cpCallJava(const char* className, const char* methodName, const std::string& first,
                       const std::string& second)
{
    engine::JavaCallRequest request;
    request.className = className ? className : "";
    request.methodName = methodName ? methodName : "";
    request.signature = VX_JAVA_BRIDGE_SIGNATURE;
    request.first = first;
    request.second = second;
    std::string answer;
    if (!engine::JavaCall::callStaticStringMethod(request, answer)) return std::string();
    return answer;
}

std::string cpCallJavaSimple(const std::string& command, const std::string& argument)
{
    return cpCallJava(VX_JAVA_BRIDGE_CLASS, VX_JAVA_BRIDGE_METHOD, command, argument);
}

std::string VxJavaField(std::string field)
{
    for (std::size_t at = field.find("###"); at != std::string::npos; at = field.find("###", at)) {
        field.replace(at, 3, "##");
        // "####" shortens to "###" at the same place, so search again from a little before it.
        at = at >= 2 ? at - 2 : 0;
    }
    return field;
}

std::string VxJavaFields(std::initializer_list<std::string> fields)
{
    std::string joined;
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) joined += "###";
        first = false;
        joined += VxJavaField(field);
    }
    return joined;
}

VxJavaInbox* VxJavaInbox::shared()
{
    // Never destroyed: Java threads may still post while the program ends, after the
    // destructors of static objects have begun.
    static VxJavaInbox* inbox = new VxJavaInbox();
    return inbox;
}

void VxJavaInbox::setReceiver(Receiver receiver)
{
    if (!receiver) {
        std::lock_guard<std::mutex> lock(_mutex);
        _receiver = Receiver();
        return;
    }
    // The waiting pairs go first, without the lock (the receiver takes its own); pairs posted
    // meanwhile keep waiting behind them until the inbox is empty and the receiver takes over.
    while (true) {
        std::vector<std::pair<std::string, std::string>> waited;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_waiting.empty()) {
                _receiver = receiver;
                return;
            }
            waited.swap(_waiting);
        }
        for (const auto& pair : waited) receiver(pair.first, pair.second);
    }
}

std::string VxJavaInbox::post(const std::string& command, const std::string& argument)
{
    Receiver receiver;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_receiver) {
            _waiting.emplace_back(command, argument);
            return std::string();
        }
        receiver = _receiver;
    }
    return receiver(command, argument);
}

std::size_t VxJavaInbox::waiting() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _waiting.size();
}

void VxJavaInbox::reset()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _receiver = Receiver();
    _waiting.clear();
}
