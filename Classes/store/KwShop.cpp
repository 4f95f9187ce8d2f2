#include "store/KwShop.h"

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
    KwMerchandise*& held = _merchandises[offer->id];
    if (held != offer) delete held;
    held = offer;
}
