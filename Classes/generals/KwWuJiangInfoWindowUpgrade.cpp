// The information window's upgrade tab: the paged grid of feeding candidates grouped by star,
// ticking and select-all, the consume line, the upgrade request with its confirmations and the
// success effect.
#include <algorithm>

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "ParticleSystem.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "VxText.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "city/KwMainUI.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "generals/KwGeneralHuntWindow.h"
#include "generals/KwWuJiangInfoWindow.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

const char* const kSelectSound = "Music/sound_ui_select.mp3";
const unsigned kGodCamp = 5;
// Vertical pitch of a card row. The content height and the card positions both use it, so the two
// stay in step when it changes.
const float kRowHeight = 65;
// Delay before the end handler runs. It is longer than the 0.8 second fade of the consumed cards,
// so the fade is over by then.
const float kEffectSeconds = 1.5f;

bool isWide() { return KwDisplayHelper::shared()->isIphone5(); }
unsigned columns() { return isWide() ? 6 : 5; }
// Integer division rounded up: 56 cards at 55 per page give (56 + 54) / 55 = 2, while 55 give 1
// and 0 give 0. The divisor must not be zero.
unsigned ceilDiv(unsigned a, unsigned b) { return (a + b - 1) / b; }

engine::Sprite* sprite(const char* frame) { return engine::Sprite::createWithSpriteFrameName(frame); }

// The order of candidates inside a star group: the reverse of the bag's order, so camp-5 cards
// and the strongest cards come last.
bool candidateBefore(const KwGeneralAttributes* a, const KwGeneralAttributes* b)
{
    const KwGeneral* ga = a->general;
    const KwGeneral* gb = b->general;
    // A card without a static record compares as camp 0 and star 0, so it sorts among the weakest
    // instead of being dereferenced.
    unsigned campA = ga ? ga->camps : 0;
    unsigned campB = gb ? gb->camps : 0;
    // Camps matter only when exactly one of the two is camp 5. Camps 2 and 3 fall through to the
    // star comparison, while camp 2 against camp 5 puts the camp-5 card last.
    if (campA != campB && (campA == kGodCamp || campB == kGodCamp)) return campA < campB;
    unsigned starA = ga ? ga->star : 0;
    unsigned starB = gb ? gb->star : 0;
    if (starA != starB) return starA < starB;
    // Among equal stars the higher type id comes first, the opposite direction to the star,
    // quality and level comparisons.
    if (a->typeID != b->typeID) return a->typeID > b->typeID;
    if (a->quality != b->quality) return a->quality < b->quality;
    return a->level < b->level;
}

} // namespace

bool KwWuJiangInfoWindow::_isCandidate(unsigned id) const
{
    // Ownership is looked up at the moment of the call, so the answer can change whenever the
    // player's generals or line-up change. The page count and the gathering both use this test.
    KwPlayer* player = KwPlayer::shared();
    // A shown general the player no longer owns takes no cards.
    if (!player->getGeneralAttribute(_generalID)) return false;
    // Excluded are id 0, the shown general itself, armed generals and ids the player does not own.
    return id != 0 && id != _generalID && !player->isGeneralArmed(id, true) && player->getGeneralAttribute(id);
}

void KwWuJiangInfoWindow::_dropLostCandidates()
{
    KwPlayer* player = KwPlayer::shared();
    // Both loops advance by the iterator that erase returns, because the erased one is no longer
    // valid. The ticks of the remaining cards are kept.
    for (auto group = _candidates.begin(); group != _candidates.end();) {
        for (auto it = group->second.begin(); it != group->second.end();) {
            if (player->getGeneralAttribute(it->first)) ++it;
            else it = group->second.erase(it);
        }
        // Empty star groups are removed as well, since _gatherCandidates and _drawUpgradeTab use
        // _candidates.empty() to tell that no card is left.
        if (group->second.empty()) group = _candidates.erase(group);
        else ++group;
    }
}

bool KwWuJiangInfoWindow::isCandidateSelected(unsigned id) const
{
    for (const auto& group : _candidates) {
        auto found = group.second.find(id);
        if (found != group.second.end()) return found->second;
    }
    // An id that is in no group answers false, the same as an unticked candidate.
    return false;
}

