/*
 * Shows a general's random skill in a one-cell reel and lets the player reset it for a talisman
 * or, without one, for gold. A click leads through _onReset to a request to the logic; the reel
 * moves only when the success message comes back, and playAnimation then rolls it from _shownSkill
 * to the skill now in the player's data. After the roll, _animationEnd swaps the description in
 * timed steps and _endRoll ends the animating state, during which the click handlers do nothing.
 * The two message handlers are registered on entering the stage and removed on leaving it.
 */
#include "generals/KwRandomSkillResetPopup.h"

#include <algorithm>
#include <string>

#include "ActionComposite.h"
#include "ActionEase.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "VxClippingNode.h"
#include "VxComplexLabel.h"
#include "VxNodeUtils.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwDataTypes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "generals/KwRandomSkillListPopup.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwUIManager.h"

using engine::LabelBMFont;
using engine::Point;
using engine::Size;
using engine::Sprite;

namespace {

LabelBMFont* addText(engine::Node* parent, const std::string& text, float x, float y)
{
    LabelBMFont* label = LabelBMFont::create(text, "Font/white_information.fnt");
    label->setPosition(Point(x, y));
    parent->addChild(label);
    return label;
}

} // namespace

KwRandomSkillResetPopup* KwRandomSkillResetPopup::popupWithGeneralID(unsigned generalID)
{
    KwRandomSkillResetPopup* p = new KwRandomSkillResetPopup();
    p->initWithGeneralID(generalID);
    p->autorelease();
    return p;
}

KwRandomSkillResetPopup::~KwRandomSkillResetPopup() = default;

bool KwRandomSkillResetPopup::initWithGeneralID(unsigned generalID)
{
    if (!initWithStyle(POPUP_WINDOW_STYLE_PLAIN, KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/JXJ.plist");
    _generalID = generalID;
    const KwGeneralAttributes* general = KwPlayer::shared()->getGeneralAttribute(generalID);
    // _shownSkill is the skill the reel displays. After a reset it lags behind the player's data
    // until playAnimation catches up; 0 stands for a general that is gone.
    _shownSkill = general ? general->randomSkillTypeID : 0;
    KwStaticInfo* info = KwStaticInfo::shared();

    Sprite* reelFrame = Sprite::createWithSpriteFrameName("WJXQ_bar_choujiang.png");
    reelFrame->setPosition(Point(240, 215));
    addChild(reelFrame, 3);
    addText(this, info->getTextByID(10012204), 240, 255);
    Sprite* below = Sprite::createWithSpriteFrameName("WJXQ_bg_below.png");
    below->setPosition(Point(240, 245));
    addChild(below);
    _descPanel = Sprite::createWithSpriteFrameName("WJXQ_bar_shuoming.png");
    _descPanel->setPosition(Point(240, 155));
    addChild(_descPanel);
    addText(this, info->getTextByID(10012201), 137, 225);
    Sprite* talisman = Sprite::createWithSpriteFrameName("item_juexingfu.png");
    talisman->setScale(0.4f);
    talisman->setPosition(Point(120, 200));
    addChild(talisman);
    _talismanLabel = LabelBMFont::create("", "Font/white_24.fnt");
    _talismanLabel->setColor(engine::Color3B(0, 0, 255));
    _talismanLabel->setPosition(Point(150, 200));
    addChild(_talismanLabel);
    addText(this, info->getTextByID(10012203), 145, 110);
    _costLabel = LabelBMFont::create("", "Font/white_24.fnt");
    _costLabel->setPosition(Point(217, 110));
    addChild(_costLabel);
    LabelBMFont* warning = addText(this, info->getTextByID(10012202), 316, 110);
    warning->setScale(0.8f);
    warning->setColor(engine::Color3B(255, 0, 0));

    _visitAllButton = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "WJXQ_btn_juexingtujian.png", touchPriority, this,
        KW_MENU_SELECTOR(KwRandomSkillResetPopup::_onVisitAllClick));
    _visitAllButton->setPosition(Point(350, 210));
    addChild(_visitAllButton, 3);
    // Clips the reel to one cell, so only one cell's height of the long strips built in
    // playAnimation shows at a time.
    _reelWindow = VxClippingNode::clippingNodeWithSize(Size(90, CELL_HEIGHT));
    _reelWindow->setPosition(Point(240, 215));
    addChild(_reelWindow, 7);
    _resetButton = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "WJXQ_btn_awaken.png", touchPriority, this, KW_MENU_SELECTOR(KwRandomSkillResetPopup::_onResetClick));
    _resetButton->setPosition(Point(240, 75));
    addChild(_resetButton, 7);

    _reelNode = engine::Node::create();
    _reelNode->setAnchorPoint(Point(0, 0));
    _reelNode->addChild(_makeSkill(_shownSkill));
    _reelNode->setContentSize(Size(90, CELL_HEIGHT));
    _reelWindow->addChild(_reelNode);

    _refreshStatusValues();
    _refreshSkillDesc();
    return true;
}

