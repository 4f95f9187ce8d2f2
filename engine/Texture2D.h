// A picture the drawables take their pixels from: an image file read into RGBA pixels (PNG),
// or a compressed PVR.CCZ container of which only the size is read. Sizes in points are the
// pixel sizes divided by the director's content scale factor. The sampling parameters
// (filters, wrap) are recorded for a real backend; with repeat wrap a sprite may show a
// rectangle larger than the picture, tiling it. A texture that could not be read is empty:
// size zero, no pixels, still named after the file that was asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Geometry.h"
#include "Object.h"

namespace engine {

enum class TextureFilter { NEAREST, LINEAR };
enum class TextureWrap { CLAMP_TO_EDGE, REPEAT };

struct TexParams {
    TextureFilter minFilter = TextureFilter::LINEAR;
    TextureFilter magFilter = TextureFilter::LINEAR;
    TextureWrap wrapS = TextureWrap::CLAMP_TO_EDGE;
    TextureWrap wrapT = TextureWrap::CLAMP_TO_EDGE;
    bool operator==(const TexParams& o) const
    {
        return minFilter == o.minFilter && magFilter == o.magFilter && wrapS == o.wrapS && wrapT == o.wrapT;
    }
};

class Texture2D : public Object {
public:
    // An empty texture named after the file it stands in for; autoreleased.
    static Texture2D* createEmpty(const std::string& name);

    // Reads a PNG, or a PVR / PVR.CCZ container (size only); false when the bytes are neither.
    bool initWithData(const std::string& name, const std::string& data);
    // Takes pixels drawn in memory (RGBA, row by row from the top, not premultiplied): false
    // when the size is zero or the pixels are not width x height x 4 bytes.
    bool initWithPixels(const std::string& name, unsigned width, unsigned height, std::vector<uint8_t> rgba);

    // The file name the texture was asked by (as the game wrote it).
    const std::string& getName() const { return _name; }
    unsigned getPixelsWide() const { return _pixelsWide; }
    unsigned getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSizeInPixels() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
    // In points.
    Size getContentSize() const;
    bool isEmpty() const { return _pixelsWide == 0 || _pixelsHigh == 0; }
    // RGBA, row by row from the top; empty for a compressed texture.
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    bool hasPremultipliedAlpha() const { return _premultiplied; }

    void setTexParameters(const TexParams& params) { _params = params; }
    const TexParams& getTexParameters() const { return _params; }
    // Linear filters.
    void setAntiAliasTexParameters();
    // Nearest filters.
    void setAliasTexParameters();
    // A picture that is the same mirrored but for the words it carries (a box with its name):
    // a picture renderer draws a flipped sprite of it unflipped, so the words stay readable.
    void setWordsStayUnmirrored(bool stay) { _wordsStayUnmirrored = stay; }
    bool wordsStayUnmirrored() const { return _wordsStayUnmirrored; }

private:
    bool _readPNG(const std::string& data);
    bool _readPVR(const std::string& data);

    std::string _name;
    unsigned _pixelsWide = 0;
    unsigned _pixelsHigh = 0;
    std::vector<uint8_t> _pixels;
    bool _premultiplied = false;
    bool _wordsStayUnmirrored = false;
    TexParams _params;
};

} // namespace engine
