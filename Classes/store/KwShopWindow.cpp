/*
 * Shows the offers of one shop tab as a scrolling list with buy buttons and plays out a purchase.
 * Entering registers the message handlers and asks the logic for the goods; the answer builds the
 * tab switches, which in turn draw the list, so neither exists before the first answer. A tap on a
 * buy button stores the offer's id in _selectedID, which the consume step sends to the logic and
 * the success handler uses to draw the copy that flies to the bag. Buttons carry merchandise ids
 * rather than offer pointers, since a newer list frees the old offers.
 */
#include "store/KwShopWindow.h"

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxComplexLabel.h"
#include "VxScrollLayer.h"
#include "VxText.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "bag/KwBagWindow.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"
#include "store/KwGoldPopup.h"
#include "store/KwMoneyPopup.h"

using engine::Point;
using engine::Size;

namespace {

struct Observed {
    int id;
    SEL_MessageHandler handler;
};
// onEnter and onExit both walk this table, so each registration has its matching removal; a
// further message needs only a row here.
const Observed kObserved[] = {
    {MESSAGE_GET_MERCHANDISE_SUCCESS, KW_MESSAGE_SELECTOR(KwShopWindow::_onGetMerchandises)},
    {MESSAGE_BUY_MERCHANDISE_SUCCESS, KW_MESSAGE_SELECTOR(KwShopWindow::_onBuySuccess)},
    {MESSAGE_SHOP_LACK_SILVER, KW_MESSAGE_SELECTOR(KwShopWindow::_onLackSilver)},
    {MESSAGE_SHOP_ONLY_ONCE_CHANCE, KW_MESSAGE_SELECTOR(KwShopWindow::_onOnlyOnceChance)},
};

// The format is applied to a floating-point price, so it must be an %f form; an integer format
// would misread the argument.
struct PriceStyle {
    const char* icon;
    const char* format;
    const char* font;
};

// Icon, number format and font of a price kind; null for a kind the shop does not know.
const PriceStyle* priceStyle(int currency)
{
    static const PriceStyle styles[] = {
        {"main_silver_coin.png", "%.0f", "Font/white_24.fnt"},
        {"main_gold.png", "%.0f", "Font/yellow_24.fnt"},
        {"main_gold.png", "%.2f", "Font/white_24.fnt"},
    };
    // Currencies count from 1 and the table from 0: currency 2 takes styles[1], the gold icon with
    // a yellow whole number, and currency 3 prints 9.5 as 9.50. The range check keeps the index
    // inside the table.
    if (currency < 1 || currency > 3) return nullptr;
    return &styles[currency - 1];
}

// Any other tag gives null, and the row is then drawn without a badge.
const char* tagBadge(int tag)
{
    switch (tag) {
    case 3: return "SC_icon_fold.png";
    case 1: return "SC_icon_new.png";
    case 2: return "SC_icon_hot.png";
    default: return nullptr;
    }
}

// The item card of a type id by its kind; null for a kind without a card.
engine::Node* itemCard(unsigned typeID)
{
    KwStaticInfo* info = KwStaticInfo::shared();
    switch (info->getCardTypeByTypeID(typeID)) {
    case CARD_TYPE_GENERAL:
        return KwUIFactory::makeGeneralCardNormal(0, false, typeID, true);
    case CARD_TYPE_WEAPON:
    case CARD_TYPE_ARMOR: {
        const KwEquipment* record = kwFindRecord(info->equipments(), typeID);
        // The card maker needs an equipment kind; when the type id has no record, the weapon kind
        // is used so that a card is still made.
        EQUIPMENT_TYPE kind = record ? static_cast<EQUIPMENT_TYPE>(record->kind) : EQUIPMENT_TYPE_WEAPON;
        return KwUIFactory::makeEquipmentCardNormal(0, kind, false, typeID, true);
    }
    case CARD_TYPE_ITEM:
        return KwUIFactory::makeItemCardNormal(typeID, false);
    default:
        return nullptr;
    }
}

} // namespace

