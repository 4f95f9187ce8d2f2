/*
 * Turns the text of a tour into a list of steps and refuses the whole text at the first line it
 * cannot read. load reads the file and hands its text to parse, which goes line by line, strips
 * comments, deals with timeout and road itself and gives each remaining step to parseLine; target
 * reads what a tap or an until names. Nothing is played here, so a frame or scene name is stored
 * unchecked. The reason for a refusal travels up in error, and parse puts the line number in
 * front.
 */
#include "HostTour.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace host {

namespace {

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// Succeeds only when the whole word is a finite number, so "12x", "nan" and "1e999" are refused.
bool number(const std::string& text, float& value)
{
    if (text.empty()) return false;
    // strtod sets errno on a range error but does not reset it on success, so an old error would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    double parsed = std::strtod(text.c_str(), &end);
    if (errno || !end || *end || !std::isfinite(parsed)) return false;
    value = static_cast<float>(parsed);
    return true;
}

bool integer(const std::string& text, int& value)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    // Where long has 64 bits, a number can fit it and still overflow int. The bounds are
    // symmetrical, so -2147483648 is refused too.
    if (errno || !end || *end || parsed < -2147483647L || parsed > 2147483647L) return false;
    value = static_cast<int>(parsed);
    return true;
}

// A point of the 480 x 320 screen, its edges included.
bool onScreen(float x, float y)
{
    return x >= 0 && x <= HostTour::SCREEN_WIDTH && y >= 0 && y <= HostTour::SCREEN_HEIGHT;
}

const char* const OFF_SCREEN = "the point lies off the 480 x 320 screen (x from 0 to 480, y from 0 to 320)";

// Reads one target from w[at...]; moves at past it.
bool target(const std::vector<std::string>& w, std::size_t& at, bool allowPoint, bool allowScene, TourTarget& out,
            std::string& error)
{
    // Reached by a bare "tap" as well as by an until that ends in "or".
    if (at >= w.size()) {
        error = "a target is missing (tag N, frame NAME" + std::string(allowScene ? ", scene NAME" : "") +
                (allowPoint ? ", at X Y" : "") + ")";
        return false;
    }
    const std::string& kind = w[at];
    if (kind == "tag") {
        if (at + 1 >= w.size() || !integer(w[at + 1], out.tag)) {
            error = "tag needs a whole number";
            return false;
        }
        out.kind = TourTarget::TAG;
        at += 2;
        return true;
    }
    // A scene can be waited for but not tapped: "tap scene X" falls through to the unknown target
    // error, as "until at 1 2" does.
    if (kind == "frame" || (kind == "scene" && allowScene)) {
        if (at + 1 >= w.size()) {
            error = kind + " needs a name";
            return false;
        }
        out.kind = kind == "frame" ? TourTarget::FRAME : TourTarget::SCENE;
        out.name = w[at + 1];
        at += 2;
        return true;
    }
    if (kind == "at" && allowPoint) {
        if (at + 2 >= w.size() || !number(w[at + 1], out.x) || !number(w[at + 2], out.y)) {
            error = "at needs two numbers";
            return false;
        }
        if (!onScreen(out.x, out.y)) {
            error = OFF_SCREEN;
            return false;
        }
        out.kind = TourTarget::POINT;
        at += 3;
        return true;
    }
    error = "unknown target \"" + kind + "\"";
    return false;
}

