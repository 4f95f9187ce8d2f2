// The one random source of the game: every random draw goes through it, so tests can seed it
// and replay the same draws.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static Random* shared();

    void seed(uint32_t value) { _generator.seed(value); }
    // A whole number in [low, high]; low when high < low.
    int nextInt(int low, int high);
    // A number in [0, 1).
    float nextFloat();
    // A number in [-1, 1).
    float nextMinus1To1() { return nextFloat() * 2.0f - 1.0f; }

private:
    Random() : _generator(5489u) {}
    std::mt19937 _generator;
};

} // namespace engine
