// The information window of one owned general: its big card, its line-up bonus, a deploy or
// replace button for an armed slot, and two tabs (details, and the upgrade tab where other
// generals are fed to it for experience).
// This form is an empty screen of its kind, ready for the UI manager.
#pragma once

#include "shell/KwWindow.h"

class KwWuJiangInfoWindow : public KwWindow {
public:
    // Autoreleased; in-slot true.
    static KwWuJiangInfoWindow* windowWithGeneralID(unsigned generalID, int slot, bool forDetail);
    // Autoreleased.
    static KwWuJiangInfoWindow* windowWithGeneralID(unsigned generalID, int slot, bool inSlot, bool forDetail);

    virtual bool initWithGeneralID(unsigned generalID, int slot, bool inSlot, unsigned typeID, bool byType,
                                   bool forDetail);

    unsigned getGeneralID() const { return _generalID; }
    int getArmedSlot() const { return _slot; }
    bool isForDetail() const { return _forDetail; }

protected:
    KwWuJiangInfoWindow() = default;

    unsigned _generalID = 0;
    int _slot = -1;
    bool _forDetail = false;
};