KwShopWindow* KwShopWindow::windowWithMerchandiseListType(unsigned listType)
{
    KwShopWindow* window = new KwShopWindow();
    if (!window->initWithMerchandiseListType(listType)) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool KwShopWindow::initWithMerchandiseListType(unsigned listType)
{
    // Set before the base init runs. Positions that depend on the screen width go through
    // convertPositionX one by one instead.
    setIsAutoAdjustWideScreen(false);
    // One priority is taken for the whole window and passed on to the status bar, buttons,
    // switches and scroll layer.
    _priority = KwUIManager::shared()->allocateTouchPriority();
    if (!KwWindow::init(_priority, false)) return false;
    // These stay null until the goods arrive; _switchTo and the draw methods test for that.
    _listNode = nullptr;
    _scrollLayer = nullptr;
    _switchNode = nullptr;
    // Only remembered here. _drawSwitches opens this tab when the first answer comes.
    _listType = listType;
    _selectedID = 0;
    KwDisplayHelper* display = KwDisplayHelper::shared();
    use(display->isIphone5() ? "TP-iphone5/SC.plist" : "TP/SC.plist");
    KwUIFactory::makeCommonStatusBar(_priority, this);

    _listBackground = engine::Sprite::createWithSpriteFrameName("SC_bg_01.png");
    _listBackground->setAnchorPoint(Point(0, 0));
    _listBackground->setPosition(0, 5);
    addChild(_listBackground, 3);
    engine::Sprite* rail = engine::Sprite::createWithSpriteFrameName("SC_bg_btn.png");
    rail->setAnchorPoint(Point(1, 0.5f));
    rail->setPosition(display->convertPositionX(480, 480), 134);
    addChild(rail, 2);
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("SC_yinying.png");
    shadow->setAnchorPoint(Point(0, 0));
    shadow->setPosition(display->convertPositionX(0, 240), 251);
    addChild(shadow, 10);

    // Read once, so the picture and its height on the screen stay as chosen for as long as this
    // window lives.
    bool firstRecharge = KwPlayer::shared()->rechargeCnt == 0;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(
        firstRecharge ? "SC_btn_shouchongfanbei_nor.png" : "SC_btn_chongzhi_nor.png");
    const Size& pictureSize = picture->getContentSize();
    // The touch area is the lower 60 percent of the picture: a picture 50 high gives a button 30
    // high. The picture is anchored at the button's bottom-left corner, so its upper part sticks
    // out above the area.
    VxButton* recharge = VxButton::buttonWithSize(Size(pictureSize.width, pictureSize.height * 0.6f), _priority, this,
                                                  KW_MENU_SELECTOR(KwShopWindow::_openRechargePopup), 1.2f);
    picture->setAnchorPoint(Point(0, 0));
    recharge->addChild(picture);
    recharge->setAnchorPoint(Point(0.5f, 0));
    recharge->setPosition(display->convertPositionX(434, 480), firstRecharge ? 196 : 206);
    addChild(recharge, 11);

    VxTouchableSpriteWithAnimation* bag = VxTouchableSpriteWithAnimation::spriteWithFrameName(
        Size(64, 52), _priority, "SC_btn_baoguo_nor.png", "SC_btn_baoguo_sel.png", this,
        KW_MENU_SELECTOR(KwShopWindow::_goBagWindow));
    bag->setPosition(display->convertPositionX(403, 480), 7);
    // _onBuySuccess and _onFlyEnd find the bag by this tag. Its order 15 is above the flying
    // copy's 14, so the copy ends behind the bag.
    addChild(bag, 15, BAG_BUTTON_TAG);
    return true;
}

void KwShopWindow::onEnter()
{
    KwWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    // The handlers are registered before the request is sent, so even an answer that comes at once
    // finds them. The request is repeated on every entry, which refreshes the list when the window
    // is shown again.
    for (const Observed& entry : kObserved) bus->registerObserver(entry.id, this, entry.handler);
    KwLogic::shared()->getMerchandisesStart();
}

void KwShopWindow::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    // The bus was given this window's pointer, so the entries must go before the window can be
    // freed.
    for (const Observed& entry : kObserved) bus->unregisterObserver(entry.id, this, entry.handler);
    KwWindow::onExit();
}

