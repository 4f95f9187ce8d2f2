/*
 * Shows the list of foes and runs the revenge, mail and removal actions started from its rows.
 * Entering the stage registers the handlers and then asks the server for the list; the answer
 * arrives as a message that rebuilds the content node from the player's enemies. A tap on a
 * revenge or remove button stores the chosen player id in _selectedFoe, and the dialog callbacks
 * that follow read it from there. A finished fight or a reset of the fight counts saves the scroll
 * offset first and then rebuilds, because a rebuild discards the scroll layer that the offset is
 * read from.
 */
#include "battle/KwFoeWindow.h"

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxText.h"
#include "battle/KwFightLists.h"
#include "battle/KwFightResultPopup.h"
#include "battle/KwVSPopup.h"
#include "city/KwMainUI.h"
#include "data/KwLootResult.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwPlacement.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"
#include "store/KwMailSendPopup.h"
#include "store/KwMailWindow.h"

// Spans x 18 to 478 and y 60 to 310. The mail-list and search buttons sit at y 35, below this
// band, and are not limited by it.
const engine::Rect KwFoeWindow::LIST_TOUCH_RECT(18, 60, 460, 250);

namespace {

// The observers of the window, in the order they are registered.
const KwFightLists::Observer kObservers[] = {
    {MESSAGE_MAILS_RECEIVED, KW_MESSAGE_SELECTOR(KwFoeWindow::_updateNewMailNotice)},
    {MESSAGE_GET_ENEMY_LIST_SUCCESS, KW_MESSAGE_SELECTOR(KwFoeWindow::_reloadContentNode)},
    {MESSAGE_ADD_ENEMY_SUCCESS, KW_MESSAGE_SELECTOR(KwFoeWindow::_reloadContentNode)},
    {MESSAGE_REMOVE_ENEMY_SUCCESS, KW_MESSAGE_SELECTOR(KwFoeWindow::_reloadContentNode)},
    {MESSAGE_FIGHT_ENEMY_SUCCESS, KW_MESSAGE_SELECTOR(KwFoeWindow::_onFightEnemySuccess)},
    {MESSAGE_REFRESH_CITY_INFO_SUCCESS, KW_MESSAGE_SELECTOR(KwFoeWindow::_onRobRefreshCityInfoSuccess)},
    {MESSAGE_REVENGE_LIMIT, KW_MESSAGE_SELECTOR(KwFoeWindow::_onRevengeLimit)},
    {MESSAGE_RESET_ENEMY_FIGHT_TIMES, KW_MESSAGE_SELECTOR(KwFoeWindow::_onResetEnemyFightTimesSuccess)},
};

unsigned config(const char* name) { return KwStaticInfo::shared()->getConfig(name); }

using kwplace::atCorner;

} // namespace

