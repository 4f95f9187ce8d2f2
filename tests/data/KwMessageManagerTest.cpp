#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "data/KwMessageManager.h"

namespace {

// One action of a case: done at the top level, or by an observer inside its first call.
struct Step {
    enum Kind { Register, Unregister, Post } kind;
    char observer;  // Register and Unregister: whose registration
    int id;
};

Step reg(char observer, int id = 1) { return {Step::Register, observer, id}; }
Step unreg(char observer, int id = 1) { return {Step::Unregister, observer, id}; }
Step post(int id = 1) { return {Step::Post, 0, id}; }

class Bench;

// An observer that writes "<name><id>" into the journal each time it is called and runs its
// scripted steps the first time. Tests post the message id as the object, so the journal also
// shows which object reached the handler.
class Recorder : public engine::Object {
public:
    Recorder(Bench* bench, char name) : _bench(bench), _name(name) {}
    void onMessage(void* object);

    std::vector<Step> firstCall;

private:
    Bench* _bench;
    char _name;
    int _calls = 0;
};

class Bench {
public:
    Bench() : bus(new KwMessageManager()) { bus->init(); }
    ~Bench()
    {
        bus->release();
        for (auto& entry : recorders) entry.second->release();
    }

    Recorder* recorder(char name)
    {
        Recorder*& slot = recorders[name];
        if (!slot) slot = new Recorder(this, name);
        return slot;
    }

    void run(const Step& step, bool topLevel)
    {
        switch (step.kind) {
        case Step::Register:
            bus->registerObserver(step.id, recorder(step.observer), KW_MESSAGE_SELECTOR(Recorder::onMessage));
            break;
        case Step::Unregister:
            bus->unregisterObserver(step.id, recorder(step.observer), KW_MESSAGE_SELECTOR(Recorder::onMessage));
            break;
        case Step::Post:
            bus->postMessage(step.id, KwMessageObjectFromInt(static_cast<std::uint32_t>(step.id)));
            if (topLevel) journal += "| ";
            break;
        }
    }