void KwShopWindow::_onGetMerchandises(void*) { _drawSwitches(); }

void KwShopWindow::_drawSwitches()
{
    // Each goods answer rebuilds the switches; without the removal a second answer would stack a
    // new set over the old one.
    if (_switchNode && _switchNode->getParent()) _switchNode->removeFromParentAndCleanup(true);
    _switchNode = engine::Node::create();
    // The cast drops the fraction, so the tabs stand on a whole x: 431.5 would become 431.
    const float x = static_cast<float>(static_cast<int>(KwDisplayHelper::shared()->convertPositionX(387, 480)));
    struct Tab {
        unsigned type;
        float y;
        const char* on;
        const char* off;
    };
    const Tab tabs[] = {
        {MERCHANDISE_LIST_TYPE_HOT, 154, "SC_btn_remai_sel.png", "SC_btn_remai_nor.png"},
        {MERCHANDISE_LIST_TYPE_CARD, 104, "SC_btn_kapai_sel.png", "SC_btn_kapai_nor.png"},
        {MERCHANDISE_LIST_TYPE_ITEM, 55, "SC_btn_daoju_sel.png", "SC_btn_daoju_nor.png"},
    };
    for (const Tab& tab : tabs) {
        VxTouchableSpriteWithSwitch* sw = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
            Size(82, 67), _priority, tab.on, tab.off, this, KW_MENU_SELECTOR(KwShopWindow::_onSwitchClick));
        sw->setAnchorPoint(Point(0, 0));
        sw->setPosition(x, tab.y);
        // The tag is the list type itself, which lets _onSwitchClick pass it straight on and
        // _switchTo find a switch by type.
        _switchNode->addChild(sw, 6, static_cast<int>(tab.type));
    }
    addChild(_switchNode, 6);
    unsigned type = _listType;
    // Type 0 means that no tab is lit. The new switches have no earlier choice to put out, and
    // going through _switchTo with the saved type redraws the list on the tab the player had open.
    _listType = 0;
    _switchTo(type);
}

void KwShopWindow::_onSwitchClick(engine::Object* sender)
{
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    if (node) _switchTo(static_cast<unsigned>(node->getTag()));
}

// Puts out the old tab's switch, lights the new one and redraws the list. Going from 3 to 1 turns
// switch 3 off and switch 1 on; a tap on the open tab turns its switch off and on again and
// rebuilds the list. A type without a switch lights nothing and gets an empty list, because
// belongsToList refuses it.
void KwShopWindow::_switchTo(unsigned type)
{
    if (!_switchNode) return;
    if (_listType != 0) {
        auto* old = dynamic_cast<VxTouchableSpriteWithSwitch*>(_switchNode->getChildByTag(static_cast<int>(_listType)));
        if (old) old->switchOff();
    }
    auto* now = dynamic_cast<VxTouchableSpriteWithSwitch*>(_switchNode->getChildByTag(static_cast<int>(type)));
    if (now) now->switchOn();
    _listType = type;
    _drawListNode(type);
}

