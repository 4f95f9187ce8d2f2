// Buying gold through the platform's store: the order serial from the game server, the
// platform's payment and, for the channels that verify a store receipt with a payment host,
// the verification senders. The platform reports the payment's outcome later through the
// Java side's "PurchasedResult"; the gold itself arrives with a later player snapshot.
#include "logic/KwLogic.h"

#include <string>

#include "Log.h"
#include "VxPlatform.h"
#include "VxStatistic.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwSnapshotRead.h"
#include "shell/KwServerManager.h"

#ifndef KW_PAYMENT_VERIFY_BASE
// Applies only when the build defines no base of its own; setPaymentVerificationBase() can replace
// either at run time.
#define KW_PAYMENT_VERIFY_BASE "http://127.0.0.1:8090/pay"
#endif

namespace {

std::string& paymentBase()
{
    // Being local to the function, the string is built on the first call, whatever the order in
    // which other globals are set up. It is returned by reference so that the setter can assign to
    // it.
    static std::string base = KW_PAYMENT_VERIFY_BASE;
    return base;
}

void post(int message) { KwMessageManager::shared()->postMessage(message, nullptr); }

// Turns null into an empty text, because constructing a std::string from a null pointer is
// undefined.
std::string text(const char* value) { return value ? value : ""; }

std::string serverIdOf(const KwServerItem* server) { return server ? server->id : std::string(); }

// The store wants the local player's device hash with a purchase.
void providePlayerDeviceHash()
{
    // The provider is registered once per process, but it looks the hash up each time it is
    // called, so it follows a change of player. Without a player it gives an empty text.
    static bool provided = false;
    if (provided) return;
    provided = true;
    VxPlatform::setDeviceHashProvider(
        [] { return KwPlayer::hasShared() ? KwPlayer::shared()->deviceHash : std::string(); });
}

} // namespace

void KwLogic::setPaymentVerificationBase(const char* base) { paymentBase() = text(base); }

// The pointer belongs to the stored string and may dangle after the next
// setPaymentVerificationBase(); copy the text to keep it.
const char* KwLogic::getPaymentVerificationBase() { return paymentBase().c_str(); }

// Starts the chain of a purchase: the order request, its answer in
// rechargeGoldFetchOrderNumberEnd(), then the platform payment. The label goes to the statistics
// only and isn't carried further.
void KwLogic::rechargeGoldStart(const char* goodsId, unsigned int price, const char* label, const char* way)
{
    VxStatistic::shared()->logEvent("event_recharge", text(label).c_str());
    if (KwMainUI::hasShared()) KwMainUI::shared()->showRechargeLoadingLayer();
    rechargeGoldFetchOrderNumberStart(goodsId, price, way);
}

void KwLogic::rechargeGoldFetchOrderNumberStart(const char* goodsId, unsigned int price, const char* way)
{
    // These three values travel with the request and are read back from it when the serial
    // arrives, so their keys must match those in rechargeGoldFetchOrderNumberEnd().
    KwRequestParams* params = _newParams();
    (*params)["goldID"] = VxData(text(goodsId));
    (*params)["goldPrice"] = VxData(price);
    (*params)["rechargeWay"] = VxData(text(way));
    // Posted before the send, so receivers hear of this step before any message that the answer
    // causes.
    post(MESSAGE_RECHARGE_FETCH_ORDER);
    // The recharge progress layer shows this request, not the busy overlay.
    _sendRequest("getCooOrderSerial", params, KW_LOGIC_HANDLER(KwLogic::rechargeGoldFetchOrderNumberEnd),
                 KW_REQUEST_SILENT);
}

void KwLogic::rechargeGoldFetchOrderNumberEnd(VxNetworkStatus status, VxData* answer, const VxData* request)
{
    if (status != VX_NETWORK_SUCCESS) {
        // Each way out without a serial posts this message. There is no _endBusy() in this handler
        // because the request was sent silent.
        post(MESSAGE_RECHARGE_FAIL);
        _onNetworkFailure(request);
        return;
    }
    const VxData* result = KwAnswerPattern::usableResult(answer);
    // Looks for an "error" inside the result itself, on top of what usableResult() already turns
    // away.
    if (!result || result->objectForKey("error")) {
        engine::log("getCooOrderSerial: no order serial (error or no result)");
        post(MESSAGE_RECHARGE_FAIL);
        return;
    }
    const VxData* serialValue = result->objectForKey("cooOrderSerial");
    // The text is tested as well as the type, since the std::string below can't be built from
    // null.
    if (!serialValue || !serialValue->isString() || !serialValue->text) {
        engine::log("getCooOrderSerial: \"cooOrderSerial\" missing or no text, the purchase fails");
        post(MESSAGE_RECHARGE_FAIL);
        return;
    }
    // Kept until the platform call has returned.
    std::string serial = serialValue->text;
    post(MESSAGE_RECHARGE_MAKE_PAYMENT);
    // Goods, price and way come from the request and not from members of the logic, so two
    // purchases under way at once can't mix up their values.
    std::string goodsId = request ? kwsnap::text(*request, "goldID") : std::string();
    unsigned price = request ? kwsnap::number(*request, "goldPrice") : 0u;
    std::string way = request ? kwsnap::text(*request, "rechargeWay") : std::string();
    rechargeGoldPlatformPaymentStart(goodsId.c_str(), serial.c_str(), price, way.c_str());
}