std::size_t KwWuJiangInfoWindow::candidateCount() const
{
    std::size_t count = 0;
    for (const auto& group : _candidates) count += group.second.size();
    return count;
}

engine::Rect KwWuJiangInfoWindow::_gridWorldRect() const
{
    // Without a grid, or before the grid has a parent to convert through, the answer is an empty
    // rectangle. The grid must therefore be added to the tab before this is asked for.
    if (!_grid || !_grid->getParent()) return engine::Rect();
    engine::Rect rect = _grid->getRect();
    engine::Point origin = _grid->getParent()->convertToWorldSpace(rect.origin);
    return engine::Rect(origin.x, origin.y, rect.size.width, rect.size.height);
}

void KwWuJiangInfoWindow::_getPageCountAndTotalCardCount(unsigned& pageCount, unsigned& totalCardCount)
{
    // The total is counted up from the value passed in and is not reset here, so callers must hand
    // in zero. The count comes from the player's generals, not from _candidates.
    for (const auto& entry : KwPlayer::shared()->generals) {
        if (_isCandidate(entry.first)) ++totalCardCount;
    }
    // There is at least one page, even without candidates, so the label reads 1/1 and the page
    // arithmetic never meets a page count of zero.
    pageCount = totalCardCount <= CARDS_PER_PAGE ? 1 : ceilDiv(totalCardCount, CARDS_PER_PAGE);
}

void KwWuJiangInfoWindow::_refreshPageInfoLabel()
{
    if (!_pageLabel) return;
    unsigned pages = 0;
    unsigned total = 0;
    _getPageCountAndTotalCardCount(pages, total);
    _pageLabel->setString(VxFormat("%d/%d", static_cast<int>(_currentPage), static_cast<int>(pages)));
}

std::vector<unsigned>* KwWuJiangInfoWindow::_collectCardIDs(bool typeIDs)
{
    KwPlayer* player = KwPlayer::shared();
    // The caller must delete the vector. Both variants walk the maps in the same order, so entry n
    // of the type list belongs to entry n of the id list, and two ticked cards of the same type
    // give two equal type ids.
    auto* ids = new std::vector<unsigned>();
    for (const auto& group : _candidates) {
        for (const auto& entry : group.second) {
            if (!entry.second) continue;
            ids->push_back(typeIDs ? player->getGeneralTypeID(entry.first) : entry.first);
        }
    }
    return ids;
}

void KwWuJiangInfoWindow::_resetSelectedCards()
{
    // Clears only the flags. Tick sprites already on the cards stay until the grid is drawn again,
    // which the page handlers do right after this call.
    for (auto& group : _candidates)
        for (auto& entry : group.second) entry.second = false;
}

void KwWuJiangInfoWindow::_refreshConsumeNode()
{
    // The label exists only once the consume row has been drawn; without it there is nothing to
    // refresh.
    if (!_infoLabel) return;
    KwPlayer* player = KwPlayer::shared();
    if (player->getGeneralLevel(_generalID) < KwGetGeneralMaxLevel()) {
        // The silver cost is computed from the static type ids and the star of the shown general,
        // the experience from the instance ids, so the ticks are collected twice. With nothing
        // ticked both lists are empty but still passed on.
        std::vector<unsigned>* typeIDs = _collectCardIDs(true);
        std::vector<unsigned>* ids = _collectCardIDs(false);
        unsigned star = _staticGeneral ? _staticGeneral->star : 0;
        unsigned cost = KwStaticInfo::shared()->getGeneralQiangHuaMoneyCostByRare(star, *typeIDs);
        if (_silverLabel) _silverLabel->setString(VxFormat("%d", static_cast<int>(cost)));
        _infoLabel->setString(VxFormat("消耗 %lu 张祭祀卡, 可以提升武将经验:%d", static_cast<unsigned long>(ids->size()),
                                       static_cast<int>(player->getGeneralCardsProvideExperience(*ids))));
        _infoLabel->setColor(engine::Color3B(255, 255, 255));
        delete typeIDs;
        delete ids;
    } else {
        _infoLabel->setString("此武将已经满级了");
        if (_upgradeButton) {
            // At the level cap the button leaves the tab, and the pointer is cleared with it so
            // that a later refresh does not touch a removed node.
            _upgradeButton->removeFromParentAndCleanup(true);
            _upgradeButton = nullptr;
        }
    }
}

