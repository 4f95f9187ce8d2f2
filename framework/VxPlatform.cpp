/*
 * Passes platform requests to the Java side as named bridge commands with text arguments.
 * VxPlatform makes and owns the one instance, and that instance asks VxPlatform back for the
 * server id and device hash when it sends a login or purchase. The user id and login state are
 * read from the command's direct answer; the other commands' return values are ignored.
 */
#include "VxPlatform.h"

#include <cstring>

#include "Log.h"
#include "VxDevice.h"
#include "VxJavaBridge.h"
#include "VxText.h"

namespace {

// Building a std::string from a null pointer is undefined, so null becomes an empty text.
std::string text(const char* characters) { return characters ? characters : ""; }

} // namespace

VxPlatformImpl::VxPlatformImpl() : _delegate(nullptr), _versionChecked(false) {}

void VxPlatformImpl::NSSLog(const char*) {}

void VxPlatformImpl::setPlatformImpl(VxPlatformType) {}

bool VxPlatformImpl::isLogined()
{
    // Asked once and kept, so both comparisons judge the same answer.
    int state = getLoginState();
    return state == 1 || state == 2;
}

bool VxPlatformAndroid::init()
{
    _versionChecked = false;
    return true;
}

char* VxPlatformAndroid::getUserID()
{
    std::string id = cpCallJavaSimple("GetUserId", "");
    // The answer is a local string that dies on return, hence the copy, with one extra byte for
    // the terminator. The caller frees it with delete[].
    char* out = new char[id.size() + 1];
    std::memcpy(out, id.c_str(), id.size() + 1);
    return out;
}

void VxPlatformAndroid::login(bool)
{
    std::string server = VxPlatform::serverId();
    engine::log("VxPlatformAndroid::login(): server=%s", server.c_str());
    cpCallJavaSimple("PlatformLogin", server);
}

int VxPlatformAndroid::getLoginState()
{
    int state = static_cast<int>(VxAnswerToNumber(cpCallJavaSimple("GetLoginState", "")));
    engine::log("VxPlatformAndroid::getLoginState(): state=%d", state);
    return state;
}

void VxPlatformAndroid::updateVersion()
{
    cpCallJavaSimple("QmChekcVersion", _versionCheckArgument());
    // Set as soon as the command is sent, whatever the result of the check.
    _versionChecked = true;
}

void VxPlatformAndroid::feedback(const char* message) { cpCallJavaSimple("MobClickFeedback", text(message)); }

void VxPlatformAndroid::buyGood(const char* serverId, const char* goodsId, const char* orderSerial,
                                unsigned int price, const char* way)
{
    // The fields carry no names, so their order is the contract with the Java side.
    cpCallJavaSimple("PurchaseGoods",
                     VxJavaFields({text(goodsId), text(orderSerial), VxFormat("%u", price), text(way), text(serverId),
                                   VxPlatform::deviceHash(), VxFormat("%d", VxPlatform::selectBuyWay)}));
}

void VxPlatformAndroid::buyGoodConfirm(void* transaction)
{
    // The pointer must lead to zero-terminated characters, or be null.
    cpCallJavaSimple("SendBilling", text(static_cast<const char*>(transaction)));
}

void VxPlatformAndroidDL::buyGood(const char* serverId, const char* goodsId, const char* orderSerial,
                                  unsigned int price, const char* way)
{
    engine::log("VxPlatformAndroidDL::buyGood pServerId = %s", text(serverId).c_str());
    cpCallJavaSimple("PurchaseGoods",
                     VxJavaFields({text(goodsId), text(orderSerial), VxFormat("%u", price), text(way), "serverid"}));
}

int VxPlatform::selectBuyWay = 0;
VxPlatformImpl* VxPlatform::_shared = nullptr;
VxPlatform::TextProvider VxPlatform::_serverIdProvider;
VxPlatform::TextProvider VxPlatform::_deviceHashProvider;

VxPlatformImpl* VxPlatform::shared()
{
    if (!_shared) {
        _shared = new VxPlatformAndroid();
        _shared->init();
    }
    return _shared;
}

// The type is ignored. The delegate and the version-check flag go with the old instance, so the
// delegate must be set again on the next one, and pointers from shared() must be fetched anew.
void VxPlatform::setPlatformImpl(VxPlatformType)
{
    engine::releaseAndClear(_shared);
}

// The provider is called at each login rather than once here, so a changed server selection is
// picked up; whatever it captures must live as long as it stays installed.
void VxPlatform::setServerIdProvider(TextProvider provider) { _serverIdProvider = std::move(provider); }

void VxPlatform::setDeviceHashProvider(TextProvider provider) { _deviceHashProvider = std::move(provider); }

// Without a provider the result is empty, as calling an empty std::function would throw.
std::string VxPlatform::serverId() { return _serverIdProvider ? _serverIdProvider() : std::string(); }

std::string VxPlatform::deviceHash() { return _deviceHashProvider ? _deviceHashProvider() : std::string(); }
