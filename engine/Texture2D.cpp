#include "Texture2D.h"

#include <algorithm>
#include <cstring>
#include <png.h>
#include <zlib.h>

#include "Director.h"
#include "Log.h"

namespace engine {

namespace {

uint32_t readLE32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint32_t readBE32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

constexpr uint32_t PVR3_VERSION = 0x03525650; // "PVR" 3, little-endian
constexpr std::size_t PVR2_HEADER = 52;
constexpr std::size_t PVR3_HEADER = 52;
constexpr std::size_t CCZ_HEADER = 16;
// The largest texture side the game's devices take.
constexpr unsigned MAX_TEXTURE_SIDE = 4096;
// RGBA bytes set aside for any picture whose header is sound (2048 x 2048).
constexpr uint64_t SMALL_TEXTURE_BYTES = uint64_t(16) << 20;

// Inflates just enough of a zlib stream for a PVR header.
bool inflateHead(const unsigned char* in, std::size_t inLength, unsigned char* out, std::size_t outLength)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<unsigned char*>(in);
    stream.avail_in = static_cast<uInt>(inLength);
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(outLength);
    int rc = Z_OK;
    while (stream.avail_out > 0 && rc == Z_OK) rc = inflate(&stream, Z_SYNC_FLUSH);
    bool ok = stream.avail_out == 0;
    inflateEnd(&stream);
    return ok;
}

// The bytes of all "IDAT" chunks, as far as the chunks stay within the file.
uint64_t pngImageDataLength(const std::string& data)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    uint64_t total = 0;
    std::size_t at = 8;
    while (at + 12 <= data.size()) {
        uint64_t length = readBE32(bytes + at);
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) break;
        if (std::memcmp(bytes + at + 4, "IDAT", 4) == 0) total += std::min<uint64_t>(length, data.size() - at - 12);
        if (length > data.size() - at - 12) break;
        at += 12 + length;
    }
    return total;
}

} // namespace

Texture2D* Texture2D::createEmpty(const std::string& name)
{
    Texture2D* texture = new Texture2D();
    texture->_name = name;
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithPixels(const std::string& name, unsigned width, unsigned height, std::vector<uint8_t> rgba)
{
    _name = name;
    _pixelsWide = _pixelsHigh = 0;
    _pixels.clear();
    if (width == 0 || height == 0 || rgba.size() != std::size_t(width) * height * 4) return false;
    _pixelsWide = width;
    _pixelsHigh = height;
    _pixels.swap(rgba);
    _premultiplied = false;
    return true;
}

bool Texture2D::initWithData(const std::string& name, const std::string& data)
{
    _name = name;
    _pixelsWide = _pixelsHigh = 0;
    _pixels.clear();
    if (data.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(data.data()), 0, 8) == 0) return _readPNG(data);
    return _readPVR(data);
}

bool Texture2D::_readPNG(const std::string& data)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    // The header alone may claim any size, and the RGBA pixels are set aside (and zeroed) before
    // the image data is read. Pictures arrive from the resource host too, so the claim is
    // weighed before anything is allocated: no side above the largest texture the game's
    // devices take, and no more RGBA bytes than the image data could unpack to (deflate packs
    // at most 1032 bytes into one). A picture of few bits a pixel widens to many RGBA bytes a
    // stored byte, so a small picture passes whatever its data.
    if (image.width > MAX_TEXTURE_SIDE || image.height > MAX_TEXTURE_SIDE) {
        log("image %s claims %u x %u pixels, larger than the largest texture (%u on a side)", _name.c_str(),
            image.width, image.height, MAX_TEXTURE_SIDE);
        png_image_free(&image);
        return false;
    }
    uint64_t buffer = uint64_t(image.width) * image.height * 4;
    if (buffer > SMALL_TEXTURE_BYTES && buffer > pngImageDataLength(data) * 1032) {
        log("image %s claims %u x %u pixels, more than its image data can hold", _name.c_str(), image.width,
            image.height);
        png_image_free(&image);
        return false;
    }
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    _pixelsWide = image.width;
    _pixelsHigh = image.height;
    _pixels.swap(pixels);
    _premultiplied = false;
    return true;
}

bool Texture2D::_readPVR(const std::string& data)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    unsigned char header[PVR2_HEADER];
    if (data.size() >= CCZ_HEADER && std::memcmp(bytes, "CCZ!", 4) == 0) {
        // 16-byte header: magic, compression (0 = zlib, big-endian), version, reserved, length.
        unsigned compression = (bytes[4] << 8) | bytes[5];
        if (compression != 0) return false;
        if (readBE32(bytes + 12) < PVR2_HEADER) return false;
        if (!inflateHead(bytes + CCZ_HEADER, data.size() - CCZ_HEADER, header, sizeof header)) return false;
    } else if (data.size() >= PVR2_HEADER) {
        std::memcpy(header, bytes, sizeof header);
    } else {
        return false;
    }
    if (readLE32(header) == PVR3_VERSION) {
        static_assert(PVR3_HEADER <= PVR2_HEADER, "one buffer holds both headers");
        _pixelsHigh = readLE32(header + 24);
        _pixelsWide = readLE32(header + 28);
    } else if (readLE32(header) == PVR2_HEADER && std::memcmp(header + 44, "PVR!", 4) == 0) {
        _pixelsHigh = readLE32(header + 4);
        _pixelsWide = readLE32(header + 8);
    } else {
        return false;
    }
    _premultiplied = Director::shared()->getPVRImagesHavePremultipliedAlpha();
    return _pixelsWide > 0 && _pixelsHigh > 0;
}

Size Texture2D::getContentSize() const
{
    float factor = Director::shared()->getContentScaleFactor();
    if (factor <= 0) factor = 1;
    return Size(_pixelsWide / factor, _pixelsHigh / factor);
}

void Texture2D::setAntiAliasTexParameters()
{
    _params.minFilter = _params.magFilter = TextureFilter::LINEAR;
}

void Texture2D::setAliasTexParameters()
{
    _params.minFilter = _params.magFilter = TextureFilter::NEAREST;
}

} // namespace engine
