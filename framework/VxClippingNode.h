// A rectangular layer that draws its children only inside its own box on screen, by the
// scissor test. Inside another clipping node it draws only where both boxes overlap. The
// scroll, paging and rolling layers are built on it.
#pragma once

#include "VxLayer.h"

class VxClippingNode : public VxLayer {
public:
    static VxClippingNode* clippingNodeWithSize(const engine::Size& size);
    virtual bool initWithSize(const engine::Size& size);

    void setScaleX(float scale) override;
    void setScaleY(float scale) override;
    void setScale(float scale) override;
    void setPosition(const engine::Point& position) override;
    using engine::Node::setPosition;
    void setAnchorPoint(const engine::Point& anchor) override;
    void setContentSize(const engine::Size& size) override;
    void onEnter() override;
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentToWorld) override;

    // Recomputes the clipping rectangle from the node's place, size and scale on screen.
    void resetClippingRect();
    // The rectangle last computed, in screen points.
    const engine::Rect& getClippingRect() const { return _clippingRect; }

protected:
    VxClippingNode() { resetClippingRect(); }
    // The node's own box on screen: its origin in world space, its size times its own scale.
    engine::Rect _ownScreenBox() const;

    engine::Rect _clippingRect;
};
