/*
 * Reads and writes PNG files through libpng's simplified API as RGBA bytes and measures how far
 * two such pictures lie apart. Comparison and difference image share one measure, the largest of a
 * pixel's four channel differences, so for pictures of one size the pixels counted are the ones
 * marked red. Buffers must hold width x height x 4 bytes, with no padding between rows.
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
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // Reached only after a full decode, so a failed read leaves the caller's picture as it was.
    picture.width = int(image.width);
    picture.height = int(image.height);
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

PictureDifference comparePictures(const Picture& expected, const Picture& actual, int tolerance)
{
    PictureDifference result;
    if (expected.width != actual.width || expected.height != actual.height ||
        expected.rgba.size() != actual.rgba.size()) {
        // The counts stay 0 here, so look at sameSize before differing and worst.
        result.sameSize = false;
        return result;
    }
    for (std::size_t i = 0; i < expected.rgba.size(); i += 4) {
        int far = 0;
        for (int c = 0; c < 4; ++c) far = std::max(far, std::abs(int(expected.rgba[i + c]) - int(actual.rgba[i + c])));
        result.worst = std::max(result.worst, far);
        // The tolerance is inclusive: channels off by 2, 0, 5 and 0 give far = 5, which passes at
        // 5 and counts at 4.
        if (far > tolerance) ++result.differing;
    }
    return result;
}

Picture differenceImage(const Picture& expected, const Picture& actual, int tolerance)
{
    Picture out;
    out.width = expected.width + actual.width * 2;
    out.height = std::max(expected.height, actual.height);
    out.rgba.assign(std::size_t(out.width) * out.height * 4, 0);
    auto put = [&](int x, int y, const uint8_t* p) {
        std::memcpy(&out.rgba[(std::size_t(y) * out.width + x) * 4], p, 4);
    };
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) put(x, y, &expected.rgba[(std::size_t(y) * expected.width + x) * 4]);
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const uint8_t* a = &actual.rgba[(std::size_t(y) * actual.width + x) * 4];
            put(expected.width + x, y, a);
            // Stays red where the reference has no pixel to compare.
            uint8_t mark[4] = {255, 0, 0, 255};
            if (x < expected.width && y < expected.height) {
                const uint8_t* e = &expected.rgba[(std::size_t(y) * expected.width + x) * 4];
                int far = 0;
                for (int c = 0; c < 4; ++c) far = std::max(far, std::abs(int(e[c]) - int(a[c])));
                if (far <= tolerance) {
                    // A quarter of the average plus 32: black gives 32 and white 765 / 12 + 32 =
                    // 95, so matching pixels stay dark.
                    uint8_t faint = uint8_t((e[0] + e[1] + e[2]) / 12 + 32);
                    mark[0] = mark[1] = mark[2] = faint;
                }
            }
            put(expected.width + actual.width + x, y, mark);
        }
    return out;
}

} // namespace kwtest
