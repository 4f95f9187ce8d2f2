// The main-loop task queue and the framework's per-frame hook. Any thread may hand it a call
// (a target, one of its member functions and a data pointer); the main thread runs exactly one
// queued call per drawn frame, in the order the calls were appended. Nodes that must work every
// frame without being part of a scene (the HTTP queue) are attached as children and visited
// right after the frame's call. It is the director's notification node, so it keeps working
// across scene changes; it never enters a scene, so timers and actions do not run on it.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>

#include "Node.h"
#include "Selectors.h"

// One queued call; owned by the queue until it has run.
struct VxAsyncReqItem {
    engine::Object* target;       // not retained: the caller keeps it alive until the call ran
    engine::SelCallFuncO selector;
    void* data;                   // passed as the argument; the called function owns what it points to
};

class VxAsync : public engine::Node {
public:
    static VxAsync* shared()
    {
        if (!_shared) {
            _shared = new VxAsync();
            _shared->init();
        }
        return _shared;
    }

    ~VxAsync() override;

    // Creates the empty queue and makes this the director's notification node.
    bool init() override;

    // Any thread: the call runs later on the main thread, one call per frame.
    void RunInMainLoopOnce(engine::Object* target, engine::SelCallFuncO selector, void* data);
    // Main thread: the node is visited every frame, after the frame's queued call.
    void RunInMainLoopEveryFrame(engine::Node* node);

    // Runs the frame's call, then visits the attached nodes.
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentToWorld) override;

    // Calls waiting to run; any thread.
    std::size_t pendingCount();

protected:
    VxAsync() = default;
    void _RunTaskInQueue();

private:
    static VxAsync* _shared;

    std::deque<VxAsyncReqItem*> _queue;
    std::mutex _queueMutex;
    // The queue's length, readable without the lock: a frame with nothing queued takes no lock.
    std::atomic<std::size_t> _queued{0};
};
