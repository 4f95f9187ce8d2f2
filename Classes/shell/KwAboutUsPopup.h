// The about-us popup: the contact icon, the logo and a close button. The main menu shows it.
#pragma once

#include "shell/KwPopup.h"

class KwAboutUsPopup : public KwPopup {
public:
    static KwAboutUsPopup* popup();
    using KwPopup::init;
    bool init() override;
};
