// The mail window and the mail detail popup against the scripted game server.
#include <gtest/gtest.h>

#include <ctime>

#include "StoreFixture.h"
#include "VxScrollLayer.h"
#include "VxButton.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithSwitch.h"
#include "data/KwStaticInfo.h"
#include "data/KwMail.h"
#include "data/KwMessageManager.h"
#include "shell/KwDialog.h"
#include "store/KwMailDetailPopup.h"
#include "store/KwMailSendPopup.h"
#include "store/KwMailWindow.h"

namespace {

// Fills the player's mailboxes with made-up mails and checks the mail window's rows, the detail
// popup and the main UI's unread button. Changing a mail does not redraw anything: a test edits
// the data and then posts the matching message, or has the box reloaded, before it looks at the
// screen again. Button handlers are mostly called directly, with the row's button as sender where
// the handler must know the mail. Questions appear as dialogs, answered by closing them with their
// first or second button.
struct AgeCase {
    long long seconds;
    const char* text;
};
void PrintTo(const AgeCase& c, std::ostream* os) { *os << c.seconds << " s"; }

// Needs no store fixture, as ageText is a static function of two times.
class MailAge : public testing::TestWithParam<AgeCase> {};

TEST_P(MailAge, CountsWholeMinutesHoursAndDaysAndAFutureMailIsJustSent)
{
    // A fixed present keeps the results independent of the clock.
    const long long now = 1800000000;
    // For -7200 the mail's time lies two hours after now. Subtracted as unsigned numbers that
    // would wrap to an enormous age, but the text must be the one for under a minute.
    EXPECT_EQ(GetParam().text, KwMailWindow::ageText(now, static_cast<unsigned>(now - GetParam().seconds)));
}

// The cases sit on both sides of each unit's border, and parts are cut off, not rounded: 3599
// seconds are 59 whole minutes and 86399 seconds are 23 whole hours.
INSTANTIATE_TEST_SUITE_P(Cases, MailAge,
                         testing::Values(AgeCase{59, "少于1分钟前"}, AgeCase{60, "1分钟前"}, AgeCase{3599, "59分钟前"},
                                         AgeCase{3600, "1小时前"}, AgeCase{86399, "23小时前"}, AgeCase{86400, "1天前"},
                                         AgeCase{-7200, "少于1分钟前"}));

class Mail : public kwtest::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        for (const char* f : {"XX_btn_xiangqing.png", "XX_btn_x.png", "XX_btn_shanchu.png", "XX_btn_huifu.png",
                              "XX_btn_fangwentajia.png", "XX_btn_shouxufujian.png", "btn_yes_02.png", "btn_no_02.png"})
            frame(f, 40, 24);
        frame("main_bg_dialog.png", 300, 180);
    }
    // Puts a mail at the end of a box, without telling any window. The other party's ID is 900
    // plus the mail's, so that the two cannot be confused in a request: mail 5 belongs to party
    // 905.
    KwMail* mail(unsigned id, unsigned type, bool inbox = true, bool read = false, bool taken = false)
    {
        KwMail* m = new KwMail();
        m->id = id;
        m->type = type;
        m->otherPartyID = 900 + id;
        m->otherPartyName = "孙权";
        m->title = "标题";
        m->text = "正文";
        m->time = static_cast<unsigned>(std::time(nullptr));
        m->isRead = read;
        m->isReceiveAttachment = taken;
        (inbox ? player()->inbox : player()->outbox).push_back(m); // the player frees them
        return m;
    }
    // The order of the calls decides the slots in which the detail popup shows the attachments.
    static void attach(KwMail* m, unsigned kind, unsigned typeID, unsigned amount)
    {
        KwAttachment* a = new KwAttachment();
        a->cardType = kind;
        a->typeID = typeID;
        a->amount = amount;
        m->attachments.push_back(a);
    }
    // An empty box gives one entry too, its picture, so a size of 1 alone does not prove that
    // there is a mail.
    std::vector<engine::Node*> rows(KwMailWindow* w)
    {
        std::vector<engine::Node*> out;
        for (engine::Node* n : w->getScrollLayer()->_internalNode->getChildren()) out.push_back(n);
        return out;
    }
    // Finds the picture and returns the touchable sprite around it, or null when the picture is
    // not shown.
    static VxTouchableSpriteSimple* button(engine::Node* root, const char* frameName)
    {
        engine::Sprite* s = sprite(root, frameName);
        return s ? dynamic_cast<VxTouchableSpriteSimple*>(s->getParent()) : nullptr;
    }
    KwMailWindow* open()
    {
        KwMailWindow* w = KwMailWindow::create();
        ui()->pushWindow(w);
        return w;
    }
};

