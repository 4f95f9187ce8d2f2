/*
 * Builds a paged grid of the player's generals of one camp and acts on the card that is tapped. A
 * camp switch or page button changes the camp or page, and the grid is then thrown away and
 * rebuilt from candidates(). In arm mode a tap stores the general, hangs two buttons on the card
 * and previews the new totals; the arm button starts a request, whose success message closes the
 * popup. In the upgrade modes a tap closes the popup at once and opens the upgrade window. Mode,
 * excluded general and page must be set before init triggers the first drawing.
 */
#include "generals/KwSelectWuJiangPopup.h"

#include "LabelBMFont.h"
#include "Log.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "generals/KwUpgradeCandidatePopup.h"
#include "generals/KwWuJiangInfoWindow.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

using engine::LabelBMFont;
using engine::Point;
using engine::Size;
using engine::Sprite;

namespace {

// The camp switches from left to right: nation, on frame, off frame.
struct CampSwitch {
    // Camp number from 1 to 5. It is also the switch's tag and its index in _switches, whose entry
    // 0 stays null.
    unsigned nation;
    const char* on;
    const char* off;
};
// The order here is the order on screen, not numeric, so code finds a switch by its nation and not
// by its position in this table.
const CampSwitch kCamps[] = {{2, "WJY_btn_wei_sel.png", "WJY_btn_wei_nor.png"},
                             {3, "WJY_btn_shu_sel.png", "WJY_btn_shu_nor.png"},
                             {1, "WJY_btn_wu_sel.png", "WJY_btn_wu_nor.png"},
                             {4, "WJY_btn_qun_sel.png", "WJY_btn_qun_nor.png"},
                             {5, "WJY_btn_shen_sel.png", "WJY_btn_shen_nor.png"}};

LabelBMFont* numberLabel(int value, const char* font)
{
    return LabelBMFont::create(VxStringFromInteger(value), font);
}

// Clears the caller's pointer along with removing the node, because the removal may release the
// last reference. Null is accepted, so the drawing steps can call this on their first run.
void removeNode(engine::Node*& node)
{
    if (node) node->removeFromParentAndCleanup(true);
    node = nullptr;
}

// A pointer to a derived class cannot bind to a Node*&, so this goes through a plain copy and then
// clears the caller's own pointer. The inner call picks the overload above, which is the better
// match for Node*, so there is no recursion.
template <typename T>
void removeNode(T*& node)
{
    engine::Node* plain = node;
    removeNode(plain);
    node = nullptr;
}

} // namespace

KwSelectWuJiangPopup* KwSelectWuJiangPopup::popupWithGeneralSlot(unsigned slot)
{
    KwSelectWuJiangPopup* p = new KwSelectWuJiangPopup();
    p->initWithGeneralSlotAndType(slot, SELECT_GENERAL_POPUP_TYPE_ARM, 0);
    p->autorelease();
    return p;
}

// Slot 0 is a filler: within this class the slot is read only by the preview and the two card
// buttons, which an upgrade pick does not reach.
KwSelectWuJiangPopup* KwSelectWuJiangPopup::popupWithType(SELECT_GENERAL_POPUP_TYPE type, unsigned generalID)
{
    KwSelectWuJiangPopup* p = new KwSelectWuJiangPopup();
    p->initWithGeneralSlotAndType(0, type, generalID);
    p->autorelease();
    return p;
}

