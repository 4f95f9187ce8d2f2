/*
 * Turns each GL point into view coordinates and injects it into the shared director's touch
 * dispatcher under this injector's id. The dispatchers are asked for anew on every call and never
 * kept here. A gesture is just a sequence of these calls, so tap and drag go the same way as
 * single events.
 */
#include "TouchInjector.h"

using engine::Director;
using engine::Point;

namespace kwtest {

namespace {
engine::TouchDispatcher* dispatcher() { return Director::shared()->getTouchDispatcher(); }
Point toView(const Point& gl) { return Director::shared()->convertToUI(gl); }
} // namespace

void TouchInjector::began(const Point& gl) { dispatcher()->injectBegan(_id, toView(gl)); }

void TouchInjector::moved(const Point& gl) { dispatcher()->injectMoved(_id, toView(gl)); }

void TouchInjector::ended(const Point& gl) { dispatcher()->injectEnded(_id, toView(gl)); }

void TouchInjector::cancelled(const Point& gl) { dispatcher()->injectCancelled(_id, toView(gl)); }

void TouchInjector::tap(const Point& gl)
{
    began(gl);
    ended(gl);
}

void TouchInjector::drag(const Point& from, const Point& to, int steps)
{
    began(from);
    // Counting from 1 makes the last move land on the end point: from x 0 to 100 in 4 steps the
    // moves go to 25, 50, 75 and 100. With steps at 0 there are no moves, only began and ended.
    for (int i = 1; i <= steps; ++i) moved(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    ended(to);
}

engine::Touch* TouchInjector::current() const { return dispatcher()->getCurrentTouch(); }

void pressBackKey() { Director::shared()->getKeypadDispatcher()->dispatchBackKey(); }

void pressMenuKey() { Director::shared()->getKeypadDispatcher()->dispatchMenuKey(); }

} // namespace kwtest
