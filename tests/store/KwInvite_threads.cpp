// The invitation popups against the scripted game server: the code field's cap, the milestone
// cards and their marks, the used code, copying and verifying, and closing.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "Director.h"
#include "Scene.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "store/KwInviteExchangePopup.h"
#include "store/KwInvitePopup.h"
#include "store/KwTextField.h"

namespace {

// Drives the code field and the two invitation popups, partly through typed text and partly by
// calling their button handlers directly with a null sender. Typing goes to whichever field holds
// the keyboard, so a field must be attached first. Popups read the player's data and the milestone
// table, so a test sets these before it creates one. The milestone table is shared by the whole
// program and the keyboard owner is global, which is why both are put back after a test.
struct CapCase {
    const char* name;
    int before;
    const char* typed;
    int after;
    bool attached;
};
// GoogleTest finds this by argument type and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class InviteCodeField : public kwtest::StoreTest, public testing::WithParamInterface<CapCase> {};

// The cap looks at the length before the insertion, not at the result. With 5 characters the field
// is still below 7, so all of "BCDE" goes in and it ends at 9; with 7 a single "B" is dropped. The
// line feed is let through even at 7, because it ends the input and adds no character.
TEST_P(InviteCodeField, DropsTextSilentlyFromSevenCharactersButLetsTheReturnKeyThrough)
{
    const CapCase& c = GetParam();
    KwTextField* field = KwTextField::textFieldWithPlaceHolder("码", engine::Size(120, 30), engine::TextAlignment::LEFT, "Arial", 14);
    ASSERT_NE(nullptr, field);
    EXPECT_EQ("码", field->getPlaceHolder());
    engine::Director::shared()->getRunningScene()->addChild(field);
    field->setString(std::string(c.before, 'A'));
    // typeText names no field, so without the keyboard the typed text would not get here and the
    // cap would go untested.
    ASSERT_TRUE(field->attachWithIME());
    engine::TextField::typeText(c.typed);
    EXPECT_EQ(c.after, field->getCharCount());
    EXPECT_EQ(c.attached, field->isAttachedWithIME());
    field->detachWithIME();
    // The field was added to the running scene by hand, outside any popup, so it has to be taken
    // out by hand too.
    field->removeFromParentAndCleanup(true);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InviteCodeField,
    testing::Values(CapCase{"SixTakeOne", 6, "B", 7, true}, CapCase{"SevenDropOne", 7, "B", 7, true},
                    CapCase{"BelowTheCapALongTextGoesInWhole", 5, "BCDE", 9, true},
                    CapCase{"SevenStillEndOnReturn", 7, "\n", 7, false}),
    [](const testing::TestParamInfo<CapCase>& info) { return std::string(info.param.name); });

class Invite : public kwtest::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        for (const char* f : {"YQM_btn_fuzhi.png", "YQM_btn_duihuan.png", "YQM_btn_yanzheng.png", "main_btn_close.png"})
            frame(f, 60, 30);
        player()->invitationCode = "KW7QX2A";
        // Remembered so that TearDown can tell the entries a test appended from those that were
        // there before.
        _tableSize = KwStaticInfo::shared()->inviteInfos().size();
    }
    void TearDown() override
    {
        // A field left attached would still be the keyboard owner in the next test.
        if (engine::TextField::keyboardOwner()) engine::TextField::keyboardOwner()->detachWithIME();
        // The accessor gives a const table, and the cast is needed to shrink it. Appended entries
        // are owned by the table alone, so they are deleted before they are popped; entries below
        // the remembered size are left untouched.
        auto& table = const_cast<std::vector<KwInviteInfo*>&>(KwStaticInfo::shared()->inviteInfos());
        while (table.size() > _tableSize) {
            delete table.back();
            table.pop_back();
        }
        StoreTest::TearDown();
    }
    // The cards are the direct children of the scroll layer's inner node, in milestone order.
    std::vector<engine::Node*> cards(KwInvitePopup* popup)
    {
        std::vector<engine::Node*> out;
        for (engine::Node* n : popup->getScrollLayer()->_internalNode->getChildren()) out.push_back(n);
        return out;
    }
    std::size_t _tableSize = 0;
};

