/*
 * Formats a ratio as percent text; negative or NaN gives "0%".
 */
#include "data/KwTextFill.h"

#include "VxText.h"
#include "data/KwTruncate.h"

std::string kwPercentText(float ratio)
{
    return VxFormat("%u%%", kwTruncateToUnsigned(ratio * 100.0f));
}
