// The message object of a general's quality or star upgrade: which general, what the answer
// said, and for star upgrades a copy of the general as it was before.
#pragma once

#include "Object.h"

class KwGeneralAttributes;

class KwUpgradeGeneralResult : public engine::Object {
public:
    KwUpgradeGeneralResult() = default;
    ~KwUpgradeGeneralResult() override;

    // A separate copy of a general (values and both skill-ratio maps) to keep as "before";
    // replaces any copy held already.
    void setGeneralBefore(const KwGeneralAttributes* general);

    unsigned generalID = 0;
    bool hasRandomSkill = false;
    bool needsQualityUpgrade = false;
    KwGeneralAttributes* generalBefore = nullptr; // owned; null for a quality upgrade
};
