/*
 * Lets the player pick a weapon or armour for one general from pages of cards. Tapping a card
 * hangs an overlay with the arm and details buttons on it and previews the change in the total
 * attack or defence. Arming and taking off are started through KwLogic, and the popup closes when
 * KwMessageManager reports success. The drawing methods remove their old nodes and build new ones,
 * so they can be called again at any time after init.
 */
#include "bag/KwSelectEquipmentPopup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Engine.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "VxTouchableSpriteSimple.h"
#include "bag/KwEquipmentInfoWindow.h"
#include "data/KwEquipmentAttributes.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

// Accepts null and nodes without a parent. The node fields are set without a retain, so removal
// may destroy the node; clearing the pointer keeps later code from using it.
void forget(engine::Node*& node)
{
    if (node && node->getParent()) node->removeFromParentAndCleanup(true);
    node = nullptr;
}

// Needed because a pointer to a derived node type cannot bind to the Node*& of the overload above.
template <typename T>
void forget(T*& node)
{
    engine::Node* plain = node;
    // Does not recurse: for an exact engine::Node* the plain function is preferred to the
    // template.
    forget(plain);
    node = nullptr;
}

} // namespace

KwSelectEquipmentPopup* KwSelectEquipmentPopup::popupWithGeneralAndEquipmentType(unsigned generalID,
                                                                                 EQUIPMENT_TYPE kind)
{
    KwSelectEquipmentPopup* p = new KwSelectEquipmentPopup();
    p->initWithGeneralAndEquipmentType(generalID, kind);
    p->autorelease();
    return p;
}

bool KwSelectEquipmentPopup::initWithGeneralAndEquipmentType(unsigned generalID, EQUIPMENT_TYPE kind)
{
    // Kept in a field because cards, overlay and page buttons made later need the same priority.
    _priority = KwUIManager::shared()->allocateTouchPriority();
    if (!initWithStyle(POPUP_WINDOW_STYLE_WOOD, _priority)) return false;
    _generalID = generalID;
    _kind = kind;
    // Pages count from 1, which the index arithmetic in drawEquipmentCardList relies on.
    _page = 1;
    use(KwDisplayHelper::shared()->isIphone5() ? "TP-iphone5/WJY.plist" : "TP/WJY.plist");
    addChild(KwUIFactory::makeSprite("WJY_bg_06.png", 235, 139));
    addChild(KwUIFactory::makeSprite("gundongtiao.png", 453, 138));
    addChild(KwUIFactory::makeSprite("icon_zonggongji.png", 335, 250));
    addChild(KwUIFactory::makeSprite("icon_zongfangyu.png", 415, 251));
    engine::Sprite* hint =
        KwUIFactory::makeSprite(kind == EQUIPMENT_TYPE_WEAPON ? "WJY_choose_tips_01.png" : "WJY_choose_tips_02.png", 30, 241);
    hint->setAnchorPoint(engine::Point(0, 0));
    addChild(hint);
    // The take-off button appears only when the general is found and wears a piece of this kind;
    // an id of 0 means none. The worn id is noted here for clickXieXiaBtn.
    if (const KwGeneralAttributes* general = KwPlayer::shared()->getGeneralAttribute(generalID)) {
        const unsigned worn = kind == EQUIPMENT_TYPE_WEAPON ? general->weaponID : general->armorID;
        if (worn != 0) {
            _wornID = worn;
            VxButton* takeOff = VxButton::buttonWithSpriteFrameName(
                "WJY_btn_unload.png", _priority, this, KW_MENU_SELECTOR(KwSelectEquipmentPopup::clickXieXiaBtn), 1.2f);
            takeOff->setPosition(250, 255);
            addChild(takeOff);
            _takeOffButton = takeOff;
        }
    }
    // The list reads _kind, _page and _priority, so it is drawn after they are set.
    drawEquipmentCardList();
    drawTotalAktAndDefLbl();
    return true;
}

void KwSelectEquipmentPopup::onEnter()
{
    KwPopupWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwSelectEquipmentPopup::_onEquipmentArmedSuccess));
    bus->registerObserver(MESSAGE_EQUIPMENT_XIEXIA_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwSelectEquipmentPopup::_onEquipmentDisarmedSuccess));
}

