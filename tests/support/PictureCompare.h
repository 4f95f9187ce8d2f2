// Reading, comparing and showing the difference of RGBA pictures, for the tests that hold a
// drawn screen against its reference PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kwtest {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // row by row from the top, not premultiplied
};

// False when the file is missing or no PNG.
bool readPicture(const std::string& path, Picture& picture);
bool writePicture(const std::string& path, const Picture& picture);

struct PictureDifference {
    bool sameSize = true;
    // Pixels with a channel further than the tolerance from the reference.
    long differing = 0;
    // The largest channel difference found.
    int worst = 0;
};

// With a reach, a pixel counts as differing only when no pixel of the other picture within
// that many pixels of it (either way) is within the tolerance: a glyph's edge smoothed a pixel
// further passes, a box moved further does not.
PictureDifference comparePictures(const Picture& expected, const Picture& actual, int tolerance, int reach = 0);

// A picture to look at: the reference, the drawn picture and their difference side by side;
// in the third, pixels within the tolerance (and reach) are a faint copy of the reference and
// the others bright red.
Picture differenceImage(const Picture& expected, const Picture& actual, int tolerance, int reach = 0);

// The picture at half its width and height, each pixel the mean of four.
Picture halfSize(const Picture& picture);

} // namespace kwtest
