/*
 * Draws a row of item switches and a panel for the selected item, whose button becomes either a
 * use request or a purchase request. Entering draws the row and selects an item, and each
 * selection rebuilds the panel from the bag count, the uses left and the shop's offer. Requests
 * leave through KwLogic, and their success messages come back to redraw the row and select again.
 * _selected ties these steps together: it is the item type and also the tag of its switch, with 0
 * for no selection, so the redraw paths clear it and then select the same item anew.
 */
#include "store/KwItemShortagePopup.h"

#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxComplexLabel.h"
#include "VxStatistic.h"
#include "VxText.h"
#include "VxTouchableSpriteWithSwitch.h"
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

namespace {

// Gives 0 for a type without a record and for a value that is not positive, so a negative value
// never turns into a huge unsigned number. A value of 30 appears as "+30", a value of -5 as "+0".
unsigned effectOf(unsigned typeID)
{
    const KwItem* item = kwItemRecord(typeID);
    return item && item->value > 0 ? static_cast<unsigned>(item->value) : 0u;
}

// The price a popup shows for an offer: the discount when there is one.
unsigned shownPrice(const KwMerchandise& offer)
{
    // A discount of 0 or less counts as none: price 50 with discount 40 shows 40, and with
    // discount 0 it shows 50.
    return static_cast<unsigned>(offer.discountPrice > 0 ? offer.discountPrice : offer.price);
}

} // namespace

void KwItemShortagePopup::onEnter()
{
    KwPopupWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_USE_ITEM_SUCCESS, this, KW_MESSAGE_SELECTOR(KwItemShortagePopup::onUseItemSuccess));
    bus->registerObserver(MESSAGE_BUY_MERCHANDISE_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwItemShortagePopup::onBuyItemSuccess));
    // The row has to exist before the selection, because _switchOf searches its children.
    drawItemList();
    // A selection from an earlier entry is kept; only without one is a default picked.
    if (_selected == 0) _selected = _firstSelection();
    unsigned selected = _selected;
    // Cleared so that onSelectItem does not look for an earlier switch to turn off: the switches
    // have just been built anew.
    _selected = 0;
    onSelectItem(_switchOf(selected));
}

// Unregisters the same pairs of message and selector that onEnter registered, so a change to one
// list needs the same change in the other.
void KwItemShortagePopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_USE_ITEM_SUCCESS, this, KW_MESSAGE_SELECTOR(KwItemShortagePopup::onUseItemSuccess));
    bus->unregisterObserver(MESSAGE_BUY_MERCHANDISE_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwItemShortagePopup::onBuyItemSuccess));
    KwPopupWindow::onExit();
}

// Walks the table from its end. With three types of which the bag holds the first two, the second
// is chosen; with an empty bag, the third. The table needs at least one entry, since the fallback
// reads index itemCount - 1.
unsigned KwItemShortagePopup::_firstSelection() const
{
    KwPlayer* player = KwPlayer::shared();
    for (int i = _layout.itemCount - 1; i >= 0; --i)
        if (player->getItemCountInBag(_layout.items[i]) > 0) return _layout.items[i];
    return _layout.items[_layout.itemCount - 1];
}

// Works through the tags that drawItemList sets, and gives null before the first drawing or for a
// type that is not in the row.
engine::Node* KwItemShortagePopup::_switchOf(unsigned item) const
{
    return _listNode ? _listNode->getChildByTag(static_cast<int>(item)) : nullptr;
}

const KwMerchandise* KwItemShortagePopup::_offer() const
{
    // Asked of the shop on each call and not kept in a member, so the answer follows the shop's
    // current list.
    return KwShop::shared()->getSinglePriceOfItem(_selected);
}