// Mirrors onEnter with the same messages and selectors, so a success message no longer reaches the
// popup once it has left the scene. A registration added there needs its counterpart here.
void KwSelectEquipmentPopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwSelectEquipmentPopup::_onEquipmentArmedSuccess));
    bus->unregisterObserver(MESSAGE_EQUIPMENT_XIEXIA_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwSelectEquipmentPopup::_onEquipmentDisarmedSuccess));
    KwPopupWindow::onExit();
}

void KwSelectEquipmentPopup::closePopup()
{
    // Pushed at the back, this popup may not be the front one: it removes itself.
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}

// ---- drawing

void KwSelectEquipmentPopup::drawEquipmentCardList()
{
    forget(_pageLabel);
    // The overlay hangs on a card inside _scroll, so it has to go first. Removing the scroll layer
    // could destroy the overlay with it, and forget would then call getParent on a dead node.
    forget(_overlay);
    forget(_scroll);
    _scroll = VxScrollLayer::verticalScrollLayerWithSize(engine::Size(442, 200), _priority,
                                                         engine::Sprite::createWithSpriteFrameName("bg_roll.png"), false);
    _scroll->setAnchorPoint(engine::Point(0, 0));
    _scroll->setPosition(20, 40);

    KwPlayer* player = KwPlayer::shared();
    std::vector<unsigned> list;
    // Null entries and pieces already worn are left out; the rest keep the order of the player's
    // list.
    for (const KwEquipmentAttributes* item : _kind == EQUIPMENT_TYPE_WEAPON ? player->weaponList : player->armorList)
        if (item && !player->isEquipmentArmed(item->id, _kind)) list.push_back(item->id);
    const unsigned n = static_cast<unsigned>(list.size());
    // Rounds up: if a page held 20 cards, 41 pieces would give 60 / 20 = 3 pages. An empty list
    // still counts as one page.
    _pageCount = n <= CARDS_PER_PAGE ? 1 : (n + CARDS_PER_PAGE - 1) / CARDS_PER_PAGE;
    // Brings the page back into range after a page turn or when the list has become shorter.
    _page = std::max(1u, std::min(_page, _pageCount));
    if (_pageCount > 1) {
        _pageLabel = engine::LabelBMFont::create(std::to_string(_page) + "/" + std::to_string(_pageCount),
                                                 "Font/yellow_24.fnt");
        _pageLabel->setScale(1.1f);
        _pageLabel->setPosition(245, 30);
        addChild(_pageLabel, 10);
    }
    // First and last are positions counted from 1, hence list[index - 1] below. With 20 cards a
    // page and 41 pieces, page 3 runs from 41 to 41. For an empty list first is 1 and last is 0,
    // so the loop draws nothing.
    const unsigned first = CARDS_PER_PAGE * _page - (CARDS_PER_PAGE - 1);
    const unsigned last = std::min(CARDS_PER_PAGE * _page, n);
    // Leaves a strip at the top and bottom for the page buttons when there is more than one page.
    const float margin = _pageCount > 1 ? 32 : 0;
    const unsigned onPage = n == 0 ? 0 : last - first + 1;
    // Four cards to a row, rounded up: 5 cards take 2 rows, which makes the height 232 on a single
    // page and 296 with both margins.
    const unsigned rows = (onPage + 3) / 4;
    const float height = rows * 106.0f + 20 + 2 * margin;
    static const float kColumns[] = {61, 160, 259, 358};
    engine::Node* content = _scroll->_internalNode;
    for (unsigned index = first; index <= last && index <= n; ++index) {
        const unsigned k = index - first;
        const unsigned id = list[index - 1];
        engine::Node* card = KwUIFactory::makeEquipmentCardNormal(id, _kind, true, 0, true);
        card->setTag(static_cast<int>(id));
        // The y axis points up, so rows are counted down from the top. At height 232 without
        // margins, the first card sits at (61, 171) and the fifth, which starts the second row, at
        // (61, 65).
        card->setPosition(kColumns[k % 4], height - margin - 106.0f * (k / 4 + 1) + 45);
        VxTouchableSpriteSimple* area = VxTouchableSpriteSimple::touchableLayerWithSize(
            engine::Size(89, 85), _priority, this, KW_MENU_SELECTOR(KwSelectEquipmentPopup::clickEquipmentCard));
        // clickEquipmentCard reads the equipment id back from this tag.
        area->setTag(static_cast<int>(id));
        area->setAnchorPoint(engine::Point(0, 0));
        area->setPosition(-61, -45);
        card->addChild(area);
        content->addChild(card);
    }
    if (_pageCount > 1) {
        struct Placed {
            const char* frame;
            engine::SelMenuHandler handler;
            float x;
        };
        const engine::SelMenuHandler up = KW_MENU_SELECTOR(KwSelectEquipmentPopup::clickPageUpBtn);
        const engine::SelMenuHandler down = KW_MENU_SELECTOR(KwSelectEquipmentPopup::clickPageDownBtn);
        // The first page offers only the way down, the last only the way up, and those between
        // offer both. There are at least two pages here, so the first is never also the last.
        const std::vector<Placed> row =
            _page <= 1            ? std::vector<Placed>{{"btn_xiayiye_01.png", down, 225}}
            : _page >= _pageCount ? std::vector<Placed>{{"btn_shangyiye_01.png", up, 225}}
                                  : std::vector<Placed>{{"btn_shangyiye_01.png", up, 168}, {"btn_xiayiye_01.png", down, 258}};
        // The same buttons are placed at both ends of the content: at height 296 with a margin of
        // 32, y is 16 and 275.
        for (float y : {margin / 2, height - margin / 2 - 5})
            for (const Placed& placed : row) {
                VxButton* button = VxButton::buttonWithSpriteFrameName(placed.frame, _priority, this, placed.handler, 1.2f);
                button->setPosition(placed.x, y);
                // As children of the content the buttons scroll with the cards and go away with
                // _scroll on the next redraw.
                content->addChild(button);
            }
    }
    content->setContentSize(engine::Size(442, height));
    _scroll->calculateScrollBar();
    addChild(_scroll);
}

