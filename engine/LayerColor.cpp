/*
 * Fills a rectangle of the layer's size with its colour. The colour given at creation is split
 * into node colour and opacity, and draw joins the displayed values again, so inherited tints and
 * fades apply.
 */
#include "LayerColor.h"

#include "Director.h"
#include "Renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color)
{
    Size win = Director::shared()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    LayerColor* layer = new LayerColor();
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // This sets the window's size, so the requested size has to be set after it.
    Layer::init();
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

// Reads the raw _contentSize, because getContentSize includes the origin scale and storing that
// back would apply the scale twice.
void LayerColor::changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    ColorRectCommand command;
    command.node = this;
    rectCorners(nodeToWorld, Rect(Point(), _contentSize), command.corners);
    Color3B color = getDisplayedColor();
    command.color = Color4B(color.r, color.g, color.b, getDisplayedOpacity());
    renderer->drawColorRect(command);
}

} // namespace engine
