/*
 * Answers account requests over HTTP. Each handler parses the JSON body, copies out the texts it
 * needs and releases the body; where it uses shared state, it then takes the one lock that guards
 * accounts, tokens and the id counter. A registration or password change is put into memory,
 * written to the accounts file and undone in memory if the write fails. Tokens are issued after
 * that write and are not part of the file. open() has to run before requests arrive, because it
 * sets the path that later saves write to.
 */
#include "KwAccountServer.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "KwPlayerStore.h"
#include "KwServerValues.h"
#include "Log.h"

namespace {

// Two digits per byte, high half first, so the byte 0x4f gives "4f" and 16 bytes give 32
// characters.
std::string hex(const unsigned char* bytes, std::size_t length)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// The HTTP status stays at json()'s default, so a client tells refusals apart by the code in the
// body. A failed save is the one case that passes 500 instead.
KwHttpReply refusal(int code)
{
    return KwHttpReply::json("{\"error\":{\"code\":" + std::to_string(code) + "}}");
}

// The body as a JSON object, or null.
VxData* bodyOf(const KwHttpRequest& request)
{
    VxData* body = KwRpcCore::parseJson(request.body);
    // A body that parses to something else, such as an array, is released here, so callers test
    // for null alone. A non-null result belongs to the caller, who releases it once.
    if (body && !body->isDict()) {
        body->release();
        body = nullptr;
    }
    return body;
}

// Compares without stopping at the first difference.
bool sameText(const std::string& a, const std::string& b)
{
    // Both sides are normally 64 hexadecimal digits, so leaving early on a different length tells
    // nothing about the password.
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // XOR gives 0 for equal characters and OR keeps every bit once set: 'a' against 'b' leaves 3,
    // and no later match clears it.
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

std::string KwAccountServer::_random(std::size_t bytes)
{
    std::string buffer(bytes, '\0');
    unsigned char* data = reinterpret_cast<unsigned char*>(&buffer[0]);
    if (RAND_bytes(data, static_cast<int>(bytes)) != 1) {
        // Only when the system's random source fails; the urandom device is the fallback.
        std::FILE* random = std::fopen("/dev/urandom", "rb");
        if (random) {
            std::size_t got = std::fread(data, 1, bytes, random);
            (void)got;
            std::fclose(random);
        }
    }
    return hex(data, bytes);
}

std::string KwAccountServer::_hash(const std::string& password, const std::string& salt)
{
    // 32 bytes is the size of a SHA-256 result; as hexadecimal text it takes 64 characters.
    unsigned char out[32];
    // The salt goes in as its hexadecimal text, not decoded to bytes. Stored hashes depend on
    // that, on the 10000 rounds and on the digest: change one of them and existing passwords no
    // longer match.
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                      static_cast<int>(salt.size()), 10000, EVP_sha256(), sizeof out, out);
    return hex(out, sizeof out);
}

bool KwAccountServer::open(const std::string& stateDir)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _file = stateDir + "/accounts.json";
    _accounts.clear();
    _tokens.clear();
    _lastId = 0;
    std::ifstream in(_file, std::ios::binary);
    // A missing file is a normal first start, with empty maps and ids counting from 1.
    if (!in) return true;
    std::stringstream text;
    text << in.rdbuf();
    VxData* all = KwRpcCore::parseJson(text.str());
    const VxData* accounts = all ? all->objectForKey("accounts") : nullptr;
    if (!accounts || !accounts->isDict()) {
        // Without the rename the next _save would write over the damaged text and nothing could be
        // recovered from it.
        std::string aside = _file + ".damaged";
        std::rename(_file.c_str(), aside.c_str());
        engine::log("server: the accounts file %s is damaged; it was set aside as %s", _file.c_str(), aside.c_str());
        if (all) all->release();
        return false;
    }
    for (const std::string& name : accounts->allKeys()) {
        const VxData* entry = accounts->objectForKey(name);
        Account account;
        account.salt = kwTextOf(entry, "salt");
        account.hash = kwTextOf(entry, "hash");
        account.id = kwTextOf(entry, "id");
        // The counter ends at the highest id in the file: ids 3, 7 and 5 leave 7, and the next
        // registration gets 8.
        _lastId = std::max(_lastId, std::atoi(account.id.c_str()));
        _accounts[name] = account;
    }
    all->release();
    return true;
}

bool KwAccountServer::_save()
{
    // Rewrites the whole file from the map. It must not take _mutex itself: the callers hold it
    // already, and a std::mutex locked twice by one thread deadlocks.
    VxDict* all = new VxDict();
    VxDict* accounts = new VxDict();
    for (const auto& entry : _accounts) {
        VxDict* account = new VxDict();
        kwSet(*account, "salt", entry.second.salt);
        kwSet(*account, "hash", entry.second.hash);
        kwSet(*account, "id", entry.second.id);
        kwAdopt(*accounts, entry.first.c_str(), account);
    }
    kwAdopt(*all, "accounts", accounts);
    std::string text = KwRpcCore::toJson(all);
    // Each inner dictionary was adopted by its parent, so this one release lets go of the whole
    // tree.
    all->release();
    return KwPlayerStore::writeReplacing(_file, text);
}

std::string KwAccountServer::_newToken(const std::string& name)
{
    // Called with the lock held. Earlier tokens of the same name stay valid, so one account can be
    // logged in several times at once.
    std::string token = _random(16);
    _tokens[token] = name;
    return token;
}