// Needs a line with at least one word, since w[0] is read unchecked; parse skips blank lines
// first. On failure step may be half filled, and parse drops it.
bool parseLine(const std::string& line, float timeout, TourStep& step, std::string& error)
{
    std::vector<std::string> w = words(line);
    const std::string& verb = w[0];
    std::size_t at = 1;
    // Each step carries the limit in force at its line; a wait overwrites it with its own length.
    step.seconds = timeout;
    if (verb == "tap" || verb == "until") {
        step.kind = verb == "tap" ? TourStep::TAP : TourStep::UNTIL;
        if (at < w.size() && w[at] == "optional") {
            step.optional = true;
            ++at;
        }
        // A tap ends after one target, because "or" is accepted for until only. "until scene A or
        // tag 5" goes round twice and stores both targets in the order written.
        while (true) {
            TourTarget t;
            if (!target(w, at, step.kind == TourStep::TAP, step.kind == TourStep::UNTIL, t, error)) return false;
            step.targets.push_back(t);
            if (at == w.size()) break;
            if (step.kind == TourStep::UNTIL && w[at] == "or") {
                ++at;
                continue;
            }
            error = "unexpected \"" + w[at] + "\"";
            return false;
        }
        return true;
    }
    if (verb == "type") {
        // The text is cut from the line, not joined from the words, so that runs of spaces inside
        // it survive. The first "type" found is the verb, even when the text holds that word
        // again.
        std::size_t start = line.find("type") + 4;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        std::size_t end = line.find_last_not_of(" \t\r");
        if (start >= line.size() || end == std::string::npos || end < start) {
            error = "type needs the text";
            return false;
        }
        step.kind = TourStep::TYPE;
        step.text = line.substr(start, end - start + 1);
        // A last word "return" is the keyboard's return key, not text.
        const std::string key = "return";
        // "type ab return" shrinks from "ab return" to "ab " and then "ab". "type return" leaves
        // an empty text with pressReturn set.
        if (w.back() == key) {
            step.pressReturn = true;
            step.text.erase(step.text.size() - key.size());
            std::size_t last = step.text.find_last_not_of(" \t");
            step.text.erase(last == std::string::npos ? 0 : last + 1);
        }
        return true;
    }
    if (verb == "back" || verb == "picture") {
        step.kind = verb == "back" ? TourStep::BACK : TourStep::PICTURE;
        if (verb == "picture" && w.size() == 2) step.text = w[1];
        else if (w.size() != 1) {
            error = verb + (verb == "back" ? " takes nothing" : " takes one word at most");
            return false;
        }
        return true;
    }
    if (verb == "drag") {
        float x1, y1, x2, y2;
        if (w.size() != 5 || !number(w[1], x1) || !number(w[2], y1) || !number(w[3], x2) || !number(w[4], y2)) {
            error = "drag needs four numbers";
            return false;
        }
        if (!onScreen(x1, y1) || !onScreen(x2, y2)) {
            error = OFF_SCREEN;
            return false;
        }
        step.kind = TourStep::DRAG;
        // Start first, then end: both are plain points, and only their place in targets tells them
        // apart.
        for (const auto& p : {std::make_pair(x1, y1), std::make_pair(x2, y2)}) {
            TourTarget t;
            t.kind = TourTarget::POINT;
            t.x = p.first;
            t.y = p.second;
            step.targets.push_back(t);
        }
        return true;
    }
    if (verb == "lord" || verb == "relaunch") {
        const bool lord = verb == "lord";
        if (!(w.size() == 2 || (lord && w.size() == 3))) {
            error = lord ? "lord needs one file name and at most a device id" : "relaunch needs one device id";
            return false;
        }
        // A device id names the device's folder in the state folder.
        const std::string device = lord ? (w.size() == 3 ? w[2] : std::string()) : w[1];
        // An empty device, from a lord line that names none, passes. Slashes and dots are refused,
        // so the id stays a single folder name.
        for (char c : device) {
            bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
            if (!plain) {
                error = "a device id has letters, digits, - and _ only";
                return false;
            }
        }
        step.kind = lord ? TourStep::LORD : TourStep::RELAUNCH;
        step.text = w[1];
        if (lord) step.device = device;
        return true;
    }
    if (verb == "wait") {
        if (w.size() != 2 || !number(w[1], step.seconds) || step.seconds < 0) {
            error = "wait needs the seconds";
            return false;
        }
        // Under the default limit of 60, "wait 60" passes and "wait 90" needs a timeout line of at
        // least 90 above it.
        if (step.seconds > timeout) {
            char why[128];
            std::snprintf(why, sizeof why, "a wait of %g game seconds is longer than the time limit of %g (see timeout)",
                          step.seconds, timeout);
            error = why;
            return false;
        }
        step.kind = TourStep::WAIT;
        return true;
    }
    error = "unknown step \"" + verb + "\"";
    return false;
}

} // namespace

