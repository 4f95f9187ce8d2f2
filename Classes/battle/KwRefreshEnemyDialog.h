// The battlefield's refresh cool-down box: says the row cannot be refreshed yet and counts
// the seconds left; it closes itself when the cool-down ends.
#pragma once

#include "shell/KwDialog.h"

class KwRefreshEnemyDialog : public KwDialog {
public:
    // Autoreleased; the caller pushes it with KwUIManager::pushDialog.
    static KwRefreshEnemyDialog* dialog();

protected:
    KwRefreshEnemyDialog() = default;
};
