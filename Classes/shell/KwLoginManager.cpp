#include "shell/KwLoginManager.h"

#include <cstring>

#include "FileUtils.h"
#include "Log.h"
#include "VxData.h"
#include "VxJson.h"
#include "VxPlatform.h"
#include "VxSealedFile.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"

#ifndef KW_ACCOUNT_SERVER
#define KW_ACCOUNT_SERVER "https://account.game.invalid/"
#endif

KwLoginManager* KwLoginManager::_shared = nullptr;

namespace {

// Seconds an account request may take.
const unsigned kAccountTimeout = 30;
const char* kAccountFile = "login.dat";

// The answer as JSON text for a log line, its secrets masked.
std::string redacted(const VxData* answer)
{
    if (!answer || !answer->isDict()) return answer ? vx_json_dump(answer) : "null";
    VxDict shown;
    for (const std::string& key : answer->allKeys()) {
        if (key == "token" || key == "passwd" || key == "password" || key == "device_hash") shown[key] = VxData("***");
        else shown.setObject(answer->objectForKey(key), key);
    }
    return vx_json_dump(&shown);
}

std::string textOf(const VxData* value) { return value && value->isString() && value->text ? value->text : ""; }

int codeOf(const VxData* answer)
{
    const VxData* error = answer ? answer->objectForKey("error") : nullptr;
    const VxData* code = error ? error->objectForKey("code") : nullptr;
    return code && code->isNumber() ? code->integer : 0;
}

} // namespace

// Who waits for one answer: the caller's target (retained) and handler, and the account name
// the request was about.
struct KwLoginManager::Binding : engine::Object {
    engine::Object* target = nullptr;
    engine::SelCallFuncO handler = nullptr;
    std::string name;
    ~Binding() override
    {
        if (target) target->release();
    }
};

KwLoginManager* KwLoginManager::shared()
{
    if (!_shared) {
        _shared = new KwLoginManager();
        _shared->init();
    }
    return _shared;
}

void KwLoginManager::destroyShared()
{
    if (_shared) _shared->release();
    _shared = nullptr;
}

bool KwLoginManager::init()
{
    LoadAccountInfo();
    _accountStatus = 1;
    if (!setLoginServer(KW_ACCOUNT_SERVER)) engine::log("account server: the build's address is refused");
    return true;
}