bool KwSelectWuJiangPopup::initWithGeneralSlotAndType(unsigned slot, SELECT_GENERAL_POPUP_TYPE type,
                                                      unsigned excludedGeneralID)
{
    // The sheet has to be loaded before the sprites below are created from their frame names.
    use(KwDisplayHelper::shared()->isIphone5() ? "TP-iphone5/WJY.plist" : "TP/WJY.plist");
    if (!initWithStyle(POPUP_WINDOW_STYLE_WOOD, KwUIManager::shared()->allocateTouchPriority())) return false;
    _slot = slot;
    _type = type;
    // An excluded ID of 0 leaves nobody out as long as no general has ID 0; arm mode and the
    // upgrade rules pages pass it.
    _excludedID = excludedGeneralID;
    _chosenID = 0;
    _page = 1;
    _nation = 2;

    Sprite* background = Sprite::createWithSpriteFrameName("WJY_bg_06.png");
    background->setPosition(Point(235, 139));
    addChild(background);
    Sprite* track = Sprite::createWithSpriteFrameName("gundongtiao.png");
    track->setPosition(Point(453, 138));
    addChild(track);

    float x = 45;
    for (const CampSwitch& camp : kCamps) {
        VxTouchableSpriteWithSwitch* sw = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
            Size(40, 40), touchPriority, camp.on, camp.off, this,
            KW_MENU_SELECTOR(KwSelectWuJiangPopup::setNationSwitch));
        sw->setAnchorPoint(Point(0.5f, 0));
        sw->setPosition(Point(x, 240));
        sw->setTag(static_cast<int>(camp.nation));
        addChild(sw);
        // Stored by nation and not by screen position: the leftmost switch goes to entry 2, the
        // middle one to entry 1.
        _switches[camp.nation] = sw;
        x += 62;
    }
    // Lights the switch of the starting camp and draws the first grid. It must name the same camp
    // as _nation, or a tap on the lit switch would not be recognised as a repeat.
    setSwitchByNation(2);

    // The totals exist only in arm mode; the change preview checks for them and draws nothing
    // without them.
    if (_type == SELECT_GENERAL_POPUP_TYPE_ARM) {
        Sprite* atk = Sprite::createWithSpriteFrameName("icon_zonggongji.png");
        atk->setPosition(Point(370, 270));
        addChild(atk);
        Sprite* def = Sprite::createWithSpriteFrameName("icon_zongfangyu.png");
        def->setPosition(Point(415, 251));
        addChild(def);
        drawTotalAktAndDefLbl();
    }

    KwPlayer* player = KwPlayer::shared();
    // The numbers on the switches are computed once, here, and are not refreshed when the grid is
    // redrawn. They come from the player's counting methods, which get only the camp, and not from
    // candidates().
    for (const CampSwitch& camp : kCamps) {
        unsigned count = 0;
        switch (_type) {
        case SELECT_GENERAL_POPUP_TYPE_ARM: count = player->getGeneralCountByNational(camp.nation); break;
        case SELECT_GENERAL_POPUP_TYPE_UPGRADE_STAR:
            count = player->getGeneralCountByNationForUpgradeStar(camp.nation);
            break;
        case SELECT_GENERAL_POPUP_TYPE_UPGRADE_QUALITY:
            count = player->getGeneralCountByNationForUpgradeQuality(camp.nation);
            break;
        }
        LabelBMFont* label = numberLabel(static_cast<int>(count), "Font/white_24.fnt");
        label->setScale(0.8f);
        label->setAnchorPoint(Point(0, 0));
        label->setPosition(Point(42, 1));
        _switches[camp.nation]->addChild(label);
    }
    return true;
}

VxTouchableSpriteWithSwitch* KwSelectWuJiangPopup::getSwitch(unsigned nation) const
{
    // The range check keeps the index inside the six-entry array and leaves out the unused entry
    // 0.
    return nation >= 1 && nation <= 5 ? _switches[nation] : nullptr;
}

void KwSelectWuJiangPopup::onEnter()
{
    // The observer is in place before the tutorial hears that the popup opened, so a success
    // message sent in reaction to that would already be received.
    KwPopup::onEnter();
    KwMessageManager::shared()->registerObserver(
        MESSAGE_GENERAL_SHANGZHEN_SUCCESS, this, KW_MESSAGE_SELECTOR(KwSelectWuJiangPopup::_onGeneralShangZhenSuccess));
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_SELECT_GENERAL_OPENED, nullptr);
}

void KwSelectWuJiangPopup::onExit()
{
    KwPopupWindow::onExit();
    KwMessageManager::shared()->unregisterObserver(
        MESSAGE_GENERAL_SHANGZHEN_SUCCESS, this, KW_MESSAGE_SELECTOR(KwSelectWuJiangPopup::_onGeneralShangZhenSuccess));
}

// Makes exactly one switch lit and redraws the grid for that camp. It does not update _nation or
// _page, so callers set both first; a camp outside 1 to 5 leaves everything as it was.
void KwSelectWuJiangPopup::setSwitchByNation(unsigned nation)
{
    if (nation < 1 || nation > 5) return;
    for (unsigned n = 1; n <= 5; ++n) {
        if (_switches[n]) _switches[n]->switchTo(n == nation);
    }
    drawGeneralCardByNation(nation);
}

