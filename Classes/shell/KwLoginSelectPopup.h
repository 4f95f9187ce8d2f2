// The choice between registering a new account and logging in with an existing one.
#pragma once

#include "shell/KwAccountPopup.h"

class KwLoginSelectPopup : public KwAccountPopup {
public:
    static KwLoginSelectPopup* create();
    bool init() override;
    void _onRegisterBtnClick(engine::Object* sender);
    void _onLoginBtnClick(engine::Object* sender);
};
