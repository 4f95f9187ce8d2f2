#include "VxResourceUse.h"

#include "FileUtils.h"
#include "Log.h"

VxResourceUse* VxResourceUse::shared()
{
    static VxResourceUse instance;
    return &instance;
}

int VxResourceUse::useCount(const std::string& plist) const
{
    auto it = _uses.find(plist);
    return it == _uses.end() ? 0 : it->second;
}

void VxResourceUse::useResource(const char* plist)
{
    if (!plist) return;
    auto it = _uses.find(plist);
    if (it != _uses.end()) {
        ++it->second;
        engine::log("retain plist: %s", plist);
        return;
    }
    _uses[plist] = 1;
    engine::log("add plist: %s", plist);
}

void VxResourceUse::unuseResource(const char* plist)
{
    if (!plist) return;
    auto it = _uses.find(plist);
    if (it == _uses.end()) return;
    if (--it->second > 0) return;
    _uses.erase(it);
    engine::log("remove plist : %s", plist);
}