TEST_F(Mail, RowsHang88ApartFromTheTopAndAnEmptyBoxShowsItsPicture)
{
    mail(1, 1);
    mail(2, 2);
    mail(3, 1);
    KwMailWindow* w = open();
    std::vector<engine::Node*> r = rows(w);
    ASSERT_EQ(3u, r.size());
    // The content is 88 * 3 = 264 high and the first row's centre is 44 below its top, so the rows
    // stand at 220, 132 and 44.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(88 * 3 - 44 - 88 * i, r[i]->getPositionY()) << i;
    EXPECT_FLOAT_EQ(264, w->getScrollLayer()->_internalNode->getContentSize().height);
    w->_onOutboxSwitch(nullptr);
    ASSERT_EQ(1u, rows(w).size());
    EXPECT_NE(nullptr, sprite(w->getScrollLayer(), "XX_bg_wuxiaoxi.png"));
    EXPECT_TRUE(w->getOutboxSwitch()->isOn());
    EXPECT_FALSE(w->getInboxSwitch()->isOn());
}

TEST_F(Mail, TitlesAndTextsAreMeasuredInBytesAndShownWhole)
{
    KwMail* sixty = mail(1, 1);
    // "中" takes 3 bytes in UTF-8, so this title has 60 bytes but 58 characters. The next one has
    // 61 bytes and 59 characters; counting characters would put both on the same side of the
    // limit.
    sixty->title = std::string(57, 'a') + "中"; // 60 bytes
    sixty->text = std::string(132, 'b');
    KwMail* sixtyOne = mail(2, 1);
    sixtyOne->title = std::string(58, 'a') + "中";
    sixtyOne->text = std::string(131, 'b') + "\r\n";
    // The carriage return and the line feed each become one space, which gives the two spaces
    // expected before the c.
    sixtyOne->text += "c";
    KwMail* huge = mail(3, 1);
    huge->text = std::string(2000, 'x');
    huge->otherPartyName = std::string(200, 'n');
    KwMailWindow* w = open();
    std::vector<engine::Node*> r = rows(w);
    // At 60 bytes the title's red is 0, and one byte more makes it 255. The full title is found in
    // both rows, so the long one is not cut in its label.
    EXPECT_EQ(0, ttfLabel(r[0], sixty->title)->getColor().r);
    // Searches the whole row, so it also covers the 132-byte text beneath the title.
    EXPECT_EQ(nullptr, ttfLabel(r[0], "..."));
    EXPECT_EQ(255, ttfLabel(r[1], sixtyOne->title)->getColor().r);
    EXPECT_NE(nullptr, ttfLabel(r[1], "..."));
    EXPECT_NE(nullptr, ttfLabel(r[1], std::string(131, 'b') + "  c"));
    EXPECT_NE(nullptr, ttfLabel(r[2], "来自:  " + std::string(200, 'n')));
    // Neither 2000 bytes of text nor a 200-byte name may be shortened on the way to the label.
    EXPECT_NE(nullptr, ttfLabel(r[2], std::string(2000, 'x')));
}

TEST_F(Mail, OnlyUnreadInboxMailLightsItsRowAndTheNewMark)
{
    mail(1, 1, false, false); // an unread mail of the outbox
    KwMailWindow* w = open();
    EXPECT_EQ(nullptr, w->getNewMailIcon());
    w->_onOutboxSwitch(nullptr);
    // The outbox row keeps the normal background although its mail is unread.
    EXPECT_NE(nullptr, sprite(rows(w)[0], "XX_bg_nor.png"));
    EXPECT_NE(nullptr, ttfLabel(rows(w)[0], "发给:  孙权"));
    mail(2, 1, true, false);
    KwMessageManager::shared()->postMessage(MESSAGE_MAILS_RECEIVED, nullptr);
    // The window is still showing the outbox here, so the mark follows the inbox whichever box is
    // open.
    ASSERT_NE(nullptr, w->getNewMailIcon());
    w->_onInboxSwitch(nullptr);
    EXPECT_NE(nullptr, sprite(rows(w)[0], "XX_bg_light.png"));
}