void KwSelectWuJiangPopup::setNationSwitch(engine::Object* sender)
{
    auto* sw = static_cast<engine::Node*>(sender);
    unsigned nation = static_cast<unsigned>(sw->getTag());
    // A tap on the current camp keeps the page and the picked card; going on would reset the page
    // to 1 and rebuild the grid.
    if (nation == _nation) return;
    // The page number belongs to the old camp, whose list may be longer, so the new camp starts at
    // its first page.
    _page = 1;
    _nation = nation;
    setSwitchByNation(nation);
}

// Walks the player's generals of the camp and keeps those the mode accepts. A camp without an
// entry gives an empty list, and entries that are null, excluded or lack their static record are
// skipped. The result is computed afresh on each call, so the grid follows changes in the player's
// data at the next redraw.
std::vector<unsigned> KwSelectWuJiangPopup::candidates(unsigned nation) const
{
    std::vector<unsigned> ids;
    KwPlayer* player = KwPlayer::shared();
    auto camp = player->generalsByCamp.find(nation);
    if (camp == player->generalsByCamp.end()) return ids;
    KwStaticInfo* info = KwStaticInfo::shared();
    for (const KwGeneralAttributes* general : camp->second) {
        if (!general || general->id == _excludedID || !general->general) continue;
        unsigned star = general->general->star;
        bool listed = false;
        switch (_type) {
        case SELECT_GENERAL_POPUP_TYPE_ARM: listed = !player->isGeneralArmed(general->id, false); break;
        case SELECT_GENERAL_POPUP_TYPE_UPGRADE_STAR:
            // The lower bound is included and the upper one is not: with a need of 3 and a maximum
            // of 5, stars 3 and 4 are listed and 5 is not. Level is not tested here; the grid
            // shows such generals with a mark instead.
            listed = star >= info->getConfig("card_levelup_need") && star < info->getConfig("max_star_number");
            break;
        case SELECT_GENERAL_POPUP_TYPE_UPGRADE_QUALITY:
            // Here the star is only an entry condition; what must still have room to grow is the
            // quality.
            listed = star >= info->getConfig("card_qualityup_need") &&
                     general->quality < info->getConfig("max_quality_level");
            break;
        }
        if (listed) ids.push_back(general->id);
    }
    return ids;
}

