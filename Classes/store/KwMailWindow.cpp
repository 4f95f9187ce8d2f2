/*
 * Shows the player's inbox or outbox as a scrolling list of rows and turns presses on its buttons
 * into popups or requests to KwLogic. The two switches work as a pair, and the inbox switch is
 * what a later redraw consults to know which box is open. Mails are read from KwPlayer at every
 * redraw; between redraws the window keeps just mail ids, in the button tags and in the id
 * awaiting a delete confirmation. Results come back as messages, observed from onEnter to onExit,
 * and lead to a full rebuild of the list and the new mail icon.
 */
#include "store/KwMailWindow.h"

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "VxScrollLayer.h"
#include "VxText.h"
#include "VxTime.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "data/KwMail.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwUIManager.h"
#include "store/KwMailDetailPopup.h"
#include "store/KwMailSendPopup.h"

using engine::Point;

namespace {

// Pairs a message id with its handler, so that onEnter and onExit walk the same table and cannot
// drift apart. A new message needs one more entry in it and nothing else.
struct Observed {
    int id;
    SEL_MessageHandler handler;
};
const Observed kObserved[] = {
    {MESSAGE_MAILS_RECEIVED, KW_MESSAGE_SELECTOR(KwMailWindow::_onNewMailReceived)},
    {MESSAGE_REMOVE_MAIL_SUCCEED, KW_MESSAGE_SELECTOR(KwMailWindow::_onRemoveMailSucceed)},
    {MESSAGE_READ_MAIL_SUCCEED, KW_MESSAGE_SELECTOR(KwMailWindow::_onReadMailSucceed)},
    {MESSAGE_FETCH_ATTACHMENT_SUCCEED, KW_MESSAGE_SELECTOR(KwMailWindow::_onFetchAttachmentSucceed)},
};

// Values of KwMail::type that _makeRow knows. A mail of another type still gets a row, but without
// a kind picture, counterpart line or chest.
constexpr unsigned PLAYER_MAIL = 1;
constexpr unsigned SYSTEM_MAIL = 2;

// The visible part of the list, in screen coordinates: row buttons take touches only there.
const engine::Rect kListRect(0, 15, 402, 230);

// Any value other than MAIL_BOX_OUTBOX selects the inbox. The result refers to the player's own
// vector, so use it at once and do not keep it across changes to the model.
const std::vector<KwMail*>& listOf(unsigned box)
{
    KwPlayer* player = KwPlayer::shared();
    return box == MAIL_BOX_OUTBOX ? player->outbox : player->inbox;
}

} // namespace

// A failed init deletes the window and gives null. On success the window is autoreleased, so the
// caller has to add it to a parent or retain it.
KwMailWindow* KwMailWindow::create()
{
    KwMailWindow* window = new KwMailWindow();
    if (!window->init()) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

// One touch priority is allocated here and shared by the switches, the compose button, the list
// and, through getTouchPriority, the row buttons made later.
bool KwMailWindow::init()
{
    if (!KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false)) return false;
    use("TP/MAIL.plist");
    const int priority = getTouchPriority();
    _inboxSwitch = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
        engine::Size(69, 60), priority, "XX_btn_shoujianxiang_sel.png", "XX_btn_shoujianxiang_nor.png", this,
        KW_MENU_SELECTOR(KwMailWindow::_onInboxSwitch));
    _inboxSwitch->setPosition(440, 225);
    addChild(_inboxSwitch);
    _outboxSwitch = VxTouchableSpriteWithSwitch::switchSpriteWithFrameName(
        engine::Size(65, 64), priority, "XX_btn_fajianxiang_sel.png", "XX_btn_fajianxiang_nor.png", this,
        KW_MENU_SELECTOR(KwMailWindow::_onOutboxSwitch));
    _outboxSwitch->setPosition(445, 160);
    addChild(_outboxSwitch);
    VxTouchableSpriteSimple* compose = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "XX_btn_xieyoujian.png", priority, this, KW_MENU_SELECTOR(KwMailWindow::_onComposeBtnClick));
    compose->setPosition(380, 270);
    addChild(compose);
    _scrollLayer = VxScrollLayer::verticalScrollLayerWithSize(engine::Size(402, 230), priority,
                                                             engine::Sprite::createWithSpriteFrameName("bg_roll.png"), true);
    _scrollLayer->setAnchorPoint(Point(0, 0));
    // Position and size repeat kListRect (0, 15, 402 by 230). Change them together, or row buttons
    // will answer touches in an area that differs from the visible list.
    _scrollLayer->setPosition(0, 15);
    addChild(_scrollLayer);
    _updateNewMailIcon();
    // Selects the inbox as a press would; the handler ignores its sender, so null will do. It has
    // to come after both switches and the scroll layer exist, because it uses all three.
    _onInboxSwitch(nullptr);
    return true;
}