void KwItemShortagePopup::drawItemList()
{
    // The old row goes before the new one is built, so a redraw replaces the switches and does not
    // stack a second set over them.
    if (_listNode && _listNode->getParent()) _listNode->removeFromParentAndCleanup(true);
    _listNode = engine::Node::create();
    KwPlayer* player = KwPlayer::shared();
    for (int i = 0; i < _layout.itemCount; ++i) {
        unsigned id = _layout.items[i];
        VxTouchableSpriteWithSwitch* sw = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
            engine::Size(52, 51), getTouchPriority(), "main_icon_fangkuang_sel.png", "main_icon_fangkuang_nor.png", this,
            KW_MENU_SELECTOR(KwItemShortagePopup::onSelectItem));
        // The tag carries the item type: _switchOf finds the switch by it, and onSelectItem reads
        // from it which item was tapped.
        sw->setTag(static_cast<int>(id));
        // With a step of 60 the switches stand at x 140, 200 and 260.
        sw->setPosition(140 + _layout.switchStep * i, 203);
        engine::Node* card = KwUIFactory::makeItemTinyCardNode(id, false, false);
        card->setPosition(25, 26);
        // The z orders set what covers what: card 100, count badge or mask 101, count 102, then
        // plate 110, icon 111 and value 112. The effect value therefore stays readable over the
        // mask of an item the bag lacks.
        sw->addChild(card, 100);
        unsigned held = player->getItemCountInBag(id);
        if (held > 0) {
            engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("main_number_small_bg.png");
            badge->setPosition(40, 40);
            sw->addChild(badge, 101);
            engine::LabelBMFont* amount = engine::LabelBMFont::create(VxFormat("%u", held), "Font/yellow_24.fnt");
            amount->setPosition(40, 40);
            sw->addChild(amount, 102);
        } else {
            engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("main_mask_02.png");
            mask->setScale(_layout.listMaskScale);
            // The opacity is narrowed to 8 bits, so a layout has to keep it within 0 to 255.
            mask->setOpacity(static_cast<uint8_t>(_layout.listMaskOpacity));
            mask->setPosition(26, 25);
            sw->addChild(mask, 101);
        }
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(_layout.valueIcon);
        icon->setPosition(_layout.listIcon);
        sw->addChild(icon, 111);
        engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("main_bg_buffshijian.png");
        plate->setPosition(_layout.listPlate);
        sw->addChild(plate, 110);
        engine::LabelBMFont* value = engine::LabelBMFont::create(VxFormat("+%u", effectOf(id)), "Font/yellow_24.fnt");
        value->setScale(0.8f);
        // Anchored at the left edge, so a longer number grows to the right and its start stays in
        // place.
        value->setAnchorPoint(Point(0, 0.5f));
        value->setPosition(_layout.listValue);
        sw->addChild(value, 112);
        _listNode->addChild(sw);
    }
    addChild(_listNode);
}

// Serves taps as well as the redraw paths, which pass the result of _switchOf. A null or foreign
// sender is ignored and leaves the selection and the panel unchanged.
void KwItemShortagePopup::onSelectItem(engine::Object* sender)
{
    auto* sw = dynamic_cast<VxTouchableSpriteWithSwitch*>(sender);
    if (!sw) return;
    // The old switch goes off before the new one goes on. When the selected item is tapped again
    // both are the same switch, and the reverse order would leave it off.
    if (_selected != 0) {
        auto* old = dynamic_cast<VxTouchableSpriteWithSwitch*>(_switchOf(_selected));
        if (old) old->switchOff();
    }
    _selected = static_cast<unsigned>(sw->getTag());
    sw->switchOn();
    drawItemInfo();
}

