/*
 * Fills the parts of a quad that come from the node itself; names, text, texture rectangle and
 * flips keep their defaults.
 */
#include "Renderer.h"

#include "Node.h"

namespace engine {

QuadCommand nodeQuad(QuadKind kind, const Node* node, const AffineTransform& toWorld, const Rect& local)
{
    QuadCommand quad;
    quad.kind = kind;
    quad.node = node;
    rectCorners(toWorld, local, quad.corners);
    quad.color = node->getDisplayedColor();
    quad.opacity = node->getDisplayedOpacity();
    quad.greyScale = node->isGreyScale();
    return quad;
}

} // namespace engine
