// The VIP popup: for a lord without VIP days the offer (price, gold, days, daily gold) with a
// button that buys it through the platform store; for a VIP lord the days left and the daily
// gold. After the payment it asks for a fresh snapshot and closes once that brings the VIP
// state.
#pragma once

#include "shell/KwPopup.h"

class KwVIPPopup : public KwPopup {
public:
    static KwVIPPopup* popup();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Removes this popup, wherever it stands in the list.
    void closePopup() override;

    // The view drawn at setup: the offer or the lord's VIP state.
    engine::Node* getView() const { return _view; }
    bool isOfferView() const { return _offerView; }

    void _initNoneVIP();
    void _initVIP();
    void _onKaiTongClick(engine::Object* sender);
    void _onKaiTongConfirmed(engine::Object* sender);
    void _onRechageSuccess(void* object);
    void _onBuyVIPSuccess(void* object);

protected:
    KwVIPPopup() = default;

    engine::Node* _view = nullptr;
    bool _offerView = false;
};
