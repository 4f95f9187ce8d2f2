/*
 * Shows one mail found by its id and turns the buttons under it into requests. initWithMailID lays
 * everything out once and picks the buttons from the mail's box, type and attachment state; after
 * that only the attachment cards and the take button change. Requests go to KwLogic, and the
 * answers arrive as messages observed while the popup is on stage. Only the id is stored: the
 * handlers that read the mail look it up again through _mail() and do nothing with a null result
 * except ask the plain delete question.
 */
#include "store/KwMailDetailPopup.h"

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "city/KwMainUI.h"
#include "data/KwMail.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"
#include "store/KwMailSendPopup.h"

using engine::Point;

namespace {

// One row per observed message. onEnter and onExit both walk this table, so a new row is
// registered and unregistered without further changes.
struct Observed {
    int id;
    SEL_MessageHandler handler;
};
const Observed kObserved[] = {
    {MESSAGE_REMOVE_MAIL_SUCCEED, KW_MESSAGE_SELECTOR(KwMailDetailPopup::_onRemoveMailSucceed)},
    {MESSAGE_FETCH_ATTACHMENT_SUCCEED, KW_MESSAGE_SELECTOR(KwMailDetailPopup::_onGetAttachmentSucceed)},
    {MESSAGE_REFRESH_CITY_INFO_SUCCESS, KW_MESSAGE_SELECTOR(KwMailDetailPopup::_onRefreshCityInfoSucceed)},
};

// The values of KwMail::type that this popup tells apart: the first gets reply and visit, the
// second attachment cards and the take button.
constexpr unsigned PLAYER_MAIL = 1;
constexpr unsigned SYSTEM_MAIL = 2;

// The card of one attachment; null for a kind without a card (a chest).
engine::Node* attachmentCard(const KwAttachment& a)
{
    switch (a.cardType) {
    case CARD_TYPE_GENERAL: {
        engine::Node* card = KwUIFactory::makeGeneralCardNormal(0, false, a.typeID, true);
        // The label is anchored at its left edge and moved left by half its scaled width, which
        // centres it on the card. A width of 80 at scale 0.5 gives x -20, so the name spans -20 to
        // 20.
        if (engine::Node* name = card->getChildByTag(KwUIFactory::TAG_NAME)) {
            name->setAnchorPoint(Point(0, 0.5f));
            name->setPosition(-name->getContentSize().width * name->getScaleX() / 2, -50);
        }
        return card;
    }
    case CARD_TYPE_WEAPON: return KwUIFactory::makeEquipmentCardNormal(0, EQUIPMENT_TYPE_WEAPON, false, a.typeID, true);
    case CARD_TYPE_ARMOR: return KwUIFactory::makeEquipmentCardNormal(0, EQUIPMENT_TYPE_ARMOR, false, a.typeID, true);
    case CARD_TYPE_ITEM: return KwUIFactory::makeItemCardNormal(a.typeID, true);
    // The first argument is the currency, 2 for gold and 1 for silver. These cards are built from
    // the amount, the others from the type.
    case CARD_TYPE_GOLD: return KwUIFactory::makeSilverAndGoldCardNormalByValue(2, a.amount);
    case CARD_TYPE_SILVER: return KwUIFactory::makeSilverAndGoldCardNormalByValue(1, a.amount);
    default: return nullptr;
    }
}

} // namespace

