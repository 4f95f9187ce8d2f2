#include "data/KwPracticeResult.h"

#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"

KwPracticeResult::KwPracticeResult(unsigned practiceID_, unsigned chanceID_)
    // practiceInfo[0] holds the type id of the second of the player's current trainings, the
    // attack one; any other step is the defence training.
    : isDefense(practiceID_ != KwPlayer::shared()->practiceInfo[0]),
      practiceID(practiceID_),
      chanceID(chanceID_),
      practice(KwStaticInfo::shared()->getPracticeInfoByID(practiceID_)),
      chance(KwStaticInfo::shared()->getPracticeChanceInfoByID(chanceID_))
{
}
