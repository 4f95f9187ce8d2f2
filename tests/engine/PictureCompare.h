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

PictureDifference comparePictures(const Picture& expected, const Picture& actual, int tolerance);

// A picture to look at: the reference, the drawn picture and their difference side by side;
// in the third, pixels within the tolerance are a faint copy of the reference and the others
// bright red.
Picture differenceImage(const Picture& expected, const Picture& actual, int tolerance);

} // namespace kwtest
