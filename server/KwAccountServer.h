// The sample server's account server: plain HTTP with JSON bodies below a base path
// ("/account/"): POST "login" {"name", "passwd"}, POST "register?mod=web" {"name", "passwd",
// "email", "confirm", "id"}, POST "change_passwd" {"name", "old", "passwd", "confirm"}, GET
// "create_uuid", and the login-status check, a POST to the base path itself {"device_hash",
// "token"}. A success answers {"token", "id"} (login, register), {"token"} (change_passwd),
// {"uuid"} or {"status": 1}; a refusal answers {"error": {"code"}} with the codes the game
// reads: 61 no such account, 62 wrong password, and further 60 a body it cannot read, 63 a
// name already registered, 64 an empty name or password, 65 a confirmation that differs,
// 66 an unknown token.
//
// Accounts are kept in "accounts.json" of the state folder with a salted, stretched hash of the
// password (PBKDF2 with SHA-256), never the password itself; tokens live in memory only and
// no password or token is ever logged. Safe from any thread.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "KwRpcCore.h"

enum KW_ACCOUNT_ERROR {
    KW_ACCOUNT_BAD_REQUEST = 60,
    KW_ACCOUNT_NO_SUCH_ACCOUNT = 61,
    KW_ACCOUNT_WRONG_PASSWORD = 62,
    KW_ACCOUNT_NAME_TAKEN = 63,
    KW_ACCOUNT_EMPTY = 64,
    KW_ACCOUNT_CONFIRM_DIFFERS = 65,
    KW_ACCOUNT_UNKNOWN_TOKEN = 66,
};

class KwAccountServer {
public:
    // Reads the accounts file of the folder when there is one; false when it is damaged (it is
    // then set aside and the server starts with no accounts).
    bool open(const std::string& stateDir);
    void attach(KwRpcCore& core, const std::string& basePath);

private:
    struct Account {
        std::string salt; // hexadecimal
        std::string hash; // hexadecimal
        std::string id;   // the account's id
    };

    KwHttpReply _login(const KwHttpRequest& request);
    KwHttpReply _register(const KwHttpRequest& request);
    KwHttpReply _changePassword(const KwHttpRequest& request);
    KwHttpReply _checkStatus(const KwHttpRequest& request);
    // Under the lock: writes every account; false when the file could not be written.
    bool _save();
    std::string _newToken(const std::string& name);

    static std::string _hash(const std::string& password, const std::string& salt);
    static std::string _random(std::size_t bytes);

    std::string _file;
    std::mutex _mutex;
    std::map<std::string, Account> _accounts; // by name
    std::map<std::string, std::string> _tokens; // token -> account name
    int _lastId = 0;
};
