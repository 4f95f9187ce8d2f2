#include "logic/KwRequestParams.h"

#include "VxJson.h"

KwRequestParams::~KwRequestParams() = default;

std::string KwRequestParams::toLogText() const
{
    VxDict masked;
    for (const std::string& key : allKeys()) {
        if (key == "device_hash") masked[key] = VxData("***");
        else masked.setObject(objectForKey(key), key);
    }
    return vx_json_dump(&masked);
}
