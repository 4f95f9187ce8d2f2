/*
 * Draws a selectable row of six buff items and, for the chosen one, a description, its effect on
 * the attack and defence totals, and either a use or a buy button. The choice lives in _selected,
 * which the drawing, use and buy methods read; selectItem changes it and refreshes just the parts
 * that depend on it. Using and buying are merely started here through KwLogic. Their success
 * messages, observed between onEnter and onExit, lead back to drawWindow, which rebuilds the
 * content node from the player's current bag. The buttons and the content node exist only after
 * drawWindow has run once.
 */
#include "store/KwBuffPopup.h"

#include <cmath>

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxStatistic.h"
#include "VxText.h"
#include "city/KwUIBuffBar.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"
#include "store/KwShop.h"

using engine::Point;

// The array order is the card order in the row, and the first id is the one selected when the
// popup opens. The loop in drawWindow counts to 6 and the content width is fixed for six cards, so
// a change of length must be made there too.
const unsigned KwBuffPopup::BUFF_ITEMS[6] = {501001, 501002, 502001, 502002, 524001, 524002};

namespace {

const Point textLblPosition(304, 220);

// An id without a record falls back to text 0, so callers need no null check of their own.
std::string itemName(unsigned typeID)
{
    const KwItem* item = kwItemRecord(typeID);
    return KwStaticInfo::shared()->getTextByID(item ? item->name : 0);
}

// Fills the @1 placeholder in a copy, so the text table keeps its placeholder. With the value
// "30", a text like "lasts @1 min" becomes "lasts 30 min".
std::string withValue(unsigned textID, const std::string& value)
{
    std::string text = KwStaticInfo::shared()->getTextByID(textID);
    VxStringReplace(text, "@1", value);
    return text;
}

} // namespace

KwBuffPopup* KwBuffPopup::create()
{
    KwBuffPopup* popup = new KwBuffPopup();
    popup->init();
    popup->autorelease();
    return popup;
}

// Null can mean an unmapped kind or a player field that is itself null, so callers test the result
// before they ask isActive().
const KwBuff* KwBuffPopup::buffRecordOfKind(unsigned kind)
{
    KwPlayer* player = KwPlayer::shared();
    switch (kind) {
    case 1: return player->atkBuff;
    case 2: return player->defBuff;
    case 24: return player->protectExploitBuff;
    default: return nullptr;
    }
}

bool KwBuffPopup::init()
{
    if (!initWithStyle(POPUP_WINDOW_STYLE_PLAIN, KwUIManager::shared()->allocateTouchPriority())) return false;
    // Must come before the first sprite made from a BUFF_ frame name, since a frame is found by
    // name only once its sheet is loaded.
    use("TP/BUFF.plist");
    // drawWindow reads this for the buttons, the selection frame and the previews, so it has to be
    // set first. An id of 0 would match no card.
    _selected = BUFF_ITEMS[0];
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("BUFF_bg_01.png");
    top->setPosition(textLblPosition);
    addChild(top);
    engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName("BUFF_bg_02.png");
    bottom->setPosition(240, 137);
    addChild(bottom);
    KwUIBuffBar* bar = KwUIBuffBar::createWithPriority(getTouchPriority(), false);
    bar->setPosition(143, 230);
    addChild(bar);
    drawWindow();
    return true;
}

void KwBuffPopup::onEnter()
{
    KwPopupWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    // drawWindow is registered directly as the handler, which is why it takes a void* that it does
    // not use.
    bus->registerObserver(MESSAGE_USE_ITEM_SUCCESS, this, KW_MESSAGE_SELECTOR(KwBuffPopup::drawWindow));
    bus->registerObserver(MESSAGE_BUY_MERCHANDISE_SUCCESS, this, KW_MESSAGE_SELECTOR(KwBuffPopup::onBuyBuffSuccess));
}

// Takes off the same two message and selector pairs that onEnter added. A pair added there must be
// removed here as well.
void KwBuffPopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_USE_ITEM_SUCCESS, this, KW_MESSAGE_SELECTOR(KwBuffPopup::drawWindow));
    bus->unregisterObserver(MESSAGE_BUY_MERCHANDISE_SUCCESS, this, KW_MESSAGE_SELECTOR(KwBuffPopup::onBuyBuffSuccess));
    KwPopupWindow::onExit();
}

