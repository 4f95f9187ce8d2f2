// The local notifications that call the player back after the game went to the background:
// energy full, stamina full and a building's income ready, each scheduled once with the
// seconds it will take. The platform delivers them; the return to the foreground cancels them.
#pragma once

#include "Object.h"

class KwNotificationManager : public engine::Object {
public:
    static constexpr const char* ENERGY_FULL_TEXT = "主公, 精力恢复满了~";
    static constexpr const char* STAMINA_FULL_TEXT = "主公, 体力恢复满了~";
    static constexpr const char* INCOME_READY_TEXT = "主公, 有一个建筑可以收益了!";

    static KwNotificationManager* shared();
    // Drops the manager (tests start from a fresh one); the game keeps it for the whole run.
    static void purge();

    virtual bool init();
    // Only while a game runs: energy, stamina, then the soonest building income.
    void scheduleAllNotifications();

    static KwNotificationManager* _shared;
};
