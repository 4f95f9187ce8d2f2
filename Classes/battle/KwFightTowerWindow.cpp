/*
 * Shows the tower the player is climbing, from the current floor up to four floors above it, and
 * starts the fight for that floor. Opening draws the header and then the tower, either at once or
 * one floor lower with a one-second slide, whose end re-reads the floor and draws again. The
 * drawing steps share _currentFloor, which names the lower floor while the slide runs. A fight's
 * answer arrives as a message between onEnter and onExit; the window then closes itself and leaves
 * the versus replay and the result popup in its place.
 */
#include "battle/KwFightTowerWindow.h"

#include <algorithm>

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "Animate.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Random.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxClippingNode.h"
#include "VxScrollLayer.h"
#include "VxText.h"
#include "battle/KwFightResultPopup.h"
#include "battle/KwTowerFloors.h"
#include "battle/KwVSPopup.h"
#include "data/KwLootResult.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwTowerEnemy.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwPlacement.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

// The floors above the current one take this tint; the floor below it and the award badges of a
// greyed row take kGrey.
const engine::Color3B kDimmed(120, 120, 120);
const engine::Color3B kGrey(128, 128, 128);

using kwplace::atCorner;

// Stretches the strip to the converted screen width. The top one hangs by its upper edge at 300,
// the bottom one stands flipped on 0. The width is tested because it is the divisor of the scale.
engine::Sprite* band(bool top)
{
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("TOWER_bg_01.png");
    float width = s->getContentSize().width;
    if (width > 0) s->setScaleX(KwDisplayHelper::shared()->makeDIstance(width) / width);
    s->setAnchorPoint(engine::Point(0.5f, top ? 1.0f : 0.0f));
    s->setPosition(240, top ? 300 : 0);
    if (!top) s->setFlipY(true);
    return s;
}

// Takes a floor's ID, not its number: the number is looked up and put in place of "@1" in a copy
// of the text.
std::string floorText(unsigned floorID)
{
    std::string text = KwStaticInfo::shared()->getTextByID(10014203);
    VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(KwTowerFloors::floorNumberOf(floorID))));
    return text;
}

} // namespace

// The window is autoreleased, so a caller that wants to keep it has to push or retain it.
KwFightTowerWindow* KwFightTowerWindow::windowWithType(TOWER_TYPE type, bool playClimb)
{
    KwFightTowerWindow* w = new KwFightTowerWindow();
    w->initWithType(type, playClimb);
    w->autorelease();
    return w;
}

KwFightTowerWindow::~KwFightTowerWindow() = default;