void KwAccountServer::attach(KwRpcCore& core, const std::string& basePath)
{
    // The path is joined without a separator, so basePath has to end in a slash. The handlers keep
    // a bare this, so the server object must outlive their use by the core.
    core.http("POST", basePath + "login", [this](const KwHttpRequest& r) { return _login(r); });
    core.http("POST", basePath + "register", [this](const KwHttpRequest& r) { return _register(r); });
    core.http("POST", basePath + "change_passwd", [this](const KwHttpRequest& r) { return _changePassword(r); });
    core.http("GET", basePath + "create_uuid", [](const KwHttpRequest&) {
        return KwHttpReply::json("{\"uuid\":\"" + _random(16) + "\"}");
    });
    core.http("POST", basePath, [this](const KwHttpRequest& r) { return _checkStatus(r); });
}

KwHttpReply KwAccountServer::_login(const KwHttpRequest& request)
{
    VxData* body = bodyOf(request);
    if (!body) return refusal(KW_ACCOUNT_BAD_REQUEST);
    std::string name = kwTextOf(body, "name");
    std::string password = kwTextOf(body, "passwd");
    body->release();
    std::lock_guard<std::mutex> lock(_mutex);
    auto account = _accounts.find(name);
    if (account == _accounts.end()) {
        engine::log("server: login refused: no such account");
        return refusal(KW_ACCOUNT_NO_SUCH_ACCOUNT);
    }
    // The stored salt is needed to repeat the hash. The lock stays held meanwhile because the
    // iterator points into _accounts.
    if (!sameText(_hash(password, account->second.salt), account->second.hash)) {
        engine::log("server: login refused: wrong password");
        return refusal(KW_ACCOUNT_WRONG_PASSWORD);
    }
    VxDict* answer = new VxDict();
    kwSet(*answer, "token", _newToken(name));
    kwSet(*answer, "id", account->second.id);
    std::string text = KwRpcCore::toJson(answer);
    answer->release();
    return KwHttpReply::json(text);
}

KwHttpReply KwAccountServer::_register(const KwHttpRequest& request)
{
    VxData* body = bodyOf(request);
    if (!body) return refusal(KW_ACCOUNT_BAD_REQUEST);
    std::string name = kwTextOf(body, "name");
    std::string password = kwTextOf(body, "passwd");
    std::string confirm = kwTextOf(body, "confirm");
    body->release();
    if (name.empty() || password.empty()) return refusal(KW_ACCOUNT_EMPTY);
    if (password != confirm) return refusal(KW_ACCOUNT_CONFIRM_DIFFERS);
    std::lock_guard<std::mutex> lock(_mutex);
    if (_accounts.count(name)) {
        engine::log("server: registration refused: the name is taken");
        return refusal(KW_ACCOUNT_NAME_TAKEN);
    }
    Account account;
    account.salt = _random(16);
    account.hash = _hash(password, account.salt);
    // The id is used up even if the save below fails: after 7, a failed registration takes 8 and
    // the next one gets 9. Ids can have gaps but are not given twice in a run.
    account.id = std::to_string(++_lastId);
    _accounts[name] = account;
    // The account has to be in the map first, since _save writes the map; hence the erase on
    // failure. No token exists yet at this point.
    if (!_save()) {
        _accounts.erase(name);
        return KwHttpReply::json("{\"error\":{\"code\":" + std::to_string(KW_ACCOUNT_BAD_REQUEST) + "}}", 500);
    }
    VxDict* answer = new VxDict();
    kwSet(*answer, "token", _newToken(name));
    kwSet(*answer, "id", account.id);
    std::string text = KwRpcCore::toJson(answer);
    answer->release();
    return KwHttpReply::json(text);
}

KwHttpReply KwAccountServer::_changePassword(const KwHttpRequest& request)
{
    VxData* body = bodyOf(request);
    if (!body) return refusal(KW_ACCOUNT_BAD_REQUEST);
    std::string name = kwTextOf(body, "name");
    std::string old = kwTextOf(body, "old");
    std::string password = kwTextOf(body, "passwd");
    std::string confirm = kwTextOf(body, "confirm");
    body->release();
    if (password.empty()) return refusal(KW_ACCOUNT_EMPTY);
    if (password != confirm) return refusal(KW_ACCOUNT_CONFIRM_DIFFERS);
    std::lock_guard<std::mutex> lock(_mutex);
    auto account = _accounts.find(name);
    if (account == _accounts.end()) return refusal(KW_ACCOUNT_NO_SUCH_ACCOUNT);
    if (!sameText(_hash(old, account->second.salt), account->second.hash)) return refusal(KW_ACCOUNT_WRONG_PASSWORD);
    // Kept so that a failed save can put back salt and hash together; a new salt beside the old
    // hash would lock the account out.
    Account before = account->second;
    account->second.salt = _random(16);
    account->second.hash = _hash(password, account->second.salt);
    if (!_save()) {
        account->second = before;
        return KwHttpReply::json("{\"error\":{\"code\":" + std::to_string(KW_ACCOUNT_BAD_REQUEST) + "}}", 500);
    }
    // Tokens given out under the old password end with it.
    for (auto it = _tokens.begin(); it != _tokens.end();) it = it->second == name ? _tokens.erase(it) : std::next(it);
    VxDict* answer = new VxDict();
    // Made after the loop above, which would otherwise drop this token along with the old ones.
    kwSet(*answer, "token", _newToken(name));
    std::string text = KwRpcCore::toJson(answer);
    answer->release();
    return KwHttpReply::json(text);
}

KwHttpReply KwAccountServer::_checkStatus(const KwHttpRequest& request)
{
    VxData* body = bodyOf(request);
    if (!body) return refusal(KW_ACCOUNT_BAD_REQUEST);
    std::string token = kwTextOf(body, "token");
    body->release();
    std::lock_guard<std::mutex> lock(_mutex);
    if (token.empty() || _tokens.find(token) == _tokens.end()) return refusal(KW_ACCOUNT_UNKNOWN_TOKEN);
    return KwHttpReply::json("{\"status\":1}");
}