// The returned cell stands at the lowest place of a strip, centred at (45, 20); playAnimation
// moves the others up from there. The name is a child of the cell and so moves with it. An id
// without a skill record gives a cell with no text.
engine::Node* KwRandomSkillResetPopup::_makeSkill(unsigned skillID) const
{
    Sprite* cell = Sprite::createWithSpriteFrameName("WJXQ_bar_bg_wake.png");
    cell->setPosition(Point(45, 20));
    KwStaticInfo* info = KwStaticInfo::shared();
    const KwGeneralSkill* skill = kwFindRecord(info->skills(), skillID);
    std::string name = skill ? info->getTextByID(skill->name) : "";
    engine::LabelTTF* label = engine::LabelTTF::create(name, "Arial", 12);
    label->setColor(engine::Color3B(255, 255, 255));
    label->setPosition(Point(cell->getContentSize().width / 2, cell->getContentSize().height / 2));
    cell->addChild(label);
    return cell;
}

void KwRandomSkillResetPopup::onEnter()
{
    KwPopup::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwRandomSkillResetPopup::_onResetSkillSucceed));
    bus->registerObserver(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, this,
                          KW_MESSAGE_SELECTOR(KwRandomSkillResetPopup::_refreshStatusValues));
}

void KwRandomSkillResetPopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwRandomSkillResetPopup::_onResetSkillSucceed));
    bus->unregisterObserver(MESSAGE_PLAYER_ATTRIBUTES_CHANGED, this,
                            KW_MESSAGE_SELECTOR(KwRandomSkillResetPopup::_refreshStatusValues));
    KwPopupWindow::onExit();
}

void KwRandomSkillResetPopup::closePopup()
{
    // Keeps the popup alive until the message below has been posted, even if closing it drops the
    // last other reference.
    engine::RetainGuard keep(this);
    KwPopup::closePopup();
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_RANDOM_SKILL_RESET_CLOSED, nullptr);
}

// Serves as a message handler and as a direct call from init and after a reset. While the player
// has a talisman the price is 1, in blue with the talisman icon; with none it is the gold cost
// from the configuration, in yellow with the gold icon.
void KwRandomSkillResetPopup::_refreshStatusValues(void*)
{
    KwPlayer* player = KwPlayer::shared();
    unsigned talismans = player->getWakeCoinCount();
    _talismanLabel->setString(VxStringFromInteger(static_cast<int>(talismans)));
    // The icon is rebuilt at each refresh, as its picture depends on the currency. Both branches
    // below assign a new one, so the pointer to the removed sprite is not used again.
    if (_costIcon) _costIcon->removeFromParentAndCleanup(true);
    unsigned price = 1;
    if (talismans != 0) {
        _costIcon = Sprite::createWithSpriteFrameName("item_juexingfu.png");
        _costIcon->setScale(0.4f);
        _costLabel->setColor(engine::Color3B(0, 0, 255));
    } else {
        price = KwStaticInfo::shared()->getConfig("randomskill_cost");
        _costIcon = Sprite::createWithSpriteFrameName("main_gold.png");
        _costLabel->setColor(engine::Color3B(255, 255, 0));
    }
    _costIcon->setPosition(Point(197, 110));
    addChild(_costIcon);
    _costLabel->setString(VxStringFromInteger(static_cast<int>(price)));
}

// Replaces the description label with one for the skill in the player's data, not for _shownSkill.
// During a roll it must not run before _showNewDescription, or the text would give the result away
// early.
void KwRandomSkillResetPopup::_refreshSkillDesc()
{
    if (_descLabel) _descLabel->removeFromParentAndCleanup(true);
    _descLabel = nullptr;
    // A general that is gone, or a skill it lacks, shows an empty description.
    const KwGeneralAttributes* general = KwPlayer::shared()->getGeneralAttribute(_generalID);
    const char* text = general ? general->getSkillInfoText(general->randomSkillTypeID) : nullptr;
    _descLabel = VxComplexLabel::labelTTFWithText(text ? text : "", "Arial", 9, 240, engine::Color3B(0, 0, 0),
                                                  "normal", 0, 3, nullptr);
    const Size& panel = _descPanel->getContentSize();
    VxAddChild(_descPanel, _descLabel, panel.width * 0.5f - 10, panel.height * 0.5f + 15, 5, 0, 0);
}