bool KwFightTowerWindow::initWithType(TOWER_TYPE type, bool playClimb)
{
    if (!KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false)) return false;
    use("TP/TOWER.plist");
    // _drawTower treats whatever these two point to as an earlier drawing to remove, so they must
    // be null before its first call.
    _towerView = nullptr;
    _floorBelow = nullptr;
    // Type and floor count come before the refresh and the drawing: the refresh looks up the floor
    // by type, and the drawing finds the roof by the count.
    _towerType = type;
    _floorCount = KwTowerFloors::floorCount(type);
    _refreashCurrnetFloorInfo();

    // The bands lie at 10, the header at 11 and the tower at 5, so the floors scroll under the
    // bands while the header stays readable on them.
    addChild(band(true), 10);
    addChild(band(false), 10);
    // Nothing below checks the outcome of this call. The bubbles show the enemies that enemiesOn
    // finds at the moment each floor is built.
    KwLogic::shared()->getTowerEnemyStart(type);
    _drawHeader();

    engine::log("draw tower, play climb:%d", playClimb ? 1 : 0);
    // The window still counts as built, with bands and header but without a tower. _towerView
    // stays null, which is why onEnter tests it.
    if (!_currentFloor) {
        engine::log("KwFightTowerWindow: the current floor %u of tower %d is not in the tower table",
                    KwTowerFloors::currentFloor(KwPlayer::shared(), type), static_cast<int>(type));
        return true;
    }
    // After a win that made floor 6 current, the climb starts from floor 5.
    const KwTowerFloorMeta* lower = playClimb ? KwTowerFloors::floorByNumber(type, _currentFloor->floor - 1) : nullptr;
    if (!playClimb) {
        _drawTower(true);
    } else if (!lower) {
        // No floor below the current one (the ground floor): nothing to climb from.
        _drawTower(true);
        // Without a slide _onTowerMovingActionEnd does not run, so the end of the climb is
        // announced here; a listener waiting for it would otherwise be left waiting.
        KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_TOWER_MOVING_END, nullptr);
    } else {
        // Lowered for the time of the slide, so that _drawTower starts one floor down;
        // _onTowerMovingActionEnd puts the real floor back. Clouds are left out because that
        // redraw replaces the whole tower a second later.
        _currentFloor = lower;
        _drawTower(false);
        // The climb from floor 1 to 2 slides by the ground floor's own height, the others by
        // FLOOR_HEIGHT.
        float d = lower->floor == 1 ? GROUND_FLOOR_HEIGHT : FLOOR_HEIGHT;
        std::vector<engine::Node*> children = _towerView->_internalNode->getChildren();
        for (std::size_t i = 0; i < children.size(); ++i) {
            engine::FiniteTimeAction* move = engine::MoveBy::create(1.0f, engine::Point(0, -d));
            // The floors move one by one with equal one-second actions. Only the last child
            // carries the callback, so the tower is redrawn once and not once for each floor.
            if (i + 1 == children.size())
                children[i]->runAction(engine::Sequence::create(
                    move, engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwFightTowerWindow::_onTowerMovingActionEnd))));
            else
                children[i]->runAction(move);
        }
    }
    return true;
}

void KwFightTowerWindow::_drawHeader()
{
    KwPlayer* player = KwPlayer::shared();
    KwStaticInfo* info = KwStaticInfo::shared();
    _header = engine::Node::create();
    addChild(_header, 11);
    auto label = [&](const std::string& text, const char* font, float x, float y) {
        engine::LabelBMFont* l = engine::LabelBMFont::create(text, font);
        l->setAnchorPoint(engine::Point(0, 0.5f));
        l->setPosition(x, y);
        _header->addChild(l);
        return l;
    };
    // Works for labels anchored at their left edge, as the helper above makes them: a label at 10
    // that is 60 wide, with a gap of 5, puts the next one at 75.
    auto after = [](engine::Node* n, float gap) { return n->getPositionX() + n->getContentSize().width + gap; };
    engine::LabelBMFont* best = label(info->getTextByID(10014401), "Font/yellow_information.fnt", 10, 282);
    label(floorText(KwTowerFloors::bestFloor(player, _towerType)), "Font/yellow_information.fnt", after(best, 5), 282);
    engine::LabelBMFont* yesterday = label(info->getTextByID(10014109), "Font/yellow_information.fnt", 184, 282);
    unsigned yesterdayID = KwTowerFloors::yesterdayFloor(player, _towerType);
    label(floorText(yesterdayID), "Font/yellow_information.fnt", after(yesterday, 8), 282);
    bool attack = _towerType == TOWER_TYPE_ATTACK;
    engine::LabelBMFont* bonus = label(info->getTextByID(attack ? 10014110 : 10014111), "Font/yellow_information.fnt", 338, 282);
    // An ID of 0, or one the table lacks, leaves no record, and the bonus reads +0%. Otherwise
    // extra is a fraction: 0.125 is shown as +12.5%.
    const KwTowerFloorMeta* record = yesterdayID ? KwTowerFloors::floorByID(yesterdayID) : nullptr;
    std::string percent = record ? VxFormat("+%.1f%%", 100 * record->extra) : VxFormat("+%u%%", 0u);
    label(percent, attack ? "Font/red_tower.fnt" : "Font/blue_tower.fnt", after(bonus, 5), 283);
}