void KwWuJiangInfoWindow::_drawUpgradeTab()
{
    // The frame comes first because the max-level cover, the empty text and the grid are all laid
    // over it in the same node.
    const float centreX = _drawUpgradeFrame();
    KwPlayer* player = KwPlayer::shared();
    // A general at the cap gets only the frame and the cover; no candidates are gathered and no
    // grid or consume row is drawn. An unowned general skips this branch, as it has no level to
    // judge.
    if (player->getGeneralAttribute(_generalID) && player->getGeneralLevel(_generalID) >= KwGetGeneralMaxLevel()) {
        KwUIFactory::addMaxLevelCover(_tabNode, 10012615);
        return;
    }
    _gatherCandidates();
    if (_candidates.empty()) {
        _drawNoCandidates(centreX);
        return;
    }
    // The page can be computed only after the gathering, since it reads _candidates, and it may
    // correct _currentPage before the grid and its buttons use it.
    _drawCandidateGrid(_candidatePage());
    _drawConsumeRow();
}

float KwWuJiangInfoWindow::_drawUpgradeFrame()
{
    const bool wide = isWide();
    engine::Sprite* background = sprite("WJY_bgshengji.png");
    background->setAnchorPoint(engine::Point(0, 0));
    background->setPosition(166, 26);
    _tabNode->addChild(background, 1);
    // The centre of the background, where the page label and the empty text sit.
    float centreX = background->getPositionX() + background->getContentSize().width / 2;
    _pageLabel = engine::LabelBMFont::create("", "Font/white_24.fnt");
    _pageLabel->setScale(1.2f);
    _pageLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    _pageLabel->setPosition(centreX, wide ? 251 : 248);
    _tabNode->addChild(_pageLabel, 5);
    // The label is filled before the page number has been checked against the page count.
    // _candidatePage fills it again if it has to lower the number.
    _refreshPageInfoLabel();
    engine::Sprite* panel = sprite("WJY_bg_shengji02.png");
    panel->setAnchorPoint(engine::Point(0, 0));
    panel->setPosition(170, 30);
    _tabNode->addChild(panel, 2);
    engine::Sprite* rail = sprite("gundongtiao.png");
    rail->setAnchorPoint(engine::Point(0, 0));
    rail->setScale(0.75f);
    rail->setPosition(wide ? 501 : 449, 73);
    _tabNode->addChild(rail, 4);
    return centreX;
}

void KwWuJiangInfoWindow::_gatherCandidates()
{
    // Cards kept from an earlier drawing may have left the player since.
    _dropLostCandidates();
    // Candidates that survive from an earlier drawing are kept with their ticks, which is how a
    // tab switch preserves the selection. A fresh list is built only from an empty map.
    if (!_candidates.empty()) return;
    for (const auto& entry : KwPlayer::shared()->generals) {
        if (!_isCandidate(entry.first)) continue;
        // The key is the card's getStar() value; _onGeneralClick looks the group up by the same
        // call, so the two must agree.
        _candidates[entry.second->getStar()][entry.first] = false;
    }
}

void KwWuJiangInfoWindow::_drawNoCandidates(float centreX)
{
    engine::LabelTTF* text = engine::LabelTTF::create(KwStaticInfo::shared()->getTextByID(10012619), "Arial", 13);
    text->setPosition(centreX, 160);
    _tabNode->addChild(text, 99);
    VxButton* hunt = VxButton::buttonWithSize(engine::Size(50, 28), touchPriority, this,
                                              KW_MENU_SELECTOR(KwWuJiangInfoWindow::_goGeneralHuntWindow), 1.2f);
    engine::Sprite* picture = sprite("main_btn_qiuxian.png");
    picture->setAnchorPoint(engine::Point(0, 0));
    hunt->addChild(picture);
    hunt->setPosition(centreX, 52);
    // While the feature is locked the button remains visible but is greyed and takes no touches.
    if (!KwUnlockManager::shared()->isUnlocked("liejiang")) {
        picture->setColor(engine::Color3B(166, 166, 166));
        hunt->setTouchEnabled(false);
    }
    _tabNode->addChild(hunt, 99);
}

