// A read-only view of a property-list file (XML or binary), the format of sprite sheets and
// particle files. Parsing is libplist's; this wrapper only gives typed, null-safe access:
// asking a missing key or the wrong type answers the default instead of failing.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// One value of the tree; a null value answers every question with the default.
class PlistValue {
public:
    PlistValue() = default;
    explicit PlistValue(void* node) : _node(node) {}

    bool isNull() const { return _node == nullptr; }
    bool isDict() const;
    // The value under a key of a dictionary; null when absent or not a dictionary.
    PlistValue operator[](const char* key) const;
    // The entries of a dictionary in the file's order.
    std::vector<std::pair<std::string, PlistValue>> entries() const;
    // The items of an array; empty for anything else.
    std::vector<PlistValue> items() const;
    // A string; numbers and booleans are not converted.
    std::string asString(const std::string& fallback = "") const;
    // A real, an integer, a boolean or a numeric string.
    double asNumber(double fallback = 0) const;
    // The number cut to a whole one; the fallback too when it lies beyond int or is no number.
    int asInt(int fallback = 0) const;
    // A boolean, or a non-zero number.
    bool asBool(bool fallback = false) const;

private:
    void* _node = nullptr;
};

class PropertyList {
public:
    PropertyList() = default;
    ~PropertyList();
    PropertyList(const PropertyList&) = delete;
    PropertyList& operator=(const PropertyList&) = delete;

    // Parses the bytes; false when they are not a property list with a dictionary at the root.
    bool parse(const std::string& data);
    PlistValue root() const { return PlistValue(_root); }

private:
    void* _root = nullptr;
};

// Reads "{x,y}" into two numbers and "{{x,y},{w,h}}" into four; missing numbers are 0.
std::vector<float> parseBracedNumbers(const std::string& text);

} // namespace engine
