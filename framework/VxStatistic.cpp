#include "VxStatistic.h"

#include "String.h"
#include "VxJavaBridge.h"
#include "VxText.h"

VxStatistic* VxStatistic::_shared = nullptr;

VxStatistic::VxStatistic() : _configTarget(nullptr), _configSelector(nullptr), _appKey(nullptr), _channel(nullptr) {}

VxStatistic* VxStatistic::shared()
{
    if (!_shared) {
        _shared = new VxStatistic();
        _shared->init();
    }
    return _shared;
}

bool VxStatistic::init() { return true; }

void VxStatistic::startWithAppKey(const char* appKey, const char* channel)
{
    _appKey = appKey;
    _channel = channel;
}

void VxStatistic::logEvent(const char* name) { cpCallJavaSimple("MobClickLog", VxJavaField(name ? name : "")); }

void VxStatistic::logEvent(const char* name, const char* label)
{
    cpCallJavaSimple("MobClickLog", VxJavaFields({name ? name : "", label ? label : ""}));
}

void VxStatistic::updateConfigParams(engine::Object* target, engine::SelCallFuncO selector)
{
    engine::assignRetained(_configTarget, target);
    _configSelector = selector;
    cpCallJavaSimple("MobClickUpdateConfig", "");
}

const char* VxStatistic::getConfigParam(const char* name)
{
    std::string value = cpCallJavaSimple("MobClickGetConfigParam", name ? name : "");
    return VxStringByAppending(VxCutUtf8(value, kConfigValueMaxBytes).c_str(), "");
}

void VxStatistic::callConfigCallback()
{
    if (!hasConfigCallback()) return;
    engine::Object* target = _configTarget;
    engine::RetainGuard guard(target);
    engine::callSelector(target, _configSelector, nullptr);
}