bool KwLoginManager::isAcceptableServer(const std::string& address)
{
    if (address.compare(0, 8, "https://") == 0) return address.size() > 8;
    if (address.compare(0, 7, "http://") != 0) return false;
    std::string rest = address.substr(7);
    std::string host = rest.substr(0, rest.find_first_of(":/"));
    if (!rest.empty() && rest[0] == '[') host = rest.substr(0, rest.find(']') + 1);
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

bool KwLoginManager::setLoginServer(const std::string& address)
{
    if (!isAcceptableServer(address)) {
        engine::log("account server: \"%s\" refused: account data travels only over https (or to this machine)",
                    address.c_str());
        return false;
    }
    _loginServer = address;
    if (_loginServer.back() != '/') _loginServer += '/';
    return true;
}

void KwLoginManager::LoadAccountInfo()
{
    _userId.clear();
    _userName.clear();
    _password.clear();
    std::string path = engine::FileUtils::shared()->getWritablePath() + kAccountFile;
    unsigned long length = 0;
    unsigned char* plain = gGetFile(path, length, true);
    if (!plain) return;
    VxData* account = vx_json_load(reinterpret_cast<const char*>(plain), length);
    delete[] plain;
    if (!account) {
        engine::log("account file is not JSON, no account remembered");
        return;
    }
    for (const char* key : {"id", "name"}) {
        const VxData* value = account->objectForKey(key);
        if (!value) continue;
        if (!value->isString()) {
            engine::log("this is VxData.asString():%d", value->kind);
            // The user id goes to the game server as the device hash: its value stays out of the log.
            if (std::strcmp(key, "id") != 0) engine::log("this is VxData.asSring() value=%s", value->toString().c_str());
            continue;
        }
        (std::strcmp(key, "id") == 0 ? _userId : _userName) = value->text ? value->text : "";
    }
    account->release();
}

void KwLoginManager::ShowError(int code) { engine::log("account server error %d", code); }

void KwLoginManager::_send(const char* path, const VxData* body, VxNetworkCallback answer, engine::Object* target,
                           engine::SelCallFuncO handler, const std::string& name)
{
    Binding* binding = new Binding();
    binding->target = target;
    if (target) target->retain();
    binding->handler = handler;
    binding->name = name;
    std::string url = _loginServer + path;
    std::string text = body ? vx_json_dump(body) : std::string();
    // The binding travels as the request's user object (released with the record) and pointer.
    VxNetwork::shared()->http(url.c_str(), body ? text.c_str() : nullptr, this, answer, binding, false, false,
                              kAccountTimeout, nullptr, nullptr, binding);
    binding->release();
}

void KwLoginManager::_deliver(Binding* binding, VxData* result)
{
    if (binding && binding->target && binding->handler) engine::callSelector(binding->target, binding->handler, result);
}

void KwLoginManager::startLogin(const char* name, const char* password, engine::Object* target,
                                engine::SelCallFuncO handler)
{
    _userName = name ? name : "";
    _password = password ? password : "";
    VxDict body;
    body["name"] = VxData(_userName);
    body["passwd"] = VxData(_password);
    _send("login", &body, VX_NETWORK_CALLBACK(KwLoginManager::_onLoginAnswer), target, handler);
}

void KwLoginManager::startRegister(const char* name, const char* password, const char* email,
                                   engine::Object* target, engine::SelCallFuncO handler)
{
    _userName = name ? name : "";
    _password = password ? password : "";
    char* userId = VxPlatform::shared()->getUserID(); // a copy of our own
    VxDict body;
    body["name"] = VxData(_userName);
    body["passwd"] = VxData(_password);
    body["email"] = VxData(email ? email : "");
    body["confirm"] = VxData(_password);
    body["id"] = VxData(userId ? userId : "");
    delete[] userId;
    _send("register?mod=web", &body, VX_NETWORK_CALLBACK(KwLoginManager::_onRegisterAnswer), target, handler);
}

void KwLoginManager::startChangePassword(const char* name, const char* oldPassword, const char* newPassword,
                                         engine::Object* target, engine::SelCallFuncO handler)
{
    _newPassword = newPassword ? newPassword : "";
    _newName = name ? name : "";
    VxDict body;
    body["name"] = VxData(_newName);
    body["old"] = VxData(oldPassword ? oldPassword : "");
    body["passwd"] = VxData(_newPassword);
    body["confirm"] = VxData(_newPassword);
    _send("change_passwd", &body, VX_NETWORK_CALLBACK(KwLoginManager::_onChangePasswordAnswer), target, handler,
          _newName);
}

void KwLoginManager::startNewId(engine::Object* target, engine::SelCallFuncO handler)
{
    _send("create_uuid", nullptr, VX_NETWORK_CALLBACK(KwLoginManager::_onNewIdAnswer), target, handler);
}

void KwLoginManager::startCheckLoginStatus(engine::Object* target, engine::SelCallFuncO handler)
{
    VxDict body;
    body["device_hash"] = VxData(KwPlayer::shared()->deviceHash);
    body["token"] = VxData(_token);
    _send("", &body, VX_NETWORK_CALLBACK(KwLoginManager::_onStatusAnswer), target, handler);
}

void KwLoginManager::_rememberAccount(const VxData* answer)
{
    if (const VxData* token = answer->objectForKey("token"); token && token->isString()) _token = textOf(token);
    if (const VxData* id = answer->objectForKey("id"); id && id->isString()) _userId = textOf(id);
    SaveAccountInfo();
}

void KwLoginManager::_onLoginAnswer(VxNetworkStatus status, const char* body, unsigned long length, void* pointer)
{
    Binding* binding = static_cast<Binding*>(pointer);
    VxData* answer = status == VX_NETWORK_SUCCESS ? vx_json_load(body, length) : nullptr;
    VxDict* result = new VxDict();
    result->autorelease();
    if (!answer) {
        // A transport failure, a time-out, or an answer that is not JSON.
        (*result)["error"] = VxData("login error");
        (*result)["result"] = VxData(3);
    } else if (answer->objectForKey("error")) {
        int code = codeOf(answer);
        ShowError(code);
        (*result)["error"] = VxData("login error");
        if (code == 62) (*result)["result"] = VxData(1);
        else if (code == 61) (*result)["result"] = VxData(2);
    } else {
        _accountStatus = 0;
        _rememberAccount(answer);
        (*result)["result"] = VxData(0);
        KwMessageManager::shared()->postMessage(MESSAGE_CHANGE_ACCOUNT, nullptr);
    }
    if (answer) answer->release();
    _deliver(binding, result);
}

void KwLoginManager::_onRegisterAnswer(VxNetworkStatus status, const char* body, unsigned long length,
                                       void* pointer)
{
    Binding* binding = static_cast<Binding*>(pointer);
    VxData* answer = status == VX_NETWORK_SUCCESS ? vx_json_load(body, length) : nullptr;
    VxDict* result = new VxDict();
    result->autorelease();
    if (!answer) {
        (*result)["result"] = VxData(1);
    } else {
        engine::log("register answer:%s", redacted(answer).c_str());
        if (answer->objectForKey("error")) {
            int code = codeOf(answer);
            (*result)["result"] = VxData(code);
            ShowError(code);
        } else {
            _accountStatus = 4;
            KwMessageManager::shared()->postMessage(MESSAGE_REGISTER_SUCCESS, nullptr);
            _rememberAccount(answer);
            (*result)["result"] = VxData(0);
        }
        answer->release();
    }
    _deliver(binding, result);
}

void KwLoginManager::_onChangePasswordAnswer(VxNetworkStatus status, const char* body, unsigned long length,
                                             void* pointer)
{
    Binding* binding = static_cast<Binding*>(pointer);
    VxData* answer = status == VX_NETWORK_SUCCESS ? vx_json_load(body, length) : nullptr;
    VxDict* result = new VxDict();
    result->autorelease();
    if (!answer) {
        (*result)["error"] = VxData("have error");
    } else if (answer->objectForKey("error")) {
        int code = codeOf(answer);
        (*result)["error"] = VxData(code);
        ShowError(code);
    } else {
        // Only the remembered account's password follows the change.
        if (binding && binding->name == _userName) _password = _newPassword;
        if (const VxData* token = answer->objectForKey("token"); token && token->isString()) _token = textOf(token);
    }
    if (answer) answer->release();
    _deliver(binding, result);
}

void KwLoginManager::_onNewIdAnswer(VxNetworkStatus, const char*, unsigned long, void*) {}

void KwLoginManager::_onStatusAnswer(VxNetworkStatus status, const char* body, unsigned long length, void* pointer)
{
    VxData* answer = status == VX_NETWORK_SUCCESS ? vx_json_load(body, length) : nullptr;
    VxData* outcome = new VxData(answer ? 1 : 2);
    outcome->autorelease();
    if (answer) answer->release();
    _deliver(static_cast<Binding*>(pointer), outcome);
}