void KwFightTowerWindow::onEnter()
{
    KwWindow::onEnter();
    // Registered here and removed in onExit with the same message and selector, so the window
    // hears of fights only while it is on the stage.
    KwMessageManager::shared()->registerObserver(MESSAGE_FIGHT_TOWER_SUCCESS, this,
                                                 KW_MESSAGE_SELECTOR(KwFightTowerWindow::_onFightTowerSuccess));
    // In the tutorial the tower cannot be scrolled, which keeps the floor and its fight button in
    // place.
    if (KwTutorialManager::shared()->isInTutorial() && _towerView) _towerView->setTouchEnabled(false);
}

void KwFightTowerWindow::onExit()
{
    KwMessageManager::shared()->unregisterObserver(MESSAGE_FIGHT_TOWER_SUCCESS, this,
                                                   KW_MESSAGE_SELECTOR(KwFightTowerWindow::_onFightTowerSuccess));
    KwWindow::onExit();
}

// Reads the floor afresh from the player, so it also undoes the lowering done for a climb. The
// result is null for an ID the table lacks, and _drawTower then draws nothing.
void KwFightTowerWindow::_refreashCurrnetFloorInfo()
{
    _currentFloor = KwTowerFloors::floorByID(KwTowerFloors::currentFloor(KwPlayer::shared(), _towerType));
    // A record of another tower is no floor of this one.
    if (_currentFloor && _currentFloor->tower != static_cast<unsigned>(_towerType)) _currentFloor = nullptr;
}

void KwFightTowerWindow::_drawTower(bool drawClouds)
{
    // The floor below is a child of the tower view's content, so it goes first; once the view is
    // removed, this pointer could refer to a freed node.
    if (_floorBelow && _floorBelow->getParent()) _floorBelow->removeFromParentAndCleanup(true);
    _floorBelow = nullptr;
    if (_towerView && _towerView->getParent()) _towerView->removeFromParentAndCleanup(true);
    _towerView = nullptr;
    engine::log("draw tower, isdrawcloud:%d", drawClouds ? 1 : 0);
    if (!_currentFloor) return;

    _towerView = VxScrollLayer::verticalScrollLayerWithSize(engine::Size(480, 250), touchPriority, engine::Sprite::create(), true);
    engine::Node* content = _towerView->_internalNode;
    unsigned current = _currentFloor->floor;
    float y = 0;
    // Draws at most five floors and stops at the roof: in a tower of 50 with floor 48 current,
    // these are 48, 49 and 50. y grows only for floors that are drawn, so a missing record leaves
    // no hole.
    for (unsigned i = 0; i < 5; ++i) {
        unsigned n = current + i;
        if (n > _floorCount) continue;
        const KwTowerFloorMeta* meta = KwTowerFloors::floorByNumber(_towerType, n);
        if (!meta) continue;
        engine::Node* floor = _makeFloorWithFloorMeta(meta, drawClouds);
        floor->setPosition(n == 1 ? 250 : 256, y);
        content->addChild(floor);
        // The step is the height of the floor just placed. The ground floor and the one under the
        // roof have their own heights; with 50 floors the latter is 49.
        y += n == 1 ? GROUND_FLOOR_HEIGHT : n + 1 == _floorCount ? BELOW_ROOF_HEIGHT : FLOOR_HEIGHT;
    }
    // Hangs below y = 0, outside the content's height, as a plain grey picture without number,
    // awards or button. Being a child of the content, it slides along in a climb.
    if (current > 1) {
        bool ground = current == 2;
        _floorBelow = engine::Sprite::createWithSpriteFrameName(ground ? "TOWER_scene_yilou.png" : "TOWER_scene_xlou.png");
        _floorBelow->setAnchorPoint(engine::Point(0.5f, 0));
        _floorBelow->setPosition(ground ? 250 : 256, ground ? -GROUND_FLOOR_HEIGHT : -FLOOR_HEIGHT);
        _floorBelow->setColor(kGrey);
        content->addChild(_floorBelow);
    }
    // When the roof is among the drawn floors, 88 is left above the sum, otherwise 20. With 50
    // floors, current 45 ends at 49 and gets 20, while current 46 reaches 50 and gets 88. The
    // height is at least the view's own 250.
    float h = current + 4 < _floorCount ? y + 20 : y + 88;
    h = std::max(h, 250.0f);
    content->setContentSize(engine::Size(480, h));
    content->setPositionY(h);
    _towerView->calculateScrollBar();
    _towerView->setAnchorPoint(engine::Point(0, 0));
    _towerView->setPosition(0, 35);
    addChild(_towerView, 5);
}

