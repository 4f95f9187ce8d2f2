// The payment channel choice for one gold package: three channel buttons, each starting the
// same recharge with its own channel code. The popup stays open while the recharge runs.
#pragma once

#include <string>

#include "shell/KwPopup.h"

class KwRechargeSelectPopup : public KwPopup {
public:
    static KwRechargeSelectPopup* popupWithRechargeGold(const char* goldID, unsigned price, const char* originText);

    virtual bool initWithRechargeGold(const char* goldID, unsigned price, const char* originText);

    // Removes this popup, wherever it stands in the list.
    void closePopup() override;

    void _onChannelClick(engine::Object* sender);

protected:
    KwRechargeSelectPopup() = default;

    std::string _goldID;
    unsigned _price = 0;
    std::string _originText;
};