// Collects into out and swaps at the end, so the caller's steps stay as they were on failure and
// are replaced, not extended, on success.
bool HostTour::parse(const std::string& text, std::vector<TourStep>& steps, std::string& error)
{
    std::vector<TourStep> out;
    float timeout = DEFAULT_TIMEOUT;
    std::istringstream in(text);
    std::string line;
    int number_ = 0;
    while (std::getline(in, line)) {
        ++number_;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A "#" at the start of a word starts a comment, also after a step.
        for (std::size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1)) {
            // A hash inside a word is kept: "picture a#b" stays whole, while "wait 1 # rest"
            // becomes "wait 1".
            if (hash > 0 && line[hash - 1] != ' ' && line[hash - 1] != '\t') continue;
            line.erase(hash);
            // With only blanks before the comment, find_last_not_of gives npos, npos + 1 wraps to
            // 0 and the whole line goes.
            line.erase(line.find_last_not_of(" \t") + 1);
            break;
        }
        std::vector<std::string> w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "timeout") {
            if (w.size() != 2 || !number(w[1], timeout) || timeout <= 0) {
                error = "line " + std::to_string(number_) + ": timeout needs positive seconds";
                return false;
            }
            continue;
        }
        if (w[0] == "road") {
            // The built-in road, so that a tour of a screen starts in the city.
            std::vector<TourStep> road;
            // The built-in text must not hold a road line itself, or this call would recurse
            // without end. The nested parse starts from the default limit, so a timeout line above
            // road does not reach these steps.
            if (w.size() != 1 || !parse(defaultTourText(), road, error)) {
                error = "line " + std::to_string(number_) + ": road takes nothing";
                return false;
            }
            out.insert(out.end(), road.begin(), road.end());
            continue;
        }
        TourStep step;
        std::string why;
        if (!parseLine(line, timeout, step, why)) {
            error = "line " + std::to_string(number_) + ": " + why + ": " + line;
            return false;
        }
        step.line = number_;
        std::size_t first = line.find_first_not_of(" \t");
        step.source = line.substr(first);
        out.push_back(step);
    }
    // A text of nothing but comments, blank lines and timeouts ends here.
    if (out.empty()) {
        error = "the tour has no step";
        return false;
    }
    steps.swap(out);
    return true;
}

// Beyond parsing, ties a relative lord file to the tour's folder: in "tours/a.txt", "lord
// veteran.json" becomes "tours/veteran.json". A tour path without a slash leaves the name as
// written.
bool HostTour::load(const std::string& path, std::vector<TourStep>& steps, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the tour file " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!parse(text.str(), steps, error)) {
        error = path + ": " + error;
        return false;
    }
    std::size_t slash = path.rfind('/');
    for (TourStep& step : steps)
        if (step.kind == TourStep::LORD && !step.text.empty() && step.text[0] != '/' && slash != std::string::npos)
            step.text = path.substr(0, slash + 1) + step.text;
    return true;
}

// Read by parse like any other tour, so edits must keep to the tour syntax. The until before the
// optional taps ends at the avatar choice or in the city; in the city those taps find nothing and
// are skipped, so one text serves new and known players.
const char* HostTour::defaultTourText()
{
    return "# The start-up road of a fresh player, and of a known one on a later run.\n"
           "picture logo\n"
           "until scene KwGameLoadingScene\n"
           "# The resource check, the download and the server list end with the server panel.\n"
           "until frame FWQ_btn_kaishiyouxi.png\n"
           "tap frame FWQ_btn_kaishiyouxi.png\n"
           "# A new lord chooses an avatar; a known one goes straight into the city.\n"
           "until frame DL_btn_kaishibaye.png or scene KwMainCityScene\n"
           "tap optional frame DL_nanwen.png\n"
           "tap optional frame DL_btn_kaishibaye.png\n"
           "until scene KwMainCityScene\n"
           "wait 1\n"
           "picture city\n";
}

} // namespace host
