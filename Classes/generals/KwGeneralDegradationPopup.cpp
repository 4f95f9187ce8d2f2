/*
 * Shows a paged card grid and sends the ticked generals to KwLogic; _type decides which generals
 * are listed, how many may be ticked and which request goes out. _drawContentNode rebuilds the
 * list from the player's generals, while _candidates keeps the ticks apart from the cards so that
 * they outlast a page turn. The main button copies the ticks into _requestList, asks for
 * confirmation where needed and sends them. The answer comes back as a message, observed between
 * onEnter and onExit. A success stores its result, sets _busy, fades the used cards and, after
 * BUSY_TIME, redraws the grid and opens the result popup.
 */
#include "generals/KwGeneralDegradationPopup.h"

#include <algorithm>
#include <string>

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "LabelBMFont.h"
#include "ParticleSystem.h"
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
#include "data/KwResolveGeneralResult.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "data/KwUpgradeGeneralResult.h"
#include "generals/KwGeneralUpgradeResultPopup.h"
#include "generals/KwResloveGeneralResultPopup.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

using engine::Point;
using engine::Size;
using engine::Sprite;

namespace {

const char* const kSelectSound = "Music/sound_ui_select.mp3";

// Null for a missing general as well as for one without a static record, so callers need a single
// check before reading star, camps or id.
const KwGeneral* typeOf(const KwGeneralAttributes* general) { return general ? general->general : nullptr; }

// The grid's order inside a star group: generals of camp 5 after the others, then static type
// id descending, quality ascending, level ascending.
bool gridOrder(const KwGeneralAttributes* a, const KwGeneralAttributes* b)
{
    const KwGeneral* ta = typeOf(a);
    const KwGeneral* tb = typeOf(b);
    bool specialA = ta && ta->camps == 5;
    bool specialB = tb && tb->camps == 5;
    // When exactly one of the two is of camp 5, a goes first only if b is that one. The ids,
    // quality and level are compared only between generals on the same side of this split.
    if (specialA != specialB) return specialB;
    // A general without a static record counts as id 0 and so sorts behind those with a higher id.
    unsigned idA = ta ? ta->id : 0;
    unsigned idB = tb ? tb->id : 0;
    if (idA != idB) return idA > idB;
    if (a->quality != b->quality) return a->quality < b->quality;
    return a->level < b->level;
}

// Fetches a text and puts the values into its placeholders by position: the first value replaces
// "@1", the second "@2" and so on. The order of the list at the call must therefore match the
// numbering in the text.
std::string filled(unsigned textID, std::initializer_list<unsigned> values)
{
    std::string text = KwStaticInfo::shared()->getTextByID(textID);
    int n = 1;
    for (unsigned value : values) {
        VxStringReplace(text, "@" + std::to_string(n++), VxStringFromInteger(static_cast<int>(value)));
    }
    return text;
}

} // namespace

KwGeneralDegradationPopup* KwGeneralDegradationPopup::popup(DEGRADATION_POPUP_TYPE type)
{
    return popupWithoutSelectedGeneral(0, type);
}

KwGeneralDegradationPopup* KwGeneralDegradationPopup::popupWithoutSelectedGeneral(unsigned generalID,
                                                                                  DEGRADATION_POPUP_TYPE type)
{
    KwGeneralDegradationPopup* w = new KwGeneralDegradationPopup();
    w->initWithoutSelectedGeneral(generalID, type);
    w->autorelease();
    return w;
}

// At most one of the two results is set, since each success handler accepts messages only in its
// own mode. They are freed differently: the upgrade result is reference counted, the decomposition
// record is plainly owned.
KwGeneralDegradationPopup::~KwGeneralDegradationPopup()
{
    // Results kept through the busy time of a window that closed meanwhile.
    if (_keptUpgrade) _keptUpgrade->release();
    delete _keptResolve;
}

