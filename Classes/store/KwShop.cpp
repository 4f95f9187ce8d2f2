/*
 * Owns the offers in a map keyed by merchandise id and answers lookups and sorted tab lists from
 * it. Raw pointers in the map are freed on clearing, on replacement and in the destructor, so
 * callers only borrow them. Lists are built anew on each call and hold the same borrowed pointers.
 */
#include "store/KwShop.h"

#include <algorithm>

KwShop* KwShop::_shared = nullptr;

KwShop* KwShop::shared()
{
    if (!_shared) {
        _shared = new KwShop();
        _shared->init();
    }
    return _shared;
}

KwShop::~KwShop() { clearMerchandises(); }

bool KwShop::init()
{
    clearMerchandises();
    _loaded = false;
    return true;
}

void KwShop::clearMerchandises()
{
    for (auto& entry : _merchandises) delete entry.second;
    _merchandises.clear();
}

void KwShop::putMerchandise(KwMerchandise* offer)
{
    if (!offer) return;
    // For a new id operator[] inserts a null pointer, and deleting null does nothing, so insert
    // and replace share one path.
    KwMerchandise*& held = _merchandises[offer->id];
    // Putting the same object in again must not free it, as it stays in the map.
    if (held != offer) delete held;
    held = offer;
}

bool MerchandiseComparorForOrderID::operator()(const KwMerchandise* a, const KwMerchandise* b) const
{
    if (a->tag != b->tag) return a->tag > b->tag;
    if (a->tab != b->tab) return a->tab < b->tab;
    if (a->orderID != b->orderID) return a->orderID > b->orderID;
    // Ids are unique map keys, so no two offers tie and the order is the same on every call.
    return a->id < b->id;
}

const KwMerchandise* KwShop::getSinglePriceOfItem(unsigned itemTypeID) const
{
    for (const auto& entry : _merchandises) {
        const KwMerchandise* offer = entry.second;
        if (offer && offer->itemID == itemTypeID && offer->itemAmount == 1) return offer;
    }
    return nullptr;
}

const KwMerchandise* KwShop::getMerchandise(unsigned merchandiseID) const
{
    auto found = _merchandises.find(merchandiseID);
    return found == _merchandises.end() ? nullptr : found->second;
}

bool KwShop::belongsToList(const KwMerchandise& offer, int listType)
{
    switch (listType) {
    case MERCHANDISE_LIST_TYPE_CARD:
    case MERCHANDISE_LIST_TYPE_ITEM:
        return offer.tab == listType;
    case MERCHANDISE_LIST_TYPE_HOT:
        return offer.hotTab;
    default:
        return false;
    }
}

std::vector<const KwMerchandise*> KwShop::sortedMerchandises(int listType) const
{
    std::vector<const KwMerchandise*> list;
    for (const auto& entry : _merchandises) {
        if (entry.second && belongsToList(*entry.second, listType)) list.push_back(entry.second);
    }
    std::sort(list.begin(), list.end(), MerchandiseComparorForOrderID());
    return list;
}
