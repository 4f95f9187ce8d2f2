/*
 * Turns a method call into one HTTP POST and routes its answer back to the caller's objects. call
 * packs the targets, member pointers and parameters into a VxRPCCallback, which travels with the
 * request and returns to callback as the user pointer. The client itself stores only the address,
 * so several calls can be out at once without mixing their answers.
 */
#include "VxRPC.h"

#include "VxJson.h"

VxRPCCallback::VxRPCCallback(engine::Object* wrapperTarget, VxRPCWrapper wrapper, VxDict* params,
                             engine::Object* handlerTarget, VxRPCHandler handler)
    : wrapperTarget(wrapperTarget), wrapper(wrapper), params(params), handlerTarget(handlerTarget), handler(handler)
{
    if (wrapperTarget) wrapperTarget->retain();
    if (params) params->retain();
    if (handlerTarget) handlerTarget->retain();
}

VxRPCCallback::~VxRPCCallback()
{
    if (handlerTarget) handlerTarget->release();
    if (params) params->release();
    if (wrapperTarget) wrapperTarget->release();
}

VxRPC::~VxRPC() = default;

std::string VxRPC::requestBody(const char* method, VxDict* params)
{
    VxDict* body = new VxDict();
    (*body)["method"] = VxData(method ? method : "");
    (*body)["id"] = VxData(1);
    (*body)["jsonrpc"] = VxData("2.0");
    if (params) {
        body->setObject(params, "params");
    } else {
        VxDict* empty = new VxDict();
        body->setObject(empty, "params");
        empty->release();
    }
    // The string takes its own copy of the text before the dictionary it was made from is
    // released.
    std::string text = vx_json_dump(body);
    body->release();
    return text;
}

void VxRPC::call(const char* method, VxDict* params, engine::Object* wrapperTarget, VxRPCWrapper wrapper,
                 unsigned int timeoutSeconds, engine::Object* progressTarget, engine::SelCallFuncO progressSelector,
                 bool queued, engine::Object* handlerTarget, VxRPCHandler handler)
{
    // The text is fixed here, but the record shares the caller's dictionary: changing it later
    // does not alter the request, yet the wrapper and handler will see the change.
    std::string text = requestBody(method, params);
    // A null params becomes an empty dictionary, so the answer stages receive a dictionary either
    // way.
    VxDict* kept = params;
    if (!kept) kept = new VxDict();
    else kept->retain();
    // The record takes its own reference; ours goes once it holds one.
    VxRPCCallback* record = new VxRPCCallback(wrapperTarget, wrapper, kept, handlerTarget, handler);
    kept->release();
    // The network's request holds the record from now on and frees it after the answer (or
    // when the call is cleared before it was sent).
    VxNetwork::shared()->http(_url.c_str(), text.c_str(), this, VX_NETWORK_CALLBACK(VxRPC::callback), record, queued,
                              false, timeoutSeconds, progressTarget, progressSelector, record);
    record->release();
}

void VxRPC::callback(VxNetworkStatus status, const char* body, unsigned long length, void* data)
{
    const VxRPCCallback& record = *static_cast<VxRPCCallback*>(data);
    VxData* answer = vx_json_load(body, length);
    // An answer that does not parse counts as a failure even when the transfer succeeded. A failed
    // transfer whose body does parse keeps its status and still passes the answer on.
    if (!answer) status = VX_NETWORK_FAILURE;
    engine::Object* wrapperTarget = record.wrapperTarget;
    VxRPCWrapper wrapper = record.wrapper;
    engine::Object* handlerTarget = record.handlerTarget;
    VxRPCHandler handler = record.handler;
    // The wrapper takes precedence and must call the final handler itself; the handler is called
    // directly only when there is no usable wrapper. With neither, the answer is dropped.
    if (wrapperTarget && wrapper) {
        engine::callSelector(wrapperTarget, wrapper, status, answer, record.params, handlerTarget, handler);
    } else if (handlerTarget && handler) {
        engine::callSelector(handlerTarget, handler, status, answer, record.params);
    }
    if (answer) answer->release();
}
