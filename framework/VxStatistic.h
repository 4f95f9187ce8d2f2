// Analytics through the Java bridge: events (a name with an optional label), a refresh of the
// online configuration parameters, and reading one parameter by name. The refresh completes
// later with the incoming Java command "UpdateConfigSuccess", on which the game logic calls
// the stored configuration callback (callConfigCallback) on the main thread.
#pragma once

#include <cstddef>
#include <string>

#include "Object.h"
#include "Selectors.h"

class VxStatistic {
public:
    // The longest configuration value a caller receives, in bytes.
    static const std::size_t kConfigValueMaxBytes = 255;

    static VxStatistic* shared();
    virtual ~VxStatistic() = default;
    // Does nothing; true.
    virtual bool init();

    // Keeps the analytics application key and the channel (not copied, not sent).
    void startWithAppKey(const char* appKey, const char* channel);
    // "MobClickLog" with the name, or name###label.
    void logEvent(const char* name);
    void logEvent(const char* name, const char* label);
    // Stores the callback (replacing any earlier one), then asks the Java side to refresh. The
    // target is held by one reference while it is stored: the refresh may complete after the
    // caller (a scene) has gone.
    void updateConfigParams(engine::Object* target, engine::SelCallFuncO selector);
    // The parameter's value as a frame text, cut to 255 bytes on a UTF-8 character boundary.
    const char* getConfigParam(const char* name);

    bool hasConfigCallback() const { return _configTarget && _configSelector; }
    // Calls the stored callback with a null object; it stays stored.
    void callConfigCallback();

    const char* appKey() const { return _appKey; }
    const char* channel() const { return _channel; }

    static VxStatistic* _shared;

protected:
    VxStatistic();

    // One reference held while stored.
    engine::Object* _configTarget;
    engine::SelCallFuncO _configSelector;
    // Not owned.
    const char* _appKey;
    const char* _channel;
};
