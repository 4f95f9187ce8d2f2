// A container of sprites that share one texture. On a real device it would draw them in one
// call; here it is a plain node whose children draw themselves, keeping the texture and a
// capacity that grows (doubling) as children are added beyond it.
#pragma once

#include <string>

#include "Node.h"

namespace engine {

class Texture2D;

class SpriteBatchNode : public Node {
public:
    static constexpr unsigned DEFAULT_CAPACITY = 29;

    static SpriteBatchNode* create(const std::string& file, unsigned capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = DEFAULT_CAPACITY);
    ~SpriteBatchNode() override;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    unsigned getCapacity() const { return _capacity; }

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

private:
    SpriteBatchNode() = default;
    Texture2D* _texture = nullptr;
    unsigned _capacity = DEFAULT_CAPACITY;
};

} // namespace engine
