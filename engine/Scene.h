// The root of a screen's node tree, run by the director. Its size is the window's, and its
// anchor does not move its position.
#pragma once

#include "Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
