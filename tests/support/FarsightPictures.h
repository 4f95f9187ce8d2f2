// Stand-in pictures under the far sight's file names: a small fixture image written into a
// fresh folder put in front of the search paths, so that the texture cache keeps each one and
// a test can read what a scene set on it. The search paths are put back when it goes.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FileUtils.h"
#include "TempDir.h"
#include "shell/KwFarsight.h"

namespace kwtest {

class FarsightPictures {
public:
    // The sky pictures of the phases.
    explicit FarsightPictures(const std::vector<unsigned>& phases)
        : _saved(engine::FileUtils::shared()->getSearchPaths())
    {
        std::ifstream in(std::string(KW_FIXTURES_DIR) + "/images/tile.png", std::ios::binary);
        std::stringstream image;
        image << in.rdbuf();
        for (unsigned phase : phases) _dir.write(KwFarsight::picture("sky", phase), image.str());
        engine::FileUtils::shared()->addSearchPath(_dir.path(), true);
    }
    ~FarsightPictures() { engine::FileUtils::shared()->setSearchPaths(_saved); }
    FarsightPictures(const FarsightPictures&) = delete;
    FarsightPictures& operator=(const FarsightPictures&) = delete;

private:
    TempDir _dir;
    std::vector<std::string> _saved;
};

} // namespace kwtest