// Rebuilds the whole grid for the current page: old nodes go, the page is clamped, cards are laid
// out in rows of four, and page buttons are added when there is more than one page.
void KwSelectWuJiangPopup::drawGeneralCardByNation(unsigned nation)
{
    // The card buttons hang on a card inside the scroll layer. They go first, so that _cardButtons
    // is cleared and does not outlive the card it points into.
    removeNode(_cardButtons);
    removeNode(_pageLabel);
    removeNode(_scroll);

    _scroll = VxScrollLayer::verticalScrollLayerWithSize(Size(442, 200), touchPriority,
                                                         Sprite::createWithSpriteFrameName("bg_roll.png"), false);
    _scroll->setAnchorPoint(Point(0, 0));
    _scroll->setPosition(Point(20, 40));

    std::vector<unsigned> ids = candidates(nation);
    unsigned n = static_cast<unsigned>(ids.size());
    // Rounds up, with at least one page: 0 to 40 generals give 1 page, 41 give 2, 80 give 2 and 81
    // give 3.
    unsigned pages = n <= CARDS_PER_PAGE ? 1 : n / CARDS_PER_PAGE + (n % CARDS_PER_PAGE ? 1 : 0);
    // The list may have become shorter since the last drawing, and clickPageDownBtn increments
    // without a check, so the page is brought back into range here.
    if (_page > pages) _page = pages;
    if (_page < 1) _page = 1;
    if (pages > 1) {
        _pageLabel = LabelBMFont::create(std::string(VxStringFromInteger(static_cast<int>(_page))) + "/" +
                                             VxStringFromInteger(static_cast<int>(pages)),
                                         "Font/yellow_24.fnt");
        _pageLabel->setScale(1.1f);
        _pageLabel->setPosition(Point(240, 20));
        addChild(_pageLabel, 10);
    }
    // With 95 generals, page 3 covers indexes 80 to 94: first is 80, last is min(95, 120) = 95,
    // and 15 cards are drawn.
    unsigned first = CARDS_PER_PAGE * (_page - 1);
    unsigned last = std::min(n, CARDS_PER_PAGE * _page);
    unsigned onPage = last > first ? last - first : 0;
    // A margin of 32 is kept at both top and bottom for the page buttons, and dropped when there
    // is a single page.
    float m = pages > 1 ? 32 : 0;
    unsigned rows = onPage / 4 + (onPage % 4 ? 1 : 0);
    // For those 15 cards there are 4 rows, so the height is 4 * 106 + 20 + 64 = 508.
    float height = rows * 106 + 20 + 2 * m;
    engine::Node* content = _scroll->_internalNode;
    content->setContentSize(Size(442, height));

    KwStaticInfo* info = KwStaticInfo::shared();
    KwPlayer* player = KwPlayer::shared();
    const float xs[] = {64, 163, 262, 361};
    for (unsigned k = 0; k < onPage; ++k) {
        unsigned id = ids[first + k];
        Sprite* card = KwUIFactory::makeGeneralCardNormal(id, true, 0, true);
        card->setTag(static_cast<int>(id));
        // The y axis points up, so rows are counted down from the top. At height 508 with margin
        // 32 the first row sits at 508 - 32 - 106 + 45 = 415 and the fourth at 97.
        card->setPosition(Point(xs[k % 4], height - m - 106 * (k / 4 + 1) + 45));
        content->addChild(card);

        const KwGeneralAttributes* general = player->getGeneralAttribute(id);
        unsigned star = general && general->general ? general->general->star : 0;
        // Only a star upgrade has a level requirement. Such a card stays visible, but its touch
        // area leads to a notice instead of a pick, and a mark with the needed level is laid over
        // it.
        bool levelLow = _type == SELECT_GENERAL_POPUP_TYPE_UPGRADE_STAR && general &&
                        !info->isLevelEnoughUpgradeStar(star, general->level);
        VxTouchableSpriteSimple* area = VxTouchableSpriteSimple::touchableLayerWithSize(
            Size(89, 85), touchPriority, this,
            levelLow ? KW_MENU_SELECTOR(KwSelectWuJiangPopup::clickGeneralCardLevelNotEnough)
                     : KW_MENU_SELECTOR(KwSelectWuJiangPopup::clickGeneralCard));
        area->setAnchorPoint(Point(0.5f, 0.5f));
        // The click handlers learn which general was tapped from this tag alone.
        area->setTag(static_cast<int>(id));
        area->validTouchRect = _scroll->getRect();
        card->addChild(area);
        if (levelLow) {
            Sprite* mark = Sprite::createWithSpriteFrameName("WJY_icon_dengjibugou.png");
            card->addChild(mark, 9999);
            std::string text = info->getTextByID(10053103);
            // The text holds the marker @1, which is replaced by the level that this star
            // requires.
            VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(info->getLvRequirementforUpgradeGeneralStar(star))));
            LabelBMFont* label = LabelBMFont::create(text, "Font/white_24.fnt");
            label->setPosition(Point(0, -15));
            card->addChild(label, 10000);
        }
    }

    if (pages > 1) {
        auto pageButton = [&](const char* frame, engine::SelMenuHandler handler, float x, float y) {
            VxButton* button = VxButton::buttonWithSpriteFrameName(frame, touchPriority, this, handler, 1.2f);
            // The tag carries the camp, from which the page handlers know which grid to redraw.
            button->setTag(static_cast<int>(nation));
            button->setPosition(Point(x, y));
            content->addChild(button);
        };
        bool firstPage = _page == 1;
        bool lastPage = _page == pages;
        if (!lastPage) {
            // A lone button sits at 225; on a middle page the two stand side by side, back at 168
            // and forward at 258. Each is added twice, at the bottom and at the top of the
            // content, so a long page can be turned from either end.
            float x = firstPage ? 225 : 258;
            pageButton("btn_xiayiye_01.png", KW_MENU_SELECTOR(KwSelectWuJiangPopup::clickPageDownBtn), x, 16);
            pageButton("btn_xiayiye_01.png", KW_MENU_SELECTOR(KwSelectWuJiangPopup::clickPageDownBtn), x, height - 21);
        }
        if (!firstPage) {
            float x = lastPage ? 225 : 168;
            pageButton("btn_shangyiye_01.png", KW_MENU_SELECTOR(KwSelectWuJiangPopup::clickPageUpBtn), x, 11);
            pageButton("btn_shangyiye_01.png", KW_MENU_SELECTOR(KwSelectWuJiangPopup::clickPageUpBtn), x, height - 21);
        }
    }
    addChild(_scroll);
}

