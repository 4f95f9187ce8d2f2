#include "data/KwTableEntry.h"

#include <cjson/cJSON.h>

#include <cstdlib>
#include <cstring>

#include "VxData.h"

namespace {

// Member names compared with a cheap look at the first byte before the full comparison: the
// load compares names for every member it reads.
bool sameName(const char* a, const char* b)
{
    return a && b && a[0] == b[0] && std::strcmp(a, b) == 0;
}

// Whether a later member of the same object has the same name (that one counts instead).
bool isOverridden(const cJSON* member)
{
    for (const cJSON* later = member->next; later; later = later->next) {
        if (sameName(later->string, member->string)) return true;
    }
    return false;
}

} // namespace

const cJSON* KwTableEntry::member(const cJSON& entry, const char* key)
{
    if (!cJSON_IsObject(&entry)) return nullptr;
    const cJSON* found = nullptr;
    for (const cJSON* child = entry.child; child; child = child->next) {
        if (sameName(child->string, key)) found = child;
    }
    return found;
}

unsigned KwTableEntry::numberOf(const cJSON* value)
{
    if (!value) return 0;
    if (cJSON_IsNumber(value)) return static_cast<unsigned>(VxData::integerFromDouble(value->valuedouble));
    if (cJSON_IsBool(value)) return cJSON_IsTrue(value) ? 1 : 0;
    return 0;
}

float KwTableEntry::realOf(const cJSON* value)
{
    if (!value) return 0;
    // A boolean has an integer but no double in the value model: it reads 0 here too.
    if (cJSON_IsNumber(value)) return static_cast<float>(value->valuedouble);
    return 0;
}

unsigned KwTableEntry::number(const cJSON& entry, const char* key)
{
    return numberOf(member(entry, key));
}

float KwTableEntry::real(const cJSON& entry, const char* key)
{
    return realOf(member(entry, key));
}

std::string KwTableEntry::text(const cJSON& entry, const char* key)
{
    const cJSON* value = member(entry, key);
    return cJSON_IsString(value) && value->valuestring ? std::string(value->valuestring) : std::string();
}

bool KwTableEntry::name(const cJSON& entry, const char* key, std::string& name)
{
    const cJSON* value = member(entry, key);
    if (cJSON_IsString(value) && value->valuestring) {
        name = value->valuestring;
        return true;
    }
    // Not a text: the value model's conversion says so in the log.
    VxData* converted = value ? VxData::fromJSON(value) : new VxNull();
    converted->asString();
    converted->release();
    return false;
}

bool KwTableEntry::isObject(const cJSON* value)
{
    return value && cJSON_IsObject(value);
}

bool KwTableEntry::isArray(const cJSON* value)
{
    return value && cJSON_IsArray(value);
}

std::size_t KwTableEntry::count(const cJSON* value)
{
    std::size_t n = 0;
    if (isArray(value)) {
        for (const cJSON* child = value->child; child; child = child->next) ++n;
    } else if (isObject(value)) {
        for (const cJSON* child = value->child; child; child = child->next) n += isOverridden(child) ? 0 : 1;
    }
    return n;
}

const cJSON* KwTableEntry::at(const cJSON* array, std::size_t index)
{
    if (!isArray(array)) return nullptr;
    for (const cJSON* child = array->child; child; child = child->next, --index) {
        if (index == 0) return child;
    }
    return nullptr;
}

std::vector<unsigned> KwTableEntry::numbers(const cJSON& entry, const char* key)
{
    std::vector<unsigned> result;
    const cJSON* list = member(entry, key);
    if (!isArray(list)) return result;
    for (const cJSON* child = list->child; child; child = child->next) result.push_back(numberOf(child));
    return result;
}

void KwTableEntry::forEachMember(const cJSON* object,
                                 const std::function<void(const std::string& key, const cJSON& value)>& visitor)
{
    if (!isObject(object)) return;
    for (const cJSON* child = object->child; child; child = child->next) {
        if (!isOverridden(child)) visitor(child->string ? child->string : "", *child);
    }
}

bool KwTableEntry::firstMember(const cJSON* object, unsigned& typeID, unsigned& amount)
{
    if (!isObject(object)) return false;
    for (const cJSON* child = object->child; child; child = child->next) {
        if (isOverridden(child)) continue;
        typeID = typeIDFromKey(child->string ? child->string : "");
        amount = numberOf(child);
        return true;
    }
    return false;
}

bool KwTableEntry::isDecimal(const std::string& key)
{
    if (key.empty()) return false;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

unsigned KwTableEntry::typeIDFromKey(const std::string& key)
{
    if (!isDecimal(key)) return 0;
    return static_cast<unsigned>(std::strtoul(key.c_str(), nullptr, 10));
}
