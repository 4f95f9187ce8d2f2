// The invitation popup: the lord's own invitation code with a copy button, the number of
// players invited with it, the row of milestone awards (each reached one marked) and the
// button that opens the code exchange.
#pragma once

#include "shell/KwPopup.h"

class VxScrollLayer;
struct KwInviteInfo;

class KwInvitePopup : public KwPopup {
public:
    static constexpr float MILESTONE_STEP = 100;

    static KwInvitePopup* popup();

    bool init() override;
    // Removes this popup, wherever it stands in the list.
    void closePopup() override;

    VxScrollLayer* getScrollLayer() const { return _scrollLayer; }
    // The card of a milestone (general, item, silver or gold, the first awarded); null without any.
    static engine::Node* milestoneCard(const KwInviteInfo& milestone);

    void _drawInviteAwards();
    void _onCopyToClippboard(engine::Object* sender);
    void _onExchangeBtnClick(engine::Object* sender);

protected:
    KwInvitePopup() = default;

    VxScrollLayer* _scrollLayer = nullptr;
};
