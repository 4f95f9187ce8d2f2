// A map from text keys to engine objects that retains its values and iterates in insertion
// order. Setting a key that is already there removes the old entry and appends the new one at
// the end, so the key moves to the back of the iteration order.
#pragma once

#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Object.h"

namespace engine {

class Dictionary : public Object {
public:
    using Entry = std::pair<std::string, Object*>;

    Dictionary() = default;
    ~Dictionary() override;

    static Dictionary* create();

    std::size_t count() const { return _entries.size(); }
    // The object for the key, or null.
    Object* objectForKey(const std::string& key) const;
    void setObject(Object* object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    std::vector<std::string> allKeys() const;

    std::list<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::list<Entry>::const_iterator end() const { return _entries.end(); }

private:
    std::list<Entry> _entries;
    std::unordered_map<std::string, std::list<Entry>::iterator> _index;
};

} // namespace engine
