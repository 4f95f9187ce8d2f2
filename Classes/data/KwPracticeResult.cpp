#include "data/KwPracticeResult.h"

#include "data/KwStaticInfo.h"

KwPracticeResult::KwPracticeResult(unsigned practiceID_, unsigned chanceID_)
    : practiceID(practiceID_),
      chanceID(chanceID_),
      practice(KwStaticInfo::shared()->getPracticeInfoByID(practiceID_)),
      chance(KwStaticInfo::shared()->getPracticeChanceInfoByID(chanceID_))
{
}
