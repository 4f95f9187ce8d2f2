#include "data/KwTextFill.h"

#include <cstdio>

bool kwReplaceAll(std::string& text, const std::string& search, const std::string& replacement)
{
    if (search.empty()) return false;
    bool replaced = false;
    std::size_t at = text.find(search);
    while (at != std::string::npos) {
        text.replace(at, search.size(), replacement);
        replaced = true;
        at = text.find(search, at + replacement.size());
    }
    return replaced;
}

std::string kwPercentText(float ratio)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%u%%", static_cast<unsigned>(ratio * 100.0f));
    return buffer;
}