void KwSelectEquipmentPopup::reloadCardBtnNode()
{
    // Drops the overlay from the card chosen before, so one card at most is marked. The new
    // overlay has no parent yet: the caller must position and attach it at once, or nothing keeps
    // it alive.
    forget(_overlay);
    _overlay = engine::Node::create();
    engine::Sprite* mark = KwUIFactory::makeSprite("KP_icon_xuanzhong.png", 14, -2);
    mark->setAnchorPoint(engine::Point(0, 0));
    _overlay->addChild(mark);
    struct Placed {
        const char* frame;
        engine::SelMenuHandler handler;
        float x, y;
    };
    const Placed buttons[] = {
        {"WJY_btn_zhuangbei_01.png", KW_MENU_SELECTOR(KwSelectEquipmentPopup::clickZhuangBeiBtn), 19, 43},
        {"WJY_btn_xiangqing_01.png", KW_MENU_SELECTOR(KwSelectEquipmentPopup::clickXiangQingBtn), 58, 10},
    };
    for (const Placed& placed : buttons) {
        VxButton* button = VxButton::buttonWithSize(engine::Size(55, 55), _priority, this, placed.handler, 1.2f);
        button->setAnchorPoint(engine::Point(0, 0));
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(placed.frame);
        picture->setAnchorPoint(engine::Point(0, 0));
        button->addChild(picture);
        button->isSwallow = true;
        button->setPosition(placed.x, placed.y);
        _overlay->addChild(button);
    }
}

// Shows the totals as they stand now. The positions of these labels also serve
// drawTotalAtkAndDefEffectLbl, which hangs the change beside them.
void KwSelectEquipmentPopup::drawTotalAktAndDefLbl()
{
    forget(_attackLabel);
    forget(_defenceLabel);
    int attack = 0, defence = 0;
    KwPlayer::shared()->getTotalAttackAndDefense(attack, defence);
    _attackLabel = engine::LabelBMFont::create(std::to_string(attack), "Font/white_24.fnt");
    _attackLabel->setPosition(332, 251);
    addChild(_attackLabel);
    _defenceLabel = engine::LabelBMFont::create(std::to_string(defence), "Font/white_24.fnt");
    _defenceLabel->setPosition(410, 251);
    addChild(_defenceLabel);
}

