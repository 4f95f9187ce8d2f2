// Plays a finger and the Android keys for tests: presses, drags and lifts one touch through
// the director's touch dispatcher, and presses the back and menu keys through its keypad
// dispatcher. Points are given in GL space (bottom-left origin, the space of the nodes) and
// converted to the view coordinates that the platform reports.
#pragma once

#include "Engine.h"

namespace kwtest {

class TouchInjector {
public:
    explicit TouchInjector(int id = 1) : _id(id) {}

    void began(const engine::Point& gl);
    void moved(const engine::Point& gl);
    void ended(const engine::Point& gl);
    void cancelled(const engine::Point& gl);
    // Began and ended at one point.
    void tap(const engine::Point& gl);
    // Began at from, moves in equal steps to to, ended there.
    void drag(const engine::Point& from, const engine::Point& to, int steps = 4);
    // The touch the dispatcher has down now, or null.
    engine::Touch* current() const;

private:
    int _id;
};

void pressBackKey();
void pressMenuKey();

} // namespace kwtest
