// The shop's model: the list order, the tabs and the single-unit price lookup.
#include <gtest/gtest.h>

#include "store/KwShop.h"

namespace {

// Checks the shop's model without any window or server: first the comparison that orders offers,
// then the lookups built on the stored offers. The comparison cases use plain values made here and
// ask whether the first comes before the second. The model tests put heap-made offers into the one
// shared KwShop, which is reset before and after each test so that offers don't leak between them.
KwMerchandise make(unsigned id, int tag, int tab, unsigned orderID)
{
    KwMerchandise m;
    m.id = id;
    m.tag = tag;
    m.tab = tab;
    m.orderID = orderID;
    return m;
}

// Two offers and whether the first must come before the second.
struct OrderCase {
    const char* name;
    KwMerchandise a;
    KwMerchandise b;
    bool aFirst;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class ShopOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(ShopOrder, ComparesByTagThenTabThenRankThenId)
{
    const OrderCase& c = GetParam();
    MerchandiseComparorForOrderID before;
    EXPECT_EQ(c.aFirst, before(&c.a, &c.b));
    // A strict order: never both ways.
    EXPECT_FALSE(before(&c.a, &c.b) && before(&c.b, &c.a));
}

// Most cases give the expected winner the worse value in a later key, so an earlier key has to
// decide. In the first, tag 3 beats tag 2 although the ranks are 0 and 999. Rank 0x80000000 would
// be negative as a signed int and lose to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopOrder,
    testing::Values(OrderCase{"DiscountBeforeHotWhateverTheRank", make(9, 3, 2, 0), make(1, 2, 1, 999), true},
                    OrderCase{"HotBeforeNew", make(9, 2, 2, 0), make(1, 1, 1, 5), true},
                    OrderCase{"NewBeforeNone", make(9, 1, 2, 0), make(1, 0, 1, 5), true},
                    OrderCase{"CardsBeforeItemsWithTheSameTag", make(9, 0, 1, 0), make(1, 0, 2, 50), true},
                    OrderCase{"HigherRankFirst", make(9, 0, 2, 7), make(1, 0, 2, 6), true},
                    OrderCase{"RankComparedUnsigned", make(9, 0, 2, 0x80000000u), make(1, 0, 2, 1), true},
                    OrderCase{"SameRankSmallerIdFirst", make(1, 0, 2, 4), make(2, 0, 2, 4), true},
                    OrderCase{"SameRankLargerIdAfter", make(2, 0, 2, 4), make(1, 0, 2, 4), false},
                    OrderCase{"EqualOffersNeither", make(3, 1, 1, 1), make(3, 1, 1, 1), false}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

class ShopModel : public testing::Test {
protected:
    void SetUp() override { shop->init(); }
    void TearDown() override { shop->init(); }
    // Hands a new offer to the shop and returns the pointer for comparison. By default it is an
    // item without badge, hot flag or rank.
    KwMerchandise* put(unsigned id, unsigned itemID, unsigned amount, int tab = 2, bool hot = false, int tag = 0,
                       unsigned orderID = 0)
    {
        KwMerchandise* m = new KwMerchandise();
        m->id = id;
        m->itemID = itemID;
        m->itemAmount = amount;
        m->tab = tab;
        m->hotTab = hot;
        m->tag = tag;
        m->orderID = orderID;
        shop->putMerchandise(m);
        return m;
    }
    KwShop* shop = KwShop::shared();
};

TEST_F(ShopModel, SinglePriceIsTheSmallestIdSellingExactlyOneUnit)
{
    EXPECT_EQ(nullptr, shop->getSinglePriceOfItem(505001)); // nothing arrived yet
    put(3, 505001, 5);
    EXPECT_EQ(nullptr, shop->getSinglePriceOfItem(505001)); // only a bundle of 5
    // The larger id goes in first, so insertion order can't produce the right result by accident.
    KwMerchandise* later = put(12, 505001, 1);
    KwMerchandise* first = put(7, 505001, 1);
    // The smallest id of all belongs to another item and must not be picked.
    put(2, 505002, 1);
    EXPECT_EQ(first, shop->getSinglePriceOfItem(505001));
    EXPECT_NE(later, shop->getSinglePriceOfItem(505001));
}

TEST_F(ShopModel, TabsFilterAndTheHotTabListsBothKindsInListOrder)
{
    put(1, 1, 1, 1, true, 0, 5);  // card, hot
    put(2, 2, 1, 2, true, 2, 1);  // item, hot, hot badge
    put(3, 3, 1, 2, false, 3, 0); // item, discount badge, not hot
    put(4, 4, 1, 1, false, 0, 9); // card
    auto ids = [&](int type) {
        std::vector<unsigned> out;
        for (const KwMerchandise* m : shop->sortedMerchandises(type)) out.push_back(m->id);
        return out;
    };
    // Both cards have tag 0, so rank decides: 9 for offer 4 comes before 5 for offer 1.
    EXPECT_EQ((std::vector<unsigned>{4, 1}), ids(MERCHANDISE_LIST_TYPE_CARD));
    EXPECT_EQ((std::vector<unsigned>{3, 2}), ids(MERCHANDISE_LIST_TYPE_ITEM));
    // Tag comes before rank here as well: offer 2 has tag 2 and rank 1, offer 1 has tag 0 and rank
    // 5.
    EXPECT_EQ((std::vector<unsigned>{2, 1}), ids(MERCHANDISE_LIST_TYPE_HOT));
    // 0 and 4 lie just outside the three list types and give empty lists.
    EXPECT_TRUE(ids(0).empty());
    EXPECT_TRUE(ids(4).empty());
}

} // namespace