void KwSelectWuJiangPopup::clickPageDownBtn(engine::Object* sender)
{
    ++_page;
    // The tag is read before the redraw starts, because the redraw removes the scroll layer
    // together with the button that sent the click.
    drawGeneralCardByNation(static_cast<unsigned>(static_cast<engine::Node*>(sender)->getTag()));
}

void KwSelectWuJiangPopup::clickPageUpBtn(engine::Object* sender)
{
    // The page is unsigned and starts at 1, so it must not be lowered past its first value.
    if (_page > 1) --_page;
    drawGeneralCardByNation(static_cast<unsigned>(static_cast<engine::Node*>(sender)->getTag()));
}

void KwSelectWuJiangPopup::clickGeneralCard(engine::Object* sender)
{
    // Closing the popup below may drop its last reference while this handler is still running; the
    // guard keeps the object alive until it returns.
    engine::RetainGuard keep(this);
    auto* area = static_cast<engine::Node*>(sender);
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_GENERAL_CLICKED, nullptr);
    _chosenID = static_cast<unsigned>(area->getTag());
    if (_type != SELECT_GENERAL_POPUP_TYPE_ARM) {
        unsigned chosen = _chosenID;
        UPGRADE_POPUP_TYPE mode =
            _type == SELECT_GENERAL_POPUP_TYPE_UPGRADE_STAR ? UPGRADE_POPUP_TYPE_STAR : UPGRADE_POPUP_TYPE_QUALITY;
        // The pick is copied and the popup closed before the upgrade window is pushed, so the two
        // are not stacked.
        KwPopup::closePopup();
        KwUIManager::shared()->pushWindow(KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(mode, chosen));
        return;
    }
    engine::Node* card = area->getParent();
    // The preview reads _chosenID, set above, and the button node must exist before it can be
    // placed. The touch area's parent is the card, so the buttons move with it when the list
    // scrolls.
    reloadCardBtnNode();
    drawTotalAktAndDefEffectLbl();
    _cardButtons->setPosition(Point(-61, -45));
    if (card) card->addChild(_cardButtons, 66);
}

void KwSelectWuJiangPopup::clickGeneralCardLevelNotEnough(engine::Object*)
{
    KwMainUI::shared()->showNotice(10015101u, true, false);
}

// Replaces the selection overlay, so at most one card carries the frame and buttons. The new node
// has no parent yet; clickGeneralCard places it and hangs it on the card.
void KwSelectWuJiangPopup::reloadCardBtnNode()
{
    removeNode(_cardButtons);
    _cardButtons = engine::Node::create();
    Sprite* frame = Sprite::createWithSpriteFrameName("KP_icon_xuanzhong.png");
    frame->setAnchorPoint(Point(0, 0));
    frame->setPosition(Point(14, -2));
    _cardButtons->addChild(frame);
    auto button = [&](const char* image, engine::SelMenuHandler handler, float x, float y) {
        VxButton* b = VxButton::buttonWithSize(Size(55, 55), touchPriority, this, handler, 1.2f);
        b->setAnchorPoint(Point(0, 0));
        b->isSwallow = true;
        Sprite* picture = Sprite::createWithSpriteFrameName(image);
        picture->setAnchorPoint(Point(0, 0));
        b->addChild(picture);
        b->setPosition(Point(x, y));
        _cardButtons->addChild(b);
    };
    button("WJY_btn_shangzhen.png", KW_MENU_SELECTOR(KwSelectWuJiangPopup::clickZhuangBeiBtn), 19, 43);
    button("WJY_btn_xiangqing_01.png", KW_MENU_SELECTOR(KwSelectWuJiangPopup::clickXiangQingBtn), 58, 10);
}

// Draws the line-up's present totals. The change marks are later placed relative to these two
// labels.
void KwSelectWuJiangPopup::drawTotalAktAndDefLbl()
{
    removeNode(_atkTotal);
    removeNode(_defTotal);
    int atk = 0;
    int def = 0;
    KwPlayer::shared()->getTotalAttackAndDefense(atk, def);
    _atkTotal = numberLabel(atk, "Font/white_24.fnt");
    _atkTotal->setPosition(Point(365, 270));
    addChild(_atkTotal);
    _defTotal = numberLabel(def, "Font/white_24.fnt");
    _defTotal->setPosition(Point(409, 251));
    addChild(_defTotal);
}

