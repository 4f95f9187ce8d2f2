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

// The common part of the composites of known length: the exact (double) total that decides
// when they are done, and update(t) turned into the time since the start.
class CompositeAction : public IntervalAction {
public:
    bool isDone() const override { return _elapsed + kActionTimeEpsilon >= _total; }
    void update(float t) override { updateAtTime(t >= 1.0f ? _total : static_cast<double>(t) * _total); }

protected:
    explicit CompositeAction(double total) : IntervalAction(static_cast<float>(total)), _total(total) {}
    double _total;
};

// A composite of a list of children (Sequence, Spawn). Null children are left out.
class ActionList : public CompositeAction {
public:
    ~ActionList() override;
    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

protected:
    ActionList(const std::vector<FiniteTimeAction*>& retained, double total);
    // The non-null actions of the list, each retained (a null one is logged for the owner).
    static std::vector<FiniteTimeAction*> _retained(const std::vector<FiniteTimeAction*>& actions, const char* owner);
    // A copy of each child.
    std::vector<FiniteTimeAction*> _copies() const;

    std::vector<FiniteTimeAction*> _actions;
};

// The factories and the copy of one kind of list.
template <typename Kind>
class ActionListOf : public ActionList {
public:
    static Kind* create(const std::vector<FiniteTimeAction*>& actions)
    {
        return autoreleased(new Kind(_retained(actions, Kind::kindName())));
    }
    template <typename... More>
    static Kind* create(FiniteTimeAction* first, FiniteTimeAction* second, More*... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, second, more...});
    }
    Action* copy() const override { return create(_copies()); }

protected:
    using ActionList::ActionList;
};

// Runs its children one after another. An empty sequence lasts 0 s and does nothing.
class Sequence : public ActionListOf<Sequence> {
public:
    // The reversed children in reverse order; null when a child has no reverse.
    IntervalAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void updateAtTime(double seconds) override;

private:
    friend class ActionListOf<Sequence>;
    static const char* kindName() { return "Sequence"; }
    explicit Sequence(const std::vector<FiniteTimeAction*>& retained);
    double _slotStart(std::size_t i) const { return i == 0 ? 0.0 : _ends[i - 1]; }
    void _startCurrent();

    std::vector<double> _ends; // end time of each child's slot
    std::size_t _current = 0;
    bool _currentStarted = false;
};

// Runs its children together, all started at once; it lasts as long as the longest. A shorter
// child gets update(1) when its own duration is over and nothing after.
class Spawn : public ActionListOf<Spawn> {
public:
    // Every child reversed, the shorter ones delayed so that all end together; null when a
    // child has no reverse.
    IntervalAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void updateAtTime(double seconds) override;

private:
    friend class ActionListOf<Spawn>;
    static const char* kindName() { return "Spawn"; }
    explicit Spawn(const std::vector<FiniteTimeAction*>& retained);

    std::vector<bool> _finished;
};

// Runs its inner action a number of times, restarting it (so a By action adds up).
class Repeat : public CompositeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Action* copy() const override;
    IntervalAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void updateAtTime(double seconds) override;
    FiniteTimeAction* getInnerAction() const { return _inner; }
    // Loops completed so far.
    unsigned getLoopsDone() const { return _loop; }

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* _inner;
    unsigned _times;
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
