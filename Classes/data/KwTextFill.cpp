#include "data/KwTextFill.h"

#include "VxText.h"

std::string kwPercentText(float ratio)
{
    return VxFormat("%u%%", static_cast<unsigned>(ratio * 100.0f));
}
