// The base of the account popups: the sheet, a fresh touch priority, the input rows it builds
// (a bar, a text field, a tip label, a touch area) and the hand-over to the next popup, which
// is added to this one's parent at this one's z-order before this one leaves. The account
// popups never go through the UI manager.
#pragma once

#include <string>

#include "TextField.h"
#include "shell/KwPopup.h"

namespace engine {
class LabelTTF;
}

// The forms of the registration popup.
enum KwRegisterPopupType {
    KW_REGISTER_POPUP_REGISTER = 0,
    KW_REGISTER_POPUP_BIND = 1,
    KW_REGISTER_POPUP_CHANGE_PASSWORD = 2,
};

// One input row of a form: its text field and its tip label.
struct KwAccountRow {
    engine::TextField* field = nullptr;
    engine::LabelTTF* tip = nullptr;
};

// What every account popup shares: the sheet, a fresh touch priority, the rows it builds and
// the hand-over to the next popup.

class KwAccountPopup : public KwPopup, public engine::TextFieldDelegate {
public:
    using KwPopup::init;
    bool initAccountPopup(const char* background);
    // Adds the popup to this one's parent at this one's z-order, then leaves.
    void openInstead(KwPopup* next);
    void onEnter() override;
    void onExit() override;
    // The text shown on a row's tip.
    static std::string tipText(const KwAccountRow& row);

protected:
    // A row: a bar picture, a text field on it, a tip label under it and a touch area that
    // opens the keyboard on the field.
    KwAccountRow _makeInputNode(const char* bar, const engine::Point& at, int rowIndex);
    void _showTip(KwAccountRow& row, unsigned textId);
    void _clearTips();
    virtual void _onRowTouched(int rowIndex) { (void)rowIndex; }
    void _onRowArea(engine::Object* sender);

    int _priority = 0;
    KwAccountRow _rows[4];
    int _rowCount = 0;
};
