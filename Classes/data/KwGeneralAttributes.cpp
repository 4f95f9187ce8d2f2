/*
 * Links an owned general to its static record and answers questions that need both the server's
 * numbers and the static tables. The skill ratio maps start empty, so the skill effects read 0
 * until the maps are filled from outside. GeneralComparor ranks generals through getStar, which
 * also copes with a type that has no record.
 */
#include "data/KwGeneralAttributes.h"

#include <cstdio>
#include <string>

#include "Log.h"
#include "String.h"
#include "VxText.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwTextFill.h"

KwGeneralAttributes::KwGeneralAttributes(unsigned id_, unsigned typeID_, unsigned level_, unsigned exp_,
                                         unsigned quality_, unsigned extraAtk_, unsigned extraDef_,
                                         unsigned weaponID_, unsigned armorID_, unsigned eatPillAmount_,
                                         unsigned randomSkillTypeID_)
    : id(id_),
      typeID(typeID_),
      general(kwFindRecord(KwStaticInfo::shared()->generals(), typeID_)),
      level(level_),
      exp(exp_),
      extraAtk(extraAtk_),
      extraDef(extraDef_),
      quality(quality_),
      randomSkillTypeID(randomSkillTypeID_),
      weaponID(weaponID_),
      armorID(armorID_),
      eatPillAmount(eatPillAmount_),
      fightAtk(0),
      fightDef(0),
      randomSkillFired(false)
{
}

static float ratioIn(const std::map<unsigned, float>& ratios, unsigned skillID)
{
    auto found = ratios.find(skillID);
    return found == ratios.end() ? 0.0f : found->second;
}

float KwGeneralAttributes::getNormalSkillAttackEffect(unsigned skillID) const
{
    return ratioIn(skillAttackRatios, skillID);
}

float KwGeneralAttributes::getNormalSkillDefenseEffect(unsigned skillID) const
{
    return ratioIn(skillDefenseRatios, skillID);
}

unsigned KwGeneralAttributes::getStar() const
{
    return general ? general->star : 0;
}

unsigned KwGeneralAttributes::getRestoreQualityCost() const
{
    // Star 4 at quality 2 reads the key star_4_reborn_qualityup_2_3, the step from the current
    // quality to the next.
    char name[64];
    std::snprintf(name, sizeof name, "star_%i_reborn_qualityup_%i_%i", static_cast<int>(getStar()),
                  static_cast<int>(quality), static_cast<int>(quality + 1));
    return KwStaticInfo::shared()->getConfig(name);
}

const char* KwGeneralAttributes::getSkillInfoText(unsigned skillID) const
{
    KwStaticInfo* info = KwStaticInfo::shared();
    const KwGeneralSkill* skill = kwFindRecord(info->skills(), skillID);
    if (!skill) {
        engine::log("KwGeneralAttributes: skill %u is not in the skill table", skillID);
        return nullptr;
    }
    std::string first;
    std::string second;
    // A random skill has one percentage, taken from its static record; other kinds take an attack
    // and a defence ratio from this general's maps. For a random skill second stays empty, so "@2"
    // is replaced by nothing.
    if (skill->kind == SKILL_KIND_RANDOM) {
        first = kwPercentText(skill->effectValue);
    } else {
        first = kwPercentText(getNormalSkillAttackEffect(skillID));
        second = kwPercentText(getNormalSkillDefenseEffect(skillID));
    }
    std::string text = info->getTextByID(skill->tips);
    VxStringReplace(text, "@1", first);
    VxStringReplace(text, "@2", second);
    return engine::String::create(text)->getCString();
}

// Ties fall through to the instance id, so generals with different ids never rank as equal, and
// one compared with itself gives false, as sorting requires. Star 5 at quality 1 comes before star
// 4 at quality 3. Neither pointer may be null.
bool GeneralComparor::operator()(const KwGeneralAttributes* a, const KwGeneralAttributes* b) const
{
    unsigned starA = a->getStar();
    unsigned starB = b->getStar();
    if (starA != starB) return starA > starB;
    if (a->quality != b->quality) return a->quality > b->quality;
    if (a->typeID != b->typeID) return a->typeID > b->typeID;
    return a->id > b->id;
}
