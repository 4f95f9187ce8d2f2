/*
 * Builds an autoreleased popup at a newly allocated touch priority and stores the item pointer as
 * given, null included, without drawing from it.
 */
#include "store/KwGiftPacksDialogLayer.h"

#include "shell/KwUIManager.h"

KwGiftPacksDialogLayer* KwGiftPacksDialogLayer::_make()
{
    KwGiftPacksDialogLayer* w = new KwGiftPacksDialogLayer();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwGiftPacksDialogLayer* KwGiftPacksDialogLayer::dialogLayerWithGiftPacksInfo(const KwItem* item)
{
    KwGiftPacksDialogLayer* w = _make();
    w->_item = item;
    return w;
}
