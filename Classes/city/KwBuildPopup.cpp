/*
 * Lists the building kinds for one empty base slot and asks the logic layer to build the chosen
 * one. Setup ends by drawing the list, which already selects its first tile. A tap on a tile
 * arrives as a posted message carrying the tile's touch area; it moves the selection and rewrites
 * the cost line. The build button reads the selected id, may ask through a dialog, and then hands
 * kind and slot to KwLogic. Sending the request closes nothing: the popup goes when the success
 * message names its own slot.
 */
#include "city/KwBuildPopup.h"

#include <algorithm>
#include <cstdio>

#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxComplexLabel.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "city/KwBuildingFrame.h"
#include "city/KwUICoinBar.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwDialog.h"
#include "shell/KwUIManager.h"

namespace {

// Callers test the result for null before they use it.
const KwBuilding* record(unsigned id) { return kwFindRecord(KwStaticInfo::shared()->buildings(), id); }

// Text 10010806: the level that opens the kind and its early price in gold.
std::string lockedText(const KwBuilding* b)
{
    // The std::string is a copy, so replacing the marks leaves the shared table text untouched.
    std::string text = KwStaticInfo::shared()->getTextByID(10010806);
    VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(b->unlockLevel)));
    VxStringReplace(text, "@2", VxStringFromInteger(static_cast<int>(b->directBuildCost)));
    return text;
}

} // namespace

// A failed init deletes the popup by hand, because autorelease has not been called yet and nobody
// else holds it.
KwBuildPopup* KwBuildPopup::popupWithBuildingBaseId(unsigned index)
{
    KwBuildPopup* popup = new KwBuildPopup();
    if (!popup->initWithBuildingBaseId(index)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

// Gives back what outlives onExit: the build-success observer and the extra reference on each
// tile. The flag skips the unregister for a popup that never entered the stage.
KwBuildPopup::~KwBuildPopup()
{
    if (_hearsBuildSuccess)
        KwMessageManager::shared()->unregisterObserver(MESSAGE_BUILD_BUILDING_SUCCESS, this,
                                                       KW_MESSAGE_SELECTOR(KwBuildPopup::_onBuildSuccess));
    for (KwBuildingFrame* tile : _tiles) tile->release();
}

bool KwBuildPopup::initWithBuildingBaseId(unsigned index)
{
    _baseIndex = index;
    // The children below ask getTouchPriority() for theirs, so this has to come before them.
    if (!initWithStyle(POPUP_WINDOW_STYLE_NO_FRAME, KwUIManager::shared()->allocateTouchPriority())) return false;
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("JZ_bg.png");
    back->setPosition(240, 144);
    addChild(back, 2);
    const int priority = getTouchPriority();
    KwUICoinBar* silver = KwUICoinBar::create(priority, KwUICoinBar::COIN_SILVER, true, false, true);
    silver->setPosition(280, 230);
    addChild(silver, 2);
    KwUICoinBar* gold = KwUICoinBar::create(priority, KwUICoinBar::COIN_GOLD, true, false, true);
    gold->setPosition(365, 230);
    addChild(gold, 2);
    _drawBottomNode();
    // Selects the first tile as well, so with at least one tile the tutorial message has gone out
    // before init returns.
    _drawBuildingList();
    return true;
}

void KwBuildPopup::onEnter()
{
    KwPopupWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    // Heard from the first entry until the popup goes: a level-up popup that the same answer
    // put in front takes this one off the stage, and it must still close when its building
    // goes up.
    if (!_hearsBuildSuccess)
        bus->registerObserver(MESSAGE_BUILD_BUILDING_SUCCESS, this, KW_MESSAGE_SELECTOR(KwBuildPopup::_onBuildSuccess));
    // Never cleared: coming back onto the stage must not register a second time, and the
    // destructor reads it to know whether to unregister.
    _hearsBuildSuccess = true;
    // Paired with onExit, so a popup off the stage does not react to tiles.
    bus->registerObserver(MESSAGE_BUILDING_SELECTED, this, KW_MESSAGE_SELECTOR(KwBuildPopup::_onBuildingSelected));
}

void KwBuildPopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_BUILDING_SELECTED, this, KW_MESSAGE_SELECTOR(KwBuildPopup::_onBuildingSelected));
    KwPopupWindow::onExit();
}