// A window whose init fails is deleted here and null is returned, so callers have to test the
// result. On success the reference from new is handed to the autorelease pool: the caller owns
// nothing and has to push or retain the window.
KwFoeWindow* KwFoeWindow::create()
{
    KwFoeWindow* w = new KwFoeWindow();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

KwFoeWindow::~KwFoeWindow() = default;

bool KwFoeWindow::init()
{
    // The priority is taken before the base init because the base needs it; the header buttons are
    // then made with the same number.
    int priority = KwUIManager::shared()->allocateTouchPriority();
    if (!KwWindow::init(priority, false)) return false;
    _contentNode = nullptr;
    _scrollLayer = nullptr;
    isSwallow = true;
    setTouchEnabled(true);
    _savedScrollOffset = 0;
    // The sheets come before the sprites below, which are looked up by frame name.
    use("TP/SD.plist");
    use("TP/GM_AVATARS.plist");

    // The frame sits at z 10 and the header parts at 12 to 15, while _reloadContentNode adds the
    // list at the default order 0. A list rebuilt later is therefore still drawn under the frame
    // and the header.
    addChild(KwUIFactory::makeSprite("SD_bg_zhuangshiwaikuang.png", 240, 170), 10);
    VxButton* mailList = VxButton::buttonWithSpriteFrameName("SD_btn_youjianliebiao_nor.png", priority, this,
                                                             KW_MENU_SELECTOR(KwFoeWindow::_clickMailListBtn), 1.2f);
    mailList->setPosition(350, 35);
    addChild(mailList, 12);
    VxButton* search = VxButton::buttonWithSpriteFrameName("SD_btn_search_dark.png", priority, this,
                                                           KW_MENU_SELECTOR(KwFoeWindow::_clickSearchBtn), 1.2f);
    search->setPosition(130, 35);
    addChild(search, 12);
    // Badge and number share the point (400, 45), and the number's higher order keeps it on top.
    // The badge stays hidden until there is unread mail.
    _mailBadge = KwUIFactory::makeSprite("SD_icon_youjianshuzichendi_nor.png", 400, 45);
    _mailBadge->setVisible(false);
    addChild(_mailBadge, 13);
    _mailCountLabel = engine::LabelBMFont::create("", "Font/white_24.fnt");
    _mailCountLabel->setPosition(400, 45);
    addChild(_mailCountLabel, 14);

    // The text holds the placeholders @1 for the foe limit and @2 for the revenge limit. With
    // limits of 20 and 3, for example, "@1" becomes "20" and "@2" becomes "3".
    std::string limits = KwStaticInfo::shared()->getTextByID(10013507);
    VxStringReplace(limits, "@1", VxStringFromInteger(static_cast<int>(config("foe_max"))));
    VxStringReplace(limits, "@2", VxStringFromInteger(static_cast<int>(config("foe_revenge_limit"))));
    engine::LabelBMFont* limitsLine = engine::LabelBMFont::create(limits, "Font/white_information.fnt");
    limitsLine->setPosition(240, 270);
    addChild(limitsLine, 15);

    // Called directly for the first state, since the observers are registered only in onEnter. It
    // has to come after the badge and the label are made, because it uses both without a null
    // check.
    _updateNewMailNotice(nullptr);
    return true;
}

// The observers are registered before the request goes out, so that its answer finds
// _reloadContentNode listening. Until that answer the window has no content node.
void KwFoeWindow::onEnter()
{
    KwWindow::onEnter();
    KwFightLists::observe(this, kObservers, true);
    KwLogic::shared()->getEnemyListStart();
}

// Removes the same table of observers that onEnter registered; the two calls have to stay paired,
// or the bus would keep handlers of a window that is off the stage.
void KwFoeWindow::onExit()
{
    KwWindow::onExit();
    KwFightLists::observe(this, kObservers, false);
}

void KwFoeWindow::closeWindow() { KwWindow::closeWindow(); }

// Serves both as a bus handler and as a plain call from init, so the argument is ignored. The
// count is read anew from the player each time; at 0 the label is emptied as well as the badge
// hidden, because the label is not a child of the badge.
void KwFoeWindow::_updateNewMailNotice(void*)
{
    engine::log("KwFoeWindow::_updateNewMailNotice");
    unsigned unread = KwPlayer::shared()->getUnreadMailCnt();
    if (unread != 0) {
        std::string text = VxFormat("%u", unread);
        engine::log("str:%s", text.c_str());
        _mailCountLabel->setString(text);
        _mailBadge->setVisible(true);
    } else {
        _mailCountLabel->setString("");
        _mailBadge->setVisible(false);
    }
}

// Replaces the whole list instead of patching rows, so the row indices in the button tags match
// the foe list again. The scroll layer lives inside the old content node, so its pointer is
// cleared with it; _createContentNode sets it again only when there are foes. Callers that want to
// keep the current scroll position have to call _saveScrollOffset before this.
void KwFoeWindow::_reloadContentNode(void*)
{
    if (_contentNode && _contentNode->getParent()) _contentNode->removeFromParentAndCleanup(true);
    _scrollLayer = nullptr;
    _contentNode = _createContentNode();
    atCorner(_contentNode, 0, 0);
    addChild(_contentNode);
}

// With no foes this returns an empty node and leaves _scrollLayer null, as the reload set it.
// Otherwise each row takes 90 units: three foes stand at y 10, 100 and 190 in a content 295 high,
// more than the 224 of the visible list.
engine::Node* KwFoeWindow::_createContentNode()
{
    engine::Node* node = engine::Node::create();
    const std::vector<KwPlayer*>& foes = KwPlayer::shared()->enemies;
    if (foes.empty()) return node;
    _scrollLayer = KwFightLists::addList(node, engine::Size(450, 224), engine::Point(240, 169), touchPriority);
    engine::Node* content = _scrollLayer->_internalNode;
    for (unsigned i = 0; i < foes.size(); ++i) content->addChild(atCorner(makeEnemyCell(foes[i], i), 3, 90.0f * i + 10));
    KwFightLists::fill(_scrollLayer, engine::Size(450, 90.0f * foes.size() + 25), _savedScrollOffset);
    return node;
}

// Builds one row from the foe's present data. Nothing updates a row afterwards; a change in the
// win count shows only after a rebuild.
engine::Node* KwFoeWindow::makeEnemyCell(KwPlayer* foe, unsigned index)
{
    engine::Node* cell = engine::Node::create();
    cell->addChild(atCorner(engine::Sprite::createWithSpriteFrameName("SD_bar_dangeyuanjiaxinxikuang_nor.png"), 0, 0));
    engine::Node* nameBar = atCorner(engine::Sprite::createWithSpriteFrameName("SD_icon_wanjianichengchendi_nor.png"), 57, 40);
    cell->addChild(nameBar);
    nameBar->addChild(atCorner(engine::LabelTTF::create(foe->nickname, "Arial", 11), 80, 8));
    nameBar->addChild(atCorner(engine::Sprite::createWithSpriteFrameName("main_icon_level.png"), 28, 9));
    nameBar->addChild(atCorner(engine::LabelBMFont::create(VxFormat("%d", static_cast<int>(foe->level)), "Font/white_24.fnt"), 55, 8));
    engine::Sprite* avatar = foe->getBigAvatarSprite();
    avatar->setScale(0.38f);
    cell->addChild(atCorner(avatar, 12, 2));
    engine::Node* attack = KwUIFactory::makeTotalAtkByValue(static_cast<int>(foe->att), 0);
    attack->setPosition(190, 27);
    cell->addChild(attack);
    engine::Node* exploit = KwUIFactory::makeExploitByValue(static_cast<int>(foe->exploit));
    exploit->setPosition(120, 27);
    cell->addChild(exploit);

    // A foe without a fight record counts as having 0 wins. With a limit of 3, for example, 2 wins
    // still give the free button and 3 wins give the paid one; a limit of 0 makes every revenge
    // paid.
    const KwEnemyFightInfo* record = KwPlayer::shared()->getEnemyFightInfo(foe->id);
    unsigned wins = record ? record->winTimes : 0;
    bool free = wins < config("foe_revenge_limit");
    // Picture and handler are picked by the same flag and have to change together. The free path
    // ends in fightEnemyStart, the paid one in fightEnemyByGoldStart.
    VxButton* revenge = VxButton::buttonWithSpriteFrameName(
        free ? "SD_btn_tiaozhan_01.png" : "SD_btn_zhuisha.png", touchPriority, this,
        free ? KW_MENU_SELECTOR(KwFoeWindow::_clickTiaoZhanBtn) : KW_MENU_SELECTOR(KwFoeWindow::_clickZhuiShaBtn), 1.2f);
    revenge->setTag(static_cast<int>(index));
    revenge->setPosition(285, 35);
    revenge->validTouchRect = LIST_TOUCH_RECT;
    cell->addChild(revenge);
    VxButton* mail = VxButton::buttonWithSpriteFrameName("SD_btn_youjian_nor.png", touchPriority, this,
                                                         KW_MENU_SELECTOR(KwFoeWindow::_clickMailBtn), 1.2f);
    mail->setTag(static_cast<int>(index));
    mail->setPosition(375, 35);
    mail->validTouchRect = LIST_TOUCH_RECT;
    cell->addChild(mail);
    VxButton* remove = VxButton::buttonWithSpriteFrameName("SD_btn_x.png", touchPriority, this,
                                                           KW_MENU_SELECTOR(KwFoeWindow::_clickRemoveBtn), 1.2f);
    // This tag is the player id, not the row index used by the two buttons above, so
    // _clickRemoveBtn reads it without going through _foeAtButton.
    remove->setTag(static_cast<int>(foe->id));
    remove->setPosition(9, 72);
    // Like the other two: a touch on the part of the row the list clips away is not a tap.
    remove->validTouchRect = LIST_TOUCH_RECT;
    cell->addChild(remove, 10);
    return cell;
}

// Turns a row index into a player id at the moment of the tap. With three foes, tags 0 to 2 give
// an id, while 3 or -1 give 0.
unsigned KwFoeWindow::_foeAtButton(engine::Object* button) const
{
    const std::vector<KwPlayer*>& foes = KwPlayer::shared()->enemies;
    int index = static_cast<engine::Node*>(button)->getTag();
    return index >= 0 && static_cast<std::size_t>(index) < foes.size() ? foes[index]->id : 0;
}

// The id is stored before the protection question, since its callback receives no foe. Storing the
// id and not the row keeps the choice on the same player if the list is rebuilt while the question
// is open.
void KwFoeWindow::_clickTiaoZhanBtn(engine::Object* button)
{
    _selectedFoe = _foeAtButton(button);
    KwFightLists::confirmProtection(this, KW_MENU_SELECTOR(KwFoeWindow::_onSha));
}

void KwFoeWindow::_onSha(engine::Object*) { KwLogic::shared()->fightEnemyStart(_selectedFoe); }

// The paid path has one step more than the free one: after the protection question,
// _onZhuishaDialog asks about the payment, and only _onZhuisha sends the fight.
void KwFoeWindow::_clickZhuiShaBtn(engine::Object* button)
{
    _selectedFoe = _foeAtButton(button);
    KwFightLists::confirmProtection(this, KW_MENU_SELECTOR(KwFoeWindow::_onZhuishaDialog));
}

void KwFoeWindow::_onZhuishaDialog(engine::Object*)
{
    KwFightLists::askPaidFight(_selectedFoe, this, KW_MENU_SELECTOR(KwFoeWindow::_onZhuisha));
}

void KwFoeWindow::_onZhuisha(engine::Object*) { KwLogic::shared()->fightEnemyByGoldStart(_selectedFoe); }

// Only asks; the removal is sent by _onRemoveEnemy on yes, and no runs an empty handler. The row
// disappears when the success message rebuilds the list.
void KwFoeWindow::_clickRemoveBtn(engine::Object* button)
{
    _selectedFoe = static_cast<unsigned>(static_cast<engine::Node*>(button)->getTag());
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(KwStaticInfo::shared()->getTextByID(10013504),
                                                               KwDialog::YES_FRAME, this,
                                                               KW_MENU_SELECTOR(KwFoeWindow::_onRemoveEnemy),
                                                               KwDialog::NO_FRAME, this,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing)));
}

