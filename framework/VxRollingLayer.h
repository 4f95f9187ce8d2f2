// A slot-machine reel: a clipping node holding a column of nodes that scroll downwards and
// wrap around, fast at first and slowing down, for a set number of turns, then stop with a
// chosen node in the centre and call the owner back. The training result popup shows its
// outcome on two of them.
#pragma once

#include <vector>

#include "Selectors.h"
#include "VxClippingNode.h"

class VxRollingLayer : public VxClippingNode {
public:
    static VxRollingLayer* rollingLayerWithSize(const engine::Size& size, float nodeHeight, float gap);
    ~VxRollingLayer() override;
    void update(float dt) override;
    virtual bool initWithSize(const engine::Size& size, float nodeHeight, float gap);

    // Appends a node to the column: the first is centred, each next one a pitch higher.
    void addRollingNode(engine::Node* node);
    // Called (no argument) when the reel stops. Not retained.
    void setCallback(engine::Object* target, engine::SelCallFunc selector);
    // Rolls to the last node bearing the tag; with no such node the reel rolls on slowly until
    // immediateStop.
    void rollToTag(int tag, unsigned turns = 2);
    // Stops at once with the target centred, and calls the callback.
    void immediateStop();

    const std::vector<engine::Node*>& getRollingNodes() const { return _nodes; }
    float getSpeed() const { return _speed; }
    bool isRolling() const { return _rolling; }

protected:
    VxRollingLayer() = default;
    using VxClippingNode::initWithSize;
    // An index at or beyond the node count means no target.
    void _rollToIndex(unsigned index, unsigned turns);
    void _callBack();
    float _pitch() const { return _nodeHeight + _gap; }

    std::vector<engine::Node*> _nodes; // children of the layer, also retained here
    float _layerHeight = 0;
    float _gap = 0;
    float _nodeHeight = 0;
    float _speed = 0;
    unsigned _remainingTurns = 0;
    float _rolledTime = 0;
    unsigned _targetIndex = 0;
    engine::Object* _callbackTarget = nullptr;
    engine::SelCallFunc _callbackSelector = nullptr;
    float _deceleration = 0;
    bool _rolling = false;
};
