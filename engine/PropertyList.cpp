#include "PropertyList.h"

#include <climits>
#include <cstdlib>
#include <plist/plist.h>

namespace engine {

bool PlistValue::isDict() const { return _node && plist_get_node_type(static_cast<plist_t>(_node)) == PLIST_DICT; }

PlistValue PlistValue::operator[](const char* key) const
{
    if (!isDict()) return PlistValue();
    return PlistValue(plist_dict_get_item(static_cast<plist_t>(_node), key));
}

std::vector<std::pair<std::string, PlistValue>> PlistValue::entries() const
{
    std::vector<std::pair<std::string, PlistValue>> out;
    if (!isDict()) return out;
    plist_t node = static_cast<plist_t>(_node);
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    if (!iter) return out;
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iter, &key, &value);
        if (!value) {
            free(key);
            break;
        }
        out.emplace_back(key ? key : "", PlistValue(value));
        free(key);
    }
    free(iter);
    return out;
}

std::vector<PlistValue> PlistValue::items() const
{
    std::vector<PlistValue> out;
    if (!_node || plist_get_node_type(static_cast<plist_t>(_node)) != PLIST_ARRAY) return out;
    uint32_t n = plist_array_get_size(static_cast<plist_t>(_node));
    for (uint32_t i = 0; i < n; ++i) out.emplace_back(plist_array_get_item(static_cast<plist_t>(_node), i));
    return out;
}

std::string PlistValue::asString(const std::string& fallback) const
{
    if (!_node || plist_get_node_type(static_cast<plist_t>(_node)) != PLIST_STRING) return fallback;
    // Read through the buffer: the copying accessor aborts on a string holding a NUL byte,
    // which a damaged file can have.
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(static_cast<plist_t>(_node), &length);
    return text ? std::string(text, static_cast<std::size_t>(length)) : fallback;
}

double PlistValue::asNumber(double fallback) const
{
    if (!_node) return fallback;
    plist_t node = static_cast<plist_t>(_node);
    switch (plist_get_node_type(node)) {
    case PLIST_REAL: {
        double v = 0;
        plist_get_real_val(node, &v);
        return v;
    }
    case PLIST_UINT: {
        // libplist keeps signed integers in the unsigned slot; a negative value comes back
        // as its two's complement.
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        return static_cast<double>(static_cast<int64_t>(v));
    }
    case PLIST_BOOLEAN: {
        uint8_t v = 0;
        plist_get_bool_val(node, &v);
        return v ? 1 : 0;
    }
    case PLIST_STRING: {
        std::string text = asString();
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        return end != text.c_str() ? v : fallback;
    }
    default:
        return fallback;
    }
}

int PlistValue::asInt(int fallback) const
{
    double v = asNumber(fallback);
    // Converting a double outside int's range is undefined; NaN fails both tests.
    if (!(v > double(INT_MIN) - 1 && v < double(INT_MAX) + 1)) return fallback;
    return static_cast<int>(v);
}

bool PlistValue::asBool(bool fallback) const
{
    if (!_node) return fallback;
    plist_type type = plist_get_node_type(static_cast<plist_t>(_node));
    if (type == PLIST_BOOLEAN || type == PLIST_UINT || type == PLIST_REAL) return asNumber() != 0;
    if (type == PLIST_STRING) {
        std::string text = asString();
        return text == "true" || text == "YES" || asNumber() != 0;
    }
    return fallback;
}

PropertyList::~PropertyList()
{
    if (_root) plist_free(static_cast<plist_t>(_root));
}

bool PropertyList::parse(const std::string& data)
{
    if (_root) plist_free(static_cast<plist_t>(_root));
    _root = nullptr;
    if (data.empty()) return false;
    plist_t root = nullptr;
    plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root);
    if (root && plist_is_binary(data.data(), static_cast<uint32_t>(data.size()))) {
        // A binary file may hold a key with a NUL character, on which libplist's key accessor
        // aborts; the tree read back from its XML form keeps keys up to such a character.
        char* xml = nullptr;
        uint32_t length = 0;
        plist_to_xml(root, &xml, &length);
        plist_free(root);
        root = nullptr;
        if (xml) plist_from_xml(xml, length, &root);
        plist_to_xml_free(xml);
    }
    if (!root) return false;
    if (plist_get_node_type(root) != PLIST_DICT) {
        plist_free(root);
        return false;
    }
    _root = root;
    return true;
}

std::vector<float> parseBracedNumbers(const std::string& text)
{
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

} // namespace engine
