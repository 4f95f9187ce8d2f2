#include "Random.h"

namespace engine {

Random* Random::shared()
{
    static Random random;
    return &random;
}

int Random::nextInt(int low, int high)
{
    if (high <= low) return low;
    std::uniform_int_distribution<int> distribution(low, high);
    return distribution(_generator);
}

float Random::nextFloat()
{
    // 24 random bits give every float in [0, 1) with an equal step, never 1.
    return static_cast<float>(_generator() >> 8) / 16777216.0f;
}

} // namespace engine
