/*
 * Draws the shared player's reports as a scrolling list of cells and turns taps on their buttons
 * into requests to KwLogic. init builds the first list; onEnter and onExit bracket the time in
 * which the window hears replies. Each action button carries its report's id as a tag, which the
 * click handlers read back and, for counter-attacks, keep in _selectedReport until the player has
 * confirmed. Replies come back through the kObservers table, and most of them rebuild the whole
 * list from the player's messages. The scroll offset survives a rebuild only through
 * _savedScrollOffset, so it has to be stored before the old list is dropped.
 */
#include "battle/KwMessageWindow.h"

#include <memory>

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "battle/KwFightLists.h"
#include "battle/KwFightResultPopup.h"
#include "battle/KwVSPopup.h"
#include "city/KwMainUI.h"
#include "data/KwLootResult.h"
#include "data/KwMessage.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwPlacement.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"
#include "store/KwFlauntPopup.h"

namespace {

// One table serves both registration in onEnter and removal in onExit, so a handler added here is
// covered on both sides.
const KwFightLists::Observer kObservers[] = {
    {MESSAGE_COUNTERATTACK_SUCCESS, KW_MESSAGE_SELECTOR(KwMessageWindow::_onTaoFaSuccess)},
    {MESSAGE_PROVOKE_SUCCESS, KW_MESSAGE_SELECTOR(KwMessageWindow::_onBiShiSuccess)},
    {MESSAGE_REFRESH_CITY_INFO_SUCCESS, KW_MESSAGE_SELECTOR(KwMessageWindow::_onRefreshCityInfoSuccess)},
    {MESSAGE_RESET_ENEMY_FIGHT_TIMES, KW_MESSAGE_SELECTOR(KwMessageWindow::_onResetEnemyFightTimesSuccess)},
};

// What a report of one kind draws.
struct ReportKind {
    int kind;
    const char* label;     // kind label sprite
    unsigned description;  // text id
    // Only the sign and look of the line come from here; the amount itself is the report's data1.
    int silver;            // 0 none, -1 a loss, +1 a gain
    int exploit;           // 0 none, 1 the second amount as it is, -1 its loss when above 0
    bool bubble;
    int action;            // 0 none, 1 counter-attack, 2 despise
};
// Example: with data1 500 and data2 20, kind 2 draws +500 silver and +20 exploit, kind 3 draws
// -500 and -20, and kind 1 draws -500 with no exploit line. A new kind of report needs a row here
// to get its label, text, amounts and action button.
const ReportKind kKinds[] = {
    {1, "ZB_lbl_taofa.png", 10012504, -1, 0, false, 1},
    {2, "ZB_lbl_taofa.png", 10012503, +1, 1, false, 2},
    {3, "ZB_lbl_luecheng.png", 10012505, -1, -1, true, 1},
    {8, "ZB_lbl_bishi.png", 10012506, 0, 0, true, 1},
    {9, "ZB_lbl_luecheng.png", 10050103, -1, -1, true, 1},
};

// Scans the table for the report's type. The result points into the static table, so it stays
// valid and must not be freed.
const ReportKind* kindOf(int kind)
{
    for (const ReportKind& k : kKinds)
        if (k.kind == kind) return &k;
    // A type without a row, such as 4, gives null; makeZhanBaoCell then leaves out everything that
    // depends on the kind.
    return nullptr;
}

unsigned config(const char* name) { return KwStaticInfo::shared()->getConfig(name); }

using kwplace::atCorner;
using kwplace::atLeftMiddle;

} // namespace

