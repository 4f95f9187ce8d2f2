/*
 * Links a building type to its static record and converts timer numbers to whole seconds.
 */
#include "data/KwBuildingAttributes.h"

#include <cmath>

#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"

KwBuildingAttributes::KwBuildingAttributes(unsigned typeID_)
    : typeID(typeID_),
      building(kwFindRecord(KwStaticInfo::shared()->buildings(), typeID_)),
      incomeSeconds(0),
      upgradeSeconds(0),
      robTimes(0),
      invadeValue(0),
      reserved(0)
{
}

unsigned KwBuildingAttributes::secondsFromNumber(double value)
{
    float seconds = static_cast<float>(value);
    if (!std::isfinite(seconds) || seconds <= 0.0f) return 0;
    // This is 2 to the power 32, one past the largest unsigned value; casting it would be
    // undefined.
    if (seconds >= 4294967296.0f) return 0xFFFFFFFFu;
    return static_cast<unsigned>(seconds);
}
