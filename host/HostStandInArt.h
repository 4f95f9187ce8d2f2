// Stand-in pictures for the game's sprite frames, for a desktop run without the game's art.
// The game asks its sheets for frames by name; a frame that no sheet holds would be an empty
// sprite of size zero, a button made of it could never be tapped and a window made of it
// would not cover the city. The art file (host/art/stand-ins.tsv) names every frame the game
// draws with its size in points and its kind, one frame a line:
//
//     # comment
//     ZG_bg.png            480  320  backdrop
//     ZG_btn_paihangbang.png 77  35  button   排行榜
//
// (frame, width, height, kind, and an optional caption that a button or tab shows instead of
// its frame's name; columns are separated by spaces or tabs). The kind sets the look:
// backdrops and panels are opaque boxes, so a window covers what lies beneath; buttons and tabs
// carry their caption legibly; icons, cards, portraits, bars and badges are
// boxes; decorations are see-through; a mask dims what is beneath. A box without a caption
// shows its frame's name small and dim in its top-left corner, clear of what the screen writes
// over it, but for cards (they carry the game's own texts), decorations (they lie over other
// pictures) and boxes too small to hold it. A
// box looks the same mirrored, and a sprite drawn flipped keeps its name readable.
//
// load() reads the file (refusing all of it on a bad line), install() makes every listed frame
// the cache does not hold yet one the sprite frame cache holds, drawn when the game first asks
// for it (a run draws only the frames it shows), so buttons have their size and the pictures
// show what is where. Frames that look alike to the pixel (the same size, kind and text: the
// many frames of a walker's animations, boxes that show no name) share one picture. Any other frame is a fallback: a small grey box with its name, made when
// it is first asked for and counted, so that a run can say which frames the file lacks. A sheet the game loads later replaces the frames it holds with its own. A picture the
// game reads from a file of its own (a popup's dimming mask) that is missing gets the stand-in
// the art file lists under the file's name; an unlisted missing file stays an empty picture.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Geometry.h"

namespace host {

class HostStandInArt {
public:
    // Where a picture shows nothing: a dark grey rather than black, so that dark text drawn
    // over missing art stays legible.
    static inline const engine::Color4B PICTURE_CLEAR_COLOR{44, 44, 48, 255};

    // The look of a stand-in.
    enum Kind { BACKDROP, PANEL, BUTTON, TAB, ICON, CARD, PORTRAIT, BAR, BADGE, DECORATION, MASK };

    struct Frame {
        std::string name;
        float width = 0, height = 0; // points
        Kind kind = PANEL;
        std::string caption; // empty: the frame's name
    };

    // Reads an art file and makes it the table that install() uses. False, with "line N:
    // reason" (or why the file cannot be read) in error, when any line is bad: a frame listed
    // twice, a size that is not a positive number, an unknown kind or a missing column; the
    // table then stays as it was.
    static bool load(const std::string& file, std::string& error);
    // The same from the file's text, into frames.
    static bool parse(const std::string& text, std::vector<Frame>& frames, std::string& error);
    // The frames loaded last.
    static const std::vector<Frame>& frames();

    // Makes every listed frame that the cache does not hold yet a frame it holds, drawn when
    // first asked for, and any other frame a counted fallback box; a missing picture file with
    // a listed name gets that stand-in from the texture cache. Returns how many listed frames
    // stand in for art the cache lacks.
    static std::size_t install();
    // Takes the stand-in frames and pictures out of the caches again (the caches live until
    // the program ends and give back nothing they hold then). The count of fallbacks stays.
    static void uninstall();

    // Takes the stand-ins that no sprite shows out of the frame cache (a frame whose picture a
    // sprite of an alike frame shows stays), so that a long run does not keep every picture it
    // ever drew; a frame asked for again is drawn again, alike. Returns how many were taken
    // out. Whoever draws must forget what it kept of them.
    static std::size_t dropUnused();

    // The frames that became fallback boxes since the program started, each once, in the
    // order they were first asked for.
    static const std::vector<std::string>& fallbackFrames();
};

} // namespace host
