/*
 * Stores a JSON value as a kind plus the fields that kind uses, and converts whole trees to and
 * from cJSON by recursion. Constructors start from the null state and then set the kind and its
 * fields; the destructor frees what is held through _clear. Containers retain their children, so
 * code that creates a child hands it over and then releases its own reference. Accessors test both
 * the kind and the container pointer, since both are public fields.
 */
#include "VxData.h"

#include <cjson/cJSON.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "Log.h"

VxData::VxData() : array(nullptr), dictionary(nullptr), integer(0), number(0), text(nullptr), kind(VX_NULL) {}

VxData::VxData(int n) : VxData()
{
    kind = VX_NUMBER;
    integer = n;
    number = n;
}

VxData::VxData(unsigned int n) : VxData()
{
    kind = VX_NUMBER;
    // 4294967295 is stored as integer -1 and number 4294967295; asUInt turns the -1 back.
    integer = static_cast<int>(n);
    number = n;
}

VxData::VxData(double n) : VxData()
{
    kind = VX_NUMBER;
    integer = integerFromDouble(n);
    number = n;
}

VxData::VxData(bool b) : VxData()
{
    kind = VX_BOOL;
    // The double form stays 0 here, even for true.
    integer = b ? 1 : 0;
}

VxData::VxData(const char* characters) : VxData()
{
    if (!characters) return;
    _setText(characters, std::strlen(characters));
}

VxData::VxData(const std::string& characters) : VxData()
{
    // Copied up to the terminator, as a C string would be.
    _setText(characters.c_str(), std::strlen(characters.c_str()));
}

VxData::~VxData() { _clear(); }

void VxData::_clear()
{
    engine::releaseAndClear(array);
    engine::releaseAndClear(dictionary);
    delete[] text;
    text = nullptr;
    kind = VX_NULL;
    integer = 0;
    number = 0;
}

// Doesn't free an earlier text: the caller must have text at null or its old pointer saved, as
// operator= does.
void VxData::_setText(const char* characters, std::size_t length)
{
    kind = VX_STRING;
    text = new char[length + 1];
    std::memcpy(text, characters, length);
    text[length] = '\0';
}

int VxData::integerFromDouble(double d)
{
    // NaN fails both comparisons below and would reach the cast, where its conversion is
    // undefined.
    if (std::isnan(d)) return 0;
    int64_t wide;
    // 2^63 is the first double past the signed 64-bit range.
    if (d >= 9223372036854775808.0) wide = INT64_MAX;
    else if (d <= -9223372036854775808.0) wide = INT64_MIN;
    else wide = static_cast<int64_t>(d); // truncates toward zero
    // Keeps the low 32 bits: 3000000000 becomes -1294967296, which asUInt reads as 3000000000
    // again, and 1e30 is clamped first and becomes -1.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
}

VxData& VxData::operator=(const VxData& other)
{
    // Otherwise the text and containers of other would be set to null below before they are
    // copied, and the contents would be lost.
    if (this == &other) return *this;
    // The source may live inside what this value holds (a child of its own container): keep
    // the old containers until the copy is made.
    engine::Array* oldArray = array;
    engine::Dictionary* oldDictionary = dictionary;
    char* oldText = text;
    array = nullptr;
    dictionary = nullptr;
    text = nullptr;

    kind = other.kind;
    integer = other.integer;
    number = other.number;
    if (other.kind == VX_STRING && other.text) {
        _setText(other.text, std::strlen(other.text));
    } else if (other.kind == VX_ARRAY && other.array) {
        array = new engine::Array();
        for (engine::Object* item : *other.array) array->addObject(item);
    } else if (other.kind == VX_DICT && other.dictionary) {
        dictionary = new engine::Dictionary();
        for (const auto& entry : *other.dictionary) dictionary->setObject(entry.second, entry.first);
    }

    // These releases can destroy other itself, so nothing reads it from here on.
    if (oldArray) oldArray->release();
    if (oldDictionary) oldDictionary->release();
    delete[] oldText;
    return *this;
}

// d["a"] = 5 stores a null child under a and then fills it. A chain doesn't build levels: if a is
// missing, d["a"]["b"] looks up b on that null child and gets the detached value, so what is
// written there never reaches d.
VxData& VxData::operator[](const std::string& key)
{
    if (kind != VX_DICT || !dictionary) {
        engine::log("VxData[%s]: lookup on a value of kind %d, not a dictionary", key.c_str(), kind);
        VxData* detached = new VxData();
        detached->autorelease();
        return *detached;
    }
    if (VxData* child = dynamic_cast<VxData*>(dictionary->objectForKey(key))) return *child;
    VxData* child = new VxData();
    dictionary->setObject(child, key);
    child->release();
    return *child;
}

const VxData* VxData::operator[](const std::string& key) const { return objectForKey(key); }

VxData* VxData::objectForKey(const std::string& key) const
{
    if (kind != VX_DICT || !dictionary) return nullptr;
    return dynamic_cast<VxData*>(dictionary->objectForKey(key));
}

VxData* VxData::objectAtIndex(std::size_t index) const
{
    if (kind != VX_ARRAY || !array) return nullptr;
    return dynamic_cast<VxData*>(array->objectAtIndex(index));
}

std::size_t VxData::count() const
{
    if (kind == VX_ARRAY && array) return array->count();
    if (kind == VX_DICT && dictionary) return dictionary->count();
    return 0;
}

std::vector<std::string> VxData::allKeys() const
{
    if (kind != VX_DICT || !dictionary) return {};
    return dictionary->allKeys();
}

