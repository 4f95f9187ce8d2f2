/*
 * Builds the equipment record; the member order matters, since equipment must be looked up before
 * kind reads it.
 */
#include "data/KwEquipmentAttributes.h"

#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"

KwEquipmentAttributes::KwEquipmentAttributes(unsigned id_, unsigned typeID_, unsigned level_, unsigned exp_)
    : id(id_),
      typeID(typeID_),
      equipment(kwFindRecord(KwStaticInfo::shared()->equipments(), typeID_)),
      kind(equipment ? equipment->kind : 0),
      level(level_),
      exp(exp_)
{
}
