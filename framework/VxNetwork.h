// The framework's HTTP client. Requests are performed with libcurl on background threads and
// every finished answer is handed back to the engine's main thread, one answer per frame.
// A queued request goes to the one long-lived worker thread, which performs queued requests
// strictly one after another in submission order over one shared transfer handle (game-server
// calls, resource downloads). An unqueued request runs at once on a thread of its own with a
// handle of its own (payment verification, the account server, the server list). Callers get
// a status, the answer body and their own user pointer back on the main thread; they never see
// a thread.
//
// Submitting, clearing and delivering happen on the main thread. The callback's target (and a
// progress target) is retained from submission until the callback has run, so a screen that
// closes while its request is out is not called on a dead object. libcurl's global state is set
// up once, before the first thread starts, and released once at exit after the worker has been
// joined.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "Node.h"
#include "Selectors.h"

// The result handed to every network and JSON-RPC callback.
enum VxNetworkStatus {
    VX_NETWORK_SUCCESS = 1,   // the transfer completed with an HTTP status below 400
    VX_NETWORK_FAILURE = 2,   // a transfer error, an HTTP status of 400 or more, or no handle
    VX_NETWORK_TIMED_OUT = 3, // the whole transfer took longer than its time-out
};

// A request's answer: (status, body, body length in bytes, user pointer). The body is never
// null (it may be empty) and is valid only during the call.
using VxNetworkCallback = void (engine::Object::*)(VxNetworkStatus status, const char* body,
                                                   unsigned long length, void* userPointer);
#define VX_NETWORK_CALLBACK(member) static_cast<VxNetworkCallback>(&member)

struct VxNetworkReqItem;

// The largest answer a request takes, by kind. A larger answer fails the request (status 2,
// with a log line naming the address); a peer that sends more than its kind ever needs gets no
// chance to exhaust the phone's memory. A resource file may be a large picture or sound.
constexpr std::size_t VX_NETWORK_GAME_ANSWER_LIMIT = 16u << 20; // game-server, payment, account answers
constexpr std::size_t VX_NETWORK_LIST_LIMIT = 4u << 20;         // resource version and list, server list
constexpr std::size_t VX_NETWORK_FILE_LIMIT = 64u << 20;        // one resource file
// Redirects followed for one request before it fails.
constexpr long VX_NETWORK_MAX_REDIRECTS = 10;

// One download-progress report, made on the main thread and handed to the progress selector,
// which owns (and deletes) it. The request may already be answered and gone when a receiver
// looks: only the two counts are meant to be read.
struct VxNetworkProgress {
    VxNetworkReqItem* request;
    int downloaded; // bytes received so far
    int total;      // bytes expected; 0 while the size is not known
};

// One request, owned by the queue machinery from submission until its callback has returned.
// The URL and the body are the record's own copies and live until the transfer has ended.
struct VxNetworkReqItem {
    int status = -1; // -1 waiting, 0 being performed, then a VxNetworkStatus
    std::string url;
    std::string postBody;
    bool hasPostBody = false; // without a body the request is a GET
    engine::Object* target = nullptr; // retained while the record lives
    VxNetworkCallback callback = nullptr;
    std::string response;
    // The answer's largest size in bytes; one byte more fails the request.
    std::size_t maxBytes = VX_NETWORK_GAME_ANSWER_LIMIT;
    bool tooLarge = false; // the answer went over maxBytes
    CURL* handle = nullptr; // the transfer handle while the request is performed
    void* userPointer = nullptr;
    bool queued = true;
    bool callbackOnWorker = false; // call back on the performing thread instead of the main thread
    unsigned int timeout = 0;      // seconds for the whole transfer; 0 waits without end
    engine::Object* progressTarget = nullptr; // retained while the record lives
    engine::SelCallFuncO progressSelector = nullptr;
    // An object the record holds one reference to until it is freed, answered or dropped (the
    // JSON-RPC client's per-call record travels this way, so a cleared call leaks nothing).
    engine::Object* userObject = nullptr;

