#include "VxJsonTree.h"

#include <cjson/cJSON.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "VxJsonReader.h"

namespace {

constexpr std::size_t kAlign = alignof(cJSON); // names and texts are padded to it too
constexpr std::size_t kFirstBlock = 64 * 1024;

std::size_t aligned(std::size_t bytes) { return (bytes + kAlign - 1) & ~(kAlign - 1); }

} // namespace

struct VxJsonTree::Builder {
    using Value = cJSON*;
    using Member = VxJsonMember<Value>;

    VxJsonTree& tree;

    cJSON* item(int type)
    {
        cJSON* out = static_cast<cJSON*>(tree._allocate(sizeof(cJSON)));
        std::memset(out, 0, sizeof(cJSON));
        out->type = type;
        return out;
    }
    char* copy(const char* text, std::size_t length)
    {
        char* out = static_cast<char*>(tree._allocate(length + 1));
        std::memcpy(out, text, length);
        out[length] = '\0';
        return out;
    }

    cJSON* string(const char* text, std::size_t length)
    {
        cJSON* out = item(cJSON_String);
        out->valuestring = copy(text, length); // a zero byte inside ends it, as in cJSON
        return out;
    }
    cJSON* null() { return item(cJSON_NULL); }
    cJSON* boolean(bool b)
    {
        cJSON* out = item(b ? cJSON_True : cJSON_False);
        if (b) out->valueint = 1;
        return out;
    }
    cJSON* number(double d)
    {
        cJSON* out = item(cJSON_Number);
        out->valuedouble = d;
        // cJSON's integer form: saturated at the ends of the int range.
        out->valueint = d >= INT_MAX ? INT_MAX : d <= static_cast<double>(INT_MIN) ? INT_MIN : static_cast<int>(d);
        return out;
    }
    void drop(cJSON*) {} // its memory goes with the blocks

    // The members as a child list: each item's prev is the one before, the first one's the last.
    static void link(cJSON* container, const Member* first, const Member* last)
    {
        if (first == last) return;
        container->child = first->value;
        for (const Member* m = first + 1; m != last; ++m) {
            m[-1].value->next = m->value;
            m->value->prev = m[-1].value;
        }
        first->value->prev = last[-1].value;
    }

    cJSON* array(const Member* first, const Member* last)
    {
        cJSON* out = item(cJSON_Array);
        link(out, first, last);
        return out;
    }
    cJSON* object(const Member* first, const Member* last, const char* text, const char* keyText)
    {
        cJSON* out = item(cJSON_Object);
        for (const Member* m = first; m != last; ++m) {
            m->value->string = copy((m->keyInText ? text : keyText) + m->keyOffset, m->keyLength);
        }
        link(out, first, last);
        return out;
    }
};

VxJsonTree::~VxJsonTree()
{
    for (Block& block : _blocks) std::free(block.memory);
}

void VxJsonTree::_clear()
{
    _root = nullptr;
    _current = 0;
    _used = 0;
}

bool VxJsonTree::parse(const char* text, std::size_t length)
{
    _clear();
    if (!text || length == 0) return false;
    Builder builder{*this};
    _root = VxJsonReader<Builder>(builder, text, text + length).document();
    return _root != nullptr;
}

void* VxJsonTree::_allocate(std::size_t bytes)
{
    bytes = aligned(bytes);
    while (_current < _blocks.size() && _used + bytes > _blocks[_current].size) {
        ++_current;
        _used = 0;
    }
    if (_current == _blocks.size()) {
        // Each new block is twice the size of all before it together, so that a large
        // document needs few blocks.
        std::size_t size = kFirstBlock;
        for (const Block& block : _blocks) size += 2 * block.size;
        if (size < bytes) size = bytes;
        char* memory = static_cast<char*>(std::malloc(size));
        if (!memory) std::abort();
        _blocks.push_back(Block{memory, size});
        _used = 0;
    }
    void* out = _blocks[_current].memory + _used;
    _used += bytes;
    return out;
}
