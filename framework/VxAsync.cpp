#include "VxAsync.h"

#include "Director.h"

VxAsync* VxAsync::_shared = nullptr;

VxAsync::~VxAsync()
{
    for (VxAsyncReqItem* item : _queue) delete item;
}

bool VxAsync::init()
{
    // The engine node's own initialisation is not run: this node never takes a place on screen.
    engine::Director::shared()->setNotificationNode(this);
    return true;
}

void VxAsync::RunInMainLoopOnce(engine::Object* target, engine::SelCallFuncO selector, void* data)
{
    VxAsyncReqItem* item = new VxAsyncReqItem{target, selector, data};
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.push_back(item);
    _queued.store(_queue.size());
}

void VxAsync::RunInMainLoopEveryFrame(engine::Node* node) { addChild(node); }

std::size_t VxAsync::pendingCount()
{
    std::lock_guard<std::mutex> lock(_queueMutex);
    return _queue.size();
}

void VxAsync::visit(engine::Renderer* renderer, const engine::AffineTransform& parentToWorld)
{
    _RunTaskInQueue();
    engine::Node::visit(renderer, parentToWorld);
}

void VxAsync::_RunTaskInQueue()
{
    if (_queued.load() == 0) return;
    VxAsyncReqItem* item = nullptr;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        if (_queue.empty()) return;
        item = _queue.front();
        _queue.pop_front();
        _queued.store(_queue.size());
    }
    // The call runs with the mutex released, so it may queue further calls.
    if (item->target && item->selector) engine::callSelector(item->target, item->selector, static_cast<engine::Object*>(item->data));
    delete item;
}
