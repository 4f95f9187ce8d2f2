/*
 * Takes over the opponent passed in and frees it, the award and the award list on destruction.
 */
#include "data/KwLootResult.h"

#include "VxData.h"
#include "data/KwPlayer.h"

KwLootResult::KwLootResult(KwPlayer* opponent_)
    : opponentID(opponent_ ? opponent_->id : 0), opponent(opponent_ ? opponent_ : KwPlayer::create())
{
}

KwLootResult::~KwLootResult()
{
    delete award;
    VxFreeVector(&awards);
    delete opponent;
}