engine::Node* KwFightTowerWindow::_makeFloorWithFloorMeta(const KwTowerFloorMeta* meta, bool drawClouds)
{
    unsigned n = meta->floor;
    bool isCurrent = _currentFloor && n == _currentFloor->floor;
    bool ground = n == 1;
    // In a tower of a single floor, floor 1 counts as the ground floor and not as the roof.
    bool roof = !ground && n == _floorCount;
    const KwTowerEvent* event = KwPlayer::shared()->getPlayerTowerFloorEnvent(meta->id, _towerType);

    engine::Sprite* floor = engine::Sprite::createWithSpriteFrameName(
        ground ? "TOWER_scene_yilou.png" : roof ? "TOWER_scene_dinglou.png" : "TOWER_scene_xlou.png");
    floor->setAnchorPoint(engine::Point(0.5f, 0));

    engine::LabelBMFont* number = engine::LabelBMFont::create(VxFormat("%u", n), "Font/yellow_information.fnt");
    number->setPosition(ground ? 22 : 23, ground ? 64 : roof ? 32 : 30);
    engine::LabelBMFont* caption = nullptr;
    engine::Node* awards = nullptr;
    if (event) {
        caption = engine::LabelBMFont::create("可能获得:", "Font/white_information.fnt");
        // The awards are made before the caption because the caption takes its place from theirs,
        // 30 higher.
        awards = _makeEventAwardsNode(event, !isCurrent);
        caption->setPosition(awards->getPositionX(), awards->getPositionY() + 30);
    }

    // The player's figure and the fight button belong to the current floor alone, so a fight
    // cannot be started from a floor further up.
    if (isCurrent) {
        KwPlayer* player = KwPlayer::shared();
        engine::Sprite* figure = player->getAvatarSprite();
        figure->setFlipX(true);
        figure->setScale(0.7f);
        figure->setAnchorPoint(engine::Point(0.5f, 0));
        figure->setPosition(roof ? 330 : 349, roof ? 5 : 7);
        if (engine::Animation* idle = player->getAvatarAnimation(0))
            figure->runAction(engine::RepeatForever::create(engine::Animate::create(idle)));
        floor->addChild(figure);
        VxButton* fight = VxButton::buttonWithSpriteFrameName(
            _towerType == TOWER_TYPE_ATTACK ? "TOWER_btn_kaishizhandou_normal.png" : "TOWER_btn_fangyu_normal.png",
            touchPriority, this, KW_MENU_SELECTOR(KwFightTowerWindow::_onFightStartBtnClick), 1.2f);
        fight->setPosition(ground ? 293 : roof ? 260 : 292, ground ? 62 : roof ? 30 : 31);
        floor->addChild(fight);
    } else {
        // Floor, number and caption are tinted one by one; the awards were already made grey
        // through the flag passed above.
        floor->setColor(kDimmed);
        number->setColor(kDimmed);
        if (caption) caption->setColor(kDimmed);
    }
    floor->addChild(number);
    if (caption) floor->addChild(caption);
    if (awards) floor->addChild(awards);

    // No list means no bubble. A single enemy gets a line at rest, two or more take turns in a
    // ticker.
    if (const std::vector<KwTowerEnemy*>* enemies = KwTowerFloors::enemiesOn(KwPlayer::shared(), _towerType, meta->id)) {
        engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName("TOWER_bg_dialog.png");
        bubble->setPosition(-40, 55);
        floor->addChild(bubble, 100);
        std::size_t count = enemies->size();
        if (count == 1) {
            engine::Node* line = _makeEnemyInfoNode(enemies->front());
            line->setPosition(21, 12);
            bubble->addChild(line);
        } else if (count >= 2) {
            VxClippingNode* ticker = VxClippingNode::clippingNodeWithSize(engine::Size(115, 17));
            atCorner(ticker, 0, 3);
            bubble->addChild(ticker);
            for (std::size_t k = 1; k <= count; ++k) {
                engine::Node* line = _makeEnemyInfoNode((*enemies)[k - 1]);
                // The line on show rests 2 above the window's foot: its 11-point name, drawn
                // from 1 below the line, is about 14 high and fits the 17-high window whole
                // (resting at 9, the top third of every name was cut off).
                int top = static_cast<int>(15 * k + 2);
                line->setPosition(21, static_cast<float>(top));
                // The tag keeps the starting height for _onEnemyInfoBroadcastingEnd, which
                // receives nothing but the node.
                line->setTag(top);
                std::vector<engine::FiniteTimeAction*> steps;
                for (std::size_t i = 0; i < count; ++i) {
                    steps.push_back(engine::MoveBy::create(0.36f, engine::Point(0, -15)));
                    steps.push_back(engine::DelayTime::create(2.1f));
                }
                steps.push_back(engine::MoveBy::create(0.36f, engine::Point(0, -15)));
                steps.push_back(engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwFightTowerWindow::_onEnemyInfoBroadcastingEnd)));
                line->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
                ticker->addChild(line);
            }
        }
    }

    if (drawClouds) {
        engine::Random* random = engine::Random::shared();
        int clouds = 1 + random->nextInt(0, 1);
        static const char* const kClouds[] = {"TOWER_icon_yun01.png", "TOWER_icon_yun02.png", "TOWER_icon_yun03.png"};
        for (int i = 0; i < clouds; ++i) {
            // Floor number and cloud index choose the picture and the direction: 7 gives the
            // second picture, flipped and drifting right, 8 the third, drifting left. Two clouds
            // on one floor therefore differ in both.
            unsigned e = n + static_cast<unsigned>(i);
            bool odd = e % 2 == 1;
            engine::Sprite* cloud = engine::Sprite::createWithSpriteFrameName(kClouds[e % 3]);
            cloud->setFlipX(odd);
            cloud->setPosition(static_cast<float>((odd ? 50 : 350) + 100 - random->nextInt(0, 199)), 50.0f + 30 * i);
            cloud->setOpacity(0);
            // The spawn lasts as long as its longer part, the 45 s drift. The cloud fades in
            // during the first 2 s and fades out after the drift, 48 s in all.
            cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::Spawn::create(engine::FadeIn::create(2.0f),
                                      engine::MoveBy::create(45.0f, engine::Point(odd ? 600.0f : -600.0f, 0))),
                engine::FadeOut::create(3.0f))));
            floor->addChild(cloud);
        }
    }
    return floor;
}

