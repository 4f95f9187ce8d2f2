// The gift-pack tip: what a used gift pack gave, floating over the HUD.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "VxLayer.h"

struct KwItem;

class KwGiftPacksTipsLayer : public VxLayer {
public:
    static KwGiftPacksTipsLayer* tipsLayerWithGiftPacksInfo(const KwItem* item, unsigned count);
    const KwItem* getGiftPacksInfo() const { return _item; }
    unsigned getCount() const { return _count; }

protected:
    KwGiftPacksTipsLayer() = default;
    static KwGiftPacksTipsLayer* _make();
    const KwItem* _item = nullptr;
    unsigned _count = 0;
};
