// Text fields: the delegate's say over the keyboard, insertions and deletions, the return key,
// UTF-8 counting and the placeholder.
#include "EngineFixture.h"
#include "ScreenRecorder.h"

using namespace engine;

namespace {

// Answers as told and records what it was asked.
struct ScriptedDelegate : TextFieldDelegate {
    // Each flag is returned as it is by its callback, where true means refused and false lets the
    // field go ahead.
    bool refuseAttach = false;
    bool refuseDetach = false;
    bool refuseInsert = false;
    bool refuseDelete = false;
    // Questions in the order they came, refused ones included.
    std::vector<std::string> calls;

    bool onTextFieldAttachWithIME(TextField*) override
    {
        calls.push_back("attach");
        return refuseAttach;
    }
    bool onTextFieldDetachWithIME(TextField*) override
    {
        calls.push_back("detach");
        return refuseDetach;
    }
    bool onTextFieldInsertText(TextField*, const char* text, int length) override
    {
        // Built from pointer and length, so the text needs no terminator right after the part in
        // question.
        calls.push_back("insert " + std::string(text, static_cast<std::size_t>(length)));
        return refuseInsert;
    }
    bool onTextFieldDeleteBackward(TextField*, const char* text, int length) override
    {
        calls.push_back("delete " + std::string(text, static_cast<std::size_t>(length)));
        return refuseDelete;
    }
};

class TextFieldTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, as the field and the scene are made with the engine it
        // prepares.
        kwtest::EngineTest::SetUp();
        field = TextField::textFieldWithPlaceHolder("name", Size(242, 50), TextAlignment::LEFT, "Arial", 12);
        field->setDelegate(&delegate);
        runScene()->addChild(field);
    }

    ScriptedDelegate delegate;
    // Not an owning pointer: the scene holds the field, so it must not be used once a test has
    // removed it and the last reference is gone.
    TextField* field = nullptr;
};

} // namespace

TEST_F(TextFieldTest, TheKeyboardTypesOnlyIntoTheFieldThatHoldsIt)
{
    // No field holds the keyboard yet, so the text is dropped and the delegate is not asked; the
    // list of calls below begins with "attach".
    TextField::typeText("ab");
    EXPECT_EQ(field->getString(), "");
    delegate.refuseAttach = true;
    EXPECT_FALSE(field->attachWithIME());
    EXPECT_EQ(TextField::keyboardOwner(), nullptr);
    delegate.refuseAttach = false;
    EXPECT_TRUE(field->attachWithIME());
    EXPECT_TRUE(field->isAttachedWithIME());
    TextField::typeText("ab");
    EXPECT_EQ(field->getString(), "ab");
    delegate.refuseDetach = true;
    // A refused detach leaves the field as owner, just as a refused attach above leaves the
    // keyboard without one.
    EXPECT_FALSE(field->detachWithIME());
    EXPECT_TRUE(field->isAttachedWithIME());
    delegate.refuseDetach = false;
    EXPECT_TRUE(field->detachWithIME());
    EXPECT_EQ(TextField::keyboardOwner(), nullptr);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"attach", "attach", "insert ab", "detach", "detach"}));
}

TEST_F(TextFieldTest, ARefusedInsertionOrDeletionChangesNothing)
{
    field->attachWithIME();
    // One character of three bytes and one of a single byte, so the deletions below show that a
    // whole character goes at a time.
    TextField::typeText("金a");
    delegate.refuseInsert = true;
    TextField::typeText("b");
    EXPECT_EQ(field->getString(), "金a");
    delegate.refuseDelete = true;
    TextField::typeDelete();
    EXPECT_EQ(field->getString(), "金a");
    delegate.refuseDelete = false;
    TextField::typeDelete();
    TextField::typeDelete();
    EXPECT_EQ(field->getString(), "");
    TextField::typeDelete(); // nothing left: the delegate is not asked
    // "delete a" stands twice because the refused attempt was asked as well. The delegate is told
    // of the character before it is removed.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"attach", "insert 金a", "insert b", "delete a", "delete a",
                                                         "delete 金"}));
}

