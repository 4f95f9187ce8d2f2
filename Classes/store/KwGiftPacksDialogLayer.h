// The gift-pack dialog: the gift pack the lord can open at this level.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

struct KwItem;

class KwGiftPacksDialogLayer : public KwPopup {
public:
    static KwGiftPacksDialogLayer* dialogLayerWithGiftPacksInfo(const KwItem* item);
    const KwItem* getGiftPacksInfo() const { return _item; }

protected:
    KwGiftPacksDialogLayer() = default;
    // Builds the empty screen at a fresh touch priority.
    static KwGiftPacksDialogLayer* _make();
    const KwItem* _item = nullptr;
};
