/*
 * Shows a form of four rows and checks it when the button is pressed. Row 0 is the account, row 1
 * only has to be filled, row 2 is the password and row 3 must repeat it. _checkInput reads the
 * rows by these indices, so the order in which init builds them matters.
 */
#include "shell/KwChangePasswordPopup.h"

#include "LabelBMFont.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwStaticInfo.h"
#include "shell/KwAccountForm.h"

KwChangePasswordPopup* KwChangePasswordPopup::create()
{
    KwChangePasswordPopup* popup = new KwChangePasswordPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwChangePasswordPopup::init()
{
    if (!initAccountPopup("ZH_bg02.png")) return false;
    const unsigned titles[] = {10054112, 10054132, 10054133};
    for (int i = 0; i < 3; ++i) {
        engine::LabelBMFont* title =
            engine::LabelBMFont::create(KwStaticInfo::shared()->getTextByID(titles[i]), "Font/yellow_login.fnt");
        // Titles and rows use the same step of 40, which keeps them level: index 2 lies at y 150
        // in both.
        title->setPosition(engine::Point(150, 230 - 40 * i));
        addChild(title);
    }
    for (int i = 0; i < 4; ++i) _makeInputNode(nullptr, engine::Point(260, 230 - 40 * i), i);
    VxTouchableSpriteSimple* change = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "ZH_btn_xiugai.png", _priority, this, KW_MENU_SELECTOR(KwChangePasswordPopup::_onChangeBtnClick));
    change->setPosition(engine::Point(240, 65));
    addChild(change);
    return true;
}

bool KwChangePasswordPopup::_checkInput()
{
    // Removes the tip of an earlier press, which could otherwise stay on a row that is now right.
    _clearTips();
    std::string account = _rows[0].field->getString();
    std::string password = _rows[2].field->getString();
    std::string confirm = _rows[3].field->getString();
    // The conditions are all evaluated while the table is built, so none may depend on an earlier
    // one having passed. Emptiness needs its own entries because isAlphanumeric answers true for
    // an empty text.
    struct Check {
        bool failed;
        int row;
        unsigned text;
    } checks[] = {
        {account.empty(), 0, 10054116},
        {!KwAccountForm::isAlphanumeric(account), 0, 10054119},
        {_rows[1].field->getString().empty(), 1, 10054122},
        {password.empty(), 2, 10054122},
        {!KwAccountForm::isAlphanumeric(password), 2, 10054121},
        {KwAccountForm::characterCount(password) < 6 || KwAccountForm::characterCount(password) > 16, 2, 10054123},
        {confirm.empty(), 3, 10054125},
        {confirm != password, 3, 10054124},
    };
    // The table's order picks the one tip shown. For the password "ab1" with the repeat "ab", the
    // length check fails first, so row 2 gets its tip and the mismatch is not reported.
    for (const Check& check : checks) {
        if (check.failed) {
            _showTip(_rows[check.row], check.text);
            return false;
        }
    }
    return true;
}

void KwChangePasswordPopup::_onChangeBtnClick(engine::Object*)
{
    // The form only checks what was typed; nothing is sent from it.
    _checkInput();
}
