// A JSON-RPC 2.0 client bound to one endpoint address. A call wraps a method name and a
// parameter dictionary into a request {"method", "id": 1, "jsonrpc": "2.0", "params"}, posts its
// JSON text through the HTTP request queue, and on a later frame parses the answer on the main
// thread and hands it on in two stages: first to a wrapper chosen by the caller (the game's
// logic passes its answer wrapper), which is given the final handler to call. There is no
// signing, batching, notification or retry: every call is one POST with the fixed id 1.
//
// The request's parameters, the wrapper target and the handler target are kept alive from the
// call until the answer has been handled, so the caller may autorelease the parameters and a
// screen may close while its request is out. The answer value and the parameters are valid only
// during the two stages; a handler that keeps anything retains or copies it.
#pragma once

#include <string>

#include "Object.h"
#include "Selectors.h"
#include "VxData.h"
#include "VxNetwork.h"

// The final handler: (status, parsed answer or null, the request's parameters).
using VxRPCHandler = void (engine::Object::*)(VxNetworkStatus status, VxData* answer, const VxData* params);
// The first stage: the same, plus the final handler it is to call.
using VxRPCWrapper = void (engine::Object::*)(VxNetworkStatus status, VxData* answer, const VxData* params,
                                              engine::Object* handlerTarget, VxRPCHandler handler);
#define VX_RPC_HANDLER(member) static_cast<VxRPCHandler>(&member)
#define VX_RPC_WRAPPER(member) static_cast<VxRPCWrapper>(&member)

// What travels with one call as the HTTP user pointer; it holds a reference to each of the
// wrapper target, the parameters and the handler target.
class VxRPCCallback : public engine::Object {
public:
    VxRPCCallback(engine::Object* wrapperTarget, VxRPCWrapper wrapper, VxDict* params,
                  engine::Object* handlerTarget, VxRPCHandler handler);
    ~VxRPCCallback() override;

    engine::Object* wrapperTarget;
    VxRPCWrapper wrapper;
    VxDict* params;
    engine::Object* handlerTarget;
    VxRPCHandler handler;
};

class VxRPC : public engine::Object {
public:
    VxRPC() = default;
    explicit VxRPC(const char* url) { setURL(url); }
    ~VxRPC() override;

    // The endpoint's address; the client keeps its own copy.
    void setURL(const char* url) { _url = url ? url : ""; }
    const char* getURL() const { return _url.c_str(); }

    // Posts one call. A null params makes an empty parameter object. Main thread.
    void call(const char* method, VxDict* params, engine::Object* wrapperTarget, VxRPCWrapper wrapper,
              unsigned int timeoutSeconds, engine::Object* progressTarget, engine::SelCallFuncO progressSelector,
              bool queued, engine::Object* handlerTarget, VxRPCHandler handler);

    // The HTTP answer of a call (main thread); the user pointer is the call's VxRPCCallback.
    void callback(VxNetworkStatus status, const char* body, unsigned long length, void* record);

    // The JSON text a call posts.
    static std::string requestBody(const char* method, VxDict* params);

private:
    std::string _url;
};
