#include "data/KwTableEntry.h"

#include <cstdlib>

#include "VxData.h"

const VxData* KwTableEntry::member(const VxData& entry, const char* key)
{
    return entry.isDict() ? entry.objectForKey(key) : nullptr;
}

unsigned KwTableEntry::numberOf(const VxData* value)
{
    if (value && (value->isNumber() || value->isBool())) return value->asUInt();
    return 0;
}

float KwTableEntry::realOf(const VxData* value)
{
    if (!value) return 0;
    if (value->isNumber()) return static_cast<float>(value->number);
    if (value->isBool()) return static_cast<float>(value->integer);
    return 0;
}

unsigned KwTableEntry::number(const VxData& entry, const char* key)
{
    return numberOf(member(entry, key));
}

float KwTableEntry::real(const VxData& entry, const char* key)
{
    return realOf(member(entry, key));
}

std::string KwTableEntry::text(const VxData& entry, const char* key)
{
    const VxData* value = member(entry, key);
    return value && value->isString() && value->text ? std::string(value->text) : std::string();
}

std::vector<unsigned> KwTableEntry::numbers(const VxData& entry, const char* key)
{
    std::vector<unsigned> result;
    const VxData* list = member(entry, key);
    if (!list || !list->isArray()) return result;
    result.reserve(list->count());
    for (std::size_t i = 0; i < list->count(); ++i) result.push_back(numberOf(list->objectAtIndex(i)));
    return result;
}

void KwTableEntry::forEachMember(const VxData* object,
                                 const std::function<void(const std::string& key, const VxData& value)>& visitor)
{
    if (!object || !object->isDict() || !object->dictionary) return;
    for (const auto& entry : *object->dictionary) {
        if (const auto* value = dynamic_cast<const VxData*>(entry.second)) visitor(entry.first, *value);
    }
}

bool KwTableEntry::firstMember(const VxData* object, unsigned& typeID, unsigned& amount)
{
    if (!object || !object->isDict() || !object->dictionary) return false;
    for (const auto& entry : *object->dictionary) {
        typeID = typeIDFromKey(entry.first);
        amount = numberOf(dynamic_cast<const VxData*>(entry.second));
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
