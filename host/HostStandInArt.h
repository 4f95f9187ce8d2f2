// Stand-in pictures for the start-up road's sprite frames, for a desktop run without the game's
// art. The game asks its sheets for frames by name; a frame that no sheet holds would be an
// empty sprite of size zero, and a button made of it could never be tapped. Installed before
// launch, each frame of the table below is a labelled box of a plausible size in the sprite
// frame cache, so buttons have their size and the pictures show what is where; any other frame
// the art lacks becomes a small grey box with its name when it is first asked for. A sheet the
// game loads later replaces the frames it holds with its own.
#pragma once

#include <cstddef>

namespace host {

class HostStandInArt {
public:
    // Puts every stand-in frame that the cache does not hold yet into it; returns how many.
    static std::size_t install();
    // Takes the stand-in frames out of the cache again (the cache lives until the program ends
    // and gives back nothing it holds then).
    static void uninstall();
};

} // namespace host
