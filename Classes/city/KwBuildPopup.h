// The list of building kinds that can stand on an empty foundation, with the cost of the
// chosen kind and the build button.
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwPopup.h"

class KwBuildPopup : public KwPopup {
public:
    // The popup for the empty foundation of that base slot. Autoreleased.
    static KwBuildPopup* popupWithBuildingBaseId(unsigned index);
    unsigned getBaseIndex() const { return _baseIndex; }

protected:
    KwBuildPopup() = default;
    unsigned _baseIndex = 0;
};