void KwMailWindow::onEnter()
{
    KwWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    for (const Observed& entry : kObserved) bus->registerObserver(entry.id, this, entry.handler);
}

// Takes back the same id, target and handler triples that onEnter registered, so the window
// listens only while it is on stage.
void KwMailWindow::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    for (const Observed& entry : kObserved) bus->unregisterObserver(entry.id, this, entry.handler);
    KwWindow::onExit();
}

// Works in whole minutes, rounded down, and picks the largest unit that gives at least 1. A mail
// 59 seconds old has 0 minutes and reads as under a minute; 5400 seconds are 90 minutes, shown as
// 1 hour; 172799 seconds are 2879 minutes, shown as 1 day, since 1440 minutes make a day.
std::string KwMailWindow::ageText(long long now, unsigned mailTime)
{
    // Signed: a mail time after the device clock would wrap into a huge age.
    const long long seconds = now - static_cast<long long>(mailTime);
    const long long minutes = seconds > 0 ? seconds / 60 : 0;
    if (minutes == 0) return "少于1分钟前";
    if (minutes < 60) return VxFormat("%u分钟前", static_cast<unsigned>(minutes));
    if (minutes < 1440) return VxFormat("%u小时前", static_cast<unsigned>(minutes / 60));
    return VxFormat("%u天前", static_cast<unsigned>(minutes / 1440));
}

// Replaces byte for byte in a copy, so "\r\n" turns into two spaces and the length stays that of
// the original text.
std::string KwMailWindow::previewText(const std::string& text)
{
    std::string preview = text;
    for (char& c : preview)
        if (c == '\r' || c == '\n') c = ' ';
    return preview;
}

// Leaves the inbox switch on and the outbox switch off whatever state the press left them in,
// which also covers the first call from init. Pressing the switch of the box already shown redraws
// it. The switches must end up right because _reloadShown later reads the box from them.
void KwMailWindow::_onInboxSwitch(engine::Object*)
{
    if (!_inboxSwitch->isOn()) _inboxSwitch->switchOn();
    if (_outboxSwitch->isOn()) _outboxSwitch->switchOff();
    _reloadMailBox(MAIL_BOX_INBOX);
}

void KwMailWindow::_onOutboxSwitch(engine::Object*)
{
    if (!_outboxSwitch->isOn()) _outboxSwitch->switchOn();
    if (_inboxSwitch->isOn()) _inboxSwitch->switchOff();
    _reloadMailBox(MAIL_BOX_OUTBOX);
}

// Keeps the player on the box being viewed. The icon is renewed in either case, since it depends
// on the inbox even while the outbox is shown.
void KwMailWindow::_reloadShown()
{
    _reloadMailBox(_inboxSwitch->isOn() ? MAIL_BOX_INBOX : MAIL_BOX_OUTBOX);
    _updateNewMailIcon();
}

void KwMailWindow::_reloadMailBox(unsigned box)
{
    engine::Node* content = _scrollLayer->_internalNode;
    // The list is rebuilt from nothing instead of patched. Row buttons know their mail by id and
    // hold no pointer to it, so the model may have dropped mails since the last draw.
    content->removeAllChildrenWithCleanup(true);
    const std::vector<KwMail*>& mails = listOf(box);
    const std::size_t n = mails.size();
    if (n == 0) {
        engine::Sprite* empty = engine::Sprite::createWithSpriteFrameName("XX_bg_wuxiaoxi.png");
        empty->setPosition(201, 190);
        content->addChild(empty);
        content->setContentSize(engine::Size(402, 230));
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            if (!mails[i]) continue;
            engine::Node* row = _makeRow(*mails[i], box);
            // Heights count from the bottom, so the first mail gets the largest y. With 3 mails
            // the content is 264 high and the row centres lie at 220, 132 and 44. A null entry is
            // skipped but still uses up its index, leaving a gap.
            row->setPosition(196, ROW_HEIGHT * n - 44 - ROW_HEIGHT * i);
            content->addChild(row);
        }
        content->setContentSize(engine::Size(392, ROW_HEIGHT * n));
    }
    // Comes last because both branches above have just set a new content size.
    _scrollLayer->calculateScrollBar();
}