// Previews the totals as if the selected piece were worn by this general. Both new totals are
// fetched, but a weapon shows its effect on attack alone and an armour on defence alone.
void KwSelectEquipmentPopup::drawTotalAtkAndDefEffectLbl()
{
    forget(_changeIcon);
    forget(_changeLabel);
    KwPlayer* player = KwPlayer::shared();
    int attack = 0, defence = 0, newAttack = 0, newDefence = 0;
    player->getTotalAttackAndDefense(attack, defence);
    player->getAffectedAttackAndDefenseByChangingEquipment(_kind, _generalID, _selectedID, newAttack, newDefence);
    const char* icon = nullptr;
    int change = 0;
    engine::Point at;
    if (_kind == EQUIPMENT_TYPE_WEAPON) {
        // Equal totals read as no gain: the down arrow and 0.
        const bool up = newAttack > attack;
        icon = up ? "main_icon_jiagongji_01.png" : "main_icon_xiajiang_01.png";
        // The arrow carries the direction and the number is never negative: 500 to 560 shows up
        // and 60, 560 to 500 shows down and 60.
        change = up ? newAttack - attack : attack - newAttack;
        // The fallback repeats the position set in drawTotalAktAndDefLbl, so the two must change
        // together.
        at = _attackLabel ? _attackLabel->getPosition() : engine::Point(332, 251);
    } else {
        // Equal totals read as no loss: the up arrow and 0.
        const bool up = newDefence - defence >= 0;
        icon = up ? "main_icon_jiafangyu_01.png" : "main_icon_xiajiang_01.png";
        change = up ? newDefence - defence : defence - newDefence;
        at = _defenceLabel ? _defenceLabel->getPosition() : engine::Point(410, 251);
    }
    _changeLabel = engine::LabelBMFont::create(std::to_string(change), "Font/white_24.fnt");
    _changeLabel->setScale(0.85f);
    _changeLabel->setPosition(at.x + 8, at.y + 13);
    addChild(_changeLabel);
    _changeIcon = KwUIFactory::makeSprite(icon, at.x - 4, at.y + 13);
    addChild(_changeIcon);
}

// ---- touch handlers

void KwSelectEquipmentPopup::clickEquipmentCard(engine::Object* sender)
{
    engine::Node* area = dynamic_cast<engine::Node*>(sender);
    // Without a parent there is no card to hang the overlay on, so the tap is ignored.
    if (!area || !area->getParent()) return;
    // Set before anything is drawn: the preview below reads it, as do the overlay's buttons when
    // they are tapped later.
    _selectedID = static_cast<unsigned>(area->getTag());
    reloadCardBtnNode();
    _overlay->setPosition(area->getPosition());
    // Attached to the card rather than the popup, so the overlay scrolls with it; 66 puts it above
    // the card's other children added at the default order.
    area->getParent()->addChild(_overlay, 66);
    // The totals come first, because the preview takes its position from their labels.
    drawTotalAktAndDefLbl();
    drawTotalAtkAndDefEffectLbl();
}

void KwSelectEquipmentPopup::clickZhuangBeiBtn(engine::Object*)
{
    engine::log(" arm Equipment !");
    KwTutorialManager::shared()->hideTutorial();
    // This only starts the arming. The popup stays open until the success message reaches
    // _onEquipmentArmedSuccess.
    KwLogic::shared()->equipmentShangZhenStart(_selectedID, _generalID);
}

void KwSelectEquipmentPopup::clickXiangQingBtn(engine::Object*)
{
    engine::log("Go EquipmentInfo !");
    // Copied before closing, so that opening the details does not depend on what closing does to
    // the fields.
    const unsigned selected = _selectedID;
    const unsigned general = _generalID;
    const EQUIPMENT_TYPE kind = _kind;
    // The popup may lose its last reference in closePopup while this handler is still running;
    // release therefore stays last.
    retain();
    closePopup();
    KwUIManager::shared()->pushWindow(KwEquipmentInfoWindow::windowWithEquipmentId(selected, kind, general));
    release();
}

// _wornID was noted at init, and this button exists only when a piece was worn then.
void KwSelectEquipmentPopup::clickXieXiaBtn(engine::Object*) { KwLogic::shared()->equipmentXieXiaStart(_wornID); }

void KwSelectEquipmentPopup::clickPageDownBtn(engine::Object*)
{
    // No upper check is needed: drawEquipmentCardList clamps the page, so going past 3 of 3 stays
    // at 3.
    ++_page;
    drawEquipmentCardList();
}

void KwSelectEquipmentPopup::clickPageUpBtn(engine::Object*)
{
    // _page is unsigned, so the guard also rules out wrapping below zero.
    if (_page > 1) --_page;
    drawEquipmentCardList();
}

// ---- messages

void KwSelectEquipmentPopup::_onEquipmentArmedSuccess(void*) { closePopup(); }

// Closing takes the place of a redraw, so the worn id and the card list need no refreshing after a
// change.
void KwSelectEquipmentPopup::_onEquipmentDisarmedSuccess(void*) { closePopup(); }