KwWuJiangInfoWindow::CandidatePage KwWuJiangInfoWindow::_candidatePage()
{
    CandidatePage page;
    unsigned total = 0;
    _getPageCountAndTotalCardCount(page.pages, total);
    // A page beyond the last one (cards consumed meanwhile) shows the last page.
    if (_currentPage > page.pages) {
        _currentPage = page.pages;
        _refreshPageInfoLabel();
    }
    // Page numbers start at 1. A zero here would make the unsigned subtraction below wrap around.
    if (_currentPage == 0) _currentPage = 1;
    // Card numbers on a page are 1-based and inclusive. With 60 candidates, page 1 covers 1 to 55,
    // and page 2 starts at 110 - 54 = 56 and ends at the total, 60.
    page.first = CARDS_PER_PAGE * _currentPage - (CARDS_PER_PAGE - 1);
    page.last = _currentPage == page.pages ? total : CARDS_PER_PAGE * _currentPage;

    KwPlayer* player = KwPlayer::shared();
    const unsigned maxStar = KwStaticInfo::shared()->getConfig("max_star_number");
    unsigned k = 0;
    for (unsigned s = 1; s <= maxStar; ++s) {
        auto group = _candidates.find(s);
        if (group == _candidates.end()) continue;
        std::vector<KwGeneralAttributes*>& list = page.groups[s];
        for (const auto& entry : group->second) list.push_back(player->getGeneralAttribute(entry.first));
        // The count k runs on across the star groups. With 30 one-star and 40 two-star cards, page
        // 1 holds all 30 and the first 25 of the second group; page 2 holds the remaining 15.
        for (std::size_t i = 0; i < list.size(); ++i) {
            ++k;
            if (k >= page.first && k <= page.last) ++page.onPage[s];
        }
        // Sorting after the counting is fine because only the number of cards matters there. The
        // stable sort leaves equal cards in id order, so unchanged cards fall on the same page at
        // each drawing.
        std::stable_sort(list.begin(), list.end(), candidateBefore);
    }
    return page;
}

void KwWuJiangInfoWindow::_drawCandidateGrid(const CandidatePage& page)
{
    const unsigned cols = columns();
    float height = 15;
    for (const auto& entry : page.onPage) {
        // Each group shown adds its header and its full rows: 12 cards in five columns take 3
        // rows, 40 + 195 = 235. In six columns they take 2 rows, 170.
        if (entry.second > 0) height += 40 + kRowHeight * static_cast<float>(ceilDiv(entry.second, cols));
    }
    // Room for two rows of page buttons of 44 each, one at the top and one at the bottom.
    if (page.pages >= 2) height += 88;
    float gridWidth = isWide() ? 340 : 285;

    _grid = VxScrollLayer::verticalScrollLayerWithSize(engine::Size(gridWidth, 155), touchPriority, sprite("bg_roll.png"),
                                                       false);
    _grid->setAnchorPoint(engine::Point(0, 0));
    _grid->setPosition(175, 75);
    _tabNode->addChild(_grid, 6);
    engine::Node* content = _grid->_internalNode;
    content->setContentSize(engine::Size(gridWidth, height));
    // Puts the scroll position back after a redraw. A y of zero means nothing was saved, which is
    // what the page handlers set. The content size has to be in place first.
    if (_savedOffset.y != 0) _grid->setContentOffset(_savedOffset);
    // Taken after the grid was added to the tab, as _gridWorldRect needs its parent. Buttons,
    // switches and cards receive it as their valid-touch rectangle.
    const engine::Rect touchRect = _gridWorldRect();

    if (page.pages >= 2) _drawPageButtons(content, page.pages, height, touchRect);

    float y = page.pages >= 2 ? height - 44 : height;
    // Rebuilt at each drawing by _drawStarGroupCards; select-all relies on it to stay within the
    // page.
    _pageIDs.clear();
    unsigned k = 0;
    for (const auto& group : page.groups) {
        const unsigned s = group.first;
        auto counted = page.onPage.find(s);
        const unsigned count = counted == page.onPage.end() ? 0 : counted->second;
        if (count > 0) {
            _drawStarGroupHeader(content, s, y, touchRect);
            y -= 20;
        }
        // Called even for a group with no card on this page, because k must still advance past its
        // cards. Skipping the call would shift the numbers of all later groups and put the wrong
        // cards on the page.
        const unsigned placed = _drawStarGroupCards(content, s, group.second, page, k, y, touchRect);
        if (count > 0) y -= 24 + kRowHeight * static_cast<float>(ceilDiv(placed, cols));
    }
}