// Builds one row around its centre: children are placed by offsets from the middle of the 88 high
// band, which is why many coordinates are negative. Box and mail type decide which parts appear.
engine::Node* KwMailWindow::_makeRow(const KwMail& mail, unsigned box)
{
    const engine::Color3B black(0, 0, 0);
    engine::Node* row = engine::Node::create();
    // Outbox mail never gets the light background, whatever its isRead says.
    const bool unread = box == MAIL_BOX_INBOX && !mail.isRead;
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(unread ? "XX_bg_light.png" : "XX_bg_nor.png");
    back->setPosition(10, 0);
    row->addChild(back);

    if (mail.type == PLAYER_MAIL || mail.type == SYSTEM_MAIL) {
        engine::Sprite* kind =
            engine::Sprite::createWithSpriteFrameName(mail.type == PLAYER_MAIL ? "XX_icon_wanjia.png" : "XX_lbl_xitong.png");
        kind->setPosition(-180, 0);
        row->addChild(kind);
    }
    if (mail.type == PLAYER_MAIL) {
        // Built whole: the name is another player's text, of any length.
        std::string line = (box == MAIL_BOX_INBOX ? "来自:  " : "发给:  ") + mail.otherPartyName;
        engine::LabelTTF* party = engine::LabelTTF::create(line, "Arial", 12);
        party->setColor(black);
        party->setAnchorPoint(Point(0, 0.5f));
        party->setPosition(50, 15);
        row->addChild(party);
    }
    if (mail.type == SYSTEM_MAIL && !mail.attachments.empty()) {
        engine::Sprite* chest = engine::Sprite::createWithSpriteFrameName(
            mail.isReceiveAttachment ? "icon_baoxiang_nor.png" : "icon_baoxiang_lock.png");
        chest->setPosition(150, 20);
        row->addChild(chest);
    }
    // The age is worked out when the row is drawn and stays as it is until the next redraw.
    engine::LabelBMFont* age =
        engine::LabelBMFont::create(ageText(static_cast<long long>(VxGetCalendarSeconds()), mail.time), "Font/white_information.fnt");
    age->setPosition(-120, 34);
    row->addChild(age);

    engine::LabelTTF* title = engine::LabelTTF::create(mail.title, "Arial", 12, engine::Size(250, 16),
                                                       engine::TextAlignment::LEFT);
    // size() counts bytes, not characters. In UTF-8 a title of 20 Chinese characters of three
    // bytes each is 60 bytes and stays black; one more character turns it red.
    title->setColor(mail.title.size() > LONG_TITLE_BYTES ? engine::Color3B(255, 0, 0) : black);
    title->setAnchorPoint(Point(0, 0.5f));
    title->setPosition(-160, 17);
    row->addChild(title);
    engine::LabelTTF* preview = engine::LabelTTF::create(previewText(mail.text), "Arial", 12, engine::Size(266, 26),
                                                         engine::TextAlignment::LEFT);
    preview->setColor(black);
    preview->setAnchorPoint(Point(0, 0.5f));
    preview->setPosition(-165, -13);
    row->addChild(preview);
    // Also a byte count: 44 three-byte characters make exactly 132 and get no dots. The dots are a
    // separate label at a fixed place, not part of the preview string.
    if (mail.text.size() > LONG_TEXT_BYTES) {
        engine::LabelTTF* more = engine::LabelTTF::create("...", "Arial", 16);
        more->setColor(black);
        more->setPosition(105, -19);
        row->addChild(more);
    }

    const int priority = getTouchPriority();
    VxTouchableSpriteSimple* details = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "XX_btn_xiangqing.png", priority, this, KW_MENU_SELECTOR(KwMailWindow::_onDetailBtnClick));
    // The tag is how the click handlers learn which mail was meant; they cast it back to unsigned.
    // The delete button below carries the same id.
    details->setTag(static_cast<int>(mail.id));
    details->setPosition(155, -17);
    // Rows scrolled out of sight remain in the list, so without this limit their buttons could
    // catch touches meant for something else.
    details->validTouchRect = kListRect;
    row->addChild(details);
    VxTouchableSpriteSimple* remove = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "XX_btn_x.png", priority, this, KW_MENU_SELECTOR(KwMailWindow::_onRemoveBtnClick));
    remove->setTag(static_cast<int>(mail.id));
    remove->setPosition(-180, 34);
    remove->validTouchRect = kListRect;
    row->addChild(remove);
    return row;
}

