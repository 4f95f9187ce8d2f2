#include "PropertyList.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <plist/plist.h>

namespace engine {

namespace {

// libplist reads nested values recursively, and a binary file's objects once for every
// reference to them. So a small damaged file could overflow the stack by nesting deeply, or
// refer to its objects (or one long string) so often that its tree outgrows memory; and
// libplist's key accessor aborts on a dictionary key holding a NUL character. Files are checked
// before libplist sees them; no real sheet or particle file comes near these limits.
constexpr unsigned MAX_DEPTH = 256;
constexpr uint64_t MAX_BINARY_NODES = 1 << 20;
constexpr uint64_t MAX_BINARY_BYTES = 64 << 20; // of strings and data, once expanded

// Whether no XML element lies deeper than the limit, counting every opening and closing tag
// in one pass.
bool xmlDepthWithin(const std::string& data, unsigned limit)
{
    unsigned depth = 0;
    char kind = 0; // after the '<' of the tag being read: '/', '?', '!' or another character
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] == '<') {
            kind = i + 1 < data.size() ? data[i + 1] : ' ';
        } else if (data[i] == '>' && kind) {
            if (kind == '/') {
                if (depth > 0) --depth;
            } else if (kind != '?' && kind != '!' && data[i - 1] != '/' && ++depth > limit) {
                return false;
            }
            kind = 0;
        }
    }
    return true;
}

