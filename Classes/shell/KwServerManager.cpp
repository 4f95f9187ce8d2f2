#include "shell/KwServerManager.h"

#include "UserDefault.h"

KwServerManager* KwServerManager::_shared = nullptr;

KwServerManager* KwServerManager::shared()
{
    if (!_shared) {
        _shared = new KwServerManager();
        _shared->init();
    }
    return _shared;
}

KwServerManager::~KwServerManager() { clearServers(); }

bool KwServerManager::init()
{
    clearServers();
    return true;
}

void KwServerManager::addServer(KwServerItem* item)
{
    if (item) _servers.push_back(item);
}

void KwServerManager::clearServers()
{
    _selected = nullptr;
    for (KwServerItem* item : _servers) delete item;
    _servers.clear();
}

KwServerItem* KwServerManager::getDefaultSelectedServer() const
{
    if (_servers.empty()) return nullptr;
    std::string last =
        engine::UserDefault::shared()->getStringForKey("LAST_SELECTED_SERVER", _servers.front()->id);
    for (KwServerItem* item : _servers) {
        if (item->id == last) return item;
    }
    return _servers.front();
}