// The list node and its scroll layer are built anew each time, so nothing of the former tab's rows
// or scroll position carries over.
void KwShopWindow::_drawListNode(unsigned type)
{
    if (_listNode && _listNode->getParent()) _listNode->removeFromParentAndCleanup(true);
    _listNode = engine::Node::create();
    _listNode->setAnchorPoint(Point(0, 0));
    // The width comes from the background picture, which differs between the two atlases, so the
    // list follows it without a constant of its own.
    const float width = _listBackground->getContentSize().width;
    _scrollLayer = VxScrollLayer::verticalScrollLayerWithSize(
        Size(width, 250), _priority, engine::Sprite::createWithSpriteFrameName("bg_roll.png"), false);
    _scrollLayer->setAnchorPoint(Point(0.5f, 0));
    _scrollLayer->setPosition(width / 2, 7);
    // Walked from the last offer to the first: the offer that sorts first ends as the top row.
    std::vector<const KwMerchandise*> list = KwShop::shared()->sortedMerchandises(static_cast<int>(type));
    engine::Node* content = _scrollLayer->_internalNode;
    const float scrollWidth = _scrollLayer->getContentSize().width;
    unsigned rows = 0;
    // With offers sorted as A, B, C, C gets y 0, B 100 and A 200. Only offers that yield a row
    // raise the counter, so a skipped one leaves no gap.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        engine::Node* card = _makeMerchandiseNode((*it)->id, false);
        if (!card) continue;
        card->setAnchorPoint(Point(0.5f, 1));
        card->setPosition(scrollWidth / 2 - 5, 100.0f * rows);
        content->addChild(card, 5);
        ++rows;
    }
    // The height is known only after the loop: five offers of which one was skipped give 400. The
    // scroll bar is worked out from the content, so it comes after this.
    content->setContentSize(Size(scrollWidth, 100.0f * rows));
    _scrollLayer->calculateScrollBar();
    _listNode->addChild(_scrollLayer, 3);
    addChild(_listNode, 3);
}

// Builds either a full list row or, when flying, just the card with its amount badge. The flying
// form centres on the node's origin, the point about which the node scales and spins. Returns null
// if the offer is gone or cannot be drawn, and both callers check for it.
engine::Node* KwShopWindow::_makeMerchandiseNode(unsigned merchandiseID, bool flying)
{
    const KwMerchandise* offer = KwShop::shared()->getMerchandise(merchandiseID);
    if (!offer) return nullptr;
    const PriceStyle* style = priceStyle(offer->currency);
    engine::Node* card = itemCard(offer->itemID);
    // An offer without a card picture or a price kind has nothing to show.
    if (!card || (!flying && !style)) return nullptr;

    engine::Node* node = engine::Node::create();
    card->setPosition(flying ? Point(0, 0) : Point(50, 50));
    node->addChild(card, 5);
    // A single unit carries no number; the badge starts at two.
    if (offer->itemAmount >= 2) {
        engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("main_number_small_bg.png");
        badge->setPosition(flying ? Point(-35, -35) : Point(17, 85));
        node->addChild(badge, 6);
        engine::LabelBMFont* amount = engine::LabelBMFont::create(VxFormat("%d", offer->itemAmount), "Font/white_24.fnt");
        amount->setPosition(flying ? Point(-35, -35) : Point(17, 86));
        node->addChild(amount, 7);
    }
    if (flying) return node;

    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("SC_bg_02.png");
    back->setAnchorPoint(Point(0, 0));
    back->setPosition(103, 5);
    node->addChild(back, 3);
    // The panel is anchored at its left edge, so this is the x of its right edge. The price and
    // the buy button are placed back from it: a panel 280 wide gives 383, the icon at 316 and the
    // button at 338.
    const float right = back->getPositionX() + back->getContentSize().width;

    engine::LabelTTF* name = engine::LabelTTF::create(offer->name, "Georgia-Bold", 12.5f);
    name->setColor(engine::Color3B(77, 41, 9));
    name->setAnchorPoint(Point(0, 0));
    name->setPosition(118, 62);
    node->addChild(name, 5);
    VxComplexLabel* desc = VxComplexLabel::labelTTFWithText(offer->desc.c_str(), "Arial", 11, 174,
                                                            engine::Color3B(77, 41, 9), "normal", 0, 3, nullptr);
    desc->setAnchorPoint(Point(0, 1));
    desc->setPosition(116, 44);
    node->addChild(desc, 5);

    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(style->icon);
    icon->setAnchorPoint(Point(0, 0.5f));
    icon->setPosition(right - 67, 52);
    node->addChild(icon, 7);
    engine::LabelBMFont* price = engine::LabelBMFont::create(VxFormat(style->format, offer->price), style->font);
    price->setAnchorPoint(Point(0, 0.5f));
    price->setPosition(icon->getPositionX() + 23, icon->getPositionY());
    node->addChild(price, 8);
    // Zero means no discount. Otherwise the discount price takes the normal place at y 52, and the
    // old price moves up by 18 to 70 and is struck through. The order matters: the discount icon
    // copies the position before the old icon moves, and the strike copies the price's position
    // after.
    if (offer->discountPrice != 0) {
        engine::Sprite* discountIcon = engine::Sprite::createWithSpriteFrameName(style->icon);
        discountIcon->setAnchorPoint(Point(0, 0.5f));
        discountIcon->setPosition(icon->getPosition());
        node->addChild(discountIcon, 7);
        engine::LabelBMFont* discount =
            engine::LabelBMFont::create(VxFormat(style->format, offer->discountPrice), style->font);
        discount->setAnchorPoint(Point(0, 0.5f));
        discount->setPosition(discountIcon->getPositionX() + 23, discountIcon->getPositionY());
        node->addChild(discount, 8);
        icon->setPositionY(icon->getPositionY() + 18);
        price->setPositionY(price->getPositionY() + 18);
        engine::Sprite* strike = engine::Sprite::createWithSpriteFrameName("SC_price_bg3.png");
        strike->setPosition(price->getPosition());
        node->addChild(strike, 9);
    }
    if (const char* badgeFrame = tagBadge(offer->tag)) {
        engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(badgeFrame);
        badge->setPosition(88, 85);
        node->addChild(badge, 100);
    }
    VxButton* buy = VxButton::buttonWithSpriteFrameName("SC_btn_buy.png", _priority, this,
                                                        KW_MENU_SELECTOR(KwShopWindow::_onBuyBtnClick), 1.2f);
    // The click handler gets only the sender, so the tag carries the merchandise id to it.
    buy->setTag(static_cast<int>(offer->id));
    buy->setPosition(right - 45, 25);
    buy->validTouchRect = engine::Rect(0, 7, 390, 245);
    node->addChild(buy, 10);
    // The list anchors the row by the middle of its top edge, which has an effect only if the node
    // has a size.
    node->setContentSize(Size(right, card->getContentSize().height));
    return node;
}

