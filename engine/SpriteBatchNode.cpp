/*
 * Creates batch nodes that hold a reference to their texture until it is replaced or the node
 * ends, and keeps a capacity figure in step with the number of children.
 */
#include "SpriteBatchNode.h"

#include "Texture2D.h"
#include "TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity)
{
    return createWithTexture(TextureCache::shared()->addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity)
{
    SpriteBatchNode* batch = new SpriteBatchNode();
    batch->init();
    batch->setTexture(texture);
    // The capacity must start at 1 or more, because addChild grows it by doubling and zero would
    // never grow.
    batch->_capacity = capacity > 0 ? capacity : 1;
    batch->autorelease();
    return batch;
}

SpriteBatchNode::~SpriteBatchNode() { releaseAndClear(_texture); }

void SpriteBatchNode::setTexture(Texture2D* texture) { assignRetained(_texture, texture); }

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag)
{
    Node::addChild(child, zOrder, tag);
    while (_children.size() > _capacity) _capacity *= 2;
}

} // namespace engine