// Places the cards by the count of those drawn, not by their index in the event, so an award
// without a card leaves no gap: of three awards with coins in the middle, the cards stand at 0 and
// 58.
engine::Node* KwFightTowerWindow::_makeEventAwardsNode(const KwTowerEvent* event, bool grey)
{
    engine::Node* row = engine::Node::create();
    unsigned shown = 0;
    for (const auto& award : event->awards) {
        unsigned typeID = award.first;
        engine::Node* card = nullptr;
        switch (KwStaticInfo::shared()->getCardTypeByTypeID(typeID)) {
        case 0: card = KwUIFactory::makeGeneralTinyCardNode(nullptr, typeID, false, false, grey); break;
        case 1: card = KwUIFactory::makeEquipmentLittleCard(0, EQUIPMENT_TYPE_WEAPON, typeID, false, false, grey); break;
        case 2: card = KwUIFactory::makeEquipmentLittleCard(0, EQUIPMENT_TYPE_ARMOR, typeID, false, false, grey); break;
        case 3: card = KwUIFactory::makeItemTinyCardNode(typeID, false, grey); break;
        default:
            // Chests, gold and silver have no card of this size: left out of the row.
            engine::log("KwFightTowerWindow: tower award %u has no card (%s)", typeID,
                        KwStaticInfo::shared()->getCardTypeByTypeID(typeID) == 9 ? "宝箱" : "coins");
            continue;
        }
        card->setPosition(58.0f * shown, 0);
        engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("main_number_small_bg.png");
        back->setPosition(13, 13);
        engine::LabelBMFont* amount = engine::LabelBMFont::create(VxFormat("%u", award.second), "Font/yellow_24.fnt");
        amount->setScale(0.8f);
        amount->setPosition(13, 13);
        // The badge and amount are added on top of a finished card, so the card's own grey flag
        // does not cover them.
        if (grey) {
            back->setColor(kGrey);
            amount->setColor(kGrey);
        }
        card->addChild(back, 101);
        card->addChild(amount, 102);
        row->addChild(card);
        ++shown;
    }
    row->setContentSize(engine::Size(92, 90));
    // Centres the cards on 152: one stands at 152, two at 123 and 181. The test for 0 is needed
    // because shown is unsigned and shown - 1 would wrap to a huge number.
    float x = shown ? 152 - 0.5f * (58.0f * (shown - 1)) : 152;
    row->setPosition(x, 42);
    return row;
}