void KwWuJiangInfoWindow::_drawPageButtons(engine::Node* content, unsigned pages, float height,
                                           const engine::Rect& touchRect)
{
    const bool wide = isWide();
    struct PageButton {
        const char* frame;
        engine::SelMenuHandler handler;
        float x;
    };
    std::vector<PageButton> buttons;
    engine::SelMenuHandler up = KW_MENU_SELECTOR(KwWuJiangInfoWindow::_onClickPageUp);
    engine::SelMenuHandler down = KW_MENU_SELECTOR(KwWuJiangInfoWindow::_onClickPageDown);
    // Called for two pages or more, so the first page offers only the way down and the last only
    // the way up; pages between them get both, side by side.
    if (_currentPage == 1) {
        buttons.push_back({"btn_xiayiye_01.png", down, wide ? 163.0f : 138.0f});
    } else if (_currentPage == pages) {
        buttons.push_back({"btn_shangyiye_01.png", up, wide ? 163.0f : 138.0f});
    } else {
        buttons.push_back({"btn_shangyiye_01.png", up, wide ? 103.0f : 78.0f});
        buttons.push_back({"btn_xiayiye_01.png", down, wide ? 213.0f : 198.0f});
    }
    for (const PageButton& b : buttons) {
        // Each button is made twice, at the bottom and at the top of the content, so paging is
        // possible from either end of the scroll.
        for (float y : {22.0f, height - 22}) {
            VxButton* button = VxButton::buttonWithSpriteFrameName(b.frame, touchPriority, this, b.handler, 1.2f);
            button->setPosition(b.x, y);
            button->validTouchRect = touchRect;
            content->addChild(button, 5);
        }
    }
}

void KwWuJiangInfoWindow::_drawStarGroupHeader(engine::Node* content, unsigned star, float y,
                                               const engine::Rect& touchRect)
{
    engine::Sprite* header = sprite("WJY_bar_xingjixuanze.png");
    header->setAnchorPoint(engine::Point(0, 0.5f));
    header->setPosition(11, y - 12);
    content->addChild(header, 3);
    // Six stars are shown as a single moon; lower groups get one star mark each, 15 apart, so a
    // three-star group has them at x 25, 40 and 55.
    if (star == 6) {
        engine::Sprite* moon = sprite("main_yueliang.png");
        moon->setPosition(25, y - 12);
        content->addChild(moon, 4);
    } else {
        for (unsigned i = 0; i < star; ++i) {
            engine::Sprite* mark = sprite("main_star.png");
            mark->setPosition(25 + 15.0f * static_cast<float>(i), y - 12);
            content->addChild(mark, 4);
        }
    }
    VxTouchableSpriteWithSwitch* all = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
        engine::Size(43, 17), touchPriority, "btn_quanxuan_sel.png", "btn_quanxuan_nor.png", this,
        KW_MENU_SELECTOR(KwWuJiangInfoWindow::_onSelectAllClick));
    // The tag carries the star, from which _onSelectAllClick finds the group.
    all->setTag(static_cast<int>(star));
    all->setPosition(isWide() ? 285 : 235, y - 10);
    all->validTouchRect = touchRect;
    // The switch starts off at each drawing, even when cards of the group are still ticked from
    // before; the first click then ticks the rest.
    all->switchOff();
    content->addChild(all, 4, static_cast<int>(star));
}

