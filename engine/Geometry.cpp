/*
 * Does the arithmetic of rectangles and affine maps on plain values, with no shared state.
 * Translating, scaling and rotating all go through concat with the new step on the right, so that
 * step acts first, in the local space of the existing map.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Point::length() const { return std::sqrt(x * x + y * y); }

bool Rect::containsPoint(const Point& p) const
{
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const
{
    // Strict comparisons make rectangles that only touch count as intersecting, in line with
    // containsPoint.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
}

Rect Rect::intersection(const Rect& o) const
{
    float x0 = std::max(getMinX(), o.getMinX());
    float y0 = std::max(getMinY(), o.getMinY());
    float x1 = std::min(getMaxX(), o.getMaxX());
    float y1 = std::min(getMaxY(), o.getMaxY());
    // Touching is not apart: x ranges 0..10 and 10..20 give a strip at x = 10 with width 0.
    if (x1 < x0 || y1 < y0) return Rect(origin, Size());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

AffineTransform AffineTransform::make(float a, float b, float c, float d, float tx, float ty)
{
    AffineTransform t;
    t.a = a; t.b = b; t.c = c; t.d = d; t.tx = tx; t.ty = ty;
    return t;
}

Point AffineTransform::apply(const Point& p) const
{
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect AffineTransform::apply(const Rect& r) const
{
    // A rotation can carry any corner to an extreme, so all four are mapped.
    Point corners[4] = {apply(Point(r.getMinX(), r.getMinY())), apply(Point(r.getMaxX(), r.getMinY())),
                        apply(Point(r.getMinX(), r.getMaxY())), apply(Point(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const
{
    return make(a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty);
}

AffineTransform AffineTransform::translated(float dx, float dy) const
{
    // The offset is scaled by the map it joins: after a scale of 2, translated(5, 0) moves by 10.
    return concat(make(1, 0, 0, 1, dx, dy));
}

AffineTransform AffineTransform::scaled(float sx, float sy) const
{
    return concat(make(sx, 0, 0, sy, 0, 0));
}

AffineTransform AffineTransform::rotated(float radians) const
{
    float s = std::sin(radians), co = std::cos(radians);
    return concat(make(co, s, -s, co, 0, 0));
}

AffineTransform AffineTransform::inverted() const
{
    float det = a * d - b * c;
    // A map that flattens the plane, such as a scale of 0, has no inverse; the caller gets the
    // identity.
    if (det == 0) return identity();
    float inv = 1.0f / det;
    // For scale 2 and tx 10, det is 4, giving scale 0.5 and tx -5, which takes 10 back to 0.
    return make(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv);
}

} // namespace engine
