// What a PNG header may claim before any pixel memory is set aside: pictures come from the
// resource host as well as from the package, so a small file must not make the reader set aside
// gigabytes of RGBA pixels.
#include <zlib.h>

#include <cstdint>
#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"

using namespace engine;

namespace {

void putBE32(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void chunk(std::string& png, const char* type, const std::string& payload)
{
    putBE32(png, static_cast<uint32_t>(payload.size()));
    std::string body = std::string(type, 4) + payload;
    png += body;
    putBE32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// A PNG of the given size, bit depth and colour type (0 grey, 6 RGBA). With imageData empty
// the rows are all zero and deflated for real; otherwise imageData is stored as the (possibly
// garbage) image data.
std::string png(uint32_t width, uint32_t height, int depth, int colourType, const std::string& imageData = "")
{
    const int channels = colourType == 6 ? 4 : 1;
    std::string file = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBE32(header, width);
    putBE32(header, height);
    header += static_cast<char>(depth);
    header += static_cast<char>(colourType);
    header += std::string("\0\0\0", 3); // deflate, the one filter method, no interlace
    chunk(file, "IHDR", header);
    std::string data = imageData;
    if (data.empty()) {
        std::string rows(height * (1 + (uint64_t(width) * depth * channels + 7) / 8), '\0');
        uLongf length = compressBound(rows.size());
        data.resize(length);
        compress2(reinterpret_cast<Bytef*>(&data[0]), &length, reinterpret_cast<const Bytef*>(rows.data()),
                  rows.size(), 9);
        data.resize(length);
    }
    chunk(file, "IDAT", data);
    chunk(file, "IEND", "");
    return file;
}

class Texture2DTest : public kwtest::EngineTest {};

TEST_F(Texture2DTest, HeadersClaimingMoreThanATextureOrThanTheirDataAreRefusedByName)
{
    struct Case {
        const char* what;
        std::string file;
        const char* line; // nullptr: the picture loads
    } cases[] = {
        // 110 KB of one-bit image data could unpack to the raw rows of 30000 x 30000, but not
        // to their 3.6 GB of RGBA pixels.
        {"30000 on a side", png(30000, 30000, 1, 0, std::string(110000, '\x55')),
         "claims 30000 x 30000 pixels, larger than the largest texture (4096 on a side)"},
        {"one pixel too wide", png(4097, 1, 8, 0), "claims 4097 x 1 pixels, larger than the largest texture"},
        {"one pixel too high", png(1, 4097, 8, 0), "claims 1 x 4097 pixels, larger than the largest texture"},
        // The largest side the devices take, with enough data for its one-bit rows but not for
        // its 64 MB of RGBA pixels.
        {"4096 square over 2100 bytes", png(4096, 4096, 1, 0, std::string(2100, '\x55')),
         "claims 4096 x 4096 pixels, more than its image data can hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kwtest::LogCapture log;
        Texture2D* texture = new Texture2D();
        EXPECT_FALSE(texture->initWithData("pictures/claim.png", c.file));
        EXPECT_TRUE(texture->isEmpty());
        EXPECT_TRUE(texture->getPixels().empty());
        EXPECT_EQ(1u, log.count("image pictures/claim.png " + std::string(c.line)));
        texture->release();
    }
}

TEST_F(Texture2DTest, HighlyCompressedPicturesWithinTheLimitsStillLoad)
{
    struct Case {
        const char* what;
        uint32_t width, height;
        int depth, colourType;
    } cases[] = {
        {"the largest texture, RGBA", 4096, 4096, 8, 6},
        {"a one-bit mask of 2048 square", 2048, 2048, 1, 0},
        {"a wide one-bit strip", 4096, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kwtest::LogCapture log;
        Texture2D* texture = new Texture2D();
        ASSERT_TRUE(texture->initWithData("pictures/fine.png", png(c.width, c.height, c.depth, c.colourType)));
        EXPECT_EQ(c.width, texture->getPixelsWide());
        EXPECT_EQ(c.height, texture->getPixelsHigh());
        EXPECT_EQ(std::size_t(c.width) * c.height * 4, texture->getPixels().size());
        EXPECT_EQ(0u, log.count("claims"));
        texture->release();
    }
}

} // namespace