// Takes the level-1 record of each kind with a nonzero unlock level and puts open kinds first by
// profitCD, then locked ones by unlockLevel. For a player of level 5, kinds with (unlock 3, period
// 60), (unlock 8, period 10) and (unlock 1, period 5) come out as period 5, period 60, then the
// locked one.
std::vector<unsigned> KwBuildPopup::sortedBuildingKinds()
{
    const unsigned level = KwPlayer::shared()->level;
    std::vector<const KwBuilding*> kinds;
    for (const auto& entry : KwStaticInfo::shared()->buildings()) {
        const KwBuilding* b = entry.second;
        if (b && b->buildingLevel == 1 && b->unlockLevel > 0) kinds.push_back(b);
    }
    // Stable, so kinds with equal keys keep the order of the table. The level is read once and
    // captured, so each comparison uses the same value.
    std::stable_sort(kinds.begin(), kinds.end(), [level](const KwBuilding* a, const KwBuilding* b) {
        const bool openA = level >= a->unlockLevel, openB = level >= b->unlockLevel;
        if (openA != openB) return openA;
        return openA ? a->profitCD < b->profitCD : a->unlockLevel < b->unlockLevel;
    });
    std::vector<unsigned> ids;
    for (const KwBuilding* b : kinds) ids.push_back(b->id);
    return ids;
}

void KwBuildPopup::_drawBuildingList()
{
    if (_scroll) {
        _scroll->removeFromParentAndCleanup(true);
        _scroll = nullptr;
    }
    // Removing the scroll layer does not free the tiles, since _tiles holds a reference of its own
    // on each; it is dropped here before the vector is refilled.
    for (KwBuildingFrame* tile : _tiles) tile->release();
    _tiles.clear();
    const float scrollY = _getScrollY();
    _scroll = VxScrollLayer::horizontalScrollLayerWithSize(
        engine::Size(LIST_WIDTH, KwBuildingFrame::HEIGHT), getTouchPriority(),
        engine::Sprite::createWithSpriteFrameName("bg_roll_horizontal.png"), true, true);
    _scroll->setAnchorPoint(engine::Point(0, 0));
    _scroll->setPosition(LIST_X, scrollY);
    addChild(_scroll, 7);
    const std::vector<unsigned> ids = sortedBuildingKinds();
    for (unsigned id : ids) {
        // The tile measures its touch band from the same scrollY the list was placed at, so both
        // must come from one _getScrollY() call: 67 here, 17 in the catalogue.
        KwBuildingFrame* tile = KwBuildingFrame::buildingFrameWithID(id, getTouchPriority(), scrollY);
        if (!tile) continue;
        tile->setAnchorPoint(engine::Point(0, 0));
        // The number of tiles made so far gives the x, so an id without a tile leaves no gap: the
        // third tile lies at 138 * 2 = 276.
        tile->setPosition(KwBuildingFrame::WIDTH * _tiles.size(), 20);
        _scroll->_internalNode->addChild(tile, 5);
        tile->retain();
        _tiles.push_back(tile);
    }
    // The width counts the tiles really made: five give 690, against a window of 410. It is set
    // before calculateScrollBar so that the bar is worked out from the final width.
    _scroll->_internalNode->setContentSize(
        engine::Size(KwBuildingFrame::WIDTH * _tiles.size(), KwBuildingFrame::HEIGHT));
    _scroll->calculateScrollBar();
    if (!_tiles.empty()) _selectBuilding(_tiles.front()->getBuilding()->id);
}

void KwBuildPopup::_drawBottomNode()
{
    _buildButton = VxButton::buttonWithSpriteFrameName("JZ_btn_build.png", getTouchPriority(), this,
                                                       KW_MENU_SELECTOR(KwBuildPopup::_onBuildClick), 1.2f);
    _buildButton->setPosition(400, 43);
    addChild(_buildButton, 8);
}

