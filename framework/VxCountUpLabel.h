// A bitmap-font number that counts from one value to another over a duration, then shows
// the final value. The level-up and training popups count their rewards up with it.
#pragma once

#include <string>

#include "Node.h"

namespace engine {
class LabelBMFont;
}

class VxCountUpLabel : public engine::Node {
public:
    static VxCountUpLabel* labelWithNumberAndFont(unsigned from, unsigned to, const char* font, float seconds);
    ~VxCountUpLabel() override;
    void update(float dt) override;
    // When to is below from the label counts down.
    virtual bool initWithNumberAndFont(unsigned from, unsigned to, const char* font, float seconds);

    engine::LabelBMFont* getLabel() const { return _label; }

protected:
    VxCountUpLabel() = default;
    void _show(unsigned value);

    engine::LabelBMFont* _label = nullptr;
    unsigned _from = 0;
    unsigned _to = 0;
    std::string _font;
    float _duration = 0;
    float _elapsed = 0;
};