// Rebuilds everything that depends on the bag by dropping the whole content node and making a new
// one, so counts, masks and buttons agree with each other. _selected survives, so the choice is
// kept after a use or a purchase; the scroll position of the row is not. Pointers into the old
// tree must not be kept across this call.
void KwBuffPopup::drawWindow(void*)
{
    // The frame belongs to the old list, so its pointer is cleared too. Otherwise selectItem could
    // move a frame that is gone if no card matched the selection.
    if (_selectionFrame && _selectionFrame->getParent()) _selectionFrame->removeFromParentAndCleanup(true);
    _selectionFrame = nullptr;
    if (_contentNode && _contentNode->getParent()) _contentNode->removeFromParentAndCleanup(true);
    _contentNode = engine::Node::create();
    _descriptionNode = nullptr;

    _useButton = VxButton::buttonWithSpriteFrameName("btn_shiyong.png", getTouchPriority(), this,
                                                     KW_MENU_SELECTOR(KwBuffPopup::onUseBtnClick), 1.2f);
    _useButton->setPosition(240, 66);
    _contentNode->addChild(_useButton);
    _buyButton = VxButton::buttonWithSpriteFrameName("main_btn_goumai.png", getTouchPriority(), this,
                                                     KW_MENU_SELECTOR(KwBuffPopup::onBuyBuffDialog), 1.2f);
    _buyButton->setPosition(240, 66);
    _contentNode->addChild(_buyButton);
    // Needs both buttons to exist, as it sets their visibility and touch without a null check.
    setBtnStatus();

    VxScrollLayer* list = VxScrollLayer::horizontalScrollLayerWithSize(
        engine::Size(316, 114), getTouchPriority(), engine::Sprite::createWithSpriteFrameName("bg_roll_horizontal.png"),
        true, true);
    list->setAnchorPoint(Point(0, 0));
    list->setPosition(80, 80);
    _listContent = list->_internalNode;
    KwPlayer* player = KwPlayer::shared();
    for (int i = 0; i < 6; ++i) {
        const unsigned id = BUFF_ITEMS[i];
        engine::Node* card = KwUIFactory::makeItemCardNormal(id, false);
        // The tag carries the item id. selectItem receives the pick button as sender and reads the
        // id from its parent, this card.
        card->setTag(static_cast<int>(id));
        // Cards are centred 101 apart, from x = 54 to 54 + 101 * 5 = 559, which fits the content
        // width of 638 set below. The list shows 316 of that at a time, so the row slides.
        card->setPosition(54 + 101.0f * i, 58);
        const unsigned held = player->getItemCountInBag(id);
        // The mask at z 888 lies above the badge at 100 and the amount at 101, so an item not held
        // has its "0" covered too. The card can still be picked, which is how the lord reaches the
        // buy button.
        if (held == 0) {
            engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("BUFF_zhezhao.png");
            card->addChild(mask, 888);
        }
        VxButton* pick = VxButton::buttonWithSize(engine::Size(70, 70), getTouchPriority(), this,
                                                  KW_MENU_SELECTOR(KwBuffPopup::selectItem), 1.2f);
        pick->validTouchRect = list->getRect();
        card->addChild(pick);
        engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("number_bg.png");
        badge->setPosition(34, 34);
        card->addChild(badge, 100);
        engine::LabelBMFont* amount = engine::LabelBMFont::create(VxFormat("%i", static_cast<int>(held)), "Font/white_24.fnt");
        amount->setPosition(34, 34);
        card->addChild(amount, 101);
        _listContent->addChild(card);
        // The frame is put in the list's content and not on the card, so selectItem can shift it
        // to another card by changing x alone. Its z of 999 keeps it above the cards.
        if (id == _selected) {
            _selectionFrame = engine::Sprite::createWithSpriteFrameName("BUFF_xuankuang.png");
            _selectionFrame->setPosition(card->getPosition());
            _listContent->addChild(_selectionFrame, 999);
        }
    }
    _listContent->setContentSize(engine::Size(638, 114));
    list->calculateScrollBar();
    _contentNode->addChild(list);
    addChild(_contentNode);
    drawBuffEffectLbl();
    drawTextNode();
}

// Both buttons sit at the same point (240, 66), so just one is visible at a time and the hidden
// one has its touch turned off as well. The bag decides: a held item shows use, otherwise buy.
void KwBuffPopup::setBtnStatus()
{
    const bool held = KwPlayer::shared()->getItemCountInBag(_selected) > 0;
    _useButton->setVisible(held);
    _useButton->setTouchEnabled(held);
    _buyButton->setVisible(!held);
    // Without a single unit on sale the buy button stays grey and takes no tap.
    const bool onSale = KwShop::shared()->getSinglePriceOfItem(_selected) != nullptr;
    _buyButton->setTouchEnabled(!held && onSale);
    if (_buyButton->getButtonImage())
        _buyButton->getButtonImage()->setColor(onSale ? engine::Color3B(255, 255, 255) : engine::Color3B(128, 128, 128));
}

