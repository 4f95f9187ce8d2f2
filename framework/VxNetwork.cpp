#include "VxNetwork.h"

#include <cstdlib>

#include "Log.h"
#include "VxAsync.h"

VxNetwork* VxNetwork::_shared = nullptr;

namespace {

// libcurl's global state: set up once on the main thread before any request thread exists,
// released once at exit (see VxNetwork::_atExit).
std::once_flag curlGlobalOnce;

void curlGlobalInit(void (*atExit)())
{
    std::call_once(curlGlobalOnce, [atExit] {
        curl_global_init(CURL_GLOBAL_ALL);
        std::atexit(atExit);
    });
}

} // namespace

VxNetwork::~VxNetwork()
{
    // The instance lives for the process; this runs only if someone deletes it by hand.
    stop();
    for (VxNetworkReqItem* record : _requestQueue) delete record;
    for (VxNetworkReqItem* record : _replyQueue) delete record;
}

bool VxNetwork::init()
{
    curlGlobalInit(&VxNetwork::_atExit);
    if (!_handle) _handle = curl_easy_init();
    return true;
}

void VxNetwork::start()
{
    if (_worker.joinable()) return;
    engine::log("network thread started");
    engine::log("curl version: %s", curl_version());
    if (!_handle) _handle = curl_easy_init();
    _running = true;
    if (!getParent()) VxAsync::shared()->RunInMainLoopEveryFrame(this);
    _worker = std::thread(&VxNetwork::handleRequestInQueue, this);
}

void VxNetwork::stop()
{
    {
        std::lock_guard<std::mutex> lock(_requestMutex);
        _running = false;
    }
    _requestCondition.notify_all();
    if (_worker.joinable()) _worker.join();
    // Only now is nobody using the shared handle.
    if (_handle) {
        curl_easy_cleanup(_handle);
        _handle = nullptr;
    }
}

void VxNetwork::_atExit()
{
    if (!_shared) {
        curl_global_cleanup();
        return;
    }
    // Unqueued transfers are cut short too (their time-outs run to half a minute), so their
    // threads are done before libcurl's global state goes. Releasing it under a live transfer
    // would break that transfer, so a thread that does not end in a short while keeps it.
    _shared->_exiting = true;
    _shared->stop();
    std::unique_lock<std::mutex> lock(_shared->_threadsMutex);
    if (_shared->_threadsDone.wait_for(lock, std::chrono::seconds(3), [] { return _shared->_liveThreads == 0; })) {
        curl_global_cleanup();
    }
}

void VxNetwork::http(const char* url, const char* postBody, engine::Object* target, VxNetworkCallback callback,
                     void* userPointer, bool queued, bool callbackOnWorker, unsigned int timeoutSeconds,
                     engine::Object* progressTarget, engine::SelCallFuncO progressSelector,
                     engine::Object* userObject, std::size_t maxBytes)
{
    VxNetworkReqItem* record = new VxNetworkReqItem();
    record->maxBytes = maxBytes;
    record->url = url ? url : "";
    if (postBody) {
        record->postBody = postBody;
        record->hasPostBody = true;
    }
    record->target = target;
    record->callback = callback;
    record->userPointer = userPointer;
    record->queued = queued;
    record->callbackOnWorker = callbackOnWorker;
    record->timeout = timeoutSeconds;
    record->progressTarget = progressTarget;
    record->progressSelector = progressSelector;
    if (target) target->retain();
    if (progressTarget) progressTarget->retain();
    record->userObject = userObject;
    if (userObject) userObject->retain();

    if (!queued) {
        {
            std::lock_guard<std::mutex> lock(_threadsMutex);
            ++_liveThreads;
        }
        std::thread(&VxNetwork::handleRequest, record).detach();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_requestMutex);
        _requestQueue.push_back(record);
    }
    _requestCondition.notify_one();
}

void VxNetwork::clear()
{
    std::deque<VxNetworkReqItem*> dropped;
    {
        std::lock_guard<std::mutex> lock(_requestMutex);
        dropped.swap(_requestQueue);
    }
    for (VxNetworkReqItem* record : dropped) _free(record);
}

