// A JSON text read into a cJSON-shaped tree that lives in a few large blocks owned by the
// tree: for code that walks a document once and then throws it away, such as the loads of the
// static tables at start-up. Building and freeing the tree costs a bump of a pointer per item
// and one free per block, where cJSON's own tree costs a malloc and a free per item and name.
//
// The tree reads as cJSON_Parse would give it (types, numbers, strings, names, repeated names
// kept in order, text after the value ignored), and it is read with cJSON's accessors; it is
// never given to cJSON_Delete or changed. The reader is the value model's (VxJsonReader), so a
// \u escape that is not four hex digits or a proper surrogate pair is refused.
#pragma once

#include <cstddef>
#include <vector>

struct cJSON;

class VxJsonTree {
public:
    VxJsonTree() = default;
    ~VxJsonTree();
    VxJsonTree(const VxJsonTree&) = delete;
    VxJsonTree& operator=(const VxJsonTree&) = delete;

    // Reads the text (which need not end with a zero byte), dropping the tree read before; the
    // blocks are kept for the next text. False, with no root, when the text is empty or not JSON.
    bool parse(const char* text, std::size_t length);
    // The tree's root, valid until the next parse or the tree's end; null after a failed parse.
    const cJSON* root() const { return _root; }

private:
    struct Builder; // makes the items of a parse in the blocks

    // Room for the given number of bytes, aligned for any item.
    void* _allocate(std::size_t bytes);
    void _clear();

    struct Block {
        char* memory;
        std::size_t size;
    };
    std::vector<Block> _blocks;
    std::size_t _current = 0; // the block being filled
    std::size_t _used = 0;    // bytes used of it
    cJSON* _root = nullptr;
};
