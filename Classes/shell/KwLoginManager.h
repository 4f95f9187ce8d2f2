// The client of the game's own account server: the remembered account (name, user id, token;
// never a password), read from the sealed account file "login.dat", and the account requests
// (log in, register, change the password, a new anonymous id, the login-status check). Each
// request is plain HTTP with a JSON body on a thread of its own with a 30-second time-out; its
// answer reaches the caller on the main thread as a small result dictionary.
//
// Account names and passwords only travel to an https address; a plain http address is taken
// only for a loopback host (a test server on this machine). No password, token or device id
// is ever logged.
#pragma once

#include <string>

#include "Object.h"
#include "Selectors.h"
#include "VxNetwork.h"

class VxData;

class KwLoginManager : public engine::Object {
public:
    static KwLoginManager* shared();
    // Takes the client down (tests); the next shared() makes a fresh one.
    static void destroyShared();

    // Reads the account file, sets the account status to 1 and the base address to the build's.
    virtual bool init();

    // The base address, ending with "/"; a text the rule above refuses changes nothing (logged)
    // and answers false.
    const std::string& getLoginServer() const { return _loginServer; }
    bool setLoginServer(const std::string& address);
    // Whether an address may carry account data: https, or http to a loopback host.
    static bool isAcceptableServer(const std::string& address);

    const std::string& getToken() const { return _token; }
    const std::string& getUserName() const { return _userName; }
    // The password of this session's last login or registration; kept in memory only.
    const std::string& getPassWord() const { return _password; }
    const std::string& getUserId() const { return _userId; }
    // 1 after init, 0 after a successful login, 4 after a successful registration.
    int getAccountStatus() const { return _accountStatus; }

    // The handler receives the result dictionary (or, for the status check, the integer 1 or 2
    // in a number value) as its sender argument.
    void startLogin(const char* name, const char* password, engine::Object* target, engine::SelCallFuncO handler);
    void startRegister(const char* name, const char* password, const char* email, engine::Object* target,
                       engine::SelCallFuncO handler);
    void startChangePassword(const char* name, const char* oldPassword, const char* newPassword,
                             engine::Object* target, engine::SelCallFuncO handler);
    // The answer is not used and the handler never called.
    void startNewId(engine::Object* target, engine::SelCallFuncO handler);
    void startCheckLoginStatus(engine::Object* target, engine::SelCallFuncO handler);

    // Reads "id" and "name" of the account file; a missing, damaged or non-JSON file leaves
    // them empty. A password stored there is never read.
    void LoadAccountInfo();
    // Nothing is written back: the account file never holds a password from this client.
    void SaveAccountInfo() {}
    void ShowError(int code);

    // The answers (main thread), for the network queue.
    void _onLoginAnswer(VxNetworkStatus status, const char* body, unsigned long length, void* binding);
    void _onRegisterAnswer(VxNetworkStatus status, const char* body, unsigned long length, void* binding);
    void _onChangePasswordAnswer(VxNetworkStatus status, const char* body, unsigned long length, void* binding);
    void _onNewIdAnswer(VxNetworkStatus status, const char* body, unsigned long length, void* binding);
    void _onStatusAnswer(VxNetworkStatus status, const char* body, unsigned long length, void* binding);

protected:
    KwLoginManager() = default;

private:
    struct Binding;
    void _send(const char* path, const VxData* body, VxNetworkCallback answer, engine::Object* target,
               engine::SelCallFuncO handler, const std::string& name = std::string());
    static void _deliver(Binding* binding, VxData* result);
    // Takes the token and the user id of a successful login or registration, when present.
    void _rememberAccount(const VxData* answer);

    static KwLoginManager* _shared;
    std::string _loginServer;
    std::string _token;
    std::string _userName;
    std::string _password;
    std::string _newPassword;
    std::string _newName;
    std::string _userId;
    int _accountStatus = 1;
};