TEST_F(Mail, EachMailMessageReloadsTheShownListAndTheMark)
{
    KwMail* m = mail(1, 1);
    KwMailWindow* w = open();
    // All four messages must lead to the same reload, so a new message of this kind belongs in the
    // list.
    const int messages[] = {MESSAGE_MAILS_RECEIVED, MESSAGE_REMOVE_MAIL_SUCCEED, MESSAGE_READ_MAIL_SUCCEED,
                            MESSAGE_FETCH_ATTACHMENT_SUCCEED};
    unsigned next = 10;
    for (int id : messages) {
        SCOPED_TRACE(id);
        // Flipped every round, so the mark has to go, come, go and come again. The mails added
        // below are already read and have no say in it.
        m->isRead = !m->isRead;
        mail(next++, 2, true, true);
        // Counted after the mail was added but before the message, which shows that the message
        // and not the new data brings the row.
        std::size_t before = rows(w).size();
        KwMessageManager::shared()->postMessage(id, nullptr);
        EXPECT_EQ(before + 1, rows(w).size());
        EXPECT_EQ(!m->isRead, w->getNewMailIcon() != nullptr);
    }
}

TEST_F(Mail, OpeningSendsOneReadOnlyForAnUnreadMailAndDeletingAsksByTheTakenFlag)
{
    mail(1, 1, true, true);
    mail(2, 1, true, false);
    KwMailWindow* w = open();
    server->queueResult("readMail", "{}");
    // The sender tells the handler which mail is meant: a row's button carries the mail's ID as
    // its tag.
    w->_onDetailBtnClick(button(rows(w)[0], "XX_btn_xiangqing.png"));
    EXPECT_NE(nullptr, findPopup<KwMailDetailPopup>());
    w->_onDetailBtnClick(button(rows(w)[1], "XX_btn_xiangqing.png"));
    ASSERT_TRUE(answered("readMail", 1));
    // Two mails were opened, the first of them already read, so a single request is right.
    EXPECT_EQ(1u, server->count("readMail"));
    EXPECT_NE(std::string::npos, server->calls("readMail")[0].params.find("2"));

    struct Case {
        bool taken;
        unsigned textID;
    };
    for (const Case& c : {Case{true, 10012306u}, Case{false, 10012312u}}) {
        KwMail* m = mail(c.taken ? 20 : 21, 2, true, true, c.taken);
        // mail() changes just the data, so the list is rebuilt to get a row for the new mail.
        w->_reloadMailBox(MAIL_BOX_INBOX);
        engine::Node* row = nullptr;
        for (engine::Node* r : rows(w))
            if (button(r, "XX_btn_x.png")->getTag() == int(m->id)) row = r;
        ASSERT_NE(nullptr, row);
        w->_onRemoveBtnClick(button(row, "XX_btn_x.png"));
        KwDialog* dialog = static_cast<KwDialog*>(ui()->getDialogs()->objectAtIndex(0));
        EXPECT_TRUE(showsText(dialog, KwStaticInfo::shared()->getTextByID(c.textID)));
        // The second button declines. The dialog must be gone before the next round, which again
        // takes the dialog at index 0.
        dialog->closeDialog(dialog->getSecondButton());
    }
    server->queueResult("deleteMail", "{}");
    w->_onRemoveBtnClick(button(rows(w)[0], "XX_btn_x.png"));
    KwDialog* dialog = static_cast<KwDialog*>(ui()->getDialogs()->objectAtIndex(0));
    // The first button confirms, and the delete request goes out only now.
    dialog->closeDialog(dialog->getFirstButton());
    ASSERT_TRUE(answered("deleteMail", 1));
    // Back to 0 after the answer, so no mail is left waiting for deletion.
    EXPECT_EQ(0u, w->getPendingRemoveID());
}