// Compares the line-up's totals with those after putting the chosen general into the slot, and
// shows each difference as an icon and a number. The previous marks go first, so a second pick
// does not draw over the first.
void KwSelectWuJiangPopup::drawTotalAktAndDefEffectLbl()
{
    removeNode(_atkChange);
    removeNode(_defChange);
    removeNode(_atkChangeIcon);
    removeNode(_defChangeIcon);
    if (!_atkTotal || !_defTotal) return;
    KwPlayer* player = KwPlayer::shared();
    int atk = 0;
    int def = 0;
    player->getTotalAttackAndDefense(atk, def);
    // Without a what-if (a slot the lord lacks) nothing changes. The what-if adds to what it
    // is given.
    int newAtk = 0;
    int newDef = 0;
    if (_slot < player->armedGenerals.size() && player->getGeneralAttribute(_chosenID)) {
        player->getAffectedAttackAndDefenseByChangingGeneral(_slot, _chosenID, newAtk, newDef);
    } else {
        newAtk = atk;
        newDef = def;
    }

    // Equal totals show the attack going down and the defence going up, both by 0.
    bool atkUp = newAtk > atk;
    bool defDown = newDef < def;
    // Places one mark just above its total: for an attack total at (365, 270) the icon lands at
    // (361, 283) and the number at (373, 283). The number has no sign, since the icon tells the
    // direction: 1000 to 1050 shows the up icon with 50, and 800 to 780 the down icon with 20.
    auto place = [&](engine::LabelBMFont* total, const char* icon, int change, engine::Sprite*& iconOut,
                     engine::LabelBMFont*& labelOut) {
        const Point at = total->getPosition();
        iconOut = Sprite::createWithSpriteFrameName(icon);
        iconOut->setPosition(Point(at.x - 4, at.y + 13));
        addChild(iconOut);
        labelOut = numberLabel(change, "Font/white_24.fnt");
        labelOut->setScale(0.85f);
        labelOut->setPosition(Point(at.x + 8, at.y + 13));
        addChild(labelOut);
    };
    // The totals' positions were corrected once as they were added; the change marks sit
    // relative to them, so they are not corrected again.
    bool adjust = isAutoAdjustWideScreen();
    setIsAutoAdjustWideScreen(false);
    place(_atkTotal, atkUp ? "main_icon_jiagongji_01.png" : "main_icon_xiajiang_01.png",
          atkUp ? newAtk - atk : atk - newAtk, _atkChangeIcon, _atkChange);
    place(_defTotal, defDown ? "main_icon_xiajiang_01.png" : "main_icon_jiafangyu_01.png",
          defDown ? def - newDef : newDef - def, _defChangeIcon, _defChange);
    // The previous setting is restored, whatever it was, so later children of the popup are placed
    // as before.
    setIsAutoAdjustWideScreen(adjust);
}

// Only starts the arming; the popup stays open until the success message arrives. _chosenID must
// keep its value until then, because the handler uses it to find the general's sound.
void KwSelectWuJiangPopup::clickZhuangBeiBtn(engine::Object*)
{
    KwTutorialManager::shared()->hideTutorial();
    engine::log("============== click zhuangbei btn");
    KwLogic::shared()->generalShangZhenStart(_chosenID, _slot);
    engine::log("============== click zhuangbei btn end");
}

void KwSelectWuJiangPopup::clickXiangQingBtn(engine::Object*)
{
    engine::RetainGuard keep(this);
    // Both values are taken before closing, and the info window is pushed only once this popup has
    // closed.
    unsigned chosen = _chosenID;
    unsigned slot = _slot;
    closePopup();
    KwUIManager::shared()->pushWindow(KwWuJiangInfoWindow::windowWithGeneralID(chosen, static_cast<int>(slot), true));
}

void KwSelectWuJiangPopup::_onGeneralShangZhenSuccess(void*)
{
    // The popup closes itself while the message is still being delivered to it, hence the guard.
    engine::RetainGuard keep(this);
    const KwGeneralAttributes* general = KwPlayer::shared()->getGeneralAttribute(_chosenID);
    // A missing general or static record costs only the sound; the popup closes either way.
    if (general && general->general) {
        VxSound::shared()->playEffect(KwStaticInfo::getGeneralSoundName(general->general->sound.c_str()));
    }
    closePopup();
}
