// One opponent on a floor of the attack or defence tower.
#pragma once

#include <string>

struct KwTowerEnemy {
    unsigned id = 0;
    std::string nickname;
    unsigned level = 0;
};
