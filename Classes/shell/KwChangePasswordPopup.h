// The change-password form of its own: four rows and their checks; it sends nothing.
#pragma once

#include "shell/KwAccountPopup.h"

class KwChangePasswordPopup : public KwAccountPopup {
public:
    static KwChangePasswordPopup* create();
    bool init() override;
    bool _checkInput();
    void _onChangeBtnClick(engine::Object* sender);
    void _onChangePasswordFinish(engine::Object*) {}
    const KwAccountRow& row(int index) const { return _rows[index]; }
};