// Moves the choice without rebuilding the row, which keeps its scroll position. _selected has to
// be set before the three refresh calls, because each of them reads it.
void KwBuffPopup::selectItem(engine::Object* sender)
{
    engine::Node* button = dynamic_cast<engine::Node*>(sender);
    engine::Node* card = button ? button->getParent() : nullptr;
    if (!card) return;
    const unsigned item = static_cast<unsigned>(card->getTag());
    if (item != _selected && _selectionFrame) _selectionFrame->setPositionX(card->getPositionX());
    _selected = item;
    setBtnStatus();
    drawTextNode();
    drawBuffEffectLbl();
}

// Runs on every selection, so the old pair of labels is found by tag and removed first; otherwise
// new labels would pile up on the old ones.
void KwBuffPopup::drawBuffEffectLbl()
{
    for (int tag : {ATTACK_PREVIEW_TAG, DEFENCE_PREVIEW_TAG}) {
        engine::Node* old = _contentNode->getChildByTag(tag);
        if (old) old->removeFromParentAndCleanup(true);
    }
    KwPlayer* player = KwPlayer::shared();
    int attack = 0, defence = 0, baseAttack = 0, baseDefence = 0;
    player->getTotalAttackAndDefense(attack, defence);
    player->getTotalAttackAndDefenseIgnoreBuff(baseAttack, baseDefence);
    const KwItem* item = kwItemRecord(_selected);
    // A fraction, so 0.2 stands for 20 percent. A missing record gives effect 0 and kind 0, which
    // leaves both totals unchanged.
    const double effect = item ? item->value : 0;
    const unsigned kind = item ? item->itemType : 0;
    // The buff would replace a running one of its kind: its gain is counted from the totals
    // without buffs then.
    auto predict = [&](unsigned ownKind, const KwBuff* record, int total, int base) {
        if (kind != ownKind) return static_cast<double>(total);
        // With a base of 1000, a running buff that makes the total 1200 and a chosen effect of
        // 0.5, the count starts from 1000 and ends at 1500, a gain of 300. With no buff running, a
        // total of 1000 gives a gain of 500. A weaker buff can come out negative: effect 0.1 over
        // the same running buff gives 1100, a change of -100.
        double from = record && record->isActive() ? base : total;
        return from * effect + from;
    };
    double attackAfter = predict(1, player->atkBuff, attack, baseAttack);
    double defenceAfter = predict(2, player->defBuff, defence, baseDefence);
    // The fraction is cut toward zero: a total of 1001 with effect 0.25 gives 1251.25, passed on
    // as a change of 250.
    engine::Node* atk = KwUIFactory::makeTotalAtkByValue(attack, static_cast<int>(std::trunc(attackAfter - attack)));
    atk->setPosition(255, 250);
    _contentNode->addChild(atk, 0, ATTACK_PREVIEW_TAG);
    engine::Node* def = KwUIFactory::makeTotalDefByValue(defence, static_cast<int>(std::trunc(defenceAfter - defence)));
    def->setPosition(345, 250);
    _contentNode->addChild(def, 0, DEFENCE_PREVIEW_TAG);
}