bool KwGeneralDegradationPopup::initWithoutSelectedGeneral(unsigned generalID, DEGRADATION_POPUP_TYPE type)
{
    // The base init comes first because the buttons and the list built below are all given
    // touchPriority.
    if (!KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false)) return false;
    // The inherited close button is hidden and made untouchable, as this window gets its own one
    // at the right edge further down.
    if (_closeButton) {
        _closeButton->setVisible(false);
        _closeButton->setTouchEnabled(false);
    }
    bool tall = KwDisplayHelper::shared()->isIphone5();
    use(tall ? "TP-iphone5/WJFJ.plist" : "TP/WJFJ.plist");
    _page = 1;
    _type = type;
    _targetID = generalID;
    // The static record is looked up once, when the window opens. It stays set even if the player
    // loses the general later, so _onDieGeneralBtnClick looks the target up again before it sends
    // anything.
    _targetGeneral = generalID ? typeOf(KwPlayer::shared()->getGeneralAttribute(generalID)) : nullptr;

    for (const char* frame : {"WJFJ_bg_01.png", "WJFJ_bg_02.png"}) {
        Sprite* background = Sprite::createWithSpriteFrameName(frame);
        background->setPosition(Point(240, 137));
        addChild(background);
    }
    bool decompose = type == DEGRADATION_POPUP_TYPE_DECOMPOSE;
    if (decompose) {
        Sprite* title = Sprite::createWithSpriteFrameName("WJFJ_icon_wujiangfenjie.png");
        title->setPosition(Point(240, 275));
        addChild(title);
    }
    Sprite* rules = Sprite::createWithSpriteFrameName(decompose ? "WJFJ_fenjieshuoming.png" : "WJFJ_shengxingshuoming.png");
    rules->setAnchorPoint(Point(0, 0.5f));
    rules->setPosition(Point(40, 240));
    addChild(rules);

    KwUIFactory::addRightEdgeCloseButton(this, touchPriority, KW_MENU_SELECTOR(KwGeneralDegradationPopup::_onCloseControl),
                                         10, Size(30, 50));

    // Both modes share this button and its handler; only the picture differs here, and the handler
    // branches on _type.
    VxButton* main = VxButton::buttonWithSpriteFrameName(
        decompose ? "btn_fenjiewujiang_01.png" : "btn_shengxing.png", touchPriority, this,
        KW_MENU_SELECTOR(KwGeneralDegradationPopup::_onDieGeneralBtnClick), 1.2f);
    main->setPosition(Point(401, 42));
    addChild(main);

    // Drawn last because it reads _type, _targetID, _targetGeneral and _page, all set above.
    _drawContentNode();
    return true;
}

void KwGeneralDegradationPopup::onEnter()
{
    KwWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_DIE_GENERAL_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwGeneralDegradationPopup::_onDecomposeSuccess));
    bus->registerObserver(MESSAGE_UPGRADE_STAR_BY_GENERAL_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwGeneralDegradationPopup::_onStarUpgradeSuccess));
}

void KwGeneralDegradationPopup::onExit()
{
    // Mirrors onEnter pair by pair. A message registered there must also be removed here, or the
    // bus would keep an entry for a window that has left the stage.
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_DIE_GENERAL_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwGeneralDegradationPopup::_onDecomposeSuccess));
    bus->unregisterObserver(MESSAGE_UPGRADE_STAR_BY_GENERAL_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwGeneralDegradationPopup::_onStarUpgradeSuccess));
    KwWindow::onExit();
}

bool KwGeneralDegradationPopup::isConsumeKeyBack() { return !_busy; }

void KwGeneralDegradationPopup::_onCloseControl(engine::Object*) { closeWindow(); }

// With no target the need is 0, but then _drawContentNode finds no eligible general in star mode
// either, so nothing can be ticked.
unsigned KwGeneralDegradationPopup::_need() const { return _targetGeneral ? _targetGeneral->upgradeStarGeneralNeed : 0; }

bool KwGeneralDegradationPopup::isSelected(unsigned generalID) const
{
    // The id alone does not tell the star group, so the groups are searched in turn. An id that
    // was never listed counts as not selected.
    for (const auto& group : _candidates) {
        auto found = group.second.find(generalID);
        if (found != group.second.end()) return found->second;
    }
    return false;
}

