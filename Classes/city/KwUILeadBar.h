// The lord bar of the HUD: the lord's name, level and experience towards the next level on a
// progress bar. It redraws whenever the player's values change, and a tap opens the lord's
// profile window.
#pragma once

#include "VxLayer.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
}
class VxProgressBar;

class KwUILeadBar : public VxLayer {
public:
    static KwUILeadBar* create(int priority);
    virtual bool initWithPriority(int priority);

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    // Redraws from the local player.
    void refresh(void* object = nullptr);

    engine::LabelTTF* getLevelLabel() const { return _levelLabel; }
    engine::LabelBMFont* getExpLabel() const { return _expLabel; }
    engine::LabelTTF* getNameLabel() const { return _nameLabel; }
    VxProgressBar* getProgressBar() const { return _progressBar; }

protected:
    KwUILeadBar() = default;
    void _onClick();

    engine::LabelTTF* _levelLabel = nullptr; // children
    engine::LabelBMFont* _expLabel = nullptr;
    engine::LabelTTF* _nameLabel = nullptr;
    VxProgressBar* _progressBar = nullptr;
};
