#include "data/KwUpgradeGeneralResult.h"

#include "data/KwGeneralAttributes.h"

KwUpgradeGeneralResult::~KwUpgradeGeneralResult()
{
    delete generalBefore;
}

void KwUpgradeGeneralResult::setGeneralBefore(const KwGeneralAttributes* general)
{
    // Handed its own copy back: keeping it is the same as copying it again.
    if (general == generalBefore) return;
    delete generalBefore;
    generalBefore = nullptr;
    if (!general) return;
    // Built like a general read from a snapshot: the fight fields start at 0.
    generalBefore = new KwGeneralAttributes(general->id, general->typeID, general->level, general->exp,
                                            general->quality, general->extraAtk, general->extraDef,
                                            general->weaponID, general->armorID, general->eatPillAmount,
                                            general->randomSkillTypeID);
    generalBefore->skillAttackRatios = general->skillAttackRatios;
    generalBefore->skillDefenseRatios = general->skillDefenseRatios;
}