// Rebuilds the whole list: gathers the eligible generals, sorts them, cuts out the current page,
// measures its height and then places the cards from the top down. It runs at opening, on each
// page turn and after a success, and it may correct _page on the way.
void KwGeneralDegradationPopup::_drawContentNode()
{
    if (_cardList) _cardList->removeFromParentAndCleanup(true);
    _cardList = nullptr;
    _pageCards.clear();
    KwPlayer* player = KwPlayer::shared();
    bool decompose = _type == DEGRADATION_POPUP_TYPE_DECOMPOSE;

    // Eligible generals, entered unselected unless they are listed already.
    std::map<unsigned, std::vector<KwGeneralAttributes*>> groups; // star -> generals
    unsigned count = 0;
    for (const auto& owned : player->generals) {
        KwGeneralAttributes* general = owned.second;
        const KwGeneral* type = typeOf(general);
        // Passed over are id 0, the target itself, generals without a static record and those the
        // player has armed, so none of them is entered as a candidate here.
        if (owned.first == 0 || owned.first == _targetID || !type || player->isGeneralArmed(owned.first, true)) continue;
        // Decomposition takes generals of 3 stars and up. Star raising takes only generals of the
        // target's own star: a 4-star target lists 4-star generals and no others.
        bool eligible = decompose ? type->star >= 3 : (_targetGeneral && type->star == _targetGeneral->star);
        if (!eligible) continue;
        // emplace leaves an existing entry alone, so a general ticked on page 1 is still ticked
        // after a turn to page 2 and back. Assigning false here would clear the selection on every
        // redraw.
        _candidates[type->star].emplace(owned.first, false);
        groups[type->star].push_back(general);
        ++count;
    }
    // The sort is stable, so generals that gridOrder finds equal keep the order in which the
    // player's generals were walked, and do not swap places between redraws.
    for (auto& group : groups) std::stable_sort(group.second.begin(), group.second.end(), gridOrder);

    // Rounds up and gives at least one page: 50 generals make 50 / 24 = 2 and a remainder, so 3
    // pages; 24 make 1, and an empty list also makes 1.
    unsigned pages = count <= CARDS_PER_PAGE ? 1 : count / CARDS_PER_PAGE + (count % CARDS_PER_PAGE ? 1 : 0);
    // Brings _page back into range. _onClickPageDown adds 1 without a check, and a success can
    // shorten the list: on page 3 with 48 generals left, the page becomes 2.
    _page = std::max(1u, std::min(_page, pages));
    // The page covers the numbers from first up to but not including last; page 2 holds 24 to 47.
    unsigned first = CARDS_PER_PAGE * (_page - 1); // numbers from 0 here
    unsigned last = CARDS_PER_PAGE * _page;
    bool tall = KwDisplayHelper::shared()->isIphone5();
    _cardsPerLine = tall ? 9 : 8;

    // The cards of each group that fall on the page.
    std::map<unsigned, std::vector<KwGeneralAttributes*>> onPage;
    // The number runs on across the groups in rising star order. A group can thus be split between
    // two pages, and its strip then appears on both.
    unsigned number = 0;
    for (const auto& group : groups) {
        for (KwGeneralAttributes* general : group.second) {
            if (number >= first && number < last) onPage[group.first].push_back(general);
            ++number;
        }
    }
    // Rows needed for a number of cards, rounded up: 10 cards at 8 per line take 2 rows.
    auto rowsOf = [this](std::size_t cards) {
        return static_cast<unsigned>(cards / _cardsPerLine + (cards % _cardsPerLine ? 1 : 0));
    };
    // The content height must be known before anything is placed, because y counts down from it.
    // One group of 24 cards at 8 per line gives 15 + 40 + 65 * 3 = 250.
    float height = 15;
    for (const auto& group : onPage) height += 40 + 65 * static_cast<float>(rowsOf(group.second.size()));

    float width = tall ? 495 : 445;
    _cardList = VxScrollLayer::verticalScrollLayerWithSize(Size(width, 150), touchPriority,
                                                           Sprite::createWithSpriteFrameName("bg_roll.png"), false);
    _cardList->setAnchorPoint(Point(0, 0));
    _cardList->setPosition(Point(KwDisplayHelper::shared()->makeDIstance(240) - width / 2, 70));
    engine::Node* content = _cardList->_internalNode;
    if (pages > 1) {
        if (_page < pages) {
            // The next button sits at the bottom, so its 44 points are added first and lift
            // everything above it: a height of 250 becomes 294.
            height += 44;
            VxButton* next = VxButton::buttonWithSpriteFrameName(
                "btn_xiayiye_01.png", touchPriority, this, KW_MENU_SELECTOR(KwGeneralDegradationPopup::_onClickPageDown), 1.2f);
            next->setPosition(Point(228, 24));
            content->addChild(next, 4);
        }
        if (_page >= 2) {
            VxButton* previous = VxButton::buttonWithSpriteFrameName(
                "btn_shangyiye_01.png", touchPriority, this, KW_MENU_SELECTOR(KwGeneralDegradationPopup::_onClickPageUp), 1.2f);
            // The previous button goes at the top, just above the height reached so far, and 24
            // more points make room for it. Continuing from 294, it sits at 296 and the height
            // becomes 318.
            previous->setPosition(Point(228, height + 2));
            content->addChild(previous, 4);
            height += 24;
        }
    }
    content->setContentSize(Size(width, height));
    // The list keeps the window's wide-screen place itself: it is centred already.
    bool adjust = isAutoAdjustWideScreen();
    setIsAutoAdjustWideScreen(false);
    addChild(_cardList, 18);
    setIsAutoAdjustWideScreen(adjust);
    // Taken once the list has its size, position and parent, then handed as validTouchRect to the
    // tap areas below.
    engine::Rect listRect = _cardList->getRect();

    // On a page with a previous button the first strip starts 44 points lower to clear it: 318
    // gives 274.
    float y = height - (_page >= 2 ? 44 : 0);
    for (const auto& group : onPage) {
        unsigned star = group.first;
        Sprite* strip = Sprite::createWithSpriteFrameName("WJFJ_bg_03.png");
        if (tall) strip->setScale(1.13f);
        strip->setPosition(Point(width / 2, y - 12));
        content->addChild(strip, 3);
        // Up to 5 stars are drawn one by one, 15 points apart. From 6 on a single moon stands for
        // the group.
        if (star < 6) {
            for (unsigned s = 0; s < star; ++s) {
                Sprite* icon = Sprite::createWithSpriteFrameName("main_star.png");
                icon->setPosition(Point(25 + 15 * static_cast<float>(s), y - 12));
                content->addChild(icon, 4);
            }
        } else {
            Sprite* moon = Sprite::createWithSpriteFrameName("main_yueliang.png");
            moon->setPosition(Point(25, y - 12));
            content->addChild(moon, 4);
        }
        if (decompose) {
            VxTouchableSpriteWithSwitch* all = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
                Size(43, 17), touchPriority, "btn_quanxuan_sel.png", "btn_quanxuan_nor.png", this,
                KW_MENU_SELECTOR(KwGeneralDegradationPopup::_onSelectAllClick));
            // The tag carries the star, which is how _onSelectAllClick knows the group it was
            // pressed for.
            all->setTag(static_cast<int>(star));
            all->validTouchRect = listRect;
            all->setPosition(Point(tall ? 450 : 380, y - 11));
            all->switchOff();
            content->addChild(all, 4);
        }
        y -= 20;
        for (std::size_t i = 0; i < group.second.size(); ++i) {
            KwGeneralAttributes* general = group.second[i];
            // Records what is on this page, so that the select-all switch acts on the visible
            // cards and not on other pages.
            _pageCards.push_back(general->id);
            engine::Node* card = KwUIFactory::makeGeneralTinyCardNode(general, 0, true, true, false);
            card->setTag(static_cast<int>(general->id));
            // Column and row come from i: with 8 per line, card 10 is in column 2 of row 1, at x
            // 32 + 106 = 138 and y - 95.
            card->setPosition(Point(32 + 53 * static_cast<float>(i % _cardsPerLine),
                                    y - 30 - 65 * static_cast<float>(i / _cardsPerLine)));
            content->addChild(card, 3);
            VxTouchableSpriteSimple* tap = VxTouchableSpriteSimple::touchableLayerWithSize(
                Size(40, 50), touchPriority, this, KW_MENU_SELECTOR(KwGeneralDegradationPopup::_onGeneralClick));
            // Card and tap area both carry the general's id: the card so that it can be found
            // among the content's children, the tap area so that _onGeneralClick can read the id
            // from its sender.
            tap->setTag(static_cast<int>(general->id));
            tap->validTouchRect = listRect;
            tap->setPosition(Point(0, 0));
            card->addChild(tap, 10);
            if (isSelected(general->id)) {
                Sprite* mark = Sprite::createWithSpriteFrameName("btn_yes_01.png");
                // The tick uses the negative id because the tap area, a child of the same card,
                // already has the positive one. The click handlers find and remove the tick by
                // this tag.
                mark->setTag(-static_cast<int>(general->id));
                mark->setPosition(Point(10, -10));
                card->addChild(mark, 9);
            }
        }
        y -= 24 + 65 * static_cast<float>(rowsOf(group.second.size()));
    }
    _drawConsumeTipsLbl();
}