void KwFoeWindow::_onRemoveEnemy(engine::Object*) { KwLogic::shared()->removeEnemyStart(_selectedFoe); }

// The tag is a row index, checked against the current list; a tap on a row that no longer exists
// does nothing.
void KwFoeWindow::_clickMailBtn(engine::Object* button)
{
    engine::log("KwFoeWindow::_clickMailBtn !");
    const std::vector<KwPlayer*>& foes = KwPlayer::shared()->enemies;
    int index = static_cast<engine::Node*>(button)->getTag();
    if (index < 0 || static_cast<std::size_t>(index) >= foes.size()) return;
    KwUIManager::shared()->pushPopupAtFront(KwMailSendPopup::popupWithReceiverAndSubject(foes[index]->nickname.c_str(), ""));
}

void KwFoeWindow::_clickMailListBtn(engine::Object*)
{
    engine::log("KwFoeWindow::_clickMailListBtn !");
    KwUIManager::shared()->pushWindow(KwMailWindow::create());
}

void KwFoeWindow::_clickSearchBtn(engine::Object*) { KwMainUI::shared()->showNotice(10013501u, true, false); }

// The old value goes in along with the layer, which is null while the list is empty or not yet
// built.
void KwFoeWindow::_saveScrollOffset()
{
    _savedScrollOffset = KwFightLists::offsetOf(_scrollLayer, _savedScrollOffset);
}