// Returns null when the initialization fails. Otherwise the popup is autoreleased, so the caller
// has to hand it to an owner before the pool is drained.
KwMailDetailPopup* KwMailDetailPopup::popupWithMailID(unsigned mailID)
{
    KwMailDetailPopup* popup = new KwMailDetailPopup();
    if (!popup->initWithMailID(mailID)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

std::string KwMailDetailPopup::replySubject(const std::string& title)
{
    // The prefix has no space after the colon, so titles with and without one are recognized. "Hi"
    // becomes "回复: Hi", and a reply to that keeps the same subject, so prefixes do not pile up
    // over a long exchange.
    static const std::string prefix = "回复:";
    if (title.compare(0, prefix.size(), prefix) == 0) return title;
    return "回复: " + title;
}

const KwMail* KwMailDetailPopup::_mail() const { return KwPlayer::shared()->getMailInfo(_mailID); }

bool KwMailDetailPopup::initWithMailID(unsigned mailID)
{
    // The touch priority is allocated first because the scroll area and the buttons below are
    // created with it.
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/MAIL.plist");
    _mailID = mailID;
    _takeButton = nullptr;
    KwPlayer* player = KwPlayer::shared();
    // A mail that is not found does not fail the initialization: the texts stay empty, and only
    // the delete and close buttons are added.
    const KwMail* mail = player->getMailInfo(mailID);
    const unsigned box = player->getMailBoxType(mailID);
    KwStaticInfo* info = KwStaticInfo::shared();

    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("XX_bg.png");
    back->setAnchorPoint(Point(0.5f, 0));
    back->setPosition(240, 0);
    addChild(back);
    // A mail in the outbox takes the caption that the send popup puts before its receiver field; a
    // mail in any other box takes the other caption.
    engine::LabelBMFont* partyCaption =
        engine::LabelBMFont::create(info->getTextByID(box == MAIL_BOX_OUTBOX ? 10012308 : 10012307), "Font/white_information.fnt");
    partyCaption->setPosition(88, 265);
    addChild(partyCaption);
    engine::LabelTTF* party = engine::LabelTTF::create(mail ? mail->otherPartyName : "", "Arial", 10,
                                                       engine::Size(274, 18), engine::TextAlignment::LEFT);
    party->setPosition(240, 268);
    addChild(party);
    engine::LabelBMFont* titleCaption = engine::LabelBMFont::create(info->getTextByID(10012309), "Font/white_information.fnt");
    titleCaption->setPosition(88, 240);
    addChild(titleCaption);
    engine::LabelTTF* title = engine::LabelTTF::create(mail ? mail->title : "", "Arial", 10, engine::Size(274, 18),
                                                       engine::TextAlignment::LEFT);
    title->setPosition(240, 243);
    addChild(title);

    VxScrollLayer* area = VxScrollLayer::verticalScrollLayerWithSize(engine::Size(390, 170), getTouchPriority(),
                                                                    engine::Sprite::createWithSpriteFrameName("bg_roll.png"), false);
    area->setAnchorPoint(Point(0, 0));
    area->setPosition(50, 59);
    // The width is fixed and the height is 0, so the text wraps at 380 and the label grows as tall
    // as it needs. That height is read below for the scroll content.
    _textLabel = engine::LabelTTF::create(mail ? mail->text : "", "Arial", 12, engine::Size(380, 0),
                                          engine::TextAlignment::LEFT);
    _textLabel->setAnchorPoint(Point(0, 0));
    _textLabel->setPosition(3, 150);
    area->_internalNode->addChild(_textLabel);
    _attachmentNode = engine::Node::create();
    _attachmentNode->setAnchorPoint(Point(0, 0));
    area->_internalNode->addChild(_attachmentNode);
    // _reloadAttachmentNode needs _mailID and _attachmentNode, both set by now.
    if (mail && mail->type == SYSTEM_MAIL && !mail->attachments.empty()) _reloadAttachmentNode();
    // The lowest 150 units are kept for the cards and the text starts above them, so a text 200
    // high gives a content height of 350. The size has to be set before the scroll bar is
    // calculated from it.
    area->_internalNode->setContentSize(engine::Size(380, _textLabel->getContentSize().height + 150));
    area->calculateScrollBar();
    addChild(area, 3);

    auto button = [&](const char* frame, float x, engine::SelMenuHandler handler) {
        VxTouchableSpriteSimple* b = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(frame, getTouchPriority(), this, handler);
        b->setPosition(x, 20);
        addChild(b);
        return b;
    };
    // An outbox mail gets neither reply nor visit, and a system mail whose attachments were taken
    // gets no take button. Delete is added in every case.
    if (mail && box == MAIL_BOX_INBOX && mail->type == PLAYER_MAIL) {
        button("XX_btn_huifu.png", 140, KW_MENU_SELECTOR(KwMailDetailPopup::_onReplyBtnClick));
        button("XX_btn_fangwentajia.png", 240, KW_MENU_SELECTOR(KwMailDetailPopup::_onVisitBtnClick));
    } else if (mail && box == MAIL_BOX_INBOX && mail->type == SYSTEM_MAIL && !mail->isReceiveAttachment) {
        _takeButton = button("XX_btn_shouxufujian.png", 240, KW_MENU_SELECTOR(KwMailDetailPopup::_onGetAttachmentClick));
    }
    button("XX_btn_shanchu.png", 340, KW_MENU_SELECTOR(KwMailDetailPopup::_onRemoveBtnClick));

    VxTouchableSpriteWithAnimation* close = KwUIFactory::makeEdgeCloseButton(
        getTouchPriority(), this, KW_MENU_SELECTOR(KwMailDetailPopup::_onCloseBtnClick));
    close->setPosition(447, 242);
    addChild(close, 8);
    return true;
}

// Observing starts on entering and ends on leaving, so a popup that is built but not shown does
// not react to messages.
void KwMailDetailPopup::onEnter()
{
    KwPopup::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    for (const Observed& entry : kObserved) bus->registerObserver(entry.id, this, entry.handler);
}

void KwMailDetailPopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    for (const Observed& entry : kObserved) bus->unregisterObserver(entry.id, this, entry.handler);
    // The mail has been seen: the HUD's blinking unread-mail button goes until mail arrives
    // again. No HUD is built for it while the game is being taken down.
    if (KwMainUI::hasShared()) KwMainUI::shared()->removeMailBadge();
    KwPopup::onExit();
}

// The close button, a finished deletion and a finished visit all end here, so each plays the
// closing sound.
void KwMailDetailPopup::closePopup()
{
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}

void KwMailDetailPopup::_onCloseBtnClick(engine::Object*) { closePopup(); }

void KwMailDetailPopup::_reloadAttachmentNode()
{
    // The old cards go first, so a call after the attachments were taken replaces them and does
    // not draw a second set.
    _attachmentNode->removeAllChildrenWithCleanup(true);
    const KwMail* mail = _mail();
    if (!mail) return;
    const std::size_t n = mail->attachments.size();
    for (std::size_t i = 0; i < n; ++i) {
        const KwAttachment* a = mail->attachments[i];
        engine::Node* card = a ? attachmentCard(*a) : nullptr;
        if (!card) continue; // its slot stays empty
        // Cards stand 100 apart around x 170: one card at 170, two at 120 and 220, three at 70,
        // 170 and 270. The count includes attachments without a card, which is why their slots
        // stay empty.
        card->setPosition(220 - 50.0f * n + 100.0f * i, 88);
        // Gold and silver cards already come from the amount, so only the other kinds get a count
        // label.
        if (a->cardType != CARD_TYPE_GOLD && a->cardType != CARD_TYPE_SILVER) {
            engine::LabelBMFont* amount = engine::LabelBMFont::create(VxFormat("%u", a->amount), "Font/yellow_24.fnt");
            amount->setPosition(-35, 35);
            card->addChild(amount, 20);
        }
        // The mail is read again on each call, so the mark appears once the mail is flagged as
        // received.
        if (mail->isReceiveAttachment) {
            engine::Sprite* taken = engine::Sprite::createWithSpriteFrameName("XX_icon_yilingxu.png");
            taken->setPosition(20, -20);
            card->addChild(taken, 20);
        }
        _attachmentNode->addChild(card);
    }
}

void KwMailDetailPopup::_onReplyBtnClick(engine::Object*)
{
    const KwMail* mail = _mail();
    if (!mail) return;
    KwUIManager::shared()->pushPopupAtFront(
        KwMailSendPopup::popupWithReceiverAndSubject(mail->otherPartyName.c_str(), replySubject(mail->title).c_str()));
}

void KwMailDetailPopup::_onVisitBtnClick(engine::Object*)
{
    const KwMail* mail = _mail();
    if (!mail) return;
    // Only starts loading the city. The popup stays open until the answer reaches
    // _onRefreshCityInfoSucceed.
    KwLogic::shared()->battleFieldRefreshCityInformationStart(mail->otherPartyID, VISIT_FROM_MAIL);
}

void KwMailDetailPopup::_onGetAttachmentClick(engine::Object*) { KwLogic::shared()->fetchAttachmentStart(_mailID); }

void KwMailDetailPopup::_onRemoveBtnClick(engine::Object*)
{
    const KwMail* mail = _mail();
    // Changes only the wording of the question: a system mail not marked as received gets the
    // warning, any other mail or a missing one the plain text. Confirming leads to the same
    // request either way.
    const bool unclaimed = mail && mail->type == SYSTEM_MAIL && !mail->isReceiveAttachment;
    const char* text = unclaimed ? "您还有未领取的附件,确认要删除这封邮件么？" : "确认要删除这封邮件么？";
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(text, this,
                                                               KW_MENU_SELECTOR(KwMailDetailPopup::_onRemoveBtnOkClick),
                                                               this, KW_MENU_SELECTOR(VxLayer::doNothing)));
}

void KwMailDetailPopup::_onRemoveBtnOkClick(engine::Object*) { KwLogic::shared()->removeMailStart(_mailID); }

void KwMailDetailPopup::_onRemoveMailSucceed(void*) { closePopup(); }

void KwMailDetailPopup::_onGetAttachmentSucceed(void*)
{
    _reloadAttachmentNode();
    // With the attachments taken, the button goes, so this popup cannot ask for them a second
    // time. The pointer is cleared because the button may be destroyed on removal.
    if (_takeButton && _takeButton->getParent()) _takeButton->removeFromParentAndCleanup(true);
    _takeButton = nullptr;
}

void KwMailDetailPopup::_onRefreshCityInfoSucceed(void*)
{
    // The HUD puts the loaded city in place of the running scene on the same message.
    retain();
    // Closing may drop the last reference held elsewhere. The one taken above keeps the object
    // alive until release(), which has to stay the last statement.
    closePopup();
    KwUIManager::shared()->popWindow();
    release();
}