// Walks the groups on all pages, not just the visible one, so the counts and the requests include
// ticks that are scrolled or paged away. The caller deletes the returned vector. With typeIDs set,
// the same type id may appear several times.
std::vector<unsigned>* KwGeneralDegradationPopup::_collectCardIDs(bool typeIDs) const
{
    auto* ids = new std::vector<unsigned>();
    for (const auto& group : _candidates) {
        for (const auto& entry : group.second) {
            if (!entry.second) continue;
            ids->push_back(typeIDs ? KwPlayer::shared()->getGeneralTypeID(entry.first) : entry.first);
        }
    }
    return ids;
}

void KwGeneralDegradationPopup::_drawConsumeTipsLbl()
{
    // The label is a child of the window and not of the list, so rebuilding the list does not
    // remove it; the old one has to go here before the pointer is replaced.
    if (_tipsLabel) _tipsLabel->removeFromParentAndCleanup(true);
    std::vector<unsigned>* selected = _collectCardIDs(false);
    unsigned chosen = static_cast<unsigned>(selected->size());
    std::string text;
    float y = 41;
    if (_type == DEGRADATION_POPUP_TYPE_UPGRADE_STAR) {
        // The values fill "@1" to "@3" in this order: generals needed, the target's star, generals
        // ticked so far.
        text = filled(10015105, {_need(), _targetGeneral ? _targetGeneral->star : 0u, chosen});
    } else {
        text = filled(10015113, {chosen, KwStaticInfo::shared()->getResolveGeneralTotalCost(*selected, false)});
        y = 39;
    }
    delete selected;
    _tipsLabel = engine::LabelBMFont::create(text, "Font/brown_information.fnt");
    _tipsLabel->setAnchorPoint(Point(0, 0.5f));
    _tipsLabel->setPosition(Point(54, y));
    addChild(_tipsLabel, 10);
}