void KwShopWindow::_onBuyBtnClick(engine::Object* sender)
{
    engine::Node* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // Kept in the window because the purchase goes on later, in the dialog's callback and in the
    // success message, neither of which carries the id.
    _selectedID = static_cast<unsigned>(button->getTag());
    const KwMerchandise* offer = KwShop::shared()->getMerchandise(_selectedID);
    if (!offer) return;
    // Only currency 2 asks for confirmation; offers of any other kind go to the logic at once.
    if (offer->currency != 2) {
        _onConsume(nullptr);
        return;
    }
    // The question quotes the discount price when there is one, as the row does.
    const double shown = offer->discountPrice != 0 ? offer->discountPrice : offer->price;
    std::string price = VxFormat("%d", static_cast<int>(shown));
    VxComplexLabel* question = VxComplexLabel::labelTTFWithText(
        KwStaticInfo::shared()->getTextByID(10013007), "Arial", 12, 180, engine::Color3B(255, 255, 255), "normal", 0, 3,
        price.c_str(), offer->name.c_str(), nullptr);
    question->setAnchorPoint(Point(0, 0));
    KwDialog* dialog = KwDialog::dialogWithNode(question, KwDialog::YES_FRAME, this,
                                                KW_MENU_SELECTOR(KwShopWindow::_onConsume), KwDialog::NO_FRAME, this,
                                                KW_MENU_SELECTOR(VxLayer::doNothing));
    // The body's top stands 25 points under the top of the dialog's panel.
    const Point corner = dialog->getWindowPos();
    // The label is anchored at its bottom-left corner, so its own height is taken off as well: a
    // panel at y 90 and 140 high has its top at 230, and a label 30 high then goes to 175.
    const float top = corner.y + dialog->getContentSize().height;
    question->setPosition(corner.x + 25, top - 25 - question->getContentSize().height);
    KwUIManager::shared()->pushDialog(dialog);
}

