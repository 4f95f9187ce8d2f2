/*
 * Pictures move between PNG files and tightly packed buffers of four bytes per pixel, and the rest
 * of the code works on those buffers. One per-pixel verdict, differs, serves both the counting in
 * comparePictures and the colouring in differenceImage, so with the same tolerance and reach the
 * red pixels are the counted ones. Pixel access does no bounds check; callers keep coordinates
 * inside the picture and compare sizes first.
 */
#include "PictureCompare.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <png.h>

namespace kwtest {

bool readPicture(const std::string& path, Picture& picture)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Must be set before the buffer is sized: PNG_IMAGE_SIZE depends on it, and libpng converts
    // whatever the file holds to this layout.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    picture.width = int(image.width);
    picture.height = int(image.height);
    // The caller's picture is touched only after a complete read, so a failed one leaves it as it
    // was.
    picture.rgba.swap(pixels);
    return true;
}

bool writePicture(const std::string& path, const Picture& picture)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr) != 0;
}

namespace {

// The largest gap of the four channels, alpha included, not their sum: (10, 20, 30, 255) against
// (12, 20, 25, 255) gives 5.
int channelDistance(const uint8_t* a, const uint8_t* b)
{
    int far = 0;
    for (int c = 0; c < 4; ++c) far = std::max(far, std::abs(int(a[c]) - int(b[c])));
    return far;
}

const uint8_t* pixel(const Picture& p, int x, int y) { return &p.rgba[(std::size_t(y) * p.width + x) * 4]; }

// Whether some pixel of other within reach of (x, y) is within the tolerance of p's pixel.
bool matchesNear(const Picture& p, const Picture& other, int x, int y, int tolerance, int reach)
{
    const uint8_t* own = pixel(p, x, y);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            int ox = x + dx, oy = y + dy;
            // The square window is clipped at the other picture's edges, so a border pixel has
            // fewer candidates.
            if (ox < 0 || oy < 0 || ox >= other.width || oy >= other.height) continue;
            if (channelDistance(own, pixel(other, ox, oy)) <= tolerance) return true;
        }
    return false;
}

// A pixel differs when either picture's pixel finds no match near it in the other.
bool differs(const Picture& expected, const Picture& actual, int x, int y, int tolerance, int reach)
{
    if (channelDistance(pixel(expected, x, y), pixel(actual, x, y)) <= tolerance) return false;
    if (reach == 0) return true;
    // Both directions are needed. If a lone dot is missing from actual, the background there still
    // finds background beside the dot in expected; only the dot's own search fails.
    return !matchesNear(expected, actual, x, y, tolerance, reach) || !matchesNear(actual, expected, x, y, tolerance, reach);
}

} // namespace

PictureDifference comparePictures(const Picture& expected, const Picture& actual, int tolerance, int reach)
{
    PictureDifference result;
    if (expected.width != actual.width || expected.height != actual.height ||
        expected.rgba.size() != actual.rgba.size()) {
        // The counts stay 0 here, so a caller has to look at sameSize before trusting them.
        result.sameSize = false;
        return result;
    }
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            // Taken at the same position regardless of reach, so worst can exceed the tolerance
            // while differing is 0.
            result.worst = std::max(result.worst, channelDistance(pixel(expected, x, y), pixel(actual, x, y)));
            if (differs(expected, actual, x, y, tolerance, reach)) ++result.differing;
        }
    return result;
}

Picture differenceImage(const Picture& expected, const Picture& actual, int tolerance, int reach)
{
    Picture out;
    out.width = expected.width + actual.width * 2;
    out.height = std::max(expected.height, actual.height);
    out.rgba.assign(std::size_t(out.width) * out.height * 4, 0);
    auto put = [&](int x, int y, const uint8_t* p) {
        std::memcpy(&out.rgba[(std::size_t(y) * out.width + x) * 4], p, 4);
    };
    // With unequal sizes the third panel is all red, and differs, which would index expected with
    // actual's coordinates, is never called.
    bool comparable = expected.width == actual.width && expected.height == actual.height;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) put(x, y, pixel(expected, x, y));
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const uint8_t* a = pixel(actual, x, y);
            put(expected.width + x, y, a);
            uint8_t mark[4] = {255, 0, 0, 255};
            if (comparable && !differs(expected, actual, x, y, tolerance, reach)) {
                const uint8_t* e = pixel(expected, x, y);
                // A grey from 32 (black) to 95 (white: 765 / 12 + 32), dark enough for the red to
                // stand out.
                uint8_t faint = uint8_t((e[0] + e[1] + e[2]) / 12 + 32);
                mark[0] = mark[1] = mark[2] = faint;
            }
            put(expected.width + actual.width + x, y, mark);
        }
    return out;
}

Picture halfSize(const Picture& picture)
{
    Picture half;
    // An odd last column or row is dropped: width 5 gives 2, and 2 * x + 1 stays inside the
    // source.
    half.width = picture.width / 2;
    half.height = picture.height / 2;
    half.rgba.resize(std::size_t(half.width) * half.height * 4);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = pixel(picture, 2 * x, 2 * y)[c] + pixel(picture, 2 * x + 1, 2 * y)[c] +
                          pixel(picture, 2 * x, 2 * y + 1)[c] + pixel(picture, 2 * x + 1, 2 * y + 1)[c];
                // Adding 2 rounds to nearest: a sum of 10 gives 3, and the largest, 1020, still
                // gives 255.
                half.rgba[(std::size_t(y) * half.width + x) * 4 + c] = uint8_t((sum + 2) / 4);
            }
    return half;
}

} // namespace kwtest
