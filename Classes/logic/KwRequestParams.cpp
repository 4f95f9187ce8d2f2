/*
 * Counts living parameter sets in the constructor and destructor, and builds log text from a
 * second dictionary, so the request's own values stay unchanged.
 */
#include "logic/KwRequestParams.h"

#include "VxJson.h"

std::atomic<int> KwRequestParams::_alive{0};

KwRequestParams::KwRequestParams() { ++_alive; }

KwRequestParams::~KwRequestParams() { --_alive; }

std::string KwRequestParams::toLogText() const
{
    VxDict masked;
    for (const std::string& key : allKeys()) {
        if (key == "device_hash") masked[key] = VxData("***");
        else masked.setObject(objectForKey(key), key);
    }
    return vx_json_dump(&masked);
}