void VxData::addObject(VxData* value)
{
    if (kind != VX_ARRAY || !array || !value) {
        engine::log("VxData.addObject: not an array (kind %d) or no value", kind);
        return;
    }
    array->addObject(value);
}

void VxData::setObject(VxData* value, const std::string& key)
{
    if (kind != VX_DICT || !dictionary || !value) {
        engine::log("VxData.setObject(%s): not a dictionary (kind %d) or no value", key.c_str(), kind);
        return;
    }
    dictionary->setObject(value, key);
}

// The pointer belongs to the value and is valid until its next assignment or its destruction.
// Numbers give null too, so callers must check before use.
const char* VxData::asString() const
{
    if (kind == VX_STRING && text) return text;
    engine::log("this is VxData.asString():%d", kind);
    engine::log("this is VxData.asSring() value=%s", toString().c_str());
    return nullptr;
}

// Numbers print their integer form, so 2.7 gives 2. Strings in an array aren't quoted: the number
// 1, the text a and a dictionary give [1,a,this is dict].
std::string VxData::toString() const
{
    switch (kind) {
    case VX_NUMBER: return std::to_string(integer);
    case VX_STRING: return text ? std::string(text) : std::string();
    case VX_ARRAY: {
        std::string out = "[";
        bool first = true;
        if (array) {
            for (engine::Object* item : *array) {
                if (!first) out += ",";
                first = false;
                const VxData* value = dynamic_cast<const VxData*>(item);
                out += value ? value->toString() : std::string("NULL");
            }
        }
        out += "]";
        return out;
    }
    case VX_DICT: return "this is dict";
    default: return std::string();
    }
}

namespace {

// The cJSON form of a container's child; anything that is not a value is a null.
cJSON* jsonOf(const engine::Object* item)
{
    const VxData* value = dynamic_cast<const VxData*>(item);
    return value ? value->toJSON() : cJSON_CreateNull();
}

// Appends through the last child, which keeps a long container linear; the first child's
// prev points at the last one, as cJSON keeps it.
void appendChild(cJSON* parent, cJSON*& last, cJSON* child)
{
    if (!last) {
        parent->child = child;
    } else {
        last->next = child;
        child->prev = last;
    }
    last = child;
    // With children A and B this leaves A's prev at B and B's prev at A; a single child points at
    // itself.
    parent->child->prev = child;
}

} // namespace

cJSON* VxData::toJSON() const
{
    switch (kind) {
    case VX_BOOL: return cJSON_CreateBool(integer != 0);
    // Written from the double, so 2.5 and 3000000000 keep their value where the integer form would
    // not.
    case VX_NUMBER: return cJSON_CreateNumber(number);
    case VX_STRING: return cJSON_CreateString(text ? text : "");
    case VX_ARRAY: {
        cJSON* out = cJSON_CreateArray();
        if (!array) return out;
        cJSON* last = nullptr;
        for (engine::Object* item : *array) appendChild(out, last, jsonOf(item));
        return out;
    }
    case VX_DICT: {
        cJSON* out = cJSON_CreateObject();
        if (!dictionary) return out;
        cJSON* last = nullptr;
        for (const auto& entry : *dictionary) {
            cJSON* child = jsonOf(entry.second);
            // cJSON frees an item's name with its own free function, so the copy comes from
            // cJSON_malloc; the extra byte is for the terminator.
            child->string = static_cast<char*>(cJSON_malloc(entry.first.size() + 1));
            std::memcpy(child->string, entry.first.c_str(), entry.first.size() + 1);
            appendChild(out, last, child);
        }
        return out;
    }
    default: return cJSON_CreateNull();
    }
}

VxData* VxData::fromJSON(const cJSON* item)
{
    if (!item) return new VxNull();
    // cJSON keeps flags such as cJSON_IsReference above the low byte, so the mask leaves the bare
    // type.
    switch (item->type & 0xFF) {
    case cJSON_False: return new VxData(false);
    case cJSON_True: return new VxData(true);
    case cJSON_Number: return new VxData(item->valuedouble);
    case cJSON_String: return new VxData(item->valuestring ? item->valuestring : "");
    case cJSON_Array: {
        VxArray* out = new VxArray();
        for (const cJSON* child = item->child; child; child = child->next) {
            VxData* value = fromJSON(child);
            out->array->addObject(value);
            // Drops the reference that fromJSON gave, leaving the array as owner; without this the
            // child would never be freed.
            value->release();
        }
        return out;
    }
    case cJSON_Object: {
        VxDict* out = new VxDict();
        for (const cJSON* child = item->child; child; child = child->next) {
            VxData* value = fromJSON(child);
            // A repeated name replaces the earlier value: {"a":1,"b":2,"a":3} ends as b 2, a 3.
            out->dictionary->setObject(value, child->string ? child->string : "");
            value->release();
        }
        return out;
    }
    default: return new VxNull();
    }
}

// The empty container is made at once, because the accessors treat a dictionary kind without one
// as not a dictionary; the base destructor releases it.
VxDict::VxDict()
{
    kind = VX_DICT;
    dictionary = new engine::Dictionary();
}

VxDict::~VxDict() = default;

VxArray::VxArray()
{
    kind = VX_ARRAY;
    array = new engine::Array();
}

VxArray::~VxArray() = default;

// The base constructor already leaves the kind at VX_NULL.
VxNull::VxNull() = default;

VxNull::~VxNull() = default;