unsigned KwWuJiangInfoWindow::_drawStarGroupCards(engine::Node* content, unsigned star,
                                                  const std::vector<KwGeneralAttributes*>& cards,
                                                  const CandidatePage& page, unsigned& k, float y,
                                                  const engine::Rect& touchRect)
{
    const unsigned cols = columns();
    unsigned placed = 0;
    for (KwGeneralAttributes* general : cards) {
        ++k;
        // Cards before or after the page are counted but not placed, and k is handed back by
        // reference for the next group.
        if (k < page.first || k > page.last) continue;
        unsigned i = placed++;
        _pageIDs.push_back(general->id);
        engine::Node* card = KwUIFactory::makeGeneralTinyCardNode(general, 0, true, true, false);
        card->setTag(static_cast<int>(general->id));
        // Cards fill rows from the left. With five columns, i = 7 is column 2 of row 1: x = 32 +
        // 106 = 138 and y - 30 - 65.
        card->setPosition(32 + 53.0f * static_cast<float>(i % cols), y - 30 - kRowHeight * static_cast<float>(i / cols));
        // The node tags are a contract with the handlers: the card and its touch area carry the
        // instance id, the tick its negative. Select-all and the success effect find the card by
        // id, and a click reads the id from the area.
        content->addChild(card, 3, static_cast<int>(general->id));
        VxTouchableSpriteSimple* area = VxTouchableSpriteSimple::touchableLayerWithSize(
            engine::Size(40, 50), touchPriority, this, KW_MENU_SELECTOR(KwWuJiangInfoWindow::_onGeneralClick));
        area->setPosition(0, 0);
        area->validTouchRect = touchRect;
        card->addChild(area, 10, static_cast<int>(general->id));
        // Ticks kept across a redraw get their sprite back here. The entry already exists, because
        // the cards were listed from this same group.
        if (_candidates[star][general->id]) {
            engine::Sprite* tick = sprite("btn_yes_01.png");
            tick->setPosition(10, -10);
            card->addChild(tick, 9, -static_cast<int>(general->id));
        }
    }
    return placed;
}

void KwWuJiangInfoWindow::_drawConsumeRow()
{
    _infoLabel = engine::LabelTTF::create("", "Arial", 10);
    _infoLabel->setColor(engine::Color3B(0, 0, 0));
    _infoLabel->setPosition(280, 60);
    _tabNode->addChild(_infoLabel, 12);
    engine::Sprite* need = sprite("WJQH_label_need.png");
    need->setPosition(230, 45);
    _tabNode->addChild(need, 12);
    engine::Sprite* coin = sprite("main_silver_coin.png");
    coin->setPosition(260, 45);
    _tabNode->addChild(coin, 12);
    _silverLabel = engine::LabelBMFont::create("", "Font/white_24.fnt");
    _silverLabel->setPosition(288, 45);
    _tabNode->addChild(_silverLabel, 12);
    _upgradeButton = VxButton::buttonWithSpriteFrameName("WJQH_btn.png", touchPriority, this,
                                                         KW_MENU_SELECTOR(KwWuJiangInfoWindow::_onReinforceClick), 1.2f);
    _upgradeButton->isSwallow = true;
    _upgradeButton->setPosition(isWide() ? 442 : 412, 52);
    _tabNode->addChild(_upgradeButton, 12);
    // Comes last, when both labels and the button exist: it writes the first texts and may remove
    // the button.
    _refreshConsumeNode();
}

void KwWuJiangInfoWindow::_onClickPageUp(engine::Object*)
{
    _resetSelectedCards();
    // The page number is unsigned, so it must not be lowered below 1.
    if (_currentPage > 1) --_currentPage;
    // The saved offset belonged to the previous page; clearing it keeps the redraw from applying
    // it to the new content.
    _savedOffset.y = 0;
    _drawTabs(WUJIANG_INFO_TAB_UPGRADE);
}

