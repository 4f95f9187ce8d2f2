// Lines of text that rise one after another in the middle of the screen, 1.25 s apart, each
// popping up slightly before it drifts on (the general hunt tells its results this way). A line
// leaves once it has risen, and the layer removes itself with its last line.
#pragma once

#include "VxLayer.h"

class KwRaiseTextTipsLayer : public VxLayer {
public:
    // The lines up to a null pointer. Autoreleased.
    static KwRaiseTextTipsLayer* layerWithText(const char* first, ...) __attribute__((sentinel));

    bool init() override;

    void _removeSelf();
};