// A window whose init fails was never autoreleased, so it is deleted here directly and the caller
// gets null. On success the caller holds no reference of its own and must retain the window or
// hand it to an owner to keep it.
KwMessageWindow* KwMessageWindow::create()
{
    KwMessageWindow* w = new KwMessageWindow();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

KwMessageWindow::~KwMessageWindow() = default;

// The order matters: the base init comes first, the sprite sheets are taken into use before any
// cell asks for a frame by name, and both node pointers are null before _reloadContentNode tests
// them.
bool KwMessageWindow::init()
{
    int priority = KwUIManager::shared()->allocateTouchPriority();
    if (!KwWindow::init(priority, false)) return false;
    _contentNode = nullptr;
    _scrollLayer = nullptr;
    isSwallow = true;
    setTouchEnabled(true);
    _savedScrollOffset = 0;
    use("TP/XXZB.plist");
    use("TP/GM_AVATARS.plist");
    addChild(KwUIFactory::makeSprite("ZB_bg.png", 240, 140));
    _reloadContentNode();
    // The status bar gets the same touch priority the window was initialised with.
    KwUIFactory::makeCommonStatusBar(priority, this);
    return true;
}

// The cells were already built by init, so marking the messages as read here leaves their light
// backgrounds in place. A later rebuild reads isNew afresh and draws whatever it says by then.
void KwMessageWindow::onEnter()
{
    KwWindow::onEnter();
    // Registered before the read request goes out, so the window is already listening when
    // anything comes back.
    KwFightLists::observe(this, kObservers, true);
    KwLogic::shared()->messageReadAllMessagesStart();
    KwPlayer::shared()->setMessagesNotNew();
}

// Removes exactly what onEnter registered; a registration left behind could call into a window
// that has been freed.
void KwMessageWindow::onExit()
{
    KwWindow::onExit();
    KwFightLists::observe(this, kObservers, false);
}

void KwMessageWindow::closeWindow() { KwWindow::closeWindow(); }

// The age comes in minutes and is cut down to the largest whole unit by integer division.
// Examples: 59 gives 59 minutes, 60 and 119 both give 1 hour, 1439 gives 23 hours and 1440 gives 1
// day.
std::string KwMessageWindow::ageText(unsigned t)
{
    if (t == 0) return "少于1分钟前";
    if (t < 60) return VxFormat("%u分钟前", t);
    if (t < 1440) return VxFormat("%u小时前", t / 60);
    return VxFormat("%u天前", t / 1440);
}

// Throws the whole list away and builds it again; cells are not updated one by one. This also
// replaces _scrollLayer, so no pointer to the old list or its cells may be used afterwards, and a
// caller that wants the current position kept calls _saveScrollOffset first.
void KwMessageWindow::_reloadContentNode()
{
    if (_contentNode) _contentNode->removeFromParentAndCleanup(true);
    _contentNode = _createContentNode();
    atCorner(_contentNode, 5, 18);
    addChild(_contentNode);
}

engine::Node* KwMessageWindow::_createContentNode()
{
    engine::Node* node = engine::Node::create();
    // Set before any cell is made, because _addButtons reads the list's rect through this member.
    _scrollLayer = KwFightLists::addList(node, engine::Size(400, 200), engine::Point(240, 130), touchPriority);
    const std::vector<KwMessage*>& reports = KwPlayer::shared()->messages;
    std::size_t n = reports.size();
    // Without reports the node holds just the empty list, and no content size or offset is
    // applied.
    if (n == 0) return node;
    engine::Node* content = _scrollLayer->_internalNode;
    // Rows are 105 high and filled from the end of the vector. With three reports, the last one
    // sits at y 0, the second at 105 and the first at 210.
    for (std::size_t i = 0; i < n; ++i) content->addChild(atCorner(makeZhanBaoCell(reports[n - 1 - i]), 8, 105.0f * i));
    // The content height follows the row count, 315 for three reports, and the saved offset puts
    // the list back where it was.
    KwFightLists::fill(_scrollLayer, engine::Size(360, 105.0f * n), _savedScrollOffset);
    return node;
}

engine::Node* KwMessageWindow::makeZhanBaoCell(KwMessage* report)
{
    // A report always names its other player; one that does not is drawn with a blank one.
    std::unique_ptr<KwPlayer> blank(report->opponent ? nullptr : KwPlayer::create());
    // The blank player is freed when this method returns, so nothing added to the cell may keep a
    // pointer to it.
    KwPlayer* other = report->opponent ? report->opponent : blank.get();
    const ReportKind* kind = kindOf(report->type);
    engine::Node* cell = engine::Node::create();
    cell->addChild(atCorner(engine::Sprite::createWithSpriteFrameName(report->isNew ? "ZB_bg_light.png" : "ZB_bg_nor.png"), 0, 0));
    if (kind && kind->bubble) _addSpeechBubble(cell, report);
    _addOpponentBar(cell, other);
    // Read once, so that the other player's exploit and the report's own exploit line appear or
    // stay away together.
    const bool exploitShown = KwUnlockManager::shared()->isUnlocked("zhangong");
    _addOpponentStrength(cell, other, exploitShown);
    _addGeneralsByQuality(cell, other);
    engine::LabelBMFont* age = engine::LabelBMFont::create(ageText(report->time), "Font/white_information.fnt", 10,
                                                           engine::TextAlignment::LEFT);
    age->setPosition(357, 85);
    // Label, description and amounts need a table row; a report of an unlisted type still shows
    // its age, the other player and the make-foe button.
    if (kind) {
        cell->addChild(KwUIFactory::makeSprite(kind->label, 3, 44));
        cell->addChild(age);
        _addDescription(cell, kind->description, other->nickname);
        if (kind->silver != 0) _addSilverLine(cell, kind->silver < 0, report->data1);
        if (exploitShown) _addExploitLine(cell, kind->exploit, report->data2);
    } else {
        cell->addChild(age);
    }
    // An unlisted type passes action 0, which leaves the make-foe button as the only one.
    _addButtons(cell, report, kind ? kind->action : 0);
    return cell;
}

// A non-zero textTypeID selects a stock text and takes precedence over the report's own words. If
// the chosen text is empty, no bubble is drawn at all.
void KwMessageWindow::_addSpeechBubble(engine::Node* cell, const KwMessage* report)
{
    std::string words = report->textTypeID != 0 ? KwStaticInfo::shared()->getTextByID(report->textTypeID) : report->text;
    if (words.empty()) return;
    engine::Node* bubble = atCorner(engine::Sprite::createWithSpriteFrameName("ZB_duihuakuang.png"), 92, 75);
    bubble->addChild(atCorner(engine::LabelTTF::create(words, "Arial", 12), 8, 11));
    cell->addChild(bubble);
}

void KwMessageWindow::_addOpponentBar(engine::Node* cell, const KwPlayer* other)
{
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("ZB_bar_direnxinxi.png");
    bar->setFlipX(true);
    cell->addChild(atCorner(bar, 47, 55));
    // This and the two positions below are measured inside the bar, not the cell.
    bar->addChild(atCorner(engine::LabelTTF::create(other->nickname, "Arial", 11), 68, 3));
    bar->addChild(atCorner(engine::Sprite::createWithSpriteFrameName("main_icon_level.png"), 23, 4));
    bar->addChild(atCorner(engine::LabelBMFont::create(VxFormat("%d", static_cast<int>(other->level)), "Font/white_24.fnt"), 50, 3));
}

void KwMessageWindow::_addOpponentStrength(engine::Node* cell, const KwPlayer* other, bool exploitShown)
{
    engine::Sprite* avatar = other->getBigAvatarSprite();
    avatar->setScale(0.45f);
    cell->addChild(atCorner(avatar, -8, 0));

    int attack = 0;
    int defence = 0;
    // Fills both values at once; this cell shows only the attack.
    other->getTotalAttackAndDefense(attack, defence);
    engine::Node* attackNode = KwUIFactory::makeTotalAtkByValue(attack, 0);
    attackNode->setPosition(180, 42);
    cell->addChild(attackNode);
    if (exploitShown) {
        engine::Node* exploit = KwUIFactory::makeExploitByValue(static_cast<int>(other->exploit));
        exploit->setPosition(110, 42);
        cell->addChild(exploit);
    }
}

void KwMessageWindow::_addGeneralsByQuality(engine::Node* cell, const KwPlayer* other)
{
    engine::Node* generals = engine::Node::create();
    generals->setPosition(90, 10);
    cell->addChild(generals);
    struct QualityIcon {
        const char* frame;
        unsigned quality;
        // Icon and count share y; countX is the left edge of the number, 27 to the right of the
        // icon's x in each row of the table.
        float x, y, countX;
        engine::Color3B tint;
    };
    // Laid out as two rows of two: qualities 4 and 3 at y 15, qualities 2 and 1 at y 0. The tint
    // colours the number, not the icon.
    const QualityIcon icons[] = {
        {"icon_sheng_01.png", 4, 33, 15, 60, engine::Color3B(255, 255, 0)},
        {"icon_jing_01.png", 3, 73, 15, 100, engine::Color3B(255, 0, 255)},
        {"icon_liang_01.png", 2, 33, 0, 60, engine::Color3B(0, 0, 255)},
        {"icon_fan_01.png", 1, 73, 0, 100, engine::Color3B(0, 255, 0)},
    };
    engine::Node* title = atLeftMiddle(engine::Sprite::createWithSpriteFrameName("label_generals.png"), -15, 10);
    title->setScale(0.75f);
    generals->addChild(title, 5);
    for (const QualityIcon& icon : icons) {
        engine::Node* sprite = atLeftMiddle(engine::Sprite::createWithSpriteFrameName(icon.frame), icon.x, icon.y);
        sprite->setScale(0.75f);
        generals->addChild(sprite, 5);
        engine::Node* count = atLeftMiddle(
            engine::LabelBMFont::create(VxFormat("%u", other->getGeneralCountByQuality(icon.quality)), "Font/white_24.fnt"),
            icon.countX, icon.y);
        count->setScale(0.75f);
        count->setColor(icon.tint);
        // One level above the icons, so a number is not covered by a neighbouring icon.
        generals->addChild(count, 6);
    }
}

void KwMessageWindow::_addDescription(engine::Node* cell, unsigned textID, const std::string& nickname)
{
    // Whatever the kind, the text may name the other player.
    const std::string description = KwStaticInfo::shared()->getTextNamingLord(textID, nickname);
    // Kept whole and wrapped in its box, however long the nickname makes it.
    engine::LabelTTF* text =
        engine::LabelTTF::create(description, "Arial", 9.5f, engine::Size(150, 60), engine::TextAlignment::LEFT);
    text->setColor(engine::Color3B(0, 0, 0));
    // Anchored at its top left corner, so the 60 high box hangs down from y 78 to y 18 and the
    // first line stays in place whatever the text's length.
    text->setAnchorPoint(engine::Point(0, 1));
    text->setPosition(223, 78);
    cell->addChild(text);
}

// The sign comes from the format and not from the amount, so silver has to be passed as a
// magnitude: 500 becomes -500 in red for a loss and +500 in yellow for a gain. Unlike the exploit
// line, an amount of 0 still gets its line.
void KwMessageWindow::_addSilverLine(engine::Node* cell, bool loss, int silver)
{
    cell->addChild(KwUIFactory::makeSprite("main_silver_coin.png", 328, 44));
    engine::LabelBMFont* amount = engine::LabelBMFont::create(VxFormat(loss ? "-%d" : "+%d", silver),
                                                              loss ? "Font/white_24.fnt" : "Font/yellow_24.fnt");
    if (loss) amount->setColor(engine::Color3B(255, 0, 0));
    amount->setScale(0.8f);
    cell->addChild(atLeftMiddle(amount, 340, 44));
}

void KwMessageWindow::_addExploitLine(engine::Node* cell, int rule, int exploit)
{
    // The second amount as it is, or its loss when it is above 0.
    int e = 0;
    // Examples: rule 1 with 20 gives +20 and with -5 gives -5; rule -1 with 20 gives -20, while 0
    // or a negative amount leaves e at 0 and draws nothing.
    if (rule > 0) e = exploit;
    if (rule < 0 && exploit > 0) e = -exploit;
    if (e == 0) return;
    engine::Sprite* icon = KwUIFactory::makeSprite("main_icon_zhangong.png", 271, 44);
    icon->setScale(0.75f);
    cell->addChild(icon);
    engine::LabelBMFont* amount =
        engine::LabelBMFont::create(VxFormat(e > 0 ? "+%d" : "%d", e), e > 0 ? "Font/yellow_24.fnt" : "Font/white_24.fnt");
    if (e < 0) amount->setColor(engine::Color3B(190, 30, 36));
    amount->setScale(0.8f);
    cell->addChild(atLeftMiddle(amount, 286, 44));
}

// The two buttons carry different ids in their tags: make-foe the other player's id, the action
// button the report's id. Each click handler casts the tag back, so a button and its handler must
// be changed together.
void KwMessageWindow::_addButtons(engine::Node* cell, const KwMessage* report, int action)
{
    VxButton* makeFoe = VxButton::buttonWithSpriteFrameName("ZB_btn_chengweiyuanjia_nor.png", touchPriority, this,
                                                            KW_MENU_SELECTOR(KwMessageWindow::_clickAddEnemyBtn), 1.2f);
    makeFoe->setTag(static_cast<int>(report->playerID));
    makeFoe->setPosition(330, 20);
    // The valid touch area is that of the list, not of the cell, as the cells scroll beneath its
    // edges.
    makeFoe->validTouchRect = _scrollLayer->getRect();
    cell->addChild(makeFoe);
    if (action == 0) return;

    const char* frame = nullptr;
    engine::SelMenuHandler handler = nullptr;
    if (action == 1) {
        const KwEnemyFightInfo* record = KwPlayer::shared()->getEnemyFightInfo(report->playerID);
        // A player without a fight record counts as not beaten yet.
        unsigned wins = record ? record->winTimes : 0;
        // Free needs both: this report has no counter-attack win yet, and the wins over this
        // player are below the limit. With a limit of 3, 2 wins still allow a free attack and 3
        // lead to the paid one.
        bool free = report->counterattackWins == 0 && wins < config("foe_revenge_limit");
        frame = free ? "ZB_btn_fuchou.png" : "ZB_btn_zhuisha.png";
        handler = free ? KW_MENU_SELECTOR(KwMessageWindow::_clickTaoFaBtn) : KW_MENU_SELECTOR(KwMessageWindow::_clickZhuiShaBtn);
    } else {
        frame = report->isProvoked ? "ZB_btn_bishi_no.png" : "ZB_btn_bishi.png";
        // A report already answered keeps a button, but its handler only shows a notice and sends
        // nothing.
        handler = report->isProvoked ? KW_MENU_SELECTOR(KwMessageWindow::_clickBiShiDarkBtn)
                                     : KW_MENU_SELECTOR(KwMessageWindow::_clickBiShiBtn);
    }
    VxTouchableSpriteSimple* button =
        VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(frame, touchPriority, this, handler);
    button->setTag(static_cast<int>(report->id));
    button->setPosition(255, 20);
    button->validTouchRect = _scrollLayer->getRect();
    cell->addChild(button);
}

// Here the tag is the other player's id, which addEnemyStart receives, and not a report id.
void KwMessageWindow::_clickAddEnemyBtn(engine::Object* button)
{
    engine::log("KwMessageWindow::_clickAddEnemyBtn !");
    KwLogic::shared()->addEnemyStart(static_cast<unsigned>(static_cast<engine::Node*>(button)->getTag()));
}

// The report id is stored because the request goes out later, from _onFight, which ignores its
// sender and reads _selectedReport.
void KwMessageWindow::_clickTaoFaBtn(engine::Object* button)
{
    engine::log("KwMessageWindow::_clickJieRenBtn !");
    _selectedReport = static_cast<unsigned>(static_cast<engine::Node*>(button)->getTag());
    KwFightLists::confirmProtection(this, KW_MENU_SELECTOR(KwMessageWindow::_onFight));
}

void KwMessageWindow::_onFight(engine::Object*) { KwLogic::shared()->messageCounterAttackStart(_selectedReport); }

// The paid path has one more step than the free one: the protection check leads to
// _onZhuishaDialog, its question about the payment to _onZhuisha, and that sends the request. All
// three work from the id stored here.
void KwMessageWindow::_clickZhuiShaBtn(engine::Object* button)
{
    engine::log("========== KwMessageWindow::_clickZhuiShaBtn !");
    _selectedReport = static_cast<unsigned>(static_cast<engine::Node*>(button)->getTag());
    KwFightLists::confirmProtection(this, KW_MENU_SELECTOR(KwMessageWindow::_onZhuishaDialog));
}

void KwMessageWindow::_onZhuishaDialog(engine::Object*)
{
    // Looked up again by id, since a pointer kept from the click could have gone stale while the
    // dialog was up.
    const KwMessage* report = KwPlayer::shared()->findMessageByID(_selectedReport);
    if (!report) {
        // The poll trimmed the report away meanwhile: nothing left to counter-attack.
        engine::log("KwMessageWindow: report %u is gone", _selectedReport);
        return;
    }
    // The question is asked about the player, while the request in _onZhuisha names the report.
    KwFightLists::askPaidFight(report->playerID, this, KW_MENU_SELECTOR(KwMessageWindow::_onZhuisha));
}

void KwMessageWindow::_onZhuisha(engine::Object*) { KwLogic::shared()->messageGoldCounterAttackStart(_selectedReport); }

// Opens the brag popup for this report and leaves the list alone; the button changes only when the
// success message makes _onBiShiSuccess rebuild the cells.
void KwMessageWindow::_clickBiShiBtn(engine::Object* button)
{
    engine::log("KwMessageWindow::_clickTiaoXin !");
    unsigned id = static_cast<unsigned>(static_cast<engine::Node*>(button)->getTag());
    KwUIManager::shared()->pushPopupAtBack(KwFlauntPopup::popupWithMsgID(id, FLAUNT_FROM_UI_BATTLE_REPORT));
}

void KwMessageWindow::_clickBiShiDarkBtn(engine::Object*)
{
    engine::log("========== KwMessageWindow::_clickTiaoXinDarkBtn !");
    KwMainUI::shared()->showNotice("主公， 我们已经鄙视过了", true, false);
}

// Has to run before _reloadContentNode, while _scrollLayer is still the list the player has
// scrolled.
void KwMessageWindow::_saveScrollOffset()
{
    _savedScrollOffset = KwFightLists::offsetOf(_scrollLayer, _savedScrollOffset);
}

void KwMessageWindow::_onTaoFaSuccess(void* object)
{
    KwLootResult* result = static_cast<KwLootResult*>(object);
    // The result popup owns the result from here on.
    if (!KwFightLists::takeResult(result, "KwMessageWindow")) return;
    KwPlayer* self = KwPlayer::shared();
    // Both popups are given the same result object and are queued in this order, the versus screen
    // ahead of the outcome.
    KwUIManager::shared()->pushPopupAtBack(KwVSPopup::popupWithEnemy(self, result->opponent, result));
    KwUIManager::shared()->pushPopupAtBack(
        KwFightResultPopup::popupWithResult(self, result->opponent, result, FIGHT_TYPE_COUNTERATTACK));
    _saveScrollOffset();
    _reloadContentNode();
}

void KwMessageWindow::_onBiShiSuccess(void*) { _reloadContentNode(); }

void KwMessageWindow::_onRefreshCityInfoSuccess(void*)
{
    // Closing releases the window; it must outlive the rest of this handler.
    retain();
    closeWindow();
    release();
}

// The rebuild makes _addButtons read the win counts again, so a paid counter-attack can turn back
// into a free one.
void KwMessageWindow::_onResetEnemyFightTimesSuccess(void*)
{
    _saveScrollOffset();
    _reloadContentNode();
}
