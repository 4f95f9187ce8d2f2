// The random-skill list ("visit all"): every random skill of the table with its description,
// the general's current one marked in yellow.
#pragma once

#include "shell/KwPopup.h"

class VxScrollLayer;

class KwRandomSkillListPopup : public KwPopup {
public:
    static KwRandomSkillListPopup* popupWithSkillTypeID(unsigned skillTypeID);

    ~KwRandomSkillListPopup() override;
    virtual bool initWithSkillTypeID(unsigned skillTypeID);

    VxScrollLayer* getList() const { return _list; }

protected:
    KwRandomSkillListPopup() = default;

    VxScrollLayer* _list = nullptr; // a child
};