uint64_t readBE(const unsigned char* p, unsigned n)
{
    uint64_t v = 0;
    for (unsigned i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// The layout of a binary property list: objects after the 8-byte header, then a table of
// their offsets, then a 32-byte trailer describing both.
class BinaryLayout {
public:
    explicit BinaryLayout(const std::string& data)
        : _bytes(reinterpret_cast<const unsigned char*>(data.data())), _size(data.size())
    {
        if (_size < 8 + 32) return;
        const unsigned char* trailer = _bytes + _size - 32;
        _offsetSize = trailer[6];
        _refSize = trailer[7];
        _count = readBE(trailer + 8, 8);
        top = readBE(trailer + 16, 8);
        _table = readBE(trailer + 24, 8);
        std::size_t tableEnd = _size - 32;
        valid = _offsetSize >= 1 && _offsetSize <= 8 && _refSize >= 1 && _refSize <= 8 && _count > 0 &&
                top < _count && _table >= 8 && _table <= tableEnd && _count <= (tableEnd - _table) / _offsetSize;
    }

    bool valid = false;
    uint64_t top = 0;
    uint64_t count() const { return _count; }

    // Where an object starts; false when the table puts it outside the object area.
    bool objectAt(uint64_t index, std::size_t& offset) const
    {
        if (index >= _count) return false;
        uint64_t at = readBE(_bytes + _table + index * _offsetSize, _offsetSize);
        if (at < 8 || at >= _table) return false;
        offset = static_cast<std::size_t>(at);
        return true;
    }

    unsigned char marker(std::size_t offset) const { return _bytes[offset]; }

    // The element count of the object at offset (its marker's low half, or an integer after
    // it) and where what follows the count starts.
    bool countOf(std::size_t offset, uint64_t& count, std::size_t& after) const
    {
        count = _bytes[offset] & 0x0F;
        after = offset + 1;
        if (count != 0x0F) return true;
        if (after >= _table || (_bytes[after] & 0xF0) != 0x10) return false;
        unsigned n = 1u << (_bytes[after] & 0x0F);
        if (n > 8 || after + 1 + n > _table) return false;
        count = readBE(_bytes + after + 1, n);
        after += 1 + n;
        return true;
    }

    // The object indexes an array (or set) or a dictionary refers to (keys first); false when
    // they do not fit before the offset table.
    bool references(std::size_t offset, std::vector<uint64_t>& refs) const
    {
        refs.clear();
        unsigned type = _bytes[offset] >> 4;
        if (type != 0xA && type != 0xC && type != 0xD) return true;
        uint64_t count = 0;
        std::size_t at = 0;
        if (!countOf(offset, count, at)) return false;
        if (type == 0xD) {
            if (count > (_table - at) / 2) return false;
            count *= 2;
        }
        if (count > (_table - at) / _refSize) return false;
        for (uint64_t i = 0; i < count; ++i) refs.push_back(readBE(_bytes + at + i * _refSize, _refSize));
        return true;
    }

    // The bytes a string or data object holds, as far as they lie before the offset table.
    uint64_t payloadOf(std::size_t offset) const
    {
        unsigned type = _bytes[offset] >> 4;
        if (type != 0x4 && type != 0x5 && type != 0x6) return 0;
        uint64_t count = 0;
        std::size_t at = 0;
        if (!countOf(offset, count, at)) return 0;
        uint64_t room = _table - at;
        return type == 0x6 ? std::min(count, room / 2) * 2 : std::min(count, room);
    }

    // Whether the object is a UTF-16 string holding a NUL character; scanned counts the bytes
    // looked at.
    bool isStringWithNul(uint64_t index, uint64_t& scanned) const
    {
        std::size_t offset = 0;
        if (!objectAt(index, offset) || (_bytes[offset] >> 4) != 0x6) return false;
        uint64_t units = 0;
        std::size_t at = 0;
        if (!countOf(offset, units, at)) return false;
        scanned += payloadOf(offset);
        for (uint64_t i = 0; i < units && at + 2 * i + 1 < _table; ++i) {
            if (_bytes[at + 2 * i] == 0 && _bytes[at + 2 * i + 1] == 0) return true;
        }
        return false;
    }

private:
    const unsigned char* _bytes;
    std::size_t _size;
    unsigned _offsetSize = 0;
    unsigned _refSize = 0;
    uint64_t _count = 0;
    uint64_t _table = 0;
};

// Whether libplist can read the binary file safely: a sound layout, no reference cycle, no
// deeper nesting than MAX_DEPTH, no more than MAX_BINARY_NODES values and MAX_BINARY_BYTES
// bytes of strings and data once every reference is expanded, and no dictionary key with a NUL
// character. Walks the objects without recursion, each once; as the walk reads every reference
// and every key's text once, and the expanded tree holds each of them at least once, the walk
// stops as soon as what it read passes the same limits.
bool binaryIsSafe(const std::string& data)
{
    BinaryLayout layout(data);
    if (!layout.valid) return false;
    // What the walk knows of each object once it is done: the values and the string and data
    // bytes below and including it, and the levels it spans.
    struct Expanded {
        enum : uint8_t { UNSEEN, OPEN, DONE } state = UNSEEN;
        uint16_t depth = 0;
        uint64_t nodes = 0;
        uint64_t bytes = 0;
    };
    std::vector<Expanded> objects(layout.count());
    uint64_t refsRead = 0;
    uint64_t keyBytesRead = 0;
    struct Frame {
        uint64_t index;
        std::vector<uint64_t> refs;
        std::size_t next;
        uint64_t payload;
    };
    std::vector<Frame> path;
    auto open = [&](uint64_t index) {
        std::size_t offset = 0;
        Frame frame{index, {}, 0, 0};
        if (!layout.objectAt(index, offset) || !layout.references(offset, frame.refs)) return false;
        refsRead += frame.refs.size();
        if (refsRead > MAX_BINARY_NODES) return false;
        frame.payload = layout.payloadOf(offset);
        bool dict = (layout.marker(offset) >> 4) == 0xD;
        for (std::size_t k = 0; dict && k < frame.refs.size() / 2; ++k) {
            if (layout.isStringWithNul(frame.refs[k], keyBytesRead) || keyBytesRead > MAX_BINARY_BYTES) return false;
        }
        objects[index].state = Expanded::OPEN;
        path.push_back(std::move(frame));
        return path.size() <= MAX_DEPTH;
    };
    if (!open(layout.top)) return false;
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next < frame.refs.size()) {
            uint64_t child = frame.refs[frame.next++];
            if (child >= layout.count() || objects[child].state == Expanded::OPEN) return false;
            if (objects[child].state == Expanded::UNSEEN && !open(child)) return false;
            continue;
        }
        Expanded done{Expanded::DONE, 0, 1, frame.payload};
        unsigned deepest = 0;
        for (uint64_t child : frame.refs) {
            done.nodes += objects[child].nodes;
            done.bytes += objects[child].bytes;
            deepest = std::max<unsigned>(deepest, objects[child].depth);
        }
        // The object sits at level path.size() below the top; what is below it may have been
        // walked already on another path. Each child's totals are within the limits, and there
        // are at most MAX_BINARY_NODES children, so the sums cannot overflow.
        if (done.nodes > MAX_BINARY_NODES || done.bytes > MAX_BINARY_BYTES || path.size() - 1 + deepest + 1 > MAX_DEPTH) {
            return false;
        }
        done.depth = static_cast<uint16_t>(deepest + 1);
        objects[frame.index] = done;
        path.pop_back();
    }
    return true;
}

} // namespace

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
    bool binary = plist_is_binary(data.data(), static_cast<uint32_t>(data.size()));
    if (binary ? !binaryIsSafe(data) : !xmlDepthWithin(data, MAX_DEPTH)) return false;
    plist_t root = nullptr;
    plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root);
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