TEST_F(Mail, ARowButtonOutsideTheVisibleListTakesNoTouch)
{
    for (unsigned id = 1; id <= 4; ++id) mail(id, 1, true, true);
    KwMailWindow* w = open();
    // Four rows of 88 in a 230-high view: the lowest row's details button lies below the view.
    VxTouchableSpriteSimple* hidden = button(rows(w)[3], "XX_btn_xiangqing.png");
    // The centre of the button, whose frame SetUp makes 40 by 24.
    engine::Point at = hidden->convertToWorldSpace(engine::Point(20, 12));
    // Guards the layout the test relies on: four rows make 352 points of content, and if the point
    // were inside the view, the next check would mean nothing.
    ASSERT_LT(at.y, 15);
    finger.tap(at);
    EXPECT_EQ(nullptr, findPopup<KwMailDetailPopup>());
    VxTouchableSpriteSimple* shown = button(rows(w)[0], "XX_btn_xiangqing.png");
    // The counterpart in the visible top row opens the popup, so the missing reaction above comes
    // from the position and not from a dead button.
    tap(shown);
    EXPECT_NE(nullptr, findPopup<KwMailDetailPopup>());
}

struct ButtonsCase {
    const char* name;
    bool inbox;
    unsigned type;
    bool taken;
    std::vector<const char*> shown;
};
// Names the case in failure messages.
void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.name; }

class DetailButtons : public Mail, public testing::WithParamInterface<ButtonsCase> {};

// The mail is already read and has no attachments. The take button still shows for an untaken
// inbox mail of type 2, so it follows the type and the flag and not the attachment list.
TEST_P(DetailButtons, FollowTheBoxTheKindAndTheTakenFlag)
{
    const ButtonsCase& c = GetParam();
    mail(5, c.type, c.inbox, true, c.taken);
    KwMailDetailPopup* popup = KwMailDetailPopup::popupWithMailID(5);
    std::vector<const char*> shown;
    // This order is also the order of the expected lists in the cases; a list written in another
    // order would fail.
    for (const char* f : {"XX_btn_huifu.png", "XX_btn_fangwentajia.png", "XX_btn_shouxufujian.png", "XX_btn_shanchu.png"})
        if (sprite(popup, f)) shown.push_back(f);
    ASSERT_EQ(c.shown.size(), shown.size());
    // Compares the texts, since equal literals need not share an address.
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_STREQ(c.shown[i], shown[i]);
    // The pointer has to be null whenever the button is not shown, so code that tests it can rely
    // on that.
    EXPECT_EQ(sprite(popup, "XX_btn_shouxufujian.png") != nullptr, popup->getTakeButton() != nullptr);
}

// Reply and visit belong to the inbox's type 1, taking to its untaken type 2, and deleting is
// offered in all five cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetailButtons,
    testing::Values(ButtonsCase{"InboxPlayer", true, 1, false, {"XX_btn_huifu.png", "XX_btn_fangwentajia.png", "XX_btn_shanchu.png"}},
                    ButtonsCase{"InboxSystemNotTaken", true, 2, false, {"XX_btn_shouxufujian.png", "XX_btn_shanchu.png"}},
                    ButtonsCase{"InboxSystemTaken", true, 2, true, {"XX_btn_shanchu.png"}},
                    ButtonsCase{"OutboxPlayer", false, 1, false, {"XX_btn_shanchu.png"}},
                    ButtonsCase{"OutboxSystem", false, 2, false, {"XX_btn_shanchu.png"}}),
    [](const testing::TestParamInfo<ButtonsCase>& info) { return std::string(info.param.name); });

