/*
 * Keeps the server list from its download to the player's choice. startUpdate empties the list and
 * requests it anew; the answer arrives in _onUpdateServerList, which lets parseServerList fill the
 * list and _finish report to the waiting target. The list holds owning pointers and _selected
 * points at one of the same items, so clearServers drops both together. Only the id in UserDefault
 * outlasts a refill, and getDefaultSelectedServer uses it to find the server again.
 */
#include "shell/KwServerManager.h"

#include <cstdint>

#include "Log.h"
#include "UserDefault.h"
#include "VxJson.h"
#include "VxPlatform.h"
#include "VxResource.h"

KwServerManager* KwServerManager::_shared = nullptr;

namespace {

const char* kLastSelectedServerKey = "LAST_SELECTED_SERVER";
const unsigned kServerListTimeoutSeconds = 30;

// A missing key, a value that is not text and a null text all read as an empty string, so callers
// need a single test. The item itself must not be null.
std::string textOf(const VxData* item, const char* key)
{
    const VxData* value = item->objectForKey(key);
    return value && value->isString() && value->text ? value->text : "";
}

bool isWebAddress(const std::string& address)
{
    // The match is case-sensitive. An address shorter than the prefix simply compares as
    // different.
    return address.compare(0, 7, "http://") == 0 || address.compare(0, 8, "https://") == 0;
}

} // namespace

KwServerManager* KwServerManager::shared()
{
    if (!_shared) {
        _shared = new KwServerManager();
        _shared->init();
    }
    return _shared;
}

KwServerManager::~KwServerManager()
{
    clearServers();
    engine::releaseAndClear(_target);
}

bool KwServerManager::init()
{
    clearServers();
    // The platform login sends the id of the default server.
    VxPlatform::setServerIdProvider([] {
        // Looked up at each call instead of being captured, so the id follows a refilled list and
        // a newly stored choice. An empty list gives an empty id.
        KwServerItem* item = KwServerManager::shared()->getDefaultSelectedServer();
        return item ? item->id : std::string();
    });
    return true;
}

void KwServerManager::addServer(KwServerItem* item)
{
    if (item) _servers.push_back(item);
}

void KwServerManager::clearServers()
{
    // Cleared along with the items it may point to; otherwise getSelectedServer would hand out a
    // freed item.
    _selected = nullptr;
    for (KwServerItem* item : _servers) delete item;
    _servers.clear();
}

KwServerItem* KwServerManager::getDefaultSelectedServer() const
{
    if (_servers.empty()) return nullptr;
    std::string last = engine::UserDefault::shared()->getStringForKey(kLastSelectedServerKey, _servers.front()->id);
    // A stored id that has left the list matches nothing and falls through to the first item: with
    // "7" stored and servers "3" and "5" listed, the answer is "3". _selected plays no part here
    // until saveLastSelectedServer has stored it.
    for (KwServerItem* item : _servers) {
        if (item->id == last) return item;
    }
    return _servers.front();
}

void KwServerManager::saveLastSelectedServer()
{
    if (!_selected) {
        engine::log("no server selected, the last server stays as stored");
        return;
    }
    engine::UserDefault::shared()->setStringForKey(kLastSelectedServerKey, _selected->id);
    engine::UserDefault::shared()->flush();
}

int KwServerManager::statusFromText(const char* text)
{
    // Null and unknown texts count as normal. The comparison is exact, so "Hot" is normal too.
    if (!text) return SERVER_STATUS_NORMAL;
    std::string status = text;
    if (status == "hot") return SERVER_STATUS_HOT;
    if (status == "new") return SERVER_STATUS_NEW;
    if (status == "maintain") return SERVER_STATUS_MAINTAIN;
    return SERVER_STATUS_NORMAL;
}

void KwServerManager::startUpdate(engine::Object* target, engine::SelCallFuncO handler)
{
    // The new target is retained before the old one is released, because both may be the same
    // object and the release could otherwise free it.
    if (target) target->retain();
    engine::releaseAndClear(_target);
    _target = target;
    _handler = handler;
    // Item pointers taken earlier end here. Until a good answer arrives the list is empty and the
    // default server is null.
    clearServers();
    std::string url = VxResource::shared()->getBaseAddress() + "servers.json";
    VxNetwork::shared()->http(url.c_str(), nullptr, this, VX_NETWORK_CALLBACK(KwServerManager::_onUpdateServerList),
                              nullptr, false, false, kServerListTimeoutSeconds, nullptr, nullptr, nullptr,
                              VX_NETWORK_LIST_LIMIT);
}

void KwServerManager::_onUpdateServerList(VxNetworkStatus status, const char* body, unsigned long, void*)
{
    if (status != VX_NETWORK_SUCCESS) {
        engine::log("server list not fetched, status:%d", static_cast<int>(status));
        _finish(KW_SERVER_LIST_FAILED);
        return;
    }
    std::size_t count = parseServerList(body);
    // A well-formed list without a usable server is reported as failed, just like a failed
    // download.
    _finish(count > 0 ? KW_SERVER_LIST_OK : KW_SERVER_LIST_FAILED);
}

std::size_t KwServerManager::parseServerList(const char* body)
{
    clearServers();
    VxData* root = body ? vx_json_load(body) : nullptr;
    if (!root) {
        engine::log("server list is no JSON");
        return 0;
    }
    const VxData* servers = root->objectForKey("servers");
    std::size_t count = servers && servers->isArray() ? servers->count() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const VxData* element = servers->objectAtIndex(i);
        // The order matters: textOf reads from the element, so the null and type tests must come
        // first. An empty id is refused like a missing one.
        if (!element || !element->isDict() || textOf(element, "id").empty()) {
            engine::log("server list element %u is no server with an id, skipped", static_cast<unsigned>(i));
            continue;
        }
        KwServerItem* item = new KwServerItem();
        item->id = textOf(element, "id");
        item->name = textOf(element, "name");
        item->address = textOf(element, "address");
        const VxData* statusValue = element->objectForKey("status");
        // Without a text status the item keeps the normal state it was created with.
        if (statusValue && statusValue->isString()) {
            item->status = statusFromText(statusValue->text);
        } else {
            engine::log("this is VxData.asString():%d", statusValue ? statusValue->kind : VX_NULL);
            vx_json_log("this is VxData.asSring() value=%s", statusValue);
        }
        item->message = textOf(element, "message");
        // Tested after the status was read so that it overrides it: a "hot" server without a web
        // address still ends in maintenance, and the popup then refuses to select it.
        if (!isWebAddress(item->address)) {
            // The game would send its requests nowhere: the server cannot be entered.
            engine::log("server %s has no http address, listed in maintenance", item->id.c_str());
            item->status = SERVER_STATUS_MAINTAIN;
        }
        _servers.push_back(item);
    }
    engine::log("server cnt:%u", static_cast<unsigned>(_servers.size()));
    // The items hold their own string copies, so the parsed tree can go now.
    root->release();
    return _servers.size();
}

void KwServerManager::_finish(int result)
{
    // Target and handler are moved to locals and the members cleared before the call, so the
    // handler may start another update without its new target being wiped afterwards. The
    // reference taken in startUpdate keeps the target alive during the call and is given up last.
    engine::Object* target = _target;
    engine::SelCallFuncO handler = _handler;
    _target = nullptr;
    _handler = nullptr;
    engine::callSelector(target, handler,
                         reinterpret_cast<engine::Object*>(static_cast<std::intptr_t>(result)));
    if (target) target->release();
}
