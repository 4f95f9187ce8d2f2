// The formation groups window: the player's four line-ups as rows, each with its generals (or
// locks while closed), how many armed slots it fills, its totals and its quality counts. A
// row's button puts that group in use (and closes the window) or offers to open it early for
// gold.
#pragma once

#include "shell/KwWindow.h"

class VxData;
class VxScrollLayer;

class KwGroupJiangPopup : public KwWindow {
public:
    static constexpr int LIST_TAG = 1101;

    KwGroupJiangPopup() = default;
    // Gives back the two sprite sheets it took.
    ~KwGroupJiangPopup() override;

    // Constructs, autoreleases and initialises the window, ready to be pushed.
    static KwGroupJiangPopup* create();

    void onEnter() override;
    void onExit() override;
    using KwWindow::init;
    // Builds the window; the argument is not used. Always succeeds.
    bool init(VxData* data);
    void onButton(engine::Object* sender);
    void _onCloseControl(engine::Object* sender);

    VxScrollLayer* getList() const { return _list; }

protected:
    VxScrollLayer* _list = nullptr; // a child
    bool _sheetsTaken = false;
};
