// The gift-pack notice: a plate that slides down from the top edge when a gift pack in the
// bag has become usable, with the pack's picture and level and the choice between opening
// the bag now and later. Only one such notice is listed at a time (popup kind 3).
#pragma once

#include "shell/KwPopup.h"

struct KwItem;

class KwGiftPackDialogPopup : public KwPopup {
public:
    static constexpr int PLATE_TAG = 2048;
    static constexpr int POPUP_TYPE = 3;
    // Seconds of the plate's slide in and out.
    static constexpr float SLIDE_SECONDS = 0.7f;

    static KwGiftPackDialogPopup* dialogLayerWithGiftPacksInfo(const KwItem* item);
    virtual bool initWithGiftPacksInfo(const KwItem* item);
    const KwItem* getGiftPacksInfo() const { return _item; }

    int getType() override { return POPUP_TYPE; }
    // Plays the close sound and removes this popup wherever it is listed.
    void closePopup() override;

    engine::Node* getPlate() const { return getChildByTag(PLATE_TAG); }

    void _onGiftPacksDialogShouldGoBag(engine::Object* sender);
    void _onGiftPacksDialogDoNothing(engine::Object* sender);
    void _onSlideOutEnd();

protected:
    KwGiftPackDialogPopup() = default;
    const KwItem* _item = nullptr;
};