TEST_F(Invite, AMilestoneShowsItsFirstAwardInTheOrderGeneralItemSilverGold)
{
    struct Case {
        const char* name;
        KwInviteInfo milestone;
        const char* shows; // a text or frame that only that card has; null: no card
    };
    // The second number is stored in generalAwardAmount, yet for a general it acts as the quality:
    // 2 brings the icon_liang_02.png badge.
    auto m = [](unsigned general, unsigned quality, unsigned item, unsigned silver, unsigned gold) {
        KwInviteInfo i;
        i.generalAwardTypeID = general;
        i.generalAwardAmount = quality;
        i.itemAwardTypeID = item;
        i.itemAwardAmount = 4;
        i.silverAward = silver;
        i.goldAward = gold;
        return i;
    };
    // Each row empties one more award from the front and leaves the later ones filled, so the card
    // must pick the first that is set. With nothing set there is no card at all.
    const Case cases[] = {
        {"General", m(200014, 2, 509001, 100, 10), "icon_liang_02.png"},
        {"Item", m(0, 0, 509001, 100, 10), "4"},
        {"Silver", m(0, 0, 0, 100, 10), "100银币"},
        {"Gold", m(0, 0, 0, 0, 10), "10元宝"},
        {"None", m(0, 0, 0, 0, 0), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* card = KwInvitePopup::milestoneCard(c.milestone);
        if (!c.shows) {
            EXPECT_EQ(nullptr, card);
            continue;
        }
        ASSERT_NE(nullptr, card);
        // Badges are sprites and amounts are bitmap labels, so either kind of match will do.
        EXPECT_TRUE(sprite(card, c.shows) || bmLabel(card, c.shows)) << c.shows;
    }
    // A quality without a badge leaves the name alone.
    engine::Node* plain = KwInvitePopup::milestoneCard(m(200014, 7, 0, 0, 0));
    for (const char* f : {"icon_fan_02.png", "icon_liang_02.png", "icon_jing_02.png", "icon_sheng_02.png"})
        EXPECT_EQ(nullptr, sprite(plain, f));
}

TEST_F(Invite, AMilestoneIsMarkedFromItsAmountAndTwelveMakeARowOf1260)
{
    // Set before the popup is created. With 3 invited, the milestones of 1 and 3 are marked and
    // that of 5 is not.
    player()->invitedPlayersAmount = 3; // the fixture's milestones need 1, 3, 5 and 10
    KwInvitePopup* popup = KwInvitePopup::popup();
    std::vector<engine::Node*> c = cards(popup);
    ASSERT_EQ(4u, c.size());
    EXPECT_FLOAT_EQ(50, c[0]->getPositionX());
    EXPECT_FLOAT_EQ(150, c[1]->getPositionX());
    EXPECT_NE(nullptr, sprite(c[0], "YQM_icon_yihuode.png"));
    EXPECT_NE(nullptr, sprite(c[1], "YQM_icon_yihuode.png")); // equal counts
    EXPECT_EQ(nullptr, sprite(c[2], "YQM_icon_yihuode.png"));
    EXPECT_TRUE(showsText(popup, "KW7QX2A"));

    auto& table = const_cast<std::vector<KwInviteInfo*>&>(KwStaticInfo::shared()->inviteInfos());
    // Grows the fixture's four milestones to twelve. Each new one gets a gold award, because a
    // milestone without an award would make no card.
    while (table.size() < 12) {
        KwInviteInfo* more = new KwInviteInfo();
        more->inviteAmount = 20;
        more->goldAward = 5;
        table.push_back(more);
    }
    // A new popup is built, as the first was made from four entries. Twelve cards 100 apart take
    // 1200 points, and the content is 60 wider than that.
    EXPECT_FLOAT_EQ(1260, KwInvitePopup::popup()->getScrollLayer()->_internalNode->getContentSize().width);
}

TEST_F(Invite, CopyingPutsTheOwnCodeOnTheClipboardAndEachCloseRemovesItsOwnPopup)
{
    KwInvitePopup* invite = KwInvitePopup::popup();
    ui()->pushPopupAtFront(invite);
    invite->_onCopyToClippboard(nullptr);
    EXPECT_EQ(std::vector<std::string>{"KW7QX2A"}, java->arguments("CopyToClipboard"));
    invite->_onExchangeBtnClick(nullptr);
    KwInviteExchangePopup* exchange = findPopup<KwInviteExchangePopup>();
    ASSERT_NE(nullptr, exchange);
    // Closing must remove the popup it is called on. Taking out the front one instead would drop
    // the code popup here.
    invite->closePopup(); // the one beneath goes, the code popup stays
    EXPECT_EQ(nullptr, findPopup<KwInvitePopup>());
    EXPECT_EQ(exchange, findPopup<KwInviteExchangePopup>());
    exchange->closePopup();
    EXPECT_EQ(nullptr, findPopup<KwInviteExchangePopup>());
}

TEST_F(Invite, VerifyingSendsTheFieldsCodeAndAnEmptyFieldOnlyNotes)
{
    KwInviteExchangePopup* popup = KwInviteExchangePopup::popup();
    ui()->pushPopupAtFront(popup);
    ASSERT_NE(nullptr, sprite(popup, "YQM_btn_yanzheng.png"));
    popup->_onVerifyBtnClick(nullptr);
    // Waits until nothing is pending, so the zero below cannot just mean that a request had not
    // arrived yet.
    ASSERT_TRUE(settle());
    EXPECT_EQ(0u, server->count("useInvitationCode"));
    std::vector<std::string> notices = hudNotices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(KwStaticInfo::shared()->getTextByID(10018108), notices.back());
    // Gives the keyboard to the code field; the text typed next would otherwise have no receiver.
    popup->_onInviteCodeInput(nullptr);
    engine::TextField::typeText("AB12CD3");
    server->queueResult("useInvitationCode", "{}");
    popup->_onVerifyBtnClick(nullptr);
    ASSERT_TRUE(answered("useInvitationCode", 1));
    EXPECT_NE(std::string::npos, server->calls("useInvitationCode")[0].params.find("\"invitationCode\":\"AB12CD3\""));
    EXPECT_EQ(popup, findPopup<KwInviteExchangePopup>());
}

TEST_F(Invite, AUsedCodeShowsGreyWithAnInertMarkAndNoWayToType)
{
    // Must be set before creation, where the popup chooses between typing and the grey display.
    player()->usedInvitationCode = "ZZ99ZZ9";
    KwInviteExchangePopup* popup = KwInviteExchangePopup::popup();
    ui()->pushPopupAtFront(popup);
    EXPECT_EQ("ZZ99ZZ9", popup->getCodeField()->getString());
    EXPECT_EQ(166, popup->getCodeField()->getColor().r);
    EXPECT_FALSE(popup->getCodeArea()->isTouchEnabled());
    EXPECT_EQ(nullptr, sprite(popup, "YQM_btn_yanzheng.png"));
    // The verify button still exists for a used code, but with another picture. It is tapped for
    // real to show that it sends nothing.
    VxButton* mark = dynamic_cast<VxButton*>(popup->getVerifyButton());
    ASSERT_NE(nullptr, mark);
    tap(mark);
    ASSERT_TRUE(settle());
    EXPECT_EQ(0u, server->count("useInvitationCode"));
}

} // namespace
