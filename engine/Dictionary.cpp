#include "Dictionary.h"

namespace engine {

Dictionary::~Dictionary() { removeAllObjects(); }

Dictionary* Dictionary::create()
{
    Dictionary* d = new Dictionary();
    d->autorelease();
    return d;
}

Object* Dictionary::objectForKey(const std::string& key) const
{
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : it->second->second;
}

void Dictionary::setObject(Object* object, const std::string& key)
{
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    object->retain();
    removeObjectForKey(key);
    _entries.emplace_back(key, object);
    _index[key] = std::prev(_entries.end());
}

void Dictionary::removeObjectForKey(const std::string& key)
{
    auto it = _index.find(key);
    if (it == _index.end()) return;
    Object* old = it->second->second;
    _entries.erase(it->second);
    _index.erase(it);
    old->release();
}

void Dictionary::removeAllObjects()
{
    std::list<Entry> entries;
    entries.swap(_entries);
    _index.clear();
    for (Entry& entry : entries) entry.second->release();
}

std::vector<std::string> Dictionary::allKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const Entry& entry : _entries) keys.push_back(entry.first);
    return keys;
}

} // namespace engine