void KwGeneralDegradationPopup::_onGeneralClick(engine::Object* sender)
{
    // During the busy time the ticks are already erased and the cards are fading, so taps are
    // ignored until the result opens.
    if (_busy) return;
    VxSound::shared()->playEffect(kSelectSound);
    auto* tap = static_cast<engine::Node*>(sender);
    unsigned id = static_cast<unsigned>(tap->getTag());
    engine::Node* card = tap->getParent();
    for (auto& group : _candidates) {
        auto entry = group.second.find(id);
        if (entry == group.second.end()) continue;
        if (entry->second) {
            entry->second = false;
            if (card) {
                if (engine::Node* mark = card->getChildByTag(-static_cast<int>(id))) mark->removeFromParentAndCleanup(true);
            }
        } else {
            // The limit applies to ticking only; taking a tick off is possible at any count. With
            // a need of 3, a fourth card brings the notice and nothing changes. Decomposition has
            // no such limit.
            std::vector<unsigned>* selected = _collectCardIDs(false);
            bool full = _type == DEGRADATION_POPUP_TYPE_UPGRADE_STAR && selected->size() >= _need();
            delete selected;
            if (full) {
                KwMainUI::shared()->showNotice(10015104u, true, false);
                return;
            }
            // Only the tick is added to the card. The list itself is not rebuilt, so it stays
            // where the player scrolled it.
            entry->second = true;
            if (card) {
                Sprite* mark = Sprite::createWithSpriteFrameName("btn_yes_01.png");
                mark->setTag(-static_cast<int>(id));
                mark->setPosition(Point(10, -10));
                card->addChild(mark, 9);
            }
        }
        break;
    }
    _drawConsumeTipsLbl();
}

void KwGeneralDegradationPopup::_onSelectAllClick(engine::Object* sender)
{
    if (_busy) return;
    VxSound::shared()->playEffect(kSelectSound);
    auto* all = static_cast<VxTouchableSpriteWithSwitch*>(sender);
    unsigned star = static_cast<unsigned>(all->getTag());
    // The new state is worked out from the switch before anything changes; the switch itself is
    // set at the end to match.
    bool select = !all->isOn();
    auto group = _candidates.find(star);
    engine::Node* content = _cardList ? _cardList->_internalNode : nullptr;
    for (unsigned id : _pageCards) {
        // _pageCards mixes the stars of the page, so ids outside this group are skipped. The check
        // also keeps the [] below from inserting a new entry.
        if (group == _candidates.end() || !group->second.count(id)) continue;
        group->second[id] = select;
        engine::Node* card = content ? content->getChildByTag(static_cast<int>(id)) : nullptr;
        if (!card) continue;
        engine::Node* mark = card->getChildByTag(-static_cast<int>(id));
        // Cards that already show the wanted state are left alone, so a card ticked by hand does
        // not get a second tick.
        if (!select && mark) mark->removeFromParentAndCleanup(true);
        if (select && !mark) {
            Sprite* check = Sprite::createWithSpriteFrameName("btn_yes_01.png");
            check->setTag(-static_cast<int>(id));
            check->setPosition(Point(10, -10));
            card->addChild(check, 9);
        }
    }
    _drawConsumeTipsLbl();
    all->switchTo(select);
}

