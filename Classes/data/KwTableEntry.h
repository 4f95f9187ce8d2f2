// Reading one entry of a static table file: members by name with the value model's rules. A
// number member reads as its unsigned 32-bit integer (the double truncated as VxData does; a
// float member as the double narrowed to single precision), a boolean as 0 or 1 (and as 0.0
// where a float is read, the value model keeping no double for it), a text
// member as a copy; a member that is missing or of another kind reads 0, 0.0 or the empty
// text. A member name written twice in one object counts once, with its last value, in the
// place of its last occurrence, as in a value-model dictionary. Objects whose member keys are
// type ids in decimal text ({"509001": 2}) are read in the order of the file.
//
// The tables are read straight from the parsed JSON tree: building the value-model tree of
// every file first would more than double the time of the start-up load.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct cJSON;

class KwTableEntry {
public:
    // While one exists, the members of that entry are found by name through an index built
    // once (the last of a repeated name), instead of a walk over the entry for every field
    // read. The table loader makes one around each entry it hands to a record reader.
    class Reading {
    public:
        explicit Reading(const cJSON& entry);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        const Reading* _outer;
    };

    // The member under the key of an object, or null.
    static const cJSON* member(const cJSON& entry, const char* key);
    static bool has(const cJSON& entry, const char* key) { return member(entry, key) != nullptr; }

    static unsigned number(const cJSON& entry, const char* key);
    static float real(const cJSON& entry, const char* key);
    static std::string text(const cJSON& entry, const char* key);
    // The text of a string member; for any other value the value model's text conversion
    // (VxData::asString) logs its warnings; null then.
    static bool name(const cJSON& entry, const char* key, std::string& name);

    // The integer of a number or boolean value, else 0.
    static unsigned numberOf(const cJSON* value);
    // The double of a number narrowed to float, else 0 (a boolean included).
    static float realOf(const cJSON* value);
    // The numbers of an array member, in order; an element that is not a number reads 0.
    static std::vector<unsigned> numbers(const cJSON& entry, const char* key);
    static bool isObject(const cJSON* value);
    static bool isArray(const cJSON* value);
    // Elements of an array, members of an object (after merging repeated names).
    static std::size_t count(const cJSON* value);
    // The element at an index of an array, or null.
    static const cJSON* at(const cJSON* array, std::size_t index);

    // Calls the visitor with each member of an object value, in order; nothing for a value
    // that is not an object.
    static void forEachMember(const cJSON* object,
                              const std::function<void(const std::string& key, const cJSON& value)>& visitor);
    // The first member of an object value as (type id, integer amount); false when the value
    // is not an object or has no member.
    static bool firstMember(const cJSON* object, unsigned& typeID, unsigned& amount);
    // A type id written as decimal text; 0 for text that is not a decimal number.
    static unsigned typeIDFromKey(const std::string& key);
    static bool isDecimal(const std::string& key);
};
