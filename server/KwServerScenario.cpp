#include "KwServerScenario.h"

#include <cmath>

#include "Dictionary.h"
#include "KwServerValues.h"

namespace {

// What a control's value must be.
enum Kind {
    COUNT,      // a whole number, 0 or more
    FLAG,       // true or false
    TEXT,       // a string with at least one character
    CHOICE,     // one of the field's choices
    OBJECT,     // an object of the field's own fields
    OBJECT_LIST // an array of such objects
};

struct Field {
    const char* key;
    Kind kind;
    const Field* fields = nullptr;          // OBJECT, OBJECT_LIST: ends with a null key
    const char* const* choices = nullptr;   // CHOICE: ends with a null pointer
    bool required = false;                  // inside an object of a list
    const int* numbers = nullptr;           // COUNT: the only values it may take, ends with -1
    int most = 2147483647;                  // COUNT: the largest value it may take
};

const Field kLoseFights[] = {{"tower", COUNT}, {"revenge", COUNT}, {"counterattack", COUNT},
                             {"raid", COUNT},  {"invasion", COUNT}, {nullptr, COUNT}};
// The kinds of award a chest can hand out: general, weapon, armour, item, chest, gold, silver.
const int kAwardTypes[] = {0, 1, 2, 3, 9, 997, 998, -1};
const int kMostCardsOfAChest = 100;
const Field kAward[] = {{"type", COUNT, nullptr, nullptr, true, kAwardTypes},
                        {"typeID", COUNT, nullptr, nullptr, true},
                        {"amount", COUNT, nullptr, nullptr, false, nullptr, 1000000},
                        {nullptr, COUNT}};
const Field kBagSpace[] = {{"generals", COUNT}, {"equipment", COUNT}, {nullptr, COUNT}};
const char* const kActivityStates[] = {"active", "coming", "none", nullptr};
const Field kRecharge[] = {{"state", CHOICE, nullptr, kActivityStates}, {"recharged", COUNT}, {nullptr, COUNT}};
const Field kControls[] = {
    {"loseFights", OBJECT, kLoseFights},
    {"remindDefUnlock", COUNT},
    {"chestAwards", OBJECT_LIST, kAward},
    {"singleBricks", FLAG},
    {"bagSpaceLeft", OBJECT, kBagSpace},
    {"rechargeActivity", OBJECT, kRecharge},
    {"pendingInvitation", TEXT},
    {nullptr, COUNT},
};

const char* kindText(const Field& field)
{
    switch (field.kind) {
    case COUNT: return "a whole number, 0 or more";
    case FLAG: return "true or false";
    case TEXT: return "a text that is not empty";
    case CHOICE: return "one of its names";
    case OBJECT: return "an object";
    case OBJECT_LIST: return "an array of objects";
    }
    return "";
}

bool isCount(const VxData* value)
{
    return value && value->isNumber() && value->number >= 0 && value->number <= 2147483647.0 &&
           std::floor(value->number) == value->number;
}

std::string checkObject(const VxData& object, const Field* fields, const std::string& at);

// "" when the value suits the field, else the problem at the key path.
std::string checkValue(const VxData* value, const Field& field, const std::string& at)
{
    bool fits = false;
    switch (field.kind) {
    case COUNT:
        fits = isCount(value) && value->number <= field.most;
        if (fits && field.numbers) {
            fits = false;
            for (const int* n = field.numbers; !fits && *n >= 0; ++n) fits = value->number == *n;
        }
        break;
    case FLAG: fits = value->isBool(); break;
    case TEXT: fits = value->isString() && value->text && value->text[0] != '\0'; break;
    case CHOICE:
        for (const char* const* choice = field.choices; !fits && *choice; ++choice)
            fits = value->isString() && value->text && std::string(value->text) == *choice;
        break;
    case OBJECT:
        if (value->isDict()) return checkObject(*value, field.fields, at);
        break;
    case OBJECT_LIST:
        if (!value->isArray()) break;
        for (std::size_t i = 0; i < value->count(); ++i) {
            const VxData* element = value->objectAtIndex(i);
            const std::string place = at + "[" + std::to_string(i) + "]";
            if (!element->isDict()) return place + ": must be an object";
            std::string problem = checkObject(*element, field.fields, place);
            if (!problem.empty()) return problem;
        }
        return "";
    }
    if (fits) return "";
    std::string wanted = std::string("must be ") + kindText(field);
    if (field.kind == CHOICE) {
        wanted = "must be one of";
        for (const char* const* choice = field.choices; *choice; ++choice) wanted += std::string(" \"") + *choice + "\"";
    } else if (field.numbers) {
        wanted = "must be one of";
        for (const int* n = field.numbers; *n >= 0; ++n) wanted += " " + std::to_string(*n);
    } else if (field.kind == COUNT && field.most != 2147483647) {
        wanted += " and at most " + std::to_string(field.most);
    }
    return at + ": " + wanted;
}

std::string checkObject(const VxData& object, const Field* fields, const std::string& at)
{
    for (const std::string& key : object.allKeys()) {
        const Field* field = fields;
        while (field->key && key != field->key) ++field;
        if (!field->key) return at + "." + key + ": no such control";
        std::string problem = checkValue(object.objectForKey(key), *field, at + "." + key);
        if (!problem.empty()) return problem;
    }
    for (const Field* field = fields; field->key; ++field) {
        if (field->required && !object.objectForKey(field->key)) return at + "." + field->key + ": missing";
    }
    return "";
}

VxData* scenarioOf(const VxData& state) { return state.isDict() ? state.objectForKey(KwServerScenario::STORED_KEY) : nullptr; }

VxData* sectionOf(const VxData& state, const char* key)
{
    VxData* scenario = scenarioOf(state);
    VxData* section = scenario && scenario->isDict() ? scenario->objectForKey(key) : nullptr;
    return section && section->isDict() ? section : nullptr;
}

// True, and one fewer left, when the counter under the key of the dictionary is above 0.
bool takeOne(VxData* dict, const char* key)
{
    const int left = kwIntOf(dict, key);
    if (left <= 0) return false;
    kwSet(*dict, key, left - 1);
    return true;
}

// "" when the award is one a chest can hand out, else the problem at the key path. Generals,
// weapons and armour are made one by one: a chest hands out a handful of them.
std::string awardProblem(const VxData& award, const std::string& at)
{
    if (!award.isDict()) return at + ": must be an object";
    std::string problem = checkObject(award, kAward, at);
    if (problem.empty() && kwIntOf(&award, "type") <= 2 && kwIntOf(&award, "amount", 1) > kMostCardsOfAChest)
        problem = at + ".amount: must be at most " + std::to_string(kMostCardsOfAChest) + " for a general, weapon or armour";
    return problem;
}

} // namespace