void KwGeneralDegradationPopup::_onClickPageUp(engine::Object*)
{
    if (_page > 1) --_page;
    _drawContentNode();
}

void KwGeneralDegradationPopup::_onClickPageDown(engine::Object*)
{
    // There is no upper check here; _drawContentNode clamps the page to the last one.
    ++_page;
    _drawContentNode();
}

// Turns the ticks into a request. The selection is checked first, then a dialog may ask for
// confirmation, and the sending itself is left to _onUpgradeStarUseGeneral or _onGetSoul, which
// the dialog's yes button calls as well.
void KwGeneralDegradationPopup::_onDieGeneralBtnClick(engine::Object*)
{
    if (_busy) return;
    KwPlayer* player = KwPlayer::shared();
    unsigned maxLevel = KwStaticInfo::shared()->getConfig("general_max_level");
    // Refilled on each press and kept as a member, because a confirmation dialog sends the list
    // only after this method has returned.
    _requestList.clear();
    bool special = false;
    bool valuable = false;
    std::vector<unsigned>* selected = _collectCardIDs(false);
    for (unsigned id : *selected) {
        _requestList.push_back(id);
        const KwGeneralAttributes* general = player->getGeneralAttribute(id);
        const KwGeneral* type = typeOf(general);
        if (type && type->camps == 5) special = true;
        // Either is enough: 4 stars and up, or the maximum level whatever the star.
        if ((type && type->star >= 4) || (general && general->level == maxLevel)) valuable = true;
    }
    delete selected;

    if (_type == DEGRADATION_POPUP_TYPE_UPGRADE_STAR) {
        const KwGeneralAttributes* target = player->getGeneralAttribute(_targetID);
        if (!target || !_targetGeneral) return; // a target the player no longer holds
        // The exact need must be met; _onGeneralClick prevents ticking more than that. With 2 of 3
        // ticked only the notice appears.
        if (_requestList.size() < _need()) {
            KwMainUI::shared()->showNotice(10015106u, true, false);
            return;
        }
        if (target->randomSkillTypeID != 0 && target->quality == 3) {
            KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
                KwStaticInfo::shared()->getTextByID(10015124), KwDialog::YES_FRAME, this,
                KW_MENU_SELECTOR(KwGeneralDegradationPopup::_onUpgradeStarUseGeneral), KwDialog::NO_FRAME, this,
                KW_MENU_SELECTOR(VxLayer::doNothing)));
        } else {
            // The handler ignores its sender, so it can be called directly with null when no
            // question is needed.
            _onUpgradeStarUseGeneral(nullptr);
        }
        return;
    }
    if (_requestList.empty()) {
        KwMainUI::shared()->showNotice(10015135u, true, false);
        return;
    }
    // One question at most, with camp 5 taking precedence: a camp 5 general of 4 stars asks
    // 10053101, an ordinary one of 4 stars asks 10015136, and a selection with neither is sent at
    // once.
    unsigned ask = special ? 10053101u : valuable ? 10015136u : 0u;
    if (ask) {
        KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
            KwStaticInfo::shared()->getTextByID(ask), KwDialog::YES_FRAME, this,
            KW_MENU_SELECTOR(KwGeneralDegradationPopup::_onGetSoul), KwDialog::NO_FRAME, this,
            KW_MENU_SELECTOR(VxLayer::doNothing)));
    } else {
        _onGetSoul(nullptr);
    }
}

void KwGeneralDegradationPopup::_onUpgradeStarUseGeneral(engine::Object*)
{
    KwLogic::shared()->upgradeGeneralStarUseGeneralStart(_targetID, _requestList);
}

