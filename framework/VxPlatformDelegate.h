// The listener of the platform SDK's events: login finished, leaving the platform, session
// invalid, the version check's result, a purchase's outcome. The start-up scene implements it;
// the game logic's Java command drain calls it on the main thread.
#pragma once

// The integer the Java side sends with a finished login: 0 and 2 logged in, 5 log in again,
// 3 and 4 failures that need a restart.
typedef int VxPlatformLoginResult;

// 0 and 1 no update needed; 2 and 3 a new version is available.
typedef int VxPlatformVersionUpdateResult;

class VxPlatformDelegate {
public:
    virtual ~VxPlatformDelegate() = default;

    virtual void onPlatformLoginSuccess(VxPlatformLoginResult result) = 0;
    virtual void onPlatformLoginFail(VxPlatformLoginResult result) = 0;
    virtual void onPlatformLeavePlatform() = 0;
    virtual void onPlatformSessionInvalid() = 0;
    virtual void onPlatformUpdateVersion(VxPlatformVersionUpdateResult result) = 0;
    // The order's goods id, serial, transaction and extra data; all null from this Java side.
    virtual void onPlatformBuyGoodSuccess(const char* goodsId, const char* orderSerial, const char* transaction,
                                          void* extra) = 0;
    virtual void onPlatformBuyGoodFail() = 0;
};
