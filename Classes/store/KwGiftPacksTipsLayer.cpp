#include "store/KwGiftPacksTipsLayer.h"

KwGiftPacksTipsLayer* KwGiftPacksTipsLayer::_make()
{
    KwGiftPacksTipsLayer* w = new KwGiftPacksTipsLayer();
    w->init();
    w->autorelease();
    return w;
}

KwGiftPacksTipsLayer* KwGiftPacksTipsLayer::tipsLayerWithGiftPacksInfo(const KwItem* item, unsigned count)
{
    KwGiftPacksTipsLayer* w = _make();
    w->_item = item;
    w->_count = count;
    return w;
}