// Each tile compares its own id, so lighting the new one also puts the old one out. A locked kind
// can be selected too, but its tile stays dark because setSelected ignores locked tiles. For an id
// without a record the selection still changes and only the cost line keeps its old text.
void KwBuildPopup::_selectBuilding(unsigned id)
{
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_BUILDING_SELECTED, nullptr);
    _selectedId = id;
    for (KwBuildingFrame* tile : _tiles) tile->setSelected(tile->getBuilding()->id == id);
    const KwBuilding* b = record(id);
    if (!b) return;
    std::string text;
    if (KwPlayer::shared()->level < b->unlockLevel) {
        text = lockedText(b);
    } else {
        text = KwStaticInfo::shared()->getTextByID(10010802);
        VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(b->buildCost)));
        // A costType of 2 means gold; any other value is written as silver.
        VxStringReplace(text, "@2", b->costType == 2 ? "元宝" : "银币");
        VxStringReplace(text, "@3", KwStaticInfo::shared()->getTextByID(b->name));
    }
    // Made on the first selection and only given new text afterwards.
    if (!_costLabel) {
        _costLabel = engine::LabelTTF::create(text, "Arial-BoldMT", 14, engine::Size(320, 50),
                                              engine::TextAlignment::LEFT, engine::VerticalTextAlignment::CENTER);
        _costLabel->setAnchorPoint(engine::Point(0, 0));
        _costLabel->setPosition(37, 18);
        addChild(_costLabel, 8);
    } else {
        _costLabel->setString(text);
    }
}

// The object is compared as a bare pointer with the tiles' touch areas, and the tag, which is the
// kind's id, is read only from a tile of this list.
void KwBuildPopup::_onBuildingSelected(void* object)
{
    // Only a tile of this list: a catalogue open at the same time has tiles of its own.
    for (KwBuildingFrame* tile : _tiles) {
        if (tile->getTouchArea() == object) {
            _selectBuilding(static_cast<unsigned>(tile->getTouchArea()->getTag()));
            return;
        }
    }
}

// A price in gold asks first at any level. Otherwise the kind is built at once when the level is
// reached, and a locked one asks with its early price. Each path that builds ends in _onBuild.
void KwBuildPopup::_onBuildClick(engine::Object*)
{
    KwTutorialManager::shared()->hideTutorial();
    const KwBuilding* b = record(_selectedId);
    if (!b) return;
    KwUIManager* ui = KwUIManager::shared();
    if (b->costType != 2) {
        if (KwPlayer::shared()->level >= b->unlockLevel) {
            _onBuild();
            return;
        }
        VxComplexLabel* label = VxComplexLabel::labelTTFWithText(lockedText(b).c_str(), "Arial", 12, 180,
                                                                 engine::Color3B(0, 0, 0), nullptr, 0, 0, nullptr);
        label->setAnchorPoint(engine::Point(0, 1));
        label->setPosition(148, 197);
        ui->pushDialog(KwDialog::dialogWithNode(label, KwDialog::YES_FRAME, this,
                                                KW_MENU_SELECTOR(KwBuildPopup::_onBuild), KwDialog::NO_FRAME, this,
                                                KW_MENU_SELECTOR(VxLayer::doNothing)));
        return;
    }
    char text[128];
    // The sentence takes 45 bytes in UTF-8 and an unsigned at most 10 digits, so 128 leaves ample
    // room.
    std::snprintf(text, sizeof text, "确认花费%u元宝去建造这个建筑吗？", b->buildCost);
    ui->pushDialog(KwDialog::dialogWithText(text, this, KW_MENU_SELECTOR(KwBuildPopup::_onBuild), this,
                                            KW_MENU_SELECTOR(VxLayer::doNothing)));
}

// Only sends the request; the popup stays until _onBuildSuccess hears its slot.
void KwBuildPopup::_onBuild(engine::Object*)
{
    engine::log("================ ON BUILD(%i) ON BASE(%i)", static_cast<int>(_selectedId), static_cast<int>(_baseIndex));
    KwLogic::shared()->cityBuildStart(_selectedId, _baseIndex);
}

void KwBuildPopup::_onBuildSuccess(void* object)
{
    // The message carries a slot index, and a building going up on another slot must not close
    // this popup.
    if (KwMessageIntFromObject(object) != _baseIndex) return;
    engine::log("================ ON BUILD SUCCESS");
    // This popup itself: the same answer may have put a level-up or award popup in front.
    engine::RetainGuard keep(this);
    VxSound::shared()->playEffect(CLOSE_SOUND);
    // Closing may drop the last reference; the guard above keeps the object alive until this
    // handler returns.
    KwUIManager::shared()->closePopup(this);
}
