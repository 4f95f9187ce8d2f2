// Helpers for the caches that keep engine objects by name (or another key) in a std::map, each
// entry holding one reference: put (replacing and releasing the previous one), take out, drop
// the entries nothing else holds, and empty the map.
#pragma once

#include <map>
#include <string>

namespace engine {

template <typename T>
void putRetained(std::map<std::string, T*>& map, const std::string& key, T* value)
{
    value->retain();
    auto found = map.find(key);
    if (found != map.end()) {
        found->second->release();
        found->second = value;
    } else {
        map[key] = value;
    }
}

template <typename T>
void eraseRetained(std::map<std::string, T*>& map, const std::string& key)
{
    auto found = map.find(key);
    if (found == map.end()) return;
    found->second->release();
    map.erase(found);
}

// Releases and removes every entry whose only reference is the map's.
template <typename Key, typename T>
void eraseUnusedRetained(std::map<Key, T*>& map)
{
    for (auto it = map.begin(); it != map.end();) {
        if (it->second->retainCount() == 1) {
            it->second->release();
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

// Empties the map first, so that a destructor reaching back into it finds it empty.
template <typename Key, typename T>
void clearRetained(std::map<Key, T*>& map)
{
    std::map<Key, T*> old;
    old.swap(map);
    for (auto& entry : old) entry.second->release();
}

} // namespace engine