// In the ticker the line sits at 21, so the name begins at 70 and has 45 points before the
// 115-wide window cuts it off.
engine::Node* KwFightTowerWindow::_makeEnemyInfoNode(const KwTowerEnemy* enemy)
{
    engine::Node* line = engine::Node::create();
    line->addChild(atCorner(engine::Sprite::createWithSpriteFrameName("main_icon_level.png"), 0, -1));
    line->addChild(atCorner(engine::LabelBMFont::create(VxFormat("%u", enemy->level), "Font/yellow_24.fnt"), 28, -1));
    line->addChild(atCorner(engine::LabelTTF::create(enemy->nickname, "Arial", 11), 49, -1));
    return line;
}

// The moves are relative, so without this reset the line would sink further with each round.
void KwFightTowerWindow::_onEnemyInfoBroadcastingEnd(engine::Node* line) { line->setPositionY(static_cast<float>(line->getTag())); }

void KwFightTowerWindow::_onFightStartBtnClick(engine::Object*)
{
    // Read once, before the tutorial is hidden, so the request and the hiding act on the same
    // answer. The window stays open until the fight's result arrives in _onFightTowerSuccess.
    bool tutorial = KwTutorialManager::shared()->isInTutorial();
    KwLogic::shared()->fightTowerStart(_towerType, tutorial);
    if (tutorial) KwTutorialManager::shared()->hideTutorial();
}

void KwFightTowerWindow::_onTowerMovingActionEnd()
{
    engine::log("tower move action end");
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_TOWER_MOVING_END, nullptr);
    // The refresh must come before the drawing: it replaces the lowered floor with the real one,
    // and the new tower then starts there, with clouds.
    _refreashCurrnetFloorInfo();
    _drawTower(true);
}

void KwFightTowerWindow::_onFightTowerSuccess(void* object)
{
    KwLootResult* result = static_cast<KwLootResult*>(object);
    // From here on the record is this handler's to pass on. When it cannot be taken, the handler
    // must leave it untouched and the window stays open.
    if (!result || !KwAnswerPattern::takePostedRecord(result)) {
        engine::log("KwFightTowerWindow: a fight result that is not ours to keep");
        return;
    }
    KwPlayer* self = KwPlayer::shared();
    bool attack = _towerType == TOWER_TYPE_ATTACK;
    // The left side is the attacker: the player in the attack tower, the opponent in the defence
    // tower.
    KwPlayer* left = attack ? self : result->opponent;
    KwPlayer* right = attack ? result->opponent : self;
    FIGHT_TYPE type = attack ? FIGHT_TYPE_ATTACK_TOWER : FIGHT_TYPE_DEFENCE_TOWER;
    // Closing releases the window; it must outlive the rest of this handler.
    retain();
    closeWindow();
    // The result popup goes in first and the replay after it, so the replay ends up in front. Both
    // use the same result, which the result popup owns and frees.
    KwUIManager::shared()->pushPopupAtFront(KwFightResultPopup::popupWithResult(left, right, result, type));
    KwUIManager::shared()->pushPopupAtFront(KwVSPopup::popupWithEnemy(left, right, result));
    // This may free the window, so no member may be touched after it.
    release();
}
