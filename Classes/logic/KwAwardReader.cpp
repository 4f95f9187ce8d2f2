// The award and shop readers: a single reward an answer carries, and the shop's goods.
#include "logic/KwLogic.h"

#include "Log.h"
#include "data/KwAward.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwSnapshotRead.h"
#include "store/KwShop.h"

namespace {

// Reads two kinds of result: a single reward, which is announced on the message bus and not
// stored, and the shop's goods, which replace the whole stock. Both check the required keys before
// building a record, so a malformed reward or shop entry is dropped and logged. The shop is marked
// loaded even when no entry passes.
const std::initializer_list<const char*> kGoodsKeys = {"id",  "itemID",  "itemAmount", "orderID", "tag", "tab",
                                                       "currency", "price", "hotTab", "name", "desc"};

} // namespace

void KwLogic::_updateAward(const VxData& result)
{
    const VxData* award = result.objectForKey("award");
    // An answer without a reward is normal and ends silently; only a malformed one is logged.
    if (!award) return;
    if (!award->isDict() || !kwsnap::isNumeric(award->objectForKey("type")) ||
        !kwsnap::isNumeric(award->objectForKey("typeID"))) {
        engine::log("award: no \"type\" or \"typeID\", nothing announced");
        return;
    }
    KwAward record;
    record.cardType = kwsnap::number(*award, "type");
    record.id = kwsnap::signedNumber(*award, "id");
    record.typeID = kwsnap::number(*award, "typeID");
    record.seen = KwPlayer::shared()->isHaveSeen(record.typeID);
    // A reward without "amount" counts as one piece, while an amount of 5 is taken as 5.
    record.amount = kwsnap::has(*award, "amount") ? kwsnap::signedNumber(*award, "amount") : 1;
    // Delivered at once; an observer that keeps the reward copies it.
    KwMessageManager::shared()->postMessage(MESSAGE_AWARD_RECEIVED, &record);
}

void KwLogic::_updateShop(const VxData* goods)
{
    KwShop* shop = KwShop::shared();
    // The old goods go before the new list is read, so an empty or unusable list leaves an empty
    // shop.
    shop->clearMerchandises();
    for (std::size_t i = 0; i < kwsnap::listSize(goods); ++i) {
        const VxData* entry = goods->objectAtIndex(i);
        // "discountPrice" is not among the required keys, so an offer without it is still
        // accepted.
        if (!kwsnap::entryHas(entry, "getMerchandises", i, kGoodsKeys)) continue;
        KwMerchandise* offer = new KwMerchandise();
        offer->id = kwsnap::number(*entry, "id");
        offer->itemID = kwsnap::number(*entry, "itemID");
        offer->itemAmount = kwsnap::number(*entry, "itemAmount");
        offer->orderID = kwsnap::number(*entry, "orderID");
        offer->tag = kwsnap::signedNumber(*entry, "tag");
        offer->tab = kwsnap::signedNumber(*entry, "tab");
        offer->currency = kwsnap::signedNumber(*entry, "currency");
        offer->price = kwsnap::real(*entry, "price");
        offer->discountPrice = kwsnap::real(*entry, "discountPrice");
        offer->hotTab = kwsnap::flag(*entry, "hotTab");
        offer->name = kwsnap::text(*entry, "name");
        offer->desc = kwsnap::text(*entry, "desc");
        // A later entry with the same id takes the place (the earlier record is freed).
        shop->putMerchandise(offer);
    }
    // Set before the message, so an observer that asks the shop during delivery finds it loaded.
    shop->setLoaded(true);
    KwMessageManager::shared()->postMessage(MESSAGE_GET_MERCHANDISE_SUCCESS, nullptr);
}
