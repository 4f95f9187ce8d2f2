/*
 * Listens on the game bus through one small observer per message id, because the bus passes on the
 * object but not the id. Each observer hands both to the recorder, which appends them to a single
 * list, so the order of posting is kept across ids. The other methods only read that list.
 */
#include "BusRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/KwMessageManager.h"

namespace kwtest {

// One registration on the bus, for one id: the bus calls it with the object only.
class BusObserver : public engine::Object {
public:
    BusObserver(BusRecorder* recorder, int id) : recorder(recorder), id(id) {}
    void onMessage(void* object) { recorder->_record(id, object); }

    BusRecorder* recorder;
    int id;
};

BusRecorder::BusRecorder()
{
// The message list expands this macro once per message, so an id added to the list is recorded
// without a change here.
#define KW_BUS_RECORDER_OBSERVE(id, name) _observe(id);
    KW_MESSAGE_LIST(KW_BUS_RECORDER_OBSERVE)
#undef KW_BUS_RECORDER_OBSERVE
}

BusRecorder::BusRecorder(std::initializer_list<int> ids)
{
    for (int id : ids) _observe(id);
}

BusRecorder::~BusRecorder()
{
    for (BusObserver* observer : _observers) {
        // Unregistering takes the same id, target and selector as registering, and comes before
        // the release so that the bus holds no observer that points to a dead recorder.
        KwMessageManager::shared()->unregisterObserver(observer->id, observer,
                                                       KW_MESSAGE_SELECTOR(BusObserver::onMessage));
        observer->release();
    }
}

void BusRecorder::_observe(int id)
{
    BusObserver* observer = new BusObserver(this, id);
    _observers.push_back(observer);
    KwMessageManager::shared()->registerObserver(id, observer, KW_MESSAGE_SELECTOR(BusObserver::onMessage));
}

void BusRecorder::_record(int id, void* object)
{
    Entry entry{id, object, std::string()};
    auto inspector = _inspectors.find(id);
    if (inspector != _inspectors.end()) entry.text = inspector->second(object);
    _entries.push_back(entry);
}

std::vector<int> BusRecorder::ids(std::initializer_list<int> without) const
{
    std::vector<int> result;
    for (const Entry& entry : _entries) {
        if (std::find(without.begin(), without.end(), entry.id) == without.end()) result.push_back(entry.id);
    }
    return result;
}

int BusRecorder::count(int id) const
{
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [id](const Entry& entry) { return entry.id == id; }));
}

unsigned BusRecorder::intObject(int id) const
{
    // A wrong count fails the test but does not stop it; the first post is then returned, or 0 if
    // there is none.
    EXPECT_EQ(1, count(id)) << "message " << id;
    for (const Entry& entry : _entries) {
        if (entry.id == id) return KwMessageIntFromObject(entry.object);
    }
    return 0;
}

void BusRecorder::inspect(int id, std::function<std::string(void*)> inspector) { _inspectors[id] = std::move(inspector); }

} // namespace kwtest
