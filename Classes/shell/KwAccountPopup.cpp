/*
 * Gives the account popups their common frame and up to four stored input rows. A subclass calls
 * initAccountPopup first and then builds its rows; each row's touch area carries the row index as
 * its tag, by which _onRowArea finds the field to open. The popup is the fields' delegate only
 * between onEnter and onExit.
 */
#include "shell/KwAccountPopup.h"

#include "LabelTTF.h"
#include "Sprite.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwStaticInfo.h"
#include "shell/KwUIManager.h"

bool KwAccountPopup::initAccountPopup(const char* background)
{
    _priority = KwUIManager::shared()->allocateTouchPriority();
    if (!KwPopup::init(_priority)) return false;
    use("TP/ZH.plist");
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName(background);
    panel->setPosition(engine::Point(240, 160));
    addChild(panel);
    return true;
}

KwAccountRow KwAccountPopup::_makeInputNode(const char* bar, const engine::Point& at, int rowIndex)
{
    KwAccountRow row;
    if (bar) {
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(bar);
        picture->setPosition(at);
        addChild(picture);
    }
    row.field = engine::TextField::textFieldWithPlaceHolder("", engine::Size(160, 24), engine::TextAlignment::LEFT,
                                                            "Arial", 12);
    row.field->setPosition(engine::Point(at.x + 30, at.y));
    addChild(row.field);
    row.tip = engine::LabelTTF::create("", "Arial", 10);
    row.tip->setColor(engine::Color3B(255, 0, 0));
    // The tip sits 18 below the row's centre: a row at y 230 has its tip at 212.
    row.tip->setPosition(engine::Point(at.x, at.y - 18));
    addChild(row.tip);
    VxTouchableSpriteSimple* area = VxTouchableSpriteSimple::touchableLayerWithSize(
        engine::Size(220, 30), _priority, this, KW_MENU_SELECTOR(KwAccountPopup::_onRowArea));
    area->setPosition(at);
    area->setTag(rowIndex);
    addChild(area);
    // _rowCount becomes the highest stored index plus one, and the loops over it use each field
    // unchecked. Rows must therefore be built without gaps: storing only 0 and 2 would give a
    // count of 3 with a null field in row 1.
    if (rowIndex < 4) {
        _rows[rowIndex] = row;
        if (rowIndex >= _rowCount) _rowCount = rowIndex + 1;
    }
    return row;
}

void KwAccountPopup::_onRowArea(engine::Object* sender)
{
    engine::Node* area = dynamic_cast<engine::Node*>(sender);
    // A sender that is no node becomes index -1 and is turned away by the range check.
    int index = area ? area->getTag() : -1;
    if (index < 0 || index >= _rowCount) return;
    _rows[index].field->attachWithIME();
    _onRowTouched(index);
}

void KwAccountPopup::_showTip(KwAccountRow& row, unsigned textId)
{
    if (row.tip) row.tip->setString(KwStaticInfo::shared()->getTextByID(textId));
}

void KwAccountPopup::_clearTips()
{
    for (int i = 0; i < _rowCount; ++i) {
        if (_rows[i].tip) _rows[i].tip->setString("");
    }
}

std::string KwAccountPopup::tipText(const KwAccountRow& row) { return row.tip ? row.tip->getString() : ""; }

void KwAccountPopup::openInstead(KwPopup* next)
{
    if (!next) return;
    if (engine::Node* parent = getParent()) {
        // The parent and z-order are read and the next popup added while this one is still
        // attached; removal may release it. Without a parent nothing happens.
        parent->addChild(next, getZOrder());
        removeFromParentAndCleanup(true);
    }
}

void KwAccountPopup::onEnter()
{
    KwPopup::onEnter();
    for (int i = 0; i < _rowCount; ++i) _rows[i].field->setDelegate(this);
}

void KwAccountPopup::onExit()
{
    // Detaches the fields from this popup before it leaves, so they do not call back to it
    // afterwards.
    for (int i = 0; i < _rowCount; ++i) _rows[i].field->setDelegate(nullptr);
    KwPopup::onExit();
}