TEST_F(Mail, AttachmentsStandHundredApartWithTheirAmountsAndAChestLeavesItsSlotEmpty)
{
    KwMail* m = mail(5, 2);
    attach(m, CARD_TYPE_ITEM, 515001, 5);
    attach(m, CARD_TYPE_CHEST, 1, 1);
    attach(m, CARD_TYPE_GOLD, 997, 30);
    attach(m, CARD_TYPE_SILVER, 998, 700);
    KwMailDetailPopup* popup = KwMailDetailPopup::popupWithMailID(5);
    // An index here is not a slot: the chest adds no child, so cards[1] is the gold from slot 2.
    std::vector<engine::Node*> cards = popup->getAttachmentNode()->getChildren();
    ASSERT_EQ(3u, cards.size());
    // The left edge is 220 - 200 = 20 and each slot adds 100, so slots 0, 2 and 3 stand at 20, 220
    // and 320.
    EXPECT_FLOAT_EQ(220 - 200 + 0, cards[0]->getPositionX());
    EXPECT_FLOAT_EQ(220 - 200 + 200, cards[1]->getPositionX()); // slot 1 (the chest) stays empty
    EXPECT_FLOAT_EQ(220 - 200 + 300, cards[2]->getPositionX());
    EXPECT_FLOAT_EQ(88, cards[0]->getPositionY());
    EXPECT_NE(nullptr, bmLabel(cards[0], "5"));
    // The item shows its amount as a bitmap label, the gold does not.
    EXPECT_EQ(nullptr, bmLabel(cards[1], "30"));
    EXPECT_TRUE(sprites(popup->getAttachmentNode(), "XX_icon_yilingxu.png").empty());

    ui()->pushPopupAtFront(popup);
    // Sets the flag as a successful fetch would and then announces it; the popup reads the flag
    // again when the message comes.
    m->isReceiveAttachment = true;
    KwMessageManager::shared()->postMessage(MESSAGE_FETCH_ATTACHMENT_SUCCEED, nullptr);
    // One taken mark for each card shown, so the empty chest slot gets none.
    EXPECT_EQ(3u, sprites(popup->getAttachmentNode(), "XX_icon_yilingxu.png").size());
    EXPECT_EQ(nullptr, popup->getTakeButton());
    EXPECT_EQ(nullptr, sprite(popup, "XX_btn_shouxufujian.png"));
}

TEST_F(Mail, TheReplySubjectKeepsAReplyAndPrefixesAnythingElseWhole)
{
    // The prefix is recognised without the space behind it, while a newly added one has the space.
    // A reply to a reply therefore does not pile up prefixes.
    EXPECT_EQ("回复:你好", KwMailDetailPopup::replySubject("回复:你好"));
    EXPECT_EQ("回复: 你好", KwMailDetailPopup::replySubject("你好"));
    // Long enough to show that the title is not cut to fit the prefix.
    const std::string longTitle(400, 't');
    EXPECT_EQ("回复: " + longTitle, KwMailDetailPopup::replySubject(longTitle));
    mail(5, 1);
    KwMailDetailPopup* popup = KwMailDetailPopup::popupWithMailID(5);
    ui()->pushPopupAtFront(popup);
    popup->_onReplyBtnClick(nullptr);
    KwMailSendPopup* send = findPopup<KwMailSendPopup>();
    ASSERT_NE(nullptr, send);
    EXPECT_EQ("孙权", send->getReceiver());
    EXPECT_EQ("回复: 标题", send->getSubject());
    EXPECT_NE(nullptr, findPopup<KwMailDetailPopup>()); // still listed beneath
}

TEST_F(Mail, DeletingAsksByTheClaimAndAnyRemovalClosesThePopupWhereverItStands)
{
    struct Case {
        unsigned type;
        bool taken;
        const char* text;
    };
    // The warning about unclaimed attachments needs both type 2 and an untaken flag. Type 1 gets
    // the plain question though its flag is not set.
    const Case cases[] = {{2, false, "您还有未领取的附件,确认要删除这封邮件么？"},
                          {2, true, "确认要删除这封邮件么？"},
                          {1, false, "确认要删除这封邮件么？"}};
    unsigned id = 30;
    for (const Case& c : cases) {
        mail(id, c.type, true, true, c.taken);
        // The ID is raised after use, so the popup opens the mail just added and the next round
        // gets a new one.
        KwMailDetailPopup* popup = KwMailDetailPopup::popupWithMailID(id++);
        popup->_onRemoveBtnClick(nullptr);
        KwDialog* dialog = static_cast<KwDialog*>(ui()->getDialogs()->objectAtIndex(0));
        EXPECT_TRUE(showsText(dialog, c.text)) << c.text;
        // Declines, so nothing is deleted and the next dialog is at index 0 again.
        dialog->closeDialog(dialog->getSecondButton());
    }
    mail(40, 1);
    KwMailDetailPopup* popup = KwMailDetailPopup::popupWithMailID(40);
    ui()->pushPopupAtFront(popup);
    // The message carries no mail ID, so the popup cannot tell which mail went and closes in any
    // case.
    KwMessageManager::shared()->postMessage(MESSAGE_REMOVE_MAIL_SUCCEED, nullptr); // of any mail
    EXPECT_EQ(nullptr, findPopup<KwMailDetailPopup>());
    // Closing takes this popup out, not the one in front of it.
    popup = KwMailDetailPopup::popupWithMailID(40);
    ui()->pushPopupAtFront(popup);
    KwPopup* front = new KwPopup();
    front->init(ui()->allocateTouchPriority());
    front->autorelease();
    ui()->pushPopupAtFront(front);
    // Closed while another popup lies in front, so removing the front one by mistake would leave
    // the wrong popup in the list.
    popup->closePopup();
    EXPECT_EQ(nullptr, findPopup<KwMailDetailPopup>());
    ASSERT_EQ(1u, ui()->getPopups()->count());
    EXPECT_EQ(front, ui()->getPopups()->objectAtIndex(0));
}

