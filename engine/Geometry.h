// Plane geometry of the scene graph: points, sizes, rectangles, affine transforms, and the
// 3- and 4-byte colours that nodes carry.
#pragma once

#include <cstdint>

namespace engine {

struct Point {
    float x = 0;
    float y = 0;
    Point() = default;
    Point(float px, float py) : x(px), y(py) {}
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(float f) const { return {x * f, y * f}; }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
    float length() const;
    float distance(const Point& o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    Size operator*(float f) const { return {width * f, height * f}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Point origin;
    Size size;
    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(const Point& o, const Size& s) : origin(o), size(s) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height / 2; }
    // Edges count as inside.
    bool containsPoint(const Point& p) const;
    bool intersectsRect(const Rect& o) const;
    // The overlap of two rectangles; an empty rectangle at the first one's origin when they are apart.
    Rect intersection(const Rect& o) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

// The 2D affine map  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty);
    Point apply(const Point& p) const;
    // The bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this applied after other: result(p) = this(other(p)).
    AffineTransform concat(const AffineTransform& other) const;
    AffineTransform translated(float dx, float dy) const;
    AffineTransform scaled(float sx, float sy) const;
    AffineTransform rotated(float radians) const;
    AffineTransform inverted() const;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    Color3B() = default;
    Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Color4B() = default;
    Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }
};

namespace colors {
inline const Color3B WHITE{255, 255, 255};
inline const Color3B BLACK{0, 0, 0};
inline const Color3B RED{255, 0, 0};
inline const Color3B GREEN{0, 255, 0};
inline const Color3B BLUE{0, 0, 255};
inline const Color3B YELLOW{255, 255, 0};
inline const Color3B GRAY{166, 166, 166};
} // namespace colors

} // namespace engine