std::size_t VxNetwork::waitingCount()
{
    std::lock_guard<std::mutex> lock(_requestMutex);
    return _requestQueue.size();
}

std::size_t VxNetwork::answerCount()
{
    std::lock_guard<std::mutex> lock(_replyMutex);
    return _replyQueue.size();
}

std::size_t VxNetwork::transferCount()
{
    std::size_t count = 0;
    {
        // Requests queued while the worker is stopped wait for a later start(): no transfer.
        std::lock_guard<std::mutex> lock(_requestMutex);
        count = (_running ? _requestQueue.size() : 0) + (_performing ? 1 : 0);
    }
    std::lock_guard<std::mutex> lock(_threadsMutex);
    return count + static_cast<std::size_t>(_liveThreads);
}

void VxNetwork::handleRequestInQueue()
{
    for (;;) {
        VxNetworkReqItem* record = nullptr;
        {
            std::unique_lock<std::mutex> lock(_requestMutex);
            _requestCondition.wait(lock, [this] { return !_running || !_requestQueue.empty(); });
            if (!_running) return;
            record = _requestQueue.front();
            _requestQueue.pop_front();
            _performing = true;
        }
        std::string().swap(record->response);
        record->status = 0;
        _sendRequest(_handle, record);
        _handOver(record);
        std::lock_guard<std::mutex> lock(_requestMutex);
        _performing = false;
    }
}

void VxNetwork::handleRequest(VxNetworkReqItem* record)
{
    std::string().swap(record->response);
    CURL* handle = curl_easy_init();
    record->status = 0;
    _sendRequest(handle, record);
    if (handle) curl_easy_cleanup(handle);
    _shared->_handOver(record);
    {
        std::lock_guard<std::mutex> lock(_shared->_threadsMutex);
        --_shared->_liveThreads;
    }
    _shared->_threadsDone.notify_all();
}

void VxNetwork::_sendRequest(CURL* handle, VxNetworkReqItem* record)
{
    if (!handle) {
        record->status = VX_NETWORK_FAILURE;
        return;
    }
    // Nothing set for an earlier request on the shared handle carries over: without a body
    // the request is a plain GET.
    curl_easy_reset(handle);
    curl_easy_setopt(handle, CURLOPT_URL, record->url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    // A redirect loop fails the request instead of running until its time-out.
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, VX_NETWORK_MAX_REDIRECTS);
    // A redirect may not lead anywhere but another web address.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, static_cast<long>(record->timeout));
    if (record->hasPostBody) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, record->postBody.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(record->postBody.size()));
    }
    // An answer that announces a length over the limit is refused before its body arrives;
    // one that does not announce it is stopped by the writer.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(record->maxBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &VxNetwork::writer);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, record);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &VxNetwork::progress);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, record);

    record->handle = handle;
    CURLcode code = curl_easy_perform(handle);
    record->handle = nullptr;
    if (code == CURLE_FILESIZE_EXCEEDED || record->tooLarge) {
        engine::log("answer of %s is larger than %zu bytes: refused", record->url.c_str(), record->maxBytes);
        std::string().swap(record->response);
        record->status = VX_NETWORK_FAILURE;
    } else if (code == CURLE_OK) {
        record->status = VX_NETWORK_SUCCESS;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        record->status = VX_NETWORK_TIMED_OUT;
    } else {
        record->status = VX_NETWORK_FAILURE;
    }
}

