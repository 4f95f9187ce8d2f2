// Actions made of other actions: one after another (Sequence), together (Spawn), a number of
// times (Repeat) and until stopped (RepeatForever). They retain their children.
//
// Timing: a composite works from its own elapsed time. A Sequence starts each child when the
// time reaches the child's slot (so a MoveBy after a MoveTo starts where the MoveTo ended),
// gives a child update(1) when its slot is over, and runs an instant child in the frame in
// which the time reaches its slot, even when one frame covers several slots. A Repeat and a
// RepeatForever place every loop at loop index x inner duration, so many loops do not drift;
// a frame that covers the end of a loop finishes that loop (its last call-backs run) before
// the next begins. If a child's call-back stops the composite, nothing more of it runs.
#pragma once

#include <vector>

#include "Action.h"

namespace engine {

class Sequence : public IntervalAction {
public:
    // Null children are left out. An empty sequence lasts 0 s and does nothing.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Sequence* create(FiniteTimeAction* first, FiniteTimeAction* second, More*... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, second, more...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
    {
        return create(first, second);
    }
    ~Sequence() override;

    Action* copy() const override;
    // The reversed children in reverse order; null when a child has no reverse.
    IntervalAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return _elapsed + kActionTimeEpsilon >= _total; }
    void update(float t) override;
    void updateAtTime(double seconds) override;
    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    double _slotStart(std::size_t i) const { return i == 0 ? 0.0 : _ends[i - 1]; }
    void _startCurrent();

    std::vector<FiniteTimeAction*> _actions;
    std::vector<double> _ends; // end time of each child's slot
    double _total;
    std::size_t _current = 0;
    bool _currentStarted = false;
};

// Runs its children together, all started at once; it lasts as long as the longest. A shorter
// child gets update(1) when its own duration is over and nothing after.
class Spawn : public IntervalAction {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Spawn* create(FiniteTimeAction* first, FiniteTimeAction* second, More*... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, second, more...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
    {
        return create(first, second);
    }
    ~Spawn() override;

    Action* copy() const override;
    // Every child reversed, the shorter ones delayed so that all end together; null when a
    // child has no reverse.
    IntervalAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return _elapsed + kActionTimeEpsilon >= _total; }
    void update(float t) override;
    void updateAtTime(double seconds) override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
    double _total;
};

// Runs its inner action a number of times, restarting it (so a By action adds up).
class Repeat : public IntervalAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Action* copy() const override;
    IntervalAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return _elapsed + kActionTimeEpsilon >= _total; }
    void update(float t) override;
    void updateAtTime(double seconds) override;
    FiniteTimeAction* getInnerAction() const { return _inner; }
    // Loops completed so far.
    unsigned getLoopsDone() const { return _loop; }

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* _inner;
    unsigned _times;
    double _total;
    unsigned _loop = 0;
    bool _innerStarted = false;
};

// Runs its inner action again and again until stopped; never done. An inner action of 0 s
// runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    Action* copy() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    FiniteTimeAction* getInnerAction() const { return _inner; }
    // Loops completed so far.
    unsigned long long getLoopsDone() const { return _loops; }

private:
    explicit RepeatForever(FiniteTimeAction* action);

    FiniteTimeAction* _inner;
    double _elapsed = 0;
    unsigned long long _loops = 0;
};

} // namespace engine