// Both popups go to the front, so the one pushed last, the replay, covers the result popup and is
// seen first. They share one result object.
void KwFoeWindow::_onFightEnemySuccess(void* object)
{
    KwLootResult* result = static_cast<KwLootResult*>(object);
    // The result popup owns the result from here on.
    if (!KwFightLists::takeResult(result, "KwFoeWindow")) return;
    KwPlayer* self = KwPlayer::shared();
    KwUIManager::shared()->pushPopupAtFront(
        KwFightResultPopup::popupWithResult(self, result->opponent, result, FIGHT_TYPE_REVENGE));
    KwUIManager::shared()->pushPopupAtFront(KwVSPopup::popupWithEnemy(self, result->opponent, result));
    // Saving has to precede the reload, which drops the scroll layer. The rebuild then picks each
    // revenge button anew from the updated win counts.
    _saveScrollOffset();
    _reloadContentNode(nullptr);
}

// The reset can turn paid revenge buttons back into free ones, so the rows are rebuilt at the kept
// scroll position.
void KwFoeWindow::_onResetEnemyFightTimesSuccess(void*)
{
    _saveScrollOffset();
    _reloadContentNode(nullptr);
}

void KwFoeWindow::_onRevengeLimit(void*)
{
    std::string text = KwStaticInfo::shared()->getTextByID(10013508);
    VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(config("foe_revenge_limit"))));
    KwMainUI::shared()->showNotice(text.c_str(), true, false);
}

void KwFoeWindow::_onRobRefreshCityInfoSuccess(void*)
{
    engine::log("KwFoeWindow::_onRobRefreshCityInfoSuccess()");
    KwMainUI::shared()->setFunctionBtnVisible(true, KwMainUI::ORIGIN_FOE);
    // Closing releases the window; it must outlive the rest of this handler.
    retain();
    closeWindow();
    release();
}
