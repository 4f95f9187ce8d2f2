// The framework's JSON value. Every request's parameters, every server answer, every static
// table file, the resource lists and the server list are trees of VxData objects. A value is a
// reference-counted engine object (born with one reference; retain, release, autorelease), and
// its containers are the engine's own array and dictionary, which retain their children.
//
// A value has a kind (VX_BOOL, VX_NUMBER, VX_STRING, VX_ARRAY, VX_DICT, VX_NULL). A number keeps
// both a double and an integer form: read from JSON, the integer is the double truncated toward
// zero and then taken modulo 2^32, so that ids and times above 2^31 read back as the unsigned
// 32-bit numbers the model keeps (`asUInt`). Dictionaries keep their keys in first-insertion
// order; storing under an existing key moves that key to the end.
//
// VxDict, VxArray and VxNull are the dictionary, array and null forms; plain VxData holds the
// booleans, numbers and strings. Code decides by the kind, not the class.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "Array.h"
#include "Dictionary.h"
#include "Object.h"
#include "SmallBlocks.h"

struct cJSON;

enum VX_DATA_KIND {
    VX_BOOL = 0,
    VX_NUMBER = 1,
    VX_STRING = 2,
    VX_ARRAY = 3,
    VX_DICT = 4,
    VX_NULL = 5,
};

class VxData : public engine::Object {
public:
    // A server answer is a tree of thousands of values: they live in the engine's small blocks.
    static void* operator new(std::size_t size) { return engine::SmallBlocks::allocate(size); }
    static void operator delete(void* block, std::size_t size) { engine::SmallBlocks::deallocate(block, size); }

    // A null value.
    VxData();
    // A number with integer n and double n.
    VxData(int n);
    // A number that keeps the full unsigned value in its double (its integer is n's low 32 bits).
    VxData(unsigned int n);
    // A number from a double; the integer form follows the same rule as a number read from JSON.
    VxData(double n);
    // A number from any other integer type (long, size_t, ...): its double, and the integer
    // form by the same rule as a number read from JSON.
    template <typename T,
              typename std::enable_if<std::is_integral<T>::value && !std::is_same<T, bool>::value &&
                                          !std::is_same<T, int>::value && !std::is_same<T, unsigned int>::value,
                                      int>::type = 0>
    VxData(T n) : VxData(static_cast<double>(n))
    {
    }
    // A boolean: integer 1 or 0.
    VxData(bool b);
    // A string holding its own copy of the characters; a null pointer gives a null value.
    VxData(const char* text);
    VxData(const std::string& text);
    ~VxData() override;

    // Gives up what this value held, then copies kind and numbers; a string gets its own copy of
    // the characters, an array or dictionary a new container holding the very same children.
    // Assigning a value to itself does nothing.
    VxData& operator=(const VxData& other);

    // The child under the key of a dictionary. A missing key (or an object there that is not a
    // value) gets a new null child stored under it, so that assigning to the result fills the
    // dictionary. On a value that is not a dictionary: a detached, autoreleased null value that
    // no container holds, and a log line.
    VxData& operator[](const std::string& key);
    // The child under the key of a dictionary, or null; inserts nothing.
    const VxData* operator[](const std::string& key) const;

    // The text of a string value; any other kind logs and gives null.
    const char* asString() const;
    // A text form for logs: the integer of a number, the characters of a string, "[a,b]" for an
    // array, "this is dict" for a dictionary, the empty text for a boolean or null.
    std::string toString() const;

    // A new cJSON item owned by the caller.
    cJSON* toJSON() const;
    // A new value (one reference, owned by the caller) from a cJSON item; never null.
    static VxData* fromJSON(const cJSON* item);

    // Readers that never insert anything. objectForKey: the child under the key of a dictionary,
    // else null. objectAtIndex: the element of an array, else null. count: elements of an
    // array or entries of a dictionary, 0 for other kinds.
    VxData* objectForKey(const std::string& key) const;
    VxData* objectAtIndex(std::size_t index) const;
    std::size_t count() const;
    // The keys of a dictionary in iteration order (empty for other kinds).
    std::vector<std::string> allKeys() const;

    // Builders for containers: append to an array, store under a key of a dictionary (the
    // container takes its own reference). Both do nothing on the wrong kind (and log).
    void addObject(VxData* value);
    void setObject(VxData* value, const std::string& key);

    bool isNull() const { return kind == VX_NULL; }
    bool isBool() const { return kind == VX_BOOL; }
    bool isNumber() const { return kind == VX_NUMBER; }
    bool isString() const { return kind == VX_STRING; }
    bool isArray() const { return kind == VX_ARRAY; }
    bool isDict() const { return kind == VX_DICT; }
    // The integer field as the model's unsigned 32-bit number.
    unsigned int asUInt() const { return static_cast<unsigned int>(integer); }

    // The integer form a number takes from its double: clamped to the 64-bit range, truncated
    // toward zero, low 32 bits kept; NaN gives 0.
    static int integerFromDouble(double d);

    // Set for an array value (kind 3), else null; the value owns one reference.
    engine::Array* array;
    // Set for a dictionary value (kind 4), else null; the value owns one reference.
    engine::Dictionary* dictionary;
    // The value of a boolean (0 or 1) and the integer form of a number.
    int integer;
    // The double form of a number.
    double number;
    // Owned characters of a string value, else null.
    char* text;
    // One of VX_DATA_KIND.
    int kind;

protected:
    // Drops text and containers and makes the value null.
    void _clear();
    void _setText(const char* characters, std::size_t length);
};

class VxDict : public VxData {
public:
    // An empty dictionary.
    VxDict();
    ~VxDict() override;
};

class VxArray : public VxData {
public:
    // An empty array.
    VxArray();
    ~VxArray() override;
};

class VxNull : public VxData {
public:
    VxNull();
    ~VxNull() override;
};

// Freeing helpers for model records held by pointer in standard containers: each record is
// destroyed with delete (null entries skipped). The whole-container forms also empty it; the
// range forms leave the (now dangling) slots for the caller to erase.
template <typename T>
void VxFreeVector(std::vector<T*>* v)
{
    if (!v) return;
    for (T* item : *v) delete item;
    v->clear();
}

template <typename Iterator>
void VxFreeVector(Iterator first, Iterator last)
{
    for (; first != last; ++first) delete *first;
}

template <typename K, typename T, typename C, typename A>
void VxFreeMap(std::map<K, T*, C, A>* m)
{
    if (!m) return;
    for (auto& entry : *m) delete entry.second;
    m->clear();
}

template <typename Iterator>
void VxFreeMap(Iterator first, Iterator last)
{
    for (; first != last; ++first) delete first->second;
}
