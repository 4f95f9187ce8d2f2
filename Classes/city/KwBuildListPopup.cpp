/*
 * Builds a frameless popup with a greeting text above a list of building tiles. Selecting an id
 * marks the matching tile and replaces the greeting with that building's tip. The label made in
 * _drawTopNode is kept as a member for this.
 */
#include "city/KwBuildListPopup.h"

#include "LabelTTF.h"
#include "Sprite.h"
#include "city/KwBuildingFrame.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "shell/KwUIManager.h"

KwBuildListPopup* KwBuildListPopup::popup()
{
    KwBuildListPopup* popup = new KwBuildListPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwBuildListPopup::init()
{
    if (!initWithStyle(POPUP_WINDOW_STYLE_NO_FRAME, KwUIManager::shared()->allocateTouchPriority())) return false;
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("JZ_bg_luobo.png");
    back->setPosition(240, 154);
    addChild(back, 2);
    _drawTopNode();
    _drawBuildingList();
    return true;
}

void KwBuildListPopup::_drawTopNode()
{
    _topLabel = engine::LabelTTF::create(GREETING, "Arial-BoldMT", 12, engine::Size(320, 50),
                                         engine::TextAlignment::LEFT, engine::VerticalTextAlignment::TOP);
    _topLabel->setAnchorPoint(engine::Point(0, 0));
    _topLabel->setPosition(112, 202);
    addChild(_topLabel, 8);
}

// Every tile is set again, so the previous mark goes without being remembered.
void KwBuildListPopup::_selectBuilding(unsigned id)
{
    _selectedId = id;
    for (KwBuildingFrame* tile : _tiles) tile->setSelected(tile->getBuilding()->id == id);
    const KwBuilding* building = kwFindRecord(KwStaticInfo::shared()->buildings(), id);
    // An id without a building record leaves the old text in place, though _selectedId has already
    // changed. The label is tested too, as it exists only after _drawTopNode.
    if (building && _topLabel) _topLabel->setString(KwStaticInfo::shared()->getTextByID(building->tips));
}