void KwBuffPopup::drawTextNode()
{
    if (engine::Node* old = _contentNode->getChildByTag(DESCRIPTION_TAG)) old->removeFromParentAndCleanup(true);
    _descriptionNode = engine::Node::create();
    const KwItem* item = kwItemRecord(_selected);
    const unsigned kind = item ? item->itemType : 0;
    // Integer division drops the rest: a limit of 5400 gives "90", and 90 gives "1".
    const std::string minutes = VxFormat("%u", (item ? item->timeLimit : 0) / 60);
    const engine::Color3B black(0, 0, 0);
    // Attack and defence items get a name line and a time line. Any other kind gets one text in a
    // 166 by 49 box, anchored at its top left so that longer text has room to wrap downward.
    if (kind == 1 || kind == 2) {
        engine::LabelTTF* name = engine::LabelTTF::create(withValue(10050113, itemName(_selected)), "Arial", 12);
        name->setColor(black);
        name->setAnchorPoint(Point(0, 0.5f));
        name->setPosition(226, 228);
        _descriptionNode->addChild(name);
        engine::LabelTTF* time = engine::LabelTTF::create(withValue(10050114, minutes), "Arial", 12);
        time->setColor(black);
        time->setAnchorPoint(Point(0, 0.5f));
        time->setPosition(226, 214);
        _descriptionNode->addChild(time);
    } else {
        engine::LabelTTF* time = engine::LabelTTF::create(withValue(10050108, minutes), "Arial", 12, engine::Size(166, 49),
                                                          engine::TextAlignment::LEFT);
        time->setColor(black);
        time->setAnchorPoint(Point(0, 1));
        time->setPosition(226, 236);
        _descriptionNode->addChild(time);
    }
    const double effect = item ? item->value : 0;
    engine::LabelBMFont* ratio =
        engine::LabelBMFont::create(VxFormat("%d%%", static_cast<int>(effect * 100)), "Font/white_24.fnt");
    ratio->setAnchorPoint(Point(0, 0.5f));
    engine::Sprite* first = nullptr;
    engine::Sprite* second = nullptr;
    if (kind == 1) {
        first = engine::Sprite::createWithSpriteFrameName("main_icon_gongji_01.png");
        second = engine::Sprite::createWithSpriteFrameName("main_icon_jiagongji_01.png");
        ratio->setColor(engine::Color3B(255, 0, 0));
    } else if (kind == 2) {
        first = engine::Sprite::createWithSpriteFrameName("main_icon_fangyu_01.png");
        second = engine::Sprite::createWithSpriteFrameName("main_icon_jiafangyu_01.png");
        ratio->setColor(engine::Color3B(0, 233, 254));
    } else {
        // Empty sprites and an empty string keep all three pointers valid, so the placement below
        // works for every kind.
        first = engine::Sprite::create();
        second = engine::Sprite::create();
        ratio->setString("");
    }
    first->setPosition(339, 228);
    first->setScale(0.9f);
    second->setPosition(first->getPositionX() + 15, first->getPositionY());
    ratio->setPosition(first->getPositionX() + 20, first->getPositionY());
    _descriptionNode->addChild(first);
    _descriptionNode->addChild(second);
    _descriptionNode->addChild(ratio);
    _contentNode->addChild(_descriptionNode, 0, DESCRIPTION_TAG);
}

// The question is asked only while a buff of the same kind is active. Its yes button calls
// onUseBuff, the same method as the direct path, and its no button changes nothing.
void KwBuffPopup::onUseBtnClick(engine::Object*)
{
    const KwItem* item = kwItemRecord(_selected);
    const KwBuff* record = buffRecordOfKind(item ? item->itemType : 0);
    // An item of a kind without a buff record has nothing to override: used at once.
    if (!record || !record->isActive()) {
        onUseBuff(nullptr);
        return;
    }
    std::string running = itemName(record->typeID);
    std::string chosen = itemName(_selected);
    std::string question =
        VxFormat(" 主公你使用的%s还在生效,确定要使用%s覆盖当前效果吗?", running.c_str(), chosen.c_str());
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(question.c_str(), this,
                                                               KW_MENU_SELECTOR(KwBuffPopup::onUseBuff), this,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing)));
}

// The window is redrawn only when MESSAGE_USE_ITEM_SUCCESS arrives, so this leaves the display as
// it is.
void KwBuffPopup::onUseBuff(engine::Object*)
{
    KwLogic::shared()->useItemStart(_selected, 1);
    VxStatistic::shared()->logEvent("ui_fightresult_buff_use");
}

void KwBuffPopup::onBuyBuffDialog(engine::Object*)
{
    const KwMerchandise* offer = KwShop::shared()->getSinglePriceOfItem(_selected);
    if (!offer) return;
    // A discount price of 0 or less counts as no discount: price 100 with discount price 80 asks
    // for 80, with discount price 0 it asks for 100.
    const unsigned price = static_cast<unsigned>(offer->discountPrice > 0 ? offer->discountPrice : offer->price);
    std::string question = VxFormat(offer->currency == 2 ? "主公，咱们真的要花费%u元宝购买这个道具么？"
                                                         : "主公，咱们真的要花费%u银币购买这个道具么？",
                                    price);
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(question.c_str(), this,
                                                               KW_MENU_SELECTOR(KwBuffPopup::onBuyBuff), this,
                                                               KW_MENU_SELECTOR(KwBuffPopup::_onBuyRefused)));
}

// The purchase is started with the offer's id, not the item's, and nothing happens if the item is
// no longer on sale singly.
void KwBuffPopup::onBuyBuff(engine::Object*)
{
    // Looked up again: the list may have been replaced while the question was up.
    const KwMerchandise* offer = KwShop::shared()->getSinglePriceOfItem(_selected);
    if (!offer) return;
    KwLogic::shared()->buyMerchandiseStart(offer->id);
    VxStatistic::shared()->logEvent("ui_fightresult_buff_buy");
}

void KwBuffPopup::_onBuyRefused(engine::Object*) { drawWindow(); }

// If the bag now holds the item, the redraw lifts its mask and puts the use button in place of the
// buy button.
void KwBuffPopup::onBuyBuffSuccess(void*) { drawWindow(); }