void KwRandomSkillResetPopup::_onResetClick(engine::Object*)
{
    engine::log("============ KwRandomSkillResetPopup: reset random skill");
    if (isAnimating()) return;
    // One talisman is enough to start at once; only the gold price is put to the player first.
    if (KwPlayer::shared()->getItemCountInBag(ITEM_WAKE_COIN) >= 1) {
        _onReset(nullptr);
        return;
    }
    std::string text = KwStaticInfo::shared()->getTextByID(10012206);
    VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(KwStaticInfo::shared()->getConfig("randomskill_cost"))));
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
        text.c_str(), KwDialog::YES_FRAME, this, KW_MENU_SELECTOR(KwRandomSkillResetPopup::_onReset), KwDialog::NO_FRAME,
        this, KW_MENU_SELECTOR(VxLayer::doNothing)));
}

void KwRandomSkillResetPopup::_onReset(engine::Object*)
{
    // Asked again here because the dialog's answer comes later than the click, and a roll may have
    // started meanwhile.
    if (isAnimating()) return;
    KwLogic::shared()->generalRandomSkillResetStart(_generalID);
}

void KwRandomSkillResetPopup::_onVisitAllClick(engine::Object*)
{
    if (isAnimating()) return;
    engine::log("============ KwRandomSkillResetPopup: visit all click");
    const KwGeneralAttributes* general = KwPlayer::shared()->getGeneralAttribute(_generalID);
    KwUIManager::shared()->pushPopupAtFront(
        KwRandomSkillListPopup::popupWithSkillTypeID(general ? general->randomSkillTypeID : 0));
}

// The player's data must hold the new skill before this message arrives: playAnimation reads it
// from there, and an old value would roll the reel back to the skill already shown.
void KwRandomSkillResetPopup::_onResetSkillSucceed(void*)
{
    playAnimation();
    _refreshStatusValues();
}

