// The shop: the offers of the last "getMerchandises" answer, by ascending merchandise id. The
// logic's shop reader replaces them as a whole; a pointer to an offer is valid until then. The
// shop lives for the process, across game restarts. Main thread.
#pragma once

#include <map>
#include <vector>

#include "store/KwMerchandise.h"

// The shop's tabs.
enum MERCHANDISE_LIST_TYPE {
    MERCHANDISE_LIST_TYPE_CARD = 1,
    MERCHANDISE_LIST_TYPE_ITEM = 2,
    MERCHANDISE_LIST_TYPE_HOT = 3,
};

// The shop's list order: badge first (discount, hot, new, none), then cards before items,
// then the higher display rank, then the lower merchandise id.
struct MerchandiseComparorForOrderID {
    bool operator()(const KwMerchandise* a, const KwMerchandise* b) const;
};

class KwShop {
public:
    // The shop, made on first use (constructed, then init).
    static KwShop* shared();

    virtual ~KwShop();
    // Makes the offer map empty.
    virtual bool init();

    // Frees every offer and empties the map.
    void clearMerchandises();
    // Takes the offer over under its id; an offer already under that id is freed.
    void putMerchandise(KwMerchandise* offer);
    const std::map<unsigned, KwMerchandise*>& merchandises() const { return _merchandises; }

    // The offer that sells one unit of the item: the first by merchandise id whose amount is
    // exactly 1; null when the list has not arrived or the item is sold only in bundles.
    const KwMerchandise* getSinglePriceOfItem(unsigned itemTypeID) const;
    // The offer under the id, or null.
    const KwMerchandise* getMerchandise(unsigned merchandiseID) const;
    // Whether the offer is listed under the tab (the hot tab lists both kinds); false for
    // any other tab value.
    static bool belongsToList(const KwMerchandise& offer, int listType);
    // The offers of a tab in list order.
    std::vector<const KwMerchandise*> sortedMerchandises(int listType) const;

    // Set once a goods list has arrived (an empty one too).
    bool isLoaded() const { return _loaded; }
    void setLoaded(bool loaded) { _loaded = loaded; }

protected:
    KwShop() = default;

private:
    static KwShop* _shared;
    std::map<unsigned, KwMerchandise*> _merchandises;
    bool _loaded = false;
};
