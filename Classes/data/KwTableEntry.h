// Reading one entry of a static table file: members by name with the tables' common rules. A
// number member reads as its unsigned 32-bit integer (a float member as the double narrowed
// to single precision), a text member as a copy; a member that is missing or of another kind
// reads 0, 0.0 or the empty text. Objects whose member keys are type ids in decimal text
// ({"509001": 2}) are read in the order of the file.
#pragma once

#include <functional>
#include <string>
#include <vector>

class VxData;

class KwTableEntry {
public:
    // The member under the key of an object, or null; inserts nothing.
    static const VxData* member(const VxData& entry, const char* key);
    static bool has(const VxData& entry, const char* key) { return member(entry, key) != nullptr; }

    static unsigned number(const VxData& entry, const char* key);
    static float real(const VxData& entry, const char* key);
    static std::string text(const VxData& entry, const char* key);

    // The integer of a number or boolean value, else 0.
    static unsigned numberOf(const VxData* value);
    // The double of a number (the integer of a boolean) narrowed to float, else 0.
    static float realOf(const VxData* value);
    // The numbers of an array member, in order; an element that is not a number reads 0.
    static std::vector<unsigned> numbers(const VxData& entry, const char* key);

    // Calls the visitor with each member of an object value, in file order; nothing for a
    // value that is not an object.
    static void forEachMember(const VxData* object,
                              const std::function<void(const std::string& key, const VxData& value)>& visitor);
    // The first member of an object value as (type id, integer amount); false when the value
    // is not an object or has no member.
    static bool firstMember(const VxData* object, unsigned& typeID, unsigned& amount);
    // A type id written as decimal text; 0 for text that is not a decimal number.
    static unsigned typeIDFromKey(const std::string& key);
    static bool isDecimal(const std::string& key);
};