TEST_F(Mail, ALoadedCityClosesThePopupAndLeavesTheMailWindow)
{
    mail(5, 1);
    open();
    KwMailDetailPopup* popup = KwMailDetailPopup::popupWithMailID(5);
    ui()->pushPopupAtFront(popup);
    // The request is refused, so no city loads by itself and both the window and the popup can be
    // handled by the message below.
    server->queueError("refreshEnemyBuilding", -1);
    popup->_onVisitBtnClick(nullptr);
    ASSERT_TRUE(answered("refreshEnemyBuilding", 1));
    const std::string params = server->calls("refreshEnemyBuilding")[0].params;
    // The visit asks for the other party, 900 + 5, and not for the mail's own ID.
    EXPECT_NE(std::string::npos, params.find("905"));
    // The mail's origin: going home from that city reopens the mail window.
    EXPECT_NE(std::string::npos, params.find("\"fromui\":4")) << params;
    // Still open after the refused request, which shows that the loaded city and not the tap
    // closes the window.
    ASSERT_NE(nullptr, findWindow<KwMailWindow>());
    // Plays the loaded city, passing the same origin value 4 that the request sent as fromui.
    KwMessageManager::shared()->postMessage(MESSAGE_REFRESH_CITY_INFO_SUCCESS, KwMessageObjectFromInt(4));
    EXPECT_EQ(nullptr, findPopup<KwMailDetailPopup>());
    EXPECT_EQ(nullptr, findWindow<KwMailWindow>());
}

TEST_F(Mail, LeavingTheDetailPopupTakesTheHudsUnreadMailButtonOffUntilMailArrivesAgain)
{
    mail(8, 1);
    KwMainUI* hud = KwMainUI::shared();
    KwMessageManager::shared()->postMessage(MESSAGE_MAILS_RECEIVED, nullptr);
    VxButton* badge = hud->getMailBadge();
    ASSERT_NE(nullptr, badge);
    // Keeps the button alive after it is taken off, so its parent can still be read below; the
    // release further down balances it.
    badge->retain(); // to see it leave the stage
    KwMailDetailPopup* popup = KwMailDetailPopup::popupWithMailID(8);
    ui()->pushPopupAtFront(popup);
    EXPECT_EQ(badge, hud->getMailBadge()); // shown while the mail is read
    popup->closePopup();
    // The test has not marked the mail as read, so it is leaving the popup that takes the button
    // off.
    EXPECT_EQ(nullptr, hud->getMailBadge());
    EXPECT_EQ(nullptr, badge->getParent());
    badge->release();

    // Nothing to take off the second time; the next arrival shows the button again.
    ui()->pushPopupAtFront(KwMailDetailPopup::popupWithMailID(8));
    // Leaves by the removal message instead of closePopup, with no button present, so this way out
    // has to cope with null.
    KwMessageManager::shared()->postMessage(MESSAGE_REMOVE_MAIL_SUCCEED, nullptr);
    EXPECT_EQ(nullptr, findPopup<KwMailDetailPopup>());
    EXPECT_EQ(nullptr, hud->getMailBadge());
    KwMessageManager::shared()->postMessage(MESSAGE_MAILS_RECEIVED, nullptr);
    ASSERT_NE(nullptr, hud->getMailBadge());
    // The new button must really hang in its node; a pointer that is merely set would not put it
    // on the screen.
    EXPECT_EQ(hud->getBadgeNode(), hud->getMailBadge()->getParent());
}

} // namespace