// Rolls the reel by sliding _reelNode down past the clipping window while two identical strips
// take turns above each other, so two strips are enough for the whole way. A roll needs the old
// and the new skill both in the random table and in the skill records.
void KwRandomSkillResetPopup::playAnimation()
{
    const KwGeneralAttributes* general = KwPlayer::shared()->getGeneralAttribute(_generalID);
    const KwStaticInfo* info = KwStaticInfo::shared();
    unsigned newSkill = general ? general->randomSkillTypeID : 0;
    const std::vector<unsigned>& table = info->randomSkillIDs();
    auto inTable = [&](unsigned id) {
        return std::find(table.begin(), table.end(), id) != table.end() && info->skills().count(id) > 0;
    };
    if (!general || !inTable(newSkill) || !inTable(_shownSkill)) {
        // Nothing to roll to or from: the new description at once.
        _shownSkill = newSkill;
        _reelNode->removeAllChildrenWithCleanup(true);
        _reelNode->addChild(_makeSkill(newSkill));
        _refreshSkillDesc();
        stopAnimating();
        return;
    }
    _isAnimating = true;
    _visitAllButton->setGreyScale(true, true);
    _visitAllButton->setTouchEnabled(false);

    // Two strips of the same cells: the old skill first, then every other skill of the table.
    engine::Node* strips[2];
    int target = 0;
    unsigned cells = 0;
    for (engine::Node*& strip : strips) {
        strip = engine::Node::create();
        strip->setAnchorPoint(Point(0, 0));
        engine::Node* first = _makeSkill(_shownSkill);
        strip->addChild(first);
        unsigned k = 1;
        for (unsigned id : table) {
            // The old skill is already cell 0, so target stays 0 if the reset drew the same skill
            // again. With old skill 7 and the table 5, 7, 9, a new skill 9 gets target 2.
            if (id == _shownSkill) continue;
            engine::Node* cell = _makeSkill(id);
            cell->setPosition(Point(45, 20 + CELL_HEIGHT * static_cast<float>(k)));
            strip->addChild(cell);
            if (id == newSkill) target = static_cast<int>(k);
            ++k;
        }
        cells = k;
    }
    const float n = static_cast<float>(cells);
    const float stripHeight = CELL_HEIGHT * n;
    for (engine::Node* strip : strips) strip->setContentSize(Size(90, stripHeight));
    strips[1]->setPosition(Point(0, stripHeight));
    _reelNode->removeAllChildrenWithCleanup(true);
    // An earlier roll leaves the reel shifted down; from 0 the old skill, cell 0 of the first
    // strip, is in the window again.
    _reelNode->setPosition(Point(0, 0));
    _reelNode->addChild(strips[0]);
    _reelNode->addChild(strips[1]);
    _reelNode->setContentSize(Size(90, 160));

    // Both branches travel three strip heights plus target cells, so the new skill stops in the
    // window. With 5 cells and target 2, half is 2: the first two moves cover 10 cells, the third
    // 4 in 0.8 seconds, the same speed as the move before it, and the last 2 + 1, in total 17 = 3
    // * 5 + 2.
    const int half = static_cast<int>(cells) / 2;
    std::vector<engine::FiniteTimeAction*> reel;
    reel.push_back(engine::EaseSineIn::create(engine::MoveBy::create(3, Point(0, -stripHeight))));
    reel.push_back(engine::MoveBy::create(1, Point(0, -stripHeight)));
    if (target >= 1) {
        reel.push_back(engine::MoveBy::create(static_cast<float>(target + half) / n,
                                              Point(0, -CELL_HEIGHT * static_cast<float>(half + target))));
        reel.push_back(engine::EaseSineOut::create(engine::MoveBy::create(
            2, Point(0, -CELL_HEIGHT * static_cast<float>(half + static_cast<int>(cells) % 2)))));
    } else {
        reel.push_back(engine::EaseSineOut::create(engine::MoveBy::create(3, Point(0, -stripHeight))));
    }
    reel.push_back(engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwRandomSkillResetPopup::_animationEnd)));
    _reelNode->runAction(engine::Sequence::create(reel));
    auto increase = [this] { return engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwRandomSkillResetPopup::_increaseY)); };
    // At 3.5 seconds the reel has moved one and a half strip heights, so the window shows the
    // second strip and the first can jump above it unseen. The second jumps at 4.5 seconds, while
    // the first is in view, and is the one the reel stops on.
    strips[0]->runAction(engine::Sequence::create(engine::DelayTime::create(3), engine::DelayTime::create(0.5f),
                                                  increase(), engine::DelayTime::create(0.5f),
                                                  engine::DelayTime::create(1)));
    strips[1]->runAction(engine::Sequence::create(engine::DelayTime::create(3), engine::DelayTime::create(1),
                                                  engine::DelayTime::create(0.5f), increase(),
                                                  engine::DelayTime::create(0.5f)));
    engine::log("##########   newSkillIndex = %d", target);
    // Set now, though the roll has only begun, so that the next reset rolls from this skill.
    _shownSkill = newSkill;
}

// CallFuncN passes the node that runs the action, here one strip. Two heights carry it over the
// other strip: the first goes from 0 to 2 heights, the second from 1 to 3. The strip's content
// size must therefore be its full height.
void KwRandomSkillResetPopup::_increaseY(engine::Node* strip)
{
    strip->setPositionY(strip->getPositionY() + 2 * strip->getContentSize().height);
}

// Starts the exchange of the description: the old one fades for 0.5 seconds, the new one is put
// in, and _endRoll runs 0.6 seconds later, which is the 0.1 delay plus the 0.5 fade in
// _showNewDescription. The animating state lasts until then, so clicks take effect again after
// about 1.1 seconds.
void KwRandomSkillResetPopup::_animationEnd()
{
    _visitAllButton->setGreyScale(false, true);
    _visitAllButton->setTouchEnabled(true);
    // Run by the popup, not by the label the refresh replaces, so the steps after it run.
    runAction(engine::Sequence::create(
        engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwRandomSkillResetPopup::_fadeOutDescription)),
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwRandomSkillResetPopup::_showNewDescription)),
        engine::DelayTime::create(0.1f + 0.5f),
        engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwRandomSkillResetPopup::_endRoll))));
}

void KwRandomSkillResetPopup::_fadeOutDescription()
{
    if (_descLabel) _descLabel->runAction(engine::FadeOut::create(0.5f));
}

void KwRandomSkillResetPopup::_showNewDescription()
{
    _refreshSkillDesc();
    // Transparent before it is first drawn, so the new text does not flash up ahead of its fade.
    _descLabel->setOpacity(0);
    _descLabel->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::FadeIn::create(0.5f)));
}

void KwRandomSkillResetPopup::_endRoll()
{
    // A popup that waited comes to the front now and this one pauses: the fade ends here.
    if (_descLabel) {
        _descLabel->stopAllActions();
        _descLabel->setOpacity(255);
    }
    stopAnimating();
}