std::string KwServerScenario::check(const VxData& lord)
{
    // The state keeps the controls under its own key: a lord file gives them only as "scenario",
    // where they are checked.
    if (lord.isDict() && lord.objectForKey(STORED_KEY)) return std::string(STORED_KEY) + ": no such key of a lord";
    const VxData* scenario = lord.isDict() ? lord.objectForKey("scenario") : nullptr;
    if (!scenario) return "";
    if (!scenario->isDict()) return "scenario: must be an object";
    std::string problem = checkObject(*scenario, kControls, "scenario");
    const VxData* awards = scenario->objectForKey("chestAwards");
    for (std::size_t i = 0; problem.empty() && awards && i < awards->count(); ++i)
        problem = awardProblem(*awards->objectAtIndex(i), "scenario.chestAwards[" + std::to_string(i) + "]");
    return problem;
}

void KwServerScenario::adopt(VxData& state)
{
    VxData* scenario = state.objectForKey("scenario");
    if (!scenario) return;
    scenario->retain();
    if (state.dictionary) state.dictionary->removeObjectForKey("scenario");
    kwAdopt(state, STORED_KEY, scenario);
}

bool KwServerScenario::takeLostFight(VxData& state, const char* kind)
{
    return takeOne(sectionOf(state, "loseFights"), kind);
}

bool KwServerScenario::takeDefenceReminder(VxData& state) { return takeOne(scenarioOf(state), "remindDefUnlock"); }

VxData* KwServerScenario::takeChestAward(VxData& state)
{
    VxData* scenario = scenarioOf(state);
    VxData* awards = scenario ? kwChild(*scenario, "chestAwards", VX_ARRAY) : nullptr;
    const int next = kwIntOf(scenario, "_chestAwardsGiven");
    if (!awards || next >= static_cast<int>(awards->count())) return nullptr;
    kwSet(*scenario, "_chestAwardsGiven", next + 1);
    VxData* award = awards->objectAtIndex(static_cast<std::size_t>(next));
    // The state was checked when the lord came; a file changed by hand since is not trusted.
    if (!awardProblem(*award, "chestAwards").empty()) return nullptr;
    award->retain();
    return award;
}

bool KwServerScenario::singleBricks(const VxData& state)
{
    const VxData* scenario = scenarioOf(state);
    const VxData* flag = scenario && scenario->isDict() ? scenario->objectForKey("singleBricks") : nullptr;
    return flag && flag->isBool() && flag->integer != 0;
}

int KwServerScenario::bagSpaceLeft(const VxData& state, const char* bag)
{
    const VxData* section = sectionOf(state, "bagSpaceLeft");
    return section && section->objectForKey(bag) ? kwIntOf(section, bag) : -1;
}

std::string KwServerScenario::rechargeActivityState(const VxData& state)
{
    return kwTextOf(sectionOf(state, "rechargeActivity"), "state", "active");
}

int KwServerScenario::rechargedBefore(const VxData& state)
{
    return kwIntOf(sectionOf(state, "rechargeActivity"), "recharged");
}

std::string KwServerScenario::pendingInvitation(const VxData& state)
{
    return kwTextOf(scenarioOf(state), "pendingInvitation");
}
