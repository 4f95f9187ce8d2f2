// Records the messages of the game bus in the order they are posted: each message's id and
// its object (a plain integer travels in the pointer). Objects that are records are valid
// only while their message is delivered; an inspector set for an id turns such an object into
// a text at that moment. Records every message in use unless given a list of ids. Main thread.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace kwtest {

class BusObserver;

class BusRecorder {
public:
    struct Entry {
        int id;
        void* object;
        std::string text; // what the id's inspector made of the object
    };

    BusRecorder();
    explicit BusRecorder(std::initializer_list<int> ids);
    ~BusRecorder();
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    const std::vector<Entry>& entries() const { return _entries; }
    // The ids in posting order, leaving out the ids given.
    std::vector<int> ids(std::initializer_list<int> without = {}) const;
    int count(int id) const;
    // The object of the only post of the id as an integer; fails the test otherwise.
    unsigned intObject(int id) const;
    void clear() { _entries.clear(); }

    // Turns the object of every later post of the id into the entry's text.
    void inspect(int id, std::function<std::string(void*)> inspector);

    // Called by the observers.
    void _record(int id, void* object);

private:
    void _observe(int id);

    std::vector<BusObserver*> _observers;
    std::vector<Entry> _entries;
    std::map<int, std::function<std::string(void*)>> _inspectors;
};

} // namespace kwtest