void KwGeneralDegradationPopup::_onGetSoul(engine::Object*) { KwLogic::shared()->resolveGeneralStart(_requestList); }

void KwGeneralDegradationPopup::_onDecomposeSuccess(void* object)
{
    // Only a decomposition window reads a decomposition; the record is taken over here.
    if (_type != DEGRADATION_POPUP_TYPE_DECOMPOSE || _busy || !object) return;
    auto* result = static_cast<KwResolveGeneralResult*>(object);
    // If the record cannot be taken over, the window leaves it alone and shows nothing. Once
    // taken, it belongs to _keptResolve and must be deleted or handed on exactly once.
    if (!KwAnswerPattern::takePostedRecord(result)) return;
    delete _keptResolve;
    _keptResolve = result;
    _onDieGeneralSuccess();
}

void KwGeneralDegradationPopup::_onStarUpgradeSuccess(void* object)
{
    if (_type != DEGRADATION_POPUP_TYPE_UPGRADE_STAR || _busy || !object) return;
    auto* result = static_cast<KwUpgradeGeneralResult*>(object);
    // Retained before the old result is released, so that the object survives even if both
    // pointers are the same.
    result->retain();
    if (_keptUpgrade) _keptUpgrade->release();
    _keptUpgrade = result;
    _onDieGeneralSuccess();
}

// The common part of both successes. The order matters: the cards to fade are read from the ticks,
// so the ticks may be erased only after the loop, and the result must already be stored, as the
// delayed call reads it.
void KwGeneralDegradationPopup::_onDieGeneralSuccess()
{
    VxSound::shared()->playEffect("Music/sound_card_levelup.mp3");
    _busy = true;
    engine::Node* content = _cardList ? _cardList->_internalNode : nullptr;
    std::vector<unsigned>* selected = _collectCardIDs(false);
    for (unsigned id : *selected) {
        engine::Node* card = content ? content->getChildByTag(static_cast<int>(id)) : nullptr;
        // A ticked general on another page has no card in the list and needs no effect.
        if (!card) continue;
        engine::ParticleSystem* vanish = engine::ParticleSystem::create("Particles/WJQH_par_disappear.plist");
        vanish->setAutoRemoveOnFinish(true);
        vanish->setPosition(Point(card->getPositionX(), card->getPositionY() - 6));
        content->addChild(vanish, 100);
        // The fade runs on the card's children one by one and leaves out the tap area. It takes
        // 0.8 s and so ends well before the 1.5 s of BUSY_TIME.
        for (engine::Node* child : card->getChildren()) {
            if (!dynamic_cast<VxTouchableSpriteSimple*>(child)) child->runAction(engine::FadeOut::create(0.8f));
        }
    }
    delete selected;
    _removeUsedGenerals();
    runAction(engine::Sequence::create(
        engine::DelayTime::create(BUSY_TIME),
        engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwGeneralDegradationPopup::_openDieGeneralResultPopup))));
}

void KwGeneralDegradationPopup::_removeUsedGenerals()
{
    for (auto& group : _candidates) {
        for (auto entry = group.second.begin(); entry != group.second.end();) {
            // erase returns the following entry, so the walk goes on without touching the removed
            // one.
            entry = entry->second ? group.second.erase(entry) : std::next(entry);
        }
    }
}

void KwGeneralDegradationPopup::_openDieGeneralResultPopup()
{
    // closeWindow below may drop the last reference to the window; the guard keeps it alive until
    // the method returns.
    engine::RetainGuard keep(this);
    _busy = false;
    _drawContentNode();
    if (_type == DEGRADATION_POPUP_TYPE_DECOMPOSE) {
        KwResolveGeneralResult* result = _keptResolve;
        _keptResolve = nullptr; // the result popup owns it now
        if (result) KwUIManager::shared()->pushPopupAtFront(KwResloveGeneralResultPopup::popupWithResult(result));
        return;
    }
    KwUpgradeGeneralResult* result = _keptUpgrade;
    // The local pointer takes over the retained reference. Clearing the member keeps the
    // destructor from releasing it again, and the release below ends it once the popup has been
    // created.
    _keptUpgrade = nullptr;
    closeWindow();
    if (result) {
        KwUIManager::shared()->pushPopupAtFront(
            KwGeneralUpgradeResultPopup::popupWithTypeAndResult(UPGRADE_RESULT_POPUP_TYPE_STAR, result));
        result->release();
    }
}