// Serves both as the dialog's yes callback and as a direct call with null, so the sender is
// ignored and the offer comes from _selectedID. Zero means that nothing was chosen yet.
void KwShopWindow::_onConsume(engine::Object*)
{
    if (_selectedID == 0) return;
    KwLogic::shared()->buyMerchandiseStart(_selectedID);
}

void KwShopWindow::_onBuySuccess(void*)
{
    engine::Node* bag = getChildByTag(BAG_BUTTON_TAG);
    engine::FiniteTimeAction* pulse = engine::Sequence::create(engine::ScaleTo::create(0.14f, 1.2f),
                                                               engine::ScaleTo::create(0.14f, 1.0f));
    // Drawn from the shop's present list by id, so it can fail if that list changed since the tap.
    engine::Node* copy = _makeMerchandiseNode(_selectedID, true);
    if (!copy) {
        // The offer left the shop with a newer list: nothing to fly, the bag still answers.
        if (bag) bag->runAction(pulse);
        return;
    }
    copy->setPosition(240, 160);
    addChild(copy, 14);
    KwDisplayHelper* display = KwDisplayHelper::shared();
    // The copy pulses twice and rests for 0.73 seconds in all, then for 0.45 seconds shrinks to a
    // third, turns five times (1800 degrees) and moves to the bag. The callback must come last,
    // since it removes the node that runs this sequence.
    copy->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.17f, 1.2f), engine::ScaleTo::create(0.15f, 1.0f),
        engine::ScaleTo::create(0.13f, 1.1f), engine::ScaleTo::create(0.12f, 1.0f), engine::DelayTime::create(0.16f),
        engine::Spawn::create(engine::ScaleTo::create(0.45f, 0.33f),
                              engine::MoveTo::create(0.45f, Point(display->convertPositionX(444, 480), 26)),
                              engine::RotateBy::create(0.45f, 1800)),
        engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwShopWindow::_onFlyEnd))));
}

// Runs when the copy reaches the bag. It takes the copy off the window and only then pulses the
// bag, so the bag seems to answer the arrival.
void KwShopWindow::_onFlyEnd(engine::Node* node)
{
    if (node) node->removeFromParentAndCleanup(true);
    engine::Node* bag = getChildByTag(BAG_BUTTON_TAG);
    if (bag)
        bag->runAction(engine::Sequence::create(engine::ScaleTo::create(0.14f, 1.2f),
                                                engine::ScaleTo::create(0.14f, 1.0f)));
}

void KwShopWindow::_onLackSilver(void*) { KwUIManager::shared()->pushPopupAtBack(KwMoneyPopup::createWithType(1)); }

void KwShopWindow::_onOnlyOnceChance(void*) { KwMainUI::shared()->showNotice(10013012u, true, false); }

void KwShopWindow::_openRechargePopup(engine::Object*)
{
    // Kept alive across the close: the popup is pushed after the window left the manager.
    retain();
    closeWindow();
    KwUIManager::shared()->pushPopupAtBack(KwGoldPopup::createWithType(0, "商店里主动充值"));
    // Balances the retain above. This may be the last reference, so no member may be touched after
    // it.
    release();
}

void KwShopWindow::_goBagWindow(engine::Object*)
{
    // Unlike the way to the recharge popup, the shop is not closed here; the bag window is pushed
    // while the shop is still open.
    KwUIManager::shared()->pushWindow(KwBagWindow::windowWithItemListType(ITEM_LIST_TYPE_ITEM));
}