TEST_F(TextFieldTest, TheReturnKeyEndsTheInputWithoutBeingKept)
{
    field->attachWithIME();
    TextField::typeText("abc");
    // A line feed is not stored; it makes the field give up the keyboard.
    TextField::typeText("\n");
    EXPECT_EQ(field->getString(), "abc");
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(delegate.calls.back(), "detach");

    // A refused return keeps the keyboard.
    field->attachWithIME();
    delegate.refuseInsert = true;
    // The delegate is asked about the line feed too, and its refusal stops the detach.
    TextField::typeText("\n");
    EXPECT_TRUE(field->isAttachedWithIME());

    // Text before a line feed in one insertion is kept.
    delegate.refuseInsert = false;
    // The field still holds the keyboard and "abc". "de" is added, the line feed ends the input,
    // and "fg" after it is dropped.
    TextField::typeText("de\nfg");
    EXPECT_EQ(field->getString(), "abcde");
    EXPECT_FALSE(field->isAttachedWithIME());
}

TEST_F(TextFieldTest, CharactersAreCountedInUtf8)
{
    // "金币x2" has 8 bytes but 4 characters. A stray 0xff counts as one character. That literal is
    // split in two because the hex escape would otherwise take the "a" as another digit.
    struct Case {
        const char* text;
        int count;
    } cases[] = {{"", 0}, {"abc", 3}, {"主公", 2}, {"金币x2", 4}, {"\xff" "a", 2}};
    for (const Case& c : cases) {
        field->setString(c.text);
        EXPECT_EQ(field->getCharCount(), c.count) << c.text;
    }
}

TEST_F(TextFieldTest, AnEmptyFieldShowsItsPlaceholder)
{
    kwtest::ScreenRecorder screen;
    const DrawRecord* shown = screen.frame().findByText("name");
    ASSERT_NE(shown, nullptr);
    // The placeholder is drawn in its own colour and never becomes the field's string, which stays
    // empty.
    EXPECT_EQ(shown->color, field->getColorSpaceHolder());
    EXPECT_EQ(field->getString(), "");
    // The size given at creation stays, whatever the width of the text shown.
    EXPECT_EQ(field->getContentSize(), Size(242, 50));

    // Sets the colour for typed text, which the last check finds on the record for "Lord".
    field->setColor(Color3B(255, 255, 255));
    field->attachWithIME();
    TextField::typeText("Lord");
    const RecordingRenderer& drawn = screen.frame();
    EXPECT_EQ(drawn.findByText("name"), nullptr);
    ASSERT_NE(drawn.findByText("Lord"), nullptr);
    EXPECT_EQ(drawn.findByText("Lord")->color, Color3B(255, 255, 255));
}

TEST_F(TextFieldTest, AFieldLeavingTheStageGivesUpTheKeyboard)
{
    field->attachWithIME();
    field->removeFromParentAndCleanup(true);
    EXPECT_EQ(TextField::keyboardOwner(), nullptr);
    // With no owner left this has to do nothing; a stale pointer to the removed field would be
    // used here.
    TextField::typeText("x");
}

TEST_F(TextFieldTest, AFieldClosedByItsDelegateWhileAskedForTheKeyboardLeavesNoOwnerBehind)
{
    // The delegate closes the form, the field with it, when asked whether the field may take
    // the keyboard; the field lives until the answer is in and then goes, keyboard and all.
    struct ClosingDelegate : TextFieldDelegate {
        bool onTextFieldAttachWithIME(TextField* asked) override
        {
            asked->removeFromParentAndCleanup(true);
            // Allows the attach although the field has just been taken off the stage, so leaving
            // the stage alone has to decide the outcome.
            return false;
        }
    };
    ClosingDelegate closing;
    // Without this frame other references could keep the field alive, and its end during the
    // attach would not be exercised.
    step.frames(1); // the scene holds the field's only reference
    field->setDelegate(&closing);
    // The field may be gone when this returns, so nothing below touches it and only the static
    // functions are called.
    field->attachWithIME();
    EXPECT_EQ(TextField::keyboardOwner(), nullptr);
    TextField::typeText("x");
}
