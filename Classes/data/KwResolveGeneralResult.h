// What a decomposition of generals gave: the silver it cost, the "feika" value and the souls
// it turned the generals into, by soul type. Posted to the decomposition screen, which takes
// the record over while the message is delivered (else it is freed after the delivery).
#pragma once

#include <map>

struct KwResolveGeneralResult {
    unsigned silverCost = 0;
    unsigned feikaValue = 0;
    std::map<unsigned, unsigned> souls; // SOUL_TYPE -> amount
};