void KwItemShortagePopup::drawItemInfo()
{
    if (_infoNode && _infoNode->getParent()) _infoNode->removeFromParentAndCleanup(true);
    _infoNode = engine::Node::create();
    _infoNode->setPosition(100, 50);
    // The previous button belonged to the panel just removed, so the pointer is cleared until the
    // new button is in place.
    _actionButton = nullptr;
    const unsigned held = KwPlayer::shared()->getItemCountInBag(_selected);

    engine::Node* card = KwUIFactory::makeItemCardNormal(_selected, false);
    card->setPosition(55, 61);
    if (held > 0) {
        engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("main_number_small_bg.png");
        badge->setPosition(_layout.infoBadge);
        card->addChild(badge, 101);
        engine::LabelBMFont* amount = engine::LabelBMFont::create(VxFormat("%u", held), "Font/yellow_24.fnt");
        amount->setPosition(_layout.infoAmount);
        card->addChild(amount, 102);
    } else {
        engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("main_mask_02.png");
        mask->setScale(3.8f);
        mask->setOpacity(static_cast<uint8_t>(_layout.infoMaskOpacity));
        card->addChild(mask, 101);
    }
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(_layout.valueIcon);
    icon->setPosition(_layout.infoIcon);
    card->addChild(icon, 111);
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("main_bg_buffshijian.png");
    plate->setPosition(-5, -40);
    card->addChild(plate, 110);
    engine::LabelBMFont* value = engine::LabelBMFont::create(VxFormat("+%u", effectOf(_selected)), "Font/yellow_24.fnt");
    value->setAnchorPoint(Point(0, 0.5f));
    value->setPosition(-30, -39);
    card->addChild(value, 112);
    _infoNode->addChild(card);

    const KwItem* item = kwItemRecord(_selected);
    // An item without a record asks for text 0.
    const char* tips = KwStaticInfo::shared()->getTextByID(item ? item->tips : 0);
    VxComplexLabel* tipsLabel = VxComplexLabel::labelTTFWithText(tips, "Arial", 12, _layout.tipsWidth,
                                                                 engine::Color3B(0, 0, 255), "normal", 0, 3, nullptr);
    tipsLabel->setPosition(_layout.tipsPosition);
    _infoNode->addChild(tipsLabel);

    VxButton* button = nullptr;
    if (held > 0) {
        // Tested against 0 and not for being positive, because -1 stands for no limit: -1 and 3
        // both give the working button, 0 gives the grey one.
        const int left = _usesLeft();
        if (left != 0) {
            button = VxButton::buttonWithSpriteFrameName("btn_shiyong.png", getTouchPriority(), this,
                                                         KW_MENU_SELECTOR(KwItemShortagePopup::onUseItem), 1.2f);
        } else {
            // The grey button still reacts to taps, which lets a derived popup answer them in
            // _onNoUseLeft.
            button = VxButton::buttonWithSpriteFrameName("btn_shiyong.png", getTouchPriority(), this,
                                                         KW_MENU_SELECTOR(KwItemShortagePopup::_onNoUseLeft), 1.2f);
            if (button->getButtonImage()) button->getButtonImage()->setColor(engine::Color3B(128, 128, 128));
        }
    } else if (_offer()) {
        button = VxButton::buttonWithSpriteFrameName("main_btn_goumai.png", getTouchPriority(), this,
                                                     KW_MENU_SELECTOR(KwItemShortagePopup::onBuyItemDialog), 1.2f);
    } else {
        // No single unit of the item is on sale (the list has not arrived, or bundles only):
        // nothing to buy.
        button = VxButton::buttonWithSpriteFrameName("main_btn_goumai.png", getTouchPriority(), this,
                                                     KW_MENU_SELECTOR(VxLayer::doNothing), 1.2f);
        if (button->getButtonImage()) button->getButtonImage()->setColor(engine::Color3B(128, 128, 128));
    }
    button->setPosition(200, 30);
    _infoNode->addChild(button);
    _actionButton = button;
    addChild(_infoNode);
}

// Sends a request for one unit. The counts on screen change only when onUseItemSuccess runs.
void KwItemShortagePopup::onUseItem(engine::Object*)
{
    if (_selected == 0) return;
    KwLogic::shared()->useItemStart(_selected, 1);
    VxStatistic::shared()->logEvent(_layout.useEvent);
}

void KwItemShortagePopup::onBuyItemDialog(engine::Object*)
{
    const KwMerchandise* offer = _offer();
    if (!offer) return;
    // Currency 2 picks the gold question and any other value the silver one. An offer in currency
    // 2 at price 50 with discount 40 asks the gold question with 40.
    std::string question = VxFormat(offer->currency == 2 ? _layout.goldQuestion : _layout.silverQuestion, shownPrice(*offer));
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(question.c_str(), this,
                                                               KW_MENU_SELECTOR(KwItemShortagePopup::onBuyItem), this,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing)));
}

void KwItemShortagePopup::onBuyItem(engine::Object*)
{
    // Looked up again: a list that arrived while the question was up may have replaced it.
    const KwMerchandise* offer = _offer();
    if (!offer) return;
    // The request names the offer, not the item type, and carries no price.
    KwLogic::shared()->buyMerchandiseStart(offer->id);
    VxStatistic::shared()->logEvent(_layout.buyEvent);
}

// The order matters: the row is drawn with the new counts, then _afterUse runs, and only then does
// the reselection rebuild the panel. A use count that a derived popup updates in _afterUse is
// therefore the one that _usesLeft reports to the new button.
void KwItemShortagePopup::onUseItemSuccess(void*)
{
    drawItemList();
    _afterUse();
    unsigned selected = _selected;
    _selected = 0;
    onSelectItem(_switchOf(selected));
    // Without a switch for the item, onSelectItem returns early and _selected is still 0; the old
    // value is then put back.
    if (_selected == 0) _selected = selected;
}

// Like the path after a use but without _afterUse, since a purchase is not a use. If the bag now
// holds the item, the rebuilt panel offers to use it in place of buying it.
void KwItemShortagePopup::onBuyItemSuccess(void*)
{
    drawItemList();
    unsigned selected = _selected;
    _selected = 0;
    onSelectItem(_switchOf(selected));
    if (_selected == 0) _selected = selected;
}
