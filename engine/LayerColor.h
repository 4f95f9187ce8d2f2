// A layer filled with one colour: a size (the window's unless given) and an RGBA colour whose
// alpha is the layer's opacity. Popups put one behind themselves to dim the screen. It draws a
// colour rectangle with its displayed colour and opacity.
#pragma once

#include "Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // The size of the window.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
};

} // namespace engine
