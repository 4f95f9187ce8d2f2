// The invasion-result popup: the silver and exploit an invasion of the visited city brought,
// with the brag button that replaces it by the brag popup for the invasion's report. It owns
// the result it shows and frees it when it goes.
#pragma once

#include "shell/KwPopupWindow.h"

class KwLootResult;
namespace engine {
class LabelBMFont;
class Sprite;
}

class KwInvadeResultPopup : public KwPopupWindow {
public:
    // Takes the result over and frees it when the popup goes. Autoreleased.
    static KwInvadeResultPopup* popupWithResult(KwLootResult* result);
    ~KwInvadeResultPopup() override;

    using KwPopupWindow::init;
    virtual bool initWithResult(KwLootResult* result);

    const KwLootResult* getResult() const { return _result; }

    void _onClickFlauntBtn(engine::Object* sender);

protected:
    KwInvadeResultPopup() = default;
    KwLootResult* _result = nullptr; // owned
};