    // Progress passed on to the main thread. At most one report is waiting in the main-loop
    // queue per request; it reads the latest counts when it runs, so a fast download does not
    // leave a trail of stale reports behind its answer. Guarded by the network's progress mutex.
    int latestDownloaded = 0;
    int latestTotal = 0;
    bool progressWaiting = false;
    bool answered = false; // the callback already ran on the worker; the main thread only frees it
};

class VxNetwork : public engine::Node {
public:
    static VxNetwork* shared()
    {
        if (!_shared) {
            _shared = new VxNetwork();
            _shared->init();
        }
        return _shared;
    }

    ~VxNetwork() override;

    // Creates the shared transfer handle.
    bool init() override;
    // Starts the worker thread and attaches the queue to the main loop. A second call while the
    // worker runs does nothing; after stop() it starts a new worker.
    void start();
    // Signals the worker, waits for it (a transfer in progress is cut short) and frees the
    // shared handle. Waiting requests stay queued for a later start().
    void stop();
    bool isRunning() const { return _running.load(); }

    // Submits a request; a null body makes a GET. Main thread. Returns at once. A user object,
    // when given, is retained by the request and released when the request is freed. The answer
    // may hold at most maxBytes bytes (one of the limits above, fitting the request's kind).
    void http(const char* url, const char* postBody, engine::Object* target, VxNetworkCallback callback,
              void* userPointer, bool queued, bool callbackOnWorker, unsigned int timeoutSeconds,
              engine::Object* progressTarget, engine::SelCallFuncO progressSelector,
              engine::Object* userObject = nullptr, std::size_t maxBytes = VX_NETWORK_GAME_ANSWER_LIMIT);

    // Drops every request still waiting for the worker: never performed, never answered.
    // The request being performed and answers already finished are not affected.
    void clear();

    // Delivers at most one finished answer; runs every frame through the main-loop queue.
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentToWorld) override;
    void handleCallback();

    // Queued requests not yet taken by the worker; answers not yet delivered.
    std::size_t waitingCount();
    std::size_t answerCount();
    // Requests whose transfer has not ended yet: queued for the running worker, being
    // performed, or on a thread of their own. Any thread. A request's answer is counted by
    // answerCount() before the request leaves this count, so when this reaches 0 every answer
    // asked for is already waiting for its frame.
    std::size_t transferCount();

    // libcurl's callbacks. The writer appends to the request's response, which it sizes once
    // to the announced length, so the body is held once and never regrown on its way to the
    // callback; an answer over the request's limit stops the transfer.
    static std::size_t writer(char* data, std::size_t size, std::size_t count, void* record);
    static int progress(void* record, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                        curl_off_t uploaded);

protected:
    VxNetwork() = default;

    void handleRequestInQueue();
    static void handleRequest(VxNetworkReqItem* record);
    // Performs one request on the handle and sets the record's status.
    static void _sendRequest(CURL* handle, VxNetworkReqItem* record);
    // After the transfer: calls back on this thread or queues the record for the main thread.
    void _handOver(VxNetworkReqItem* record);
    // Main-loop call that passes a request's latest progress to its progress target.
    void _deliverProgress(engine::Object* record);
    static void _free(VxNetworkReqItem* record);
    static void _atExit();

private:
    static VxNetwork* _shared;

    std::deque<VxNetworkReqItem*> _requestQueue;
    std::deque<VxNetworkReqItem*> _replyQueue;
    std::thread _worker;
    std::mutex _requestMutex;
    std::condition_variable _requestCondition;
    bool _performing = false; // the worker holds a request; guarded by _requestMutex
    std::mutex _replyMutex;
    // The reply queue's length, readable without the lock: an idle frame takes no lock.
    std::atomic<std::size_t> _replyCount{0};
    std::mutex _progressMutex;
    std::atomic<bool> _running{false};
    // Set at exit: every transfer still under way, queued or not, is cut short.
    std::atomic<bool> _exiting{false};
    CURL* _handle = nullptr; // the worker's libcurl easy handle

    // Unqueued request threads still alive, so that exit can wait for them before releasing
    // libcurl's global state.
    std::mutex _threadsMutex;
    std::condition_variable _threadsDone;
    int _liveThreads = 0;
};
