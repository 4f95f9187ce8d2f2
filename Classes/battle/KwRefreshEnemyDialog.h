// The battlefield's refresh cool-down box: says the row cannot be refreshed yet and counts
// the seconds left; it closes itself when the cool-down ends.
#pragma once

#include "shell/KwDialog.h"

namespace engine {
class LabelTTF;
}

class KwRefreshEnemyDialog : public KwDialog {
public:
    // Autoreleased; the caller pushes it with KwUIManager::pushDialog.
    static KwRefreshEnemyDialog* dialog();
    ~KwRefreshEnemyDialog() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    engine::LabelTTF* getCountDownLabel() const { return _countDown; }
    // Shows the seconds left, or closes the box once they have run out.
    void _updateTimer(void* object);

protected:
    KwRefreshEnemyDialog() = default;
    engine::LabelTTF* _countDown = nullptr; // a child
};
