// The library's single door to the platform SDK behind the Java side: account login, login
// state, the platform user id, the version check, feedback and store payments.
//
// VxPlatformImpl names every operation a platform may offer; VxPlatformAndroid implements the
// ones this game uses with Java bridge commands, and VxPlatformAndroidDL serves another
// platform SDK (never created by the game). Answers that take time come back as incoming Java
// commands, which the game logic turns into calls of the VxPlatformDelegate.
//
// The framework knows nothing of the game: the selected server's id and the player's device
// hash reach the platform through providers that the game installs on VxPlatform.
#pragma once

#include <functional>
#include <string>

#include "Object.h"
#include "VxPlatformDelegate.h"

// 5 is VxPlatformAndroid, 6 is VxPlatformAndroidDL.
typedef int VxPlatformType;
enum {
    VX_PLATFORM_ANDROID = 5,
    VX_PLATFORM_ANDROID_DL = 6,
};

class VxPlatformImpl : public engine::Object {
public:
    VxPlatformImpl();

    virtual bool init() = 0;
    virtual VxPlatformType getPlatformType() = 0;
    // A new copy of the platform user id (array form of new, owned by the caller).
    virtual char* getUserID() = 0;
    virtual int getUserBalance() = 0;
    virtual void setAppIdAndKey(const char* appId, const char* appKey) = 0;
    virtual void setIsDebugMode(bool debug) = 0;
    // Starts a login for the default selected game server; the outcome arrives later.
    virtual void login(bool flag) = 0;
    virtual int getLoginState() = 0;
    virtual void guestRegister() = 0;
    virtual void logout() = 0;
    virtual void accountManagement() = 0;
    // Starts a version check and sets the version-check flag.
    virtual void updateVersion() = 0;
    virtual void feedback(const char* text) = 0;
    virtual void social() = 0;
    // Starts a purchase; the outcome arrives later.
    virtual void buyGood(const char* serverId, const char* goodsId, const char* orderSerial, unsigned int price,
                         const char* way) = 0;
    // Confirms a purchase; transaction is the transaction id as a text.
    virtual void buyGoodConfirm(void* transaction) = 0;
    virtual void enterShop() = 0;
    virtual void leaveShop() = 0;
    virtual void enterAppBBS() = 0;
    virtual void NSSLog(const char* text);
    virtual void setPlatformImpl(VxPlatformType type);

    void setPlatformDelegate(VxPlatformDelegate* delegate) { _delegate = delegate; }
    VxPlatformDelegate* getPlatformDelegate() const { return _delegate; }
    // True for the login states 1 and 2.
    bool isLogined();
    // True once a version check has been sent.
    bool isVersionChecked() const { return _versionChecked; }

protected:
    // Not owned.
    VxPlatformDelegate* _delegate;
    bool _versionChecked;
};

class VxPlatformAndroid : public VxPlatformImpl {
public:
    bool init() override;
    VxPlatformType getPlatformType() override { return VX_PLATFORM_ANDROID; }
    char* getUserID() override;
    int getUserBalance() override { return 0; }
    void setAppIdAndKey(const char*, const char*) override {}
    void setIsDebugMode(bool) override {}
    void login(bool flag) override;
    int getLoginState() override;
    void guestRegister() override {}
    void logout() override {}
    void accountManagement() override {}
    void updateVersion() override;
    void feedback(const char* text) override;
    void social() override {}
    void buyGood(const char* serverId, const char* goodsId, const char* orderSerial, unsigned int price,
                 const char* way) override;
    void buyGoodConfirm(void* transaction) override;
    void enterShop() override {}
    void leaveShop() override {}
    void enterAppBBS() override {}

protected:
    // The argument of "QmChekcVersion".
    virtual const char* _versionCheckArgument() const { return " "; }
};

class VxPlatformAndroidDL : public VxPlatformAndroid {
public:
    VxPlatformType getPlatformType() override { return VX_PLATFORM_ANDROID_DL; }
    // Sends the literal word "serverid" in place of the server id, and no device hash or route.
    void buyGood(const char* serverId, const char* goodsId, const char* orderSerial, unsigned int price,
                 const char* way) override;
    void buyGoodConfirm(void*) override {}

protected:
    const char* _versionCheckArgument() const override { return ""; }
};

class VxPlatform {
public:
    using TextProvider = std::function<std::string()>;

    // The platform instance, a VxPlatformAndroid made and initialised on first use.
    static VxPlatformImpl* shared();
    // Drops the current instance; the next shared() makes a new one.
    static void setPlatformImpl(VxPlatformType type);

    // The id of the default selected game server, sent with a login.
    static void setServerIdProvider(TextProvider provider);
    // The local player's device hash, sent with a purchase.
    static void setDeviceHashProvider(TextProvider provider);
    static std::string serverId();
    static std::string deviceHash();

    // The purchase route number sent with every purchase (11 for the "GASH" channel).
    static int selectBuyWay;
    static VxPlatformImpl* _shared;

private:
    static TextProvider _serverIdProvider;
    static TextProvider _deviceHashProvider;
};
