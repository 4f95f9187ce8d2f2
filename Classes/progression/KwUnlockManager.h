// The feature unlocks: several systems of the game open only when the lord reaches the level
// of the system's record in the static unlock table. The manager answers whether a system is
// open, notices which system a level rise has just opened, and later announces it (message
// MESSAGE_SYSTEM_UNLOCKED) and starts the system's tutorial.
#pragma once

#include <vector>

struct KwUnlockItem;

class KwUnlockManager {
public:
    static KwUnlockManager* shared();
    virtual ~KwUnlockManager() = default;

    // The queue of newly opened systems starts empty.
    virtual bool init();

    // True when the local player's level is at least the system's unlock level. A name the
    // table lacks is never open (logged).
    bool isUnlocked(const char* system) const;
    // After a level rise: queues the first system, in name order, whose unlock level lies
    // above the previous level and at most the current one.
    void checkUnlock();
    // Announces the latest queued system and starts its tutorial (a system without one leaves
    // the current step alone); then the queue is empty.
    void invokeUnlockTutorial();
    // Queues the named system's record (a name the table lacks is logged and ignored).
    void addUnlock(const char* system);
    // The tutorial step of the system's record; 0 for a name the table lacks (logged).
    unsigned getTutorialForSystem(const char* system) const;

    const std::vector<const KwUnlockItem*>& queued() const { return _queue; }

protected:
    KwUnlockManager() = default;

private:
    std::vector<const KwUnlockItem*> _queue;

    static KwUnlockManager* _shared;
};
