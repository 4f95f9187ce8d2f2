#include "data/KwTableEntry.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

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

// Objects up to this many members are checked name against name; longer ones with a set of
// names, so that a table with a huge object is not read in quadratic time.
const std::size_t kShortObject = 32;

// Calls visit with each member of an object that counts (no later member has its name), in
// order, until visit returns false.
template <typename Visit>
void visitCounted(const cJSON* object, Visit visit)
{
    std::size_t members = 0;
    for (const cJSON* child = object->child; child; child = child->next) ++members;
    if (members <= kShortObject) {
        for (const cJSON* child = object->child; child; child = child->next) {
            if (!isOverridden(child) && !visit(child)) return;
        }
        return;
    }
    std::vector<const cJSON*> counted;
    std::unordered_set<std::string_view> later;
    std::vector<const cJSON*> all;
    all.reserve(members);
    for (const cJSON* child = object->child; child; child = child->next) all.push_back(child);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // A member without a name is never the same as another, as with the short objects.
        if (!(*it)->string || later.insert((*it)->string).second) counted.push_back(*it);
    }
    std::reverse(counted.begin(), counted.end());
    for (const cJSON* child : counted) {
        if (!visit(child)) return;
    }
}

// The entry being read and its members by name: open addressing over a power of two of
// slots, each the last member of its name. One per thread, reused entry after entry.
struct EntryIndex {
    const cJSON* entry = nullptr;
    std::vector<const cJSON*> slots;
    std::size_t mask = 0;
};

EntryIndex& entryIndex()
{
    thread_local EntryIndex index;
    return index;
}

std::size_t nameHash(const char* name)
{
    std::size_t h = 14695981039346656037ull;
    for (; *name; ++name) h = (h ^ static_cast<unsigned char>(*name)) * 1099511628211ull;
    return h;
}

void buildIndex(EntryIndex& index, const cJSON& entry)
{
    std::size_t members = 0;
    for (const cJSON* child = entry.child; child; child = child->next) ++members;
    std::size_t size = 16;
    while (size < members * 2) size *= 2;
    index.slots.assign(size, nullptr);
    index.mask = size - 1;
    index.entry = &entry;
    for (const cJSON* child = entry.child; child; child = child->next) {
        if (!child->string) continue;
        for (std::size_t slot = nameHash(child->string) & index.mask;; slot = (slot + 1) & index.mask) {
            const cJSON*& held = index.slots[slot];
            if (!held || sameName(held->string, child->string)) {
                held = child; // a later member of the same name takes the slot
                break;
            }
        }
    }
}

const cJSON* findIndexed(const EntryIndex& index, const char* key)
{
    for (std::size_t slot = nameHash(key) & index.mask;; slot = (slot + 1) & index.mask) {
        const cJSON* held = index.slots[slot];
        if (!held) return nullptr;
        if (sameName(held->string, key)) return held;
    }
}

// The innermost live Reading of the thread.
thread_local const KwTableEntry::Reading* currentReading = nullptr;

} // namespace

KwTableEntry::Reading::Reading(const cJSON& entry) : _outer(currentReading)
{
    currentReading = this;
    if (cJSON_IsObject(&entry)) buildIndex(entryIndex(), entry);
    else entryIndex().entry = nullptr;
}

KwTableEntry::Reading::~Reading()
{
    currentReading = _outer;
    // An outer entry is found by walking it again: nesting is not what the loader does.
    entryIndex().entry = nullptr;
}

const cJSON* KwTableEntry::member(const cJSON& entry, const char* key)
{
    if (!cJSON_IsObject(&entry)) return nullptr;
    if (!key) return nullptr;
    if (currentReading && entryIndex().entry == &entry) return findIndexed(entryIndex(), key);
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
        visitCounted(value, [&](const cJSON*) {
            ++n;
            return true;
        });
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
    visitCounted(object, [&](const cJSON* child) {
        visitor(child->string ? child->string : "", *child);
        return true;
    });
}

bool KwTableEntry::firstMember(const cJSON* object, unsigned& typeID, unsigned& amount)
{
    if (!isObject(object)) return false;
    bool found = false;
    visitCounted(object, [&](const cJSON* child) {
        typeID = typeIDFromKey(child->string ? child->string : "");
        amount = numberOf(child);
        found = true;
        return false;
    });
    return found;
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
