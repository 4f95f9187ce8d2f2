// Small text helpers of the game data: filling placeholders of table texts and writing
// ratios as whole percentages.
#pragma once

#include <string>

// Replaces every occurrence of search in text; the search goes on behind each replacement.
// Returns whether anything was replaced. An empty search text replaces nothing.
bool kwReplaceAll(std::string& text, const std::string& search, const std::string& replacement);

// A ratio as a whole percentage followed by a percent sign: 0.15 gives "15%".
std::string kwPercentText(float ratio);
