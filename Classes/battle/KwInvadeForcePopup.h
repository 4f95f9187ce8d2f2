// The forced-invasion popup, shown when an invasion was refused because the city is protected
// by a buff: it offers to invade anyway, spending one forced-invasion item when the bag holds
// one, otherwise gold after a confirmation.
#pragma once

#include "shell/KwPopup.h"

class KwInvadeForcePopup : public KwPopup {
public:
    // The forced-invasion item.
    static constexpr unsigned FORCE_ITEM = 525001;

    static KwInvadeForcePopup* popup();
    ~KwInvadeForcePopup() override;

    using KwPopup::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void _onInvadeForceBtnClick(engine::Object* sender);
    // Sends the forced invasion of the visited city; reads nothing of the popup.
    void _invadeForce(engine::Object* sender);
    // The bus form of closePopup (message 169).
    void _onForceClose(void* object);

protected:
    KwInvadeForcePopup() = default;
};
