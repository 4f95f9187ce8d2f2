// Writing ratios of the tables and the player model as whole percentages, the way skill
// descriptions show them.
#pragma once

#include <string>

// A ratio as a whole percentage (truncated) followed by a percent sign: 0.15 gives "15%".
std::string kwPercentText(float ratio);
