// The server choice: a popup over the start-up scene listing every game server of the list in
// two columns, with the last-used server on top. A tap on a server chooses it and closes the
// popup (the start-up scene redraws its server line); a server in maintenance answers with its
// message in a message box instead. The start-up scene adds it directly to its panel: it is not
// on the UI manager's popup list.
#pragma once

#include "shell/KwPopup.h"

class VxScrollLayer;

class KwSelectServerPopup : public KwPopup {
public:
    // Row spacing of the list and the height of a row pair in the content's size.
    static constexpr int ROW_STEP = 50;
    static constexpr int ROW_PAIR_HEIGHT = 60;

    static KwSelectServerPopup* popup();

    using KwPopup::init;
    bool init() override;
    // Removes the popup from its parent.
    void closePopup() override;

    VxScrollLayer* getScrollLayer() const { return _scroll; }

    // The tap on a row: the row's user data is its server.
    void _onSelectServer(engine::Object* row);
    void _onClose(engine::Object* sender);

protected:
    KwSelectServerPopup() = default;

private:
    VxScrollLayer* _scroll = nullptr; // a child
};