std::size_t VxNetwork::writer(char* data, std::size_t size, std::size_t count, void* request)
{
    VxNetworkReqItem* record = static_cast<VxNetworkReqItem*>(request);
    if (!record) return 0;
    std::size_t bytes = size * count;
    std::string& response = record->response;
    if (bytes > record->maxBytes || response.size() > record->maxBytes - bytes) {
        record->tooLarge = true;
        return 0; // fails the transfer
    }
    if (response.empty() && record->handle) {
        // The whole body in one allocation when its length is announced: growing the text
        // step by step would hold up to three times the body at the moment it moves.
        curl_off_t announced = -1;
        if (curl_easy_getinfo(record->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
            announced > 0 && static_cast<std::size_t>(announced) <= record->maxBytes) {
            response.reserve(static_cast<std::size_t>(announced));
        }
    }
    response.append(data, bytes);
    return bytes;
}

int VxNetwork::progress(void* data, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t)
{
    // A stopping network cuts the transfer short, so that stop() never waits out a time-out;
    // at exit every transfer is cut short.
    if (_shared->_exiting.load()) return 1;
    if (!_shared->_running.load() && static_cast<VxNetworkReqItem*>(data)->queued) return 1;
    VxNetworkReqItem* record = static_cast<VxNetworkReqItem*>(data);
    if (!record->progressTarget || !record->progressSelector) return 0;
    int now = static_cast<int>(downloaded);
    if (now <= 0) return 0;
    bool queueReport = false;
    {
        std::lock_guard<std::mutex> lock(_shared->_progressMutex);
        record->latestDownloaded = now;
        record->latestTotal = static_cast<int>(downloadTotal);
        queueReport = !record->progressWaiting;
        record->progressWaiting = true;
    }
    if (queueReport) {
        VxAsync::shared()->RunInMainLoopOnce(_shared, KW_CALLFUNCO_SELECTOR(VxNetwork::_deliverProgress), record);
    }
    return 0;
}

void VxNetwork::_deliverProgress(engine::Object* data)
{
    VxNetworkReqItem* record = reinterpret_cast<VxNetworkReqItem*>(data);
    VxNetworkProgress* report = new VxNetworkProgress{record, 0, 0};
    {
        std::lock_guard<std::mutex> lock(_progressMutex);
        report->downloaded = record->latestDownloaded;
        report->total = record->latestTotal;
        record->progressWaiting = false;
    }
    // The record is alive: its answer is not delivered while a report of it waits.
    engine::RetainGuard guard(record->progressTarget);
    engine::callSelector(record->progressTarget, record->progressSelector, reinterpret_cast<engine::Object*>(report));
}

void VxNetwork::_handOver(VxNetworkReqItem* record)
{
    if (record->callbackOnWorker) {
        if (record->target && record->callback) {
            engine::callSelector(record->target, record->callback, static_cast<VxNetworkStatus>(record->status),
                                                record->response.c_str(), record->response.size(),
                                                record->userPointer);
        }
        // Engine objects are released on the main thread only: the record goes there to be freed.
        record->answered = true;
    }
    std::lock_guard<std::mutex> lock(_replyMutex);
    _replyQueue.push_back(record);
    _replyCount.store(_replyQueue.size());
}

void VxNetwork::visit(engine::Renderer*, const engine::AffineTransform&) { handleCallback(); }

void VxNetwork::handleCallback()
{
    for (;;) {
        if (_replyCount.load() == 0) return;
        VxNetworkReqItem* record = nullptr;
        {
            std::lock_guard<std::mutex> lock(_replyMutex);
            if (_replyQueue.empty()) return;
            record = _replyQueue.front();
            // A progress report of this request still waits in the main-loop queue: it goes
            // first, and the answer follows on a later frame. The transfer is over, so only
            // this thread touches the flag now.
            if (record->progressWaiting) return;
            _replyQueue.pop_front();
            _replyCount.store(_replyQueue.size());
        }
        if (record->answered) {
            _free(record);
            continue;
        }
        if (record->target && record->callback) {
            engine::callSelector(record->target, record->callback, static_cast<VxNetworkStatus>(record->status),
                                                record->response.c_str(), record->response.size(),
                                                record->userPointer);
        }
        _free(record);
        return;
    }
}

void VxNetwork::_free(VxNetworkReqItem* record)
{
    if (record->target) record->target->release();
    if (record->progressTarget) record->progressTarget->release();
    if (record->userObject) record->userObject->release();
    delete record;
}