// Removes the old icon and adds a new one as soon as one unread inbox mail is found; with none,
// the pointer stays null.
void KwMailWindow::_updateNewMailIcon()
{
    if (_newMailIcon && _newMailIcon->getParent()) _newMailIcon->removeFromParentAndCleanup(true);
    // Removal from the parent may free the sprite, so the pointer is cleared before anything else
    // can use it.
    _newMailIcon = nullptr;
    for (const KwMail* mail : KwPlayer::shared()->inbox) {
        if (mail && !mail->isRead) {
            _newMailIcon = engine::Sprite::createWithSpriteFrameName("XX_icon_xin.png");
            _newMailIcon->setPosition(410, 255);
            addChild(_newMailIcon, 5);
            return;
        }
    }
}

void KwMailWindow::_onComposeBtnClick(engine::Object*)
{
    KwUIManager::shared()->pushPopupAtFront(KwMailSendPopup::popupWithReceiverAndSubject("", ""));
}

// Pushes the popup without waiting for the read request, which goes out just for a mail still
// unread. The row loses its light background later, when the success message triggers a redraw.
void KwMailWindow::_onDetailBtnClick(engine::Object* sender)
{
    engine::Node* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const unsigned id = static_cast<unsigned>(button->getTag());
    KwMailDetailPopup* popup = KwMailDetailPopup::popupWithMailID(id);
    if (popup) KwUIManager::shared()->pushPopupAtFront(popup);
    // Looked up again by id, since the mail may have left the model after the row was drawn; then
    // no request is sent.
    const KwMail* mail = KwPlayer::shared()->getMailInfo(id);
    if (mail && !mail->isRead) KwLogic::shared()->readMailStart(id);
}

// Deletes nothing yet: it remembers the id and asks. If the player declines, the id simply stays
// until the next press overwrites it.
void KwMailWindow::_onRemoveBtnClick(engine::Object* sender)
{
    engine::Node* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    _pendingRemoveID = static_cast<unsigned>(button->getTag());
    const KwMail* mail = KwPlayer::shared()->getMailInfo(_pendingRemoveID);
    // The condition groups as (mail && mail->isReceiveAttachment), so a mail that is no longer
    // found gets the second text.
    const char* text = KwStaticInfo::shared()->getTextByID(mail && mail->isReceiveAttachment ? 10012306 : 10012312);
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(text, this,
                                                               KW_MENU_SELECTOR(KwMailWindow::_onRemoveBtnOkClick), this,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing)));
}

// Zero means that no removal is pending. Clearing the id after the request keeps a repeated call
// from sending it twice; the row itself stays until the success message arrives.
void KwMailWindow::_onRemoveBtnOkClick(engine::Object*)
{
    if (_pendingRemoveID == 0) return;
    KwLogic::shared()->removeMailStart(_pendingRemoveID);
    _pendingRemoveID = 0;
}

// The four handlers ignore their argument and redraw from KwPlayer, so the model has to be up to
// date before these messages are sent.
void KwMailWindow::_onNewMailReceived(void*) { _reloadShown(); }
void KwMailWindow::_onRemoveMailSucceed(void*) { _reloadShown(); }
void KwMailWindow::_onReadMailSucceed(void*) { _reloadShown(); }
void KwMailWindow::_onFetchAttachmentSucceed(void*) { _reloadShown(); }
