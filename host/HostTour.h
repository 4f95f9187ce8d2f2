// A tour of the game for the desktop launcher: the steps a player's finger would take, one a
// line in a tour file, run in order by the launcher. After every step the launcher writes a
// picture of the screen and a log line.
//
//   # a comment, also after a step ("wait 1  # ..."); blank lines are skipped
//   timeout 30              time limit, in game seconds, of each later step that waits (it
//                           also lasts at least a quarter of that in real time)
//   tap tag 3456            tap the front-most visible node of that tag (waits for it)
//   tap frame NAME.png      tap the front-most visible sprite showing that frame (waits for it)
//   tap at 300 35           tap a point of the 480 x 320 screen (origin bottom-left; a point
//                           off it is refused, as is a drag's)
//   drag 400 160 100 160    drag a finger from one point to another, frame by frame at half
//                           the speed of a flick, and rest there before lifting it: a list
//                           moves as far as the finger did
//   type 神秘主公            type text into the field that holds the keyboard (waits for one)
//   type 神秘主公 return     ... then press the keyboard's return key ("type return": only that)
//   back                    press the back key
//   wait 2.5                let 2.5 game seconds pass (at most the time limit)
//   until scene KwMainCityScene or tag 3456 or frame NAME.png
//                           let time pass until one of the conditions holds
//   picture city            only take a picture (named after the word)
//   road                    the built-in start-up road into the city (its steps, in place)
//   lord veteran.json       the device starts as a known lord: the in-process sample server
//                           gives it the lord of this file (beside the tour file) unless it
//                           has one; a setting of the whole run, taken out of the steps
//   lord other.json desktop-0002
//                           the same for another device, which a relaunch step can play
//   relaunch desktop-0002   ends the game and launches it again on another device (a phone of
//                           its own: its own writable folder) against the same server, whose
//                           lords and mails stay; `road` then comes into that lord's city
//
// A condition or tap target written with "optional" first ("tap optional tag 1") is
// skipped, not failed, when it is not there at once.
#pragma once

#include <string>
#include <vector>

namespace host {

struct TourTarget {
    enum Kind { TAG, FRAME, SCENE, POINT };
    Kind kind = TAG;
    int tag = 0;
    std::string name; // frame or scene class name
    float x = 0, y = 0;
};

struct TourStep {
    enum Kind { TAP, TYPE, BACK, WAIT, UNTIL, PICTURE, LORD, DRAG, RELAUNCH };
    Kind kind = PICTURE;
    std::vector<TourTarget> targets; // one for a tap, one or more for until, from and to of a drag
    bool optional = false;
    std::string text;     // typed text, the picture's word, the lord file, or the relaunched device
    bool pressReturn = false; // type: the return key after the text
    std::string device;   // lord: the device given the lord (empty: the run's own)
    float seconds = 0;    // wait: game seconds; tap/type/until: the time limit
    int line = 0;         // line of the tour file, 0 for the built-in tour
    std::string source;   // the step as written
};

class HostTour {
public:
    // Game seconds a waiting step may take when the tour sets no limit.
    static constexpr float DEFAULT_TIMEOUT = 60;
    // The screen a tap or a drag points into, in points (origin bottom-left).
    static constexpr float SCREEN_WIDTH = 480, SCREEN_HEIGHT = 320;

    // Reads a tour; false with a message naming the line when a line is not understood.
    static bool parse(const std::string& text, std::vector<TourStep>& steps, std::string& error);
    static bool load(const std::string& path, std::vector<TourStep>& steps, std::string& error);
    // The whole start-up road: logo, start-up scene, resource check and server list, start,
    // a new lord's avatar choice when the server has none for the device, into the city.
    static const char* defaultTourText();
};

} // namespace host
