// A sample server in a temporary state folder with a clock the test moves, and a small HTTP
// client that speaks to it over loopback.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>
#include <initializer_list>
#include <string>

#include "KwSampleServer.h"
#include "TempDir.h"
#include "VxData.h"

namespace kwtest {

// The whole text of a file, "" when it cannot be read.
inline std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An answer's parsed body, released with the holder.
struct ServerAnswer {
    int status = -1; // -1: no answer
    std::string body;
    VxData* value = nullptr;

    ServerAnswer() = default;
    ServerAnswer(const ServerAnswer&) = delete;
    ServerAnswer& operator=(const ServerAnswer&) = delete;
    ServerAnswer(ServerAnswer&& other) noexcept : status(other.status), body(std::move(other.body)), value(other.value)
    {
        other.value = nullptr;
    }
    ServerAnswer& operator=(ServerAnswer&& other) noexcept
    {
        if (this != &other) {
            if (value) value->release();
            status = other.status;
            body = std::move(other.body);
            value = other.value;
            other.value = nullptr;
        }
        return *this;
    }
    ~ServerAnswer()
    {
        if (value) value->release();
    }
    const VxData* result() const { return value ? value->objectForKey("result") : nullptr; }
    // The error code, or 0 when the answer has none.
    int errorCode() const
    {
        const VxData* error = value ? value->objectForKey("error") : nullptr;
        const VxData* code = error ? error->objectForKey("code") : nullptr;
        return code ? code->integer : 0;
    }
    // The member at the path of keys, from the result (or the whole answer when it has no
    // result), or null where the path ends early; a test asserts it before it uses it.
    const VxData* at(std::initializer_list<const char*> keys) const
    {
        const VxData* from = result() ? result() : value;
        for (const char* key : keys) from = from && from->isDict() ? from->objectForKey(key) : nullptr;
        return from;
    }
    // The count of the list at the path; a list that is not there fails the test that asks
    // (naming the path and the answer) and counts 0.
    std::size_t countAt(std::initializer_list<const char*> keys) const
    {
        const VxData* list = at(keys);
        if (!list || !list->isArray()) {
            ADD_FAILURE() << "no list at " << pathText(keys) << " in " << body;
            return 0;
        }
        return list->count();
    }
    // The element of the list at the path; one that is not there fails the test that asks and
    // is null.
    const VxData* elementAt(std::initializer_list<const char*> keys, std::size_t index) const
    {
        const VxData* list = at(keys);
        if (!list || !list->isArray() || index >= list->count()) {
            ADD_FAILURE() << "no element " << index << " of a list at " << pathText(keys) << " in " << body;
            return nullptr;
        }
        return list->objectAtIndex(index);
    }
    static std::string pathText(std::initializer_list<const char*> keys)
    {
        std::string text;
        for (const char* key : keys) text += (text.empty() ? "" : ".") + std::string(key);
        return text;
    }
    // An integer of the result (or of the whole answer when it has no result), or -1.
    int resultInt(const char* key) const
    {
        const VxData* from = result() ? result() : value;
        const VxData* member = from && from->isDict() ? from->objectForKey(key) : nullptr;
        return member && member->isNumber() ? member->integer : -1;
    }
};

class SampleServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(startServer()); }

    bool startServer(int port = 0)
    {
        KwSampleServerOptions options;
        options.port = port;
        options.stateDir = state.path() + "state";
        options.bodyLimit = 64 * 1024;
        if (!server.start(options)) return false;
        for (const char* id : {"1", "2", "3"}) {
            if (KwGameServer* game = server.gameServer(id)) game->setClock([this] { return now.load(); });
        }
        return true;
    }

    ServerAnswer send(const std::string& method, const std::string& body, const std::string& path,
                      const char* contentType = "application/json")
    {
        httplib::Client client("127.0.0.1", server.port());
        // Every change of a lord is written through to disk before it is answered, which can
        // take seconds on a machine busy with builds; a wait that ends early costs nothing.
        client.set_read_timeout(60, 0);
        client.set_write_timeout(60, 0);
        ServerAnswer answer;
        auto result = method == "GET" ? client.Get(path.c_str()) : client.Post(path.c_str(), body, contentType);
        if (result) {
            answer.status = result->status;
            answer.body = result->body;
            answer.value = KwRpcCore::parseJson(result->body);
        }
        return answer;
    }

    // A JSON-RPC call to a path of the process with params as JSON text.
    ServerAnswer call(const std::string& method, const std::string& params, const std::string& path = "/s1")
    {
        return send("POST", "{\"method\":\"" + method + "\",\"id\":1,\"jsonrpc\":\"2.0\",\"params\":" + params + "}", path);
    }

    // A lord for the device on server 1, created through "init".
    void createLord(const std::string& device, const std::string& nickname = "神秘主公")
    {
        ServerAnswer answer = call("init", "{\"device_hash\":\"" + device + "\",\"nickname\":\"" + nickname + "\",\"avatar\":1}");
        ASSERT_NE(answer.result(), nullptr) << answer.body;
    }

    // Seeds the device with the server's starting lord, changed as the test wants, and the
    // scenario (a lord file's "scenario" controls, as JSON text).
    void seedStartingLord(const std::string& device, const std::string& scenarioJson,
                          const std::function<void(VxData& lord)>& change)
    {
        VxData* lord = KwRpcCore::parseJson(fileText(std::string(KW_SERVER_DATA_DIR) + "/player.json"));
        ASSERT_NE(nullptr, lord);
        change(*lord);
        VxData* scenario = KwRpcCore::parseJson(scenarioJson);
        ASSERT_NE(nullptr, scenario);
        lord->setObject(scenario, "scenario");
        scenario->release();
        const std::string lordJson = KwRpcCore::toJson(lord);
        lord->release();
        ASSERT_TRUE(server.gameServer("1")->seedLord(device, lordJson));
    }

    // Changes the stored state of a lord directly, as if earlier play had led there.
    void edit(const std::string& device, const std::function<void(VxData& state)>& change)
    {
        ASSERT_TRUE(server.playerStore("1")->update(device, [&](VxData*& state) {
            if (!state) return false;
            change(*state);
            return true;
        }));
    }

    std::string stateFile(const std::string& device) { return server.playerStore("1")->fileFor(device); }

    TempDir state;
    KwSampleServer server;
    std::atomic<long long> now{1000000};
};

} // namespace kwtest