void KwWuJiangInfoWindow::_onClickPageDown(engine::Object*)
{
    _resetSelectedCards();
    // There is no upper check here; the redraw brings a number beyond the end back to the last
    // page through _candidatePage.
    ++_currentPage;
    _savedOffset.y = 0;
    _drawTabs(WUJIANG_INFO_TAB_UPGRADE);
}

void KwWuJiangInfoWindow::_onGeneralClick(engine::Object* sender)
{
    // Ticks are frozen while the success effect is running, when the consumed cards are still on
    // screen but no longer candidates.
    if (_busy) return;
    engine::Node* area = dynamic_cast<engine::Node*>(sender);
    if (!area) return;
    VxSound::shared()->playEffect(kSelectSound);
    unsigned id = static_cast<unsigned>(area->getTag());
    KwGeneralAttributes* general = KwPlayer::shared()->getGeneralAttribute(id);
    // The sender is the touch area laid over the card; its parent is the card node that carries
    // the tick.
    engine::Node* card = area->getParent();
    if (general && card) {
        auto group = _candidates.find(general->getStar());
        auto entry = group == _candidates.end() ? nullptr : &group->second;
        if (entry && entry->count(id)) {
            // A reference into the map, so the assignments below change the stored tick itself and
            // the consume line refreshed at the end sees it.
            bool& ticked = (*entry)[id];
            int tickTag = -static_cast<int>(id);
            if (!ticked) {
                ticked = true;
                if (!card->getChildByTag(tickTag)) {
                    engine::Sprite* tick = sprite("btn_yes_01.png");
                    tick->setPosition(10, -10);
                    card->addChild(tick, 9, tickTag);
                }
            } else {
                ticked = false;
                card->removeChildByTag(tickTag, true);
            }
        }
    }
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_GENERAL_CLICKED, nullptr);
    _refreshConsumeNode();
}

void KwWuJiangInfoWindow::_onSelectAllClick(engine::Object* sender)
{
    if (_busy) return;
    VxTouchableSpriteWithSwitch* all = dynamic_cast<VxTouchableSpriteWithSwitch*>(sender);
    if (!all || !_grid) return;
    VxSound::shared()->playEffect(kSelectSound);
    unsigned star = static_cast<unsigned>(all->getTag());
    auto group = _candidates.find(star);
    // The wanted state is the opposite of what the switch shows now; switchTo applies it only
    // after the cards have been updated.
    bool tick = !all->isOn();
    if (group != _candidates.end()) {
        // Walks the page's ids rather than the whole group, so cards of the same star on other
        // pages stay unticked. Ids of other stars are not found in this group and are passed over.
        for (unsigned id : _pageIDs) {
            auto entry = group->second.find(id);
            if (entry == group->second.end()) continue;
            engine::Node* card = _grid->_internalNode->getChildByTag(static_cast<int>(id));
            int tickTag = -static_cast<int>(id);
            if (tick && !entry->second) {
                entry->second = true;
                if (card && !card->getChildByTag(tickTag)) {
                    engine::Sprite* mark = sprite("btn_yes_01.png");
                    mark->setPosition(10, -10);
                    card->addChild(mark, 9, tickTag);
                }
            } else if (!tick && entry->second) {
                entry->second = false;
                if (card) card->removeChildByTag(tickTag, true);
            }
        }
    }
    all->switchTo(tick);
    _refreshConsumeNode();
}

