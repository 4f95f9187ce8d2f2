// The offer to bind the platform account to an account of the game's own.
#pragma once

#include "shell/KwAccountPopup.h"

class KwAccountBindPopup : public KwAccountPopup {
public:
    static KwAccountBindPopup* create();
    bool init() override;
    void _onBindBtnClick(engine::Object* sender);
};