    KwMessageManager* bus;
    std::map<char, Recorder*> recorders;
    std::string journal;
};

void Recorder::onMessage(void* object)
{
    _bench->journal += std::string(1, _name) + std::to_string(KwMessageIntFromObject(object)) + " ";
    if (_calls++ == 0) {
        for (const Step& step : firstCall) _bench->run(step, false);
    }
}

struct BusCase {
    const char* name;
    std::vector<Step> steps;                      // top level, in order
    std::map<char, std::vector<Step>> firstCall;  // what an observer does when first called
    const char* journal;                          // "|" ends each top-level post
};
void PrintTo(const BusCase& c, std::ostream* os) { *os << c.name; }

class MessageBus : public ::testing::TestWithParam<BusCase> {};

TEST_P(MessageBus, DeliversAsRegisteredAndAppliesChangesAfterTheOutermostPost)
{
    const BusCase& c = GetParam();
    Bench bench;
    for (const auto& entry : c.firstCall) bench.recorder(entry.first)->firstCall = entry.second;
    for (const Step& step : c.steps) bench.run(step, true);
    std::string journal = bench.journal;
    while (!journal.empty() && journal.back() == ' ') journal.pop_back();
    EXPECT_EQ(c.journal, journal);
}

const BusCase kBusCases[] = {
    {"RegistrationOrder", {reg('A'), reg('B'), post()}, {}, "A1 B1 |"},
    {"OnlyObserversOfThePostedId", {reg('A'), reg('B', 2), reg('C'), post(2), post()}, {}, "B2 | A1 C1 |"},
    {"DuplicatesAreCalledTwice", {reg('A'), reg('B'), reg('B'), post()}, {}, "A1 B1 B1 |"},
    {"UnknownRemovalChangesNothing", {reg('A'), unreg('C'), unreg('A', 2), post()}, {}, "A1 |"},
    {"RemovalOutsideDeliveryTakesTheEarliestCopy", {reg('A'), reg('B'), reg('A'), unreg('A'), post()}, {}, "B1 A1 |"},
    {"LaterObserverRemovedDuringDeliveryIsSkippedAndGone",
     {reg('A'), reg('B'), post(), post()}, {{'A', {unreg('B')}}}, "A1 | A1 |"},
    {"ObserverRemovingItselfIsNotCalledByItsOwnNestedPost",
     {reg('A'), reg('B'), post(), post()}, {{'A', {unreg('A'), post()}}}, "A1 B1 B1 | B1 |"},
    {"ObserverAddedDuringDeliveryWaitsForTheNextPost",
     {reg('A'), reg('B'), post(), post()}, {{'A', {reg('C'), post()}}}, "A1 A1 B1 B1 | A1 B1 C1 |"},
    {"NestedPostOfAnotherIdIsDeliveredBeforeTheOuterWalkGoesOn",
     {reg('A'), reg('B'), reg('D', 2), post()}, {{'A', {post(2)}}}, "A1 D2 B1 |"},
    {"RemovalInsideANestedPostHidesTheObserverFromTheOuterWalk",
     {reg('A'), reg('B'), reg('C'), reg('D', 2), post()}, {{'A', {post(2)}}, {'D', {unreg('C')}}}, "A1 D2 B1 |"},
    {"OneRemovalHidesBothCopiesUntilAppliedThenOneRemains",
     {reg('A'), reg('B'), reg('B'), post(), post()}, {{'A', {unreg('B')}}}, "A1 | A1 B1 |"},
    {"AddedAndRemovedInOneDeliveryIsNeverCalled",
     {reg('A'), reg('B'), post(), post()}, {{'A', {reg('C'), unreg('C')}}}, "A1 B1 | A1 B1 |"},
    // With the pending removal applied by the post of 9, the later top-level removal finds
    // nothing and the fresh registration of B stays; without it, B is removed twice.
    {"PendingRemovalsAreAppliedByAnOutermostPostOfAnyId",
     {reg('A'), reg('B'), post(), post(9), unreg('B'), reg('B'), post()}, {{'A', {unreg('B')}}}, "A1 | | A1 B1 |"},
    {"PendingRemovalsWaitForTheNextOutermostPost",
     {reg('A'), reg('B'), post(), unreg('B'), reg('B'), post()}, {{'A', {unreg('B')}}}, "A1 | A1 |"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MessageBus, ::testing::ValuesIn(kBusCases),
                         [](const ::testing::TestParamInfo<BusCase>& info) { return info.param.name; });

// An observer that drops its last reference inside its own handler.
class SelfReleasing : public engine::Object {
public:
    explicit SelfReleasing(KwMessageManager* bus) : _bus(bus) {}
    void onMessage(void*)
    {
        _bus->unregisterObserver(MESSAGE_LOADING_START, this, KW_MESSAGE_SELECTOR(SelfReleasing::onMessage));
        release();
        handled = true;  // still alive: the bus holds it for the call
    }
    bool handled = false;

private:
    KwMessageManager* _bus;
};

TEST(MessageBusObservers, ObserverReleasingItselfInItsHandlerLivesUntilTheHandlerReturns)
{
    auto* bus = new KwMessageManager();
    bus->init();
    auto* observer = new SelfReleasing(bus);
    bus->registerObserver(MESSAGE_LOADING_START, observer, KW_MESSAGE_SELECTOR(SelfReleasing::onMessage));
    bus->postMessage(MESSAGE_LOADING_START, nullptr);
    bus->postMessage(MESSAGE_LOADING_START, nullptr);  // the removal is applied, nothing is called
    bus->release();
}

// The bus keeps plain pointers: registering, delivering and removing leave the observer's
// reference count as it was, so an observer must unregister before it is freed.
TEST(MessageBusObservers, BusNeitherRetainsNorReleasesItsObservers)
{
    Bench bench;
    Recorder* observer = bench.recorder('A');
    unsigned references = observer->retainCount();
    bench.run(reg('A'), true);
    bench.run(reg('A', 2), true);
    EXPECT_EQ(references, observer->retainCount());
    bench.run(post(), true);
    EXPECT_EQ(references, observer->retainCount());
    bench.run(unreg('A'), true);
    bench.run(unreg('A', 2), true);
    EXPECT_EQ(references, observer->retainCount());
    EXPECT_EQ("A1 | ", bench.journal);
}

TEST(MessageBusObservers, ObserverWithoutTargetOrHandlerIsRefusedAndLogged)
{
    kwtest::LogCapture log;
    auto* bus = new KwMessageManager();
    bus->init();
    Bench bench;
    bus->registerObserver(MESSAGE_LOADING_END, nullptr, KW_MESSAGE_SELECTOR(Recorder::onMessage));
    bus->registerObserver(MESSAGE_LOADING_END, bench.recorder('A'), nullptr);
    bus->postMessage(MESSAGE_LOADING_END, nullptr);
    EXPECT_EQ(2u, log.count("without target or handler"));
    bus->release();
}

TEST(MessageBusObservers, SharedBusIsOneInstance)
{
    EXPECT_EQ(KwMessageManager::shared(), KwMessageManager::shared());
}

TEST(MessageCatalogue, HoldsTheIdsInUseFrom101To318)
{
    std::vector<int> ids;
#define KW_COLLECT_ID(id, name) ids.push_back(name);
    KW_MESSAGE_LIST(KW_COLLECT_ID)
#undef KW_COLLECT_ID
    EXPECT_EQ(199u, ids.size());
    EXPECT_EQ(101, ids.front());
    EXPECT_EQ(318, ids.back());
    for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_LT(ids[i - 1], ids[i]);
    for (int unused : {140, 142, 145, 170, 173, 188, 192, 194, 199, 269}) {
        EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), unused)) << unused;
    }
    EXPECT_EQ(134, MESSAGE_COUNTDOWN_TICK);
    EXPECT_EQ(313, MESSAGE_TUTORIAL_GROUP_JIANG_OPENED);
}

} // namespace