void KwWuJiangInfoWindow::_onReinforceClick(engine::Object*)
{
    engine::log("======================= ON REINFORCE CLICK");
    // Remembered so that a later redraw of the grid can return to the same scroll position.
    if (_grid) _savedOffset = _grid->getContentOffset();
    // Cards consumed or decomposed elsewhere are not sent.
    _dropLostCandidates();
    _selectedIDs.clear();
    std::vector<unsigned>* ids = _collectCardIDs(false);
    // Copied into the member because the request may be sent only later, from the dialog's answer,
    // and the success effect needs the ids again after that.
    _selectedIDs = *ids;
    delete ids;
    KwPlayer* player = KwPlayer::shared();
    bool god = false;
    bool valuable = false;
    for (unsigned id : _selectedIDs) {
        KwGeneralAttributes* general = player->getGeneralAttribute(id);
        if (!general || !general->general) continue;
        if (general->general->camps == kGodCamp) god = true;
        // One card is enough to ask for confirmation: a four-star card at level 1 counts, and so
        // does a two-star card at the level cap.
        if (general->general->star >= 4 || general->level == KwGetGeneralMaxLevel()) valuable = true;
    }
    if (_selectedIDs.empty()) {
        if (KwMainUI::hasShared()) KwMainUI::shared()->showNotice("请您先选择需要消耗的卡牌", true, false);
        return;
    }
    if (god || valuable) {
        // When both conditions hold, the camp-5 text takes precedence and a single dialog is
        // shown.
        const char* text = god ? KwStaticInfo::shared()->getTextByID(10053101) : "要牺牲太多名将了!您确定要这么做吗?";
        KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
            text, KwDialog::YES_FRAME, this, KW_MENU_SELECTOR(KwWuJiangInfoWindow::_onReinforceConfirm),
            KwDialog::NO_FRAME, this, KW_MENU_SELECTOR(VxLayer::doNothing)));
        return;
    }
    _onReinforceConfirm(nullptr);
}

void KwWuJiangInfoWindow::_onReinforceConfirm(engine::Object*)
{
    // Read before the request is made, as _onReinforceSuccess compares it with the new level to
    // decide on the level-up effect.
    _levelBeforeUpgrade = KwPlayer::shared()->getGeneralLevel(_generalID);
    KwLogic::shared()->generalQiangHuaStart(_generalID, _selectedIDs);
    KwTutorialManager::shared()->hideTutorial();
}

void KwWuJiangInfoWindow::_onReinforceSuccess(void*)
{
    VxSound::shared()->playEffect("Music/sound_card_levelup.mp3");
    _busy = true;
    if (_grid) {
        engine::Node* content = _grid->_internalNode;
        for (unsigned id : _selectedIDs) {
            engine::Node* card = content->getChildByTag(static_cast<int>(id));
            // A consumed card without a node on the drawn page gets no effect.
            if (!card) continue;
            engine::ParticleSystem* smoke = engine::ParticleSystem::create("Particles/WJQH_par_disappear.plist");
            smoke->setPosition(card->getPositionX(), card->getPositionY() - 6);
            smoke->setAutoRemoveOnFinish(true);
            content->addChild(smoke, 20);
            for (engine::Node* child : card->getChildren()) {
                if (child->getTag() == 100) child->setVisible(false);
                // The child tagged with the card's id is the touch area, which is left out of the
                // fade; the tick and the other children fade over 0.8 seconds.
                if (child->getTag() != static_cast<int>(id)) child->runAction(engine::FadeOut::create(0.8f));
            }
        }
    }
    // Only the candidate map is emptied, so the next drawing of the tab gathers anew from the
    // player. The old card nodes remain for the running effect.
    _candidates.clear();
    if (_switchNode) {
        _switchNode->runAction(engine::Sequence::create(
            engine::DelayTime::create(kEffectSeconds),
            engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwWuJiangInfoWindow::_onCardReinforcePartiticelEnd))));
    }
    // The left side is drawn again before the card is looked up below, so the level-up animation
    // runs on the new card node.
    _drawLeftNode();
    if (KwPlayer::shared()->getGeneralLevel(_generalID) > _levelBeforeUpgrade) {
        engine::Node* card = _leftNode->getChildByTag(static_cast<int>(_generalID));
        if (card) KwUIFactory::makeCardLvUpAnimation(card);
        engine::ParticleSystem* shine = engine::ParticleSystem::create("Particles/WJQH_par_cardlevelup.plist");
        shine->setPosition(90, 160);
        shine->setAutoRemoveOnFinish(true);
        _leftNode->addChild(shine, 110);
    }
}

void KwWuJiangInfoWindow::_goGeneralHuntWindow(engine::Object*)
{
    // Holds a reference until the method returns, so that closing the window cannot destroy this
    // object while its own handler is still running.
    engine::RetainGuard keep(this);
    closeWindow();
    KwUIManager::shared()->replaceWindow(KwGeneralHuntWindow::create());
}
