/*
 * Checks reference counting and the containers and values built on it. Tracked objects report
 * their destruction through a counter in the test, which shows the exact call or frame that frees
 * them. An object made with new starts with one reference that its creator has to release, while
 * an autoreleased one belongs to the pool until that is drained.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;

namespace {

// Counts destructions, so tests can see exactly when an object goes.
struct Tracked : Object {
    explicit Tracked(int* deaths) : deaths(deaths) {}
    ~Tracked() override { ++*deaths; }
    // Written to by the destructor, so the counter has to outlive the object.
    int* deaths;
};

class ObjectTest : public kwtest::EngineTest {};

TEST_F(ObjectTest, BornWithOneReferenceAndFreedOnLastRelease)
{
    int deaths = 0;
    Tracked* t = new Tracked(&deaths);
    EXPECT_EQ(1u, t->retainCount());
    t->retain();
    EXPECT_EQ(2u, t->retainCount());
    t->release();
    EXPECT_EQ(0, deaths);
    t->release();
    EXPECT_EQ(1, deaths);
}

TEST_F(ObjectTest, AutoreleasedObjectLivesUntilTheFrameEnds)
{
    int deaths = 0;
    Tracked* t = new Tracked(&deaths);
    t->autorelease();
    EXPECT_TRUE(AutoreleasePool::shared()->contains(t));
    EXPECT_EQ(0, deaths);
    step.frames(1);
    EXPECT_EQ(1, deaths);
}

TEST_F(ObjectTest, FrameTextStaysValidUntilThePoolDrains)
{
    String* text = String::createWithFormat("%s-%d", "gold", 42);
    EXPECT_STREQ("gold-42", text->getCString());
    EXPECT_EQ(42, String::create("42")->intValue());
    // Both strings made so far are counted, which relies on the pool being empty when the test
    // starts.
    EXPECT_EQ(2u, AutoreleasePool::shared()->size());
    AutoreleasePool::shared()->drain();
    EXPECT_EQ(0u, AutoreleasePool::shared()->size());
}

TEST_F(ObjectTest, ArrayRetainsWhatItHolds)
{
    int deaths = 0;
    Array* array = new Array();
    Tracked* a = new Tracked(&deaths);
    Tracked* b = new Tracked(&deaths);
    array->addObject(a);
    array->insertObject(b, 0);
    // With the creator's references given up, the array's are the last, so removing an item or
    // freeing the array destroys what it held.
    a->release();
    b->release();
    EXPECT_EQ(0, deaths);
    ASSERT_EQ(2u, array->count());
    EXPECT_EQ(b, array->objectAtIndex(0));
    // An index just past the end gives null.
    EXPECT_EQ(nullptr, array->objectAtIndex(2));
    EXPECT_EQ(1, array->indexOfObject(a));
    array->removeObject(b);
    EXPECT_EQ(1, deaths);
    array->release();
    EXPECT_EQ(2, deaths);
}

TEST_F(ObjectTest, DictionaryIteratesInInsertionOrderAndMovesAReplacedKeyToTheEnd)
{
    Dictionary* d = new Dictionary();
    d->setObject(String::create("1"), "gold");
    d->setObject(String::create("2"), "silver");
    d->setObject(String::create("3"), "energy");
    // Replacing a key counts as a new insertion, so "gold" leaves the front and comes last, with
    // its new value.
    d->setObject(String::create("4"), "gold");
    std::vector<std::string> keys = d->allKeys();
    EXPECT_EQ((std::vector<std::string>{"silver", "energy", "gold"}), keys);
    EXPECT_STREQ("4", static_cast<String*>(d->objectForKey("gold"))->getCString());
    EXPECT_EQ(nullptr, d->objectForKey("missing"));
    d->removeObjectForKey("silver");
    EXPECT_EQ(2u, d->count());
    std::string order;
    for (const auto& entry : *d) order += entry.first + ",";
    EXPECT_EQ("energy,gold,", order);
    d->release();
}

TEST_F(ObjectTest, RectContainsItsEdges)
{
    Rect r(10, 20, 30, 40);
    // The far corner (40, 60) is the origin plus the size and still counts as inside; 0.1 beyond
    // an edge does not.
    struct Case { Point p; bool inside; } cases[] = {
        {{10, 20}, true}, {{40, 60}, true}, {{25, 40}, true}, {{9.9f, 30}, false}, {{40.1f, 30}, false}, {{20, 60.1f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.inside, r.containsPoint(c.p)) << c.p.x << "," << c.p.y;
}

} // namespace