void KwLogic::rechargeGoldPlatformPaymentStart(const char* goodsId, const char* orderSerial, unsigned int price,
                                               const char* way)
{
    std::string serverId = serverIdOf(KwServerManager::shared()->getSelectedServer());
    engine::log("server id:%s", serverId.c_str());
    // Has to precede buyGood(), so that the provider is in place when the store asks for the
    // device hash.
    providePlayerDeviceHash();
    VxPlatform::shared()->buyGood(serverId.c_str(), goodsId, orderSerial, price, way);
}

namespace {

// The shared tail of the verification senders: the server id, the endpoint and the send.
struct Verification {
    // The name passed to _sendRequest(), whereas path is the last part of the address. They are
    // separate because they differ for some channels, such as "Hami".
    const char* method;
    const char* path;
};

} // namespace

// Completes the parameters with the server id and passes them on, so a sender adds only its
// channel's own fields and must not use params afterwards.
static void sendVerification(KwLogic* logic, const Verification& which, KwRequestParams* params,
                             VxRPCHandler handler)
{
    (*params)["serverID"] = VxData(serverIdOf(KwServerManager::shared()->getDefaultSelectedServer()));
    // A base ending in "/pay" and the path "google_pay" give an address ending in
    // "/pay/google_pay". The slash is added here, so the base should not end in one.
    std::string url = paymentBase() + "/" + which.path;
    // The address is kept in the logic and replaced by each verification, so it has to be set
    // before the send to the recharge endpoint.
    logic->setRechargeServerAddr(url.c_str());
    engine::log("_rechargeRpc.host=%s", url.c_str());
    // Only the busy overlay here: success is the platform's to report once verified.
    logic->_sendRequest(which.method, params, handler, KW_REQUEST_BUSY, KW_ENDPOINT_RECHARGE);
}

void KwLogic::verifyDaGeDaPayStart(const char* orderID, const char* transID, const char* userID)
{
    engine::log("KwLogic::verifyDaGeDaPayStart");
    // The transaction goes out as "trans_id", spelled unlike the two other keys.
    KwRequestParams* params = _newParams();
    (*params)["userID"] = VxData(text(userID));
    (*params)["orderID"] = VxData(text(orderID));
    (*params)["trans_id"] = VxData(text(transID));
    sendVerification(this, {"taiGeDa_pay", "taiGeDa_pay"}, params, KW_LOGIC_HANDLER(KwLogic::verifyDaGeDaPayEnd));
}

void KwLogic::verifyApp01PayStart(const char* orderID, const char*, const char* userID)
{
    // The second argument is accepted but not sent; it gives this sender the same three-text
    // signature as the others.
    KwRequestParams* params = _newParams();
    (*params)["userID"] = VxData(text(userID));
    (*params)["orderID"] = VxData(text(orderID));
    sendVerification(this, {"app01_pay", "app01_pay"}, params, KW_LOGIC_HANDLER(KwLogic::verifyApp01PayEnd));
}

void KwLogic::verifyHamiPayStart(const char* orderID, const char* receipt, const char* identifier)
{
    // Identifies the purchase by identifier and receipt, with no user id among the fields.
    KwRequestParams* params = _newParams();
    (*params)["identifier"] = VxData(text(identifier));
    (*params)["receipt"] = VxData(text(receipt));
    (*params)["orderID"] = VxData(text(orderID));
    sendVerification(this, {"Hami", "zhonghuadianxin_pay"}, params, KW_LOGIC_HANDLER(KwLogic::verifyHamiPayEnd));
}

void KwLogic::verifyQmZeltPayStart(const char* orderID, const char* receipt, const char* identifier)
{
    // Sends the same three fields as verifyHamiPayStart(); only the method, the path and the
    // handler differ.
    KwRequestParams* params = _newParams();
    (*params)["identifier"] = VxData(text(identifier));
    (*params)["receipt"] = VxData(text(receipt));
    (*params)["orderID"] = VxData(text(orderID));
    sendVerification(this, {"Zelt", "qelmora_pay"}, params, KW_LOGIC_HANDLER(KwLogic::verifyQmZeltPayEnd));
}

void KwLogic::verifyGoogleplayPayStart(const char* orderID, const char* jsonData, const char* userID)
{
    // The JSON is passed along as one text and not parsed here, so its content reaches the host
    // unchanged by this method.
    KwRequestParams* params = _newParams();
    (*params)["userID"] = VxData(text(userID));
    (*params)["orderID"] = VxData(text(orderID));
    (*params)["jsonData"] = VxData(text(jsonData));
    sendVerification(this, {"google_pay", "google_pay"}, params, KW_LOGIC_HANDLER(KwLogic::verifyGooglePlayEnd));
}
