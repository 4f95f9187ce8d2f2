/*
 * Builds the nickname panel and carries the typed name from the keyboard to the server request. A
 * tap on the field opens the keyboard and lifts the container. Return lowers it again and runs the
 * same handler as the OK button, which checks the length and starts the request. The answer comes
 * back as a bus message, observed only between onEnter and onExit: success closes the popup, a
 * refusal writes the red tip. _raised records whether the container is lifted, so that each lift
 * is undone once.
 */
#include "shell/KwNameInputPopup.h"

#include "ActionInterval.h"
#include "LabelBMFont.h"
#include "Log.h"
#include "Sprite.h"
#include "VxSound.h"
#include "VxTouchableSpriteSimple.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwUIManager.h"

namespace {

const char* kFont = "Font/yellow_information.fnt";
const unsigned kTextPrompt = 10010007;
const unsigned kTextWrongLength = 10010009;
const unsigned kTextInvalid = 10010008;
const unsigned kTextTaken = 10010010;
const unsigned kTextHint = 10010016;
// How far the panel rises over the on-screen keyboard.
const float kRaise = 60;

// Counts characters, not bytes, in UTF-8 text: each byte is counted unless its top two bits are
// 10, the mark of a continuation byte. "a中" is four bytes, of which two continue 中, so the count
// is 2. Empty text gives 0, and malformed text is not detected.
int characterCount(const std::string& text)
{
    int count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

} // namespace

KwNameInputPopup* KwNameInputPopup::popup()
{
    KwNameInputPopup* popup = new KwNameInputPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwNameInputPopup::init()
{
    // One allocated priority serves the popup itself, the field's touch area and the OK button.
    int priority = KwUIManager::shared()->allocateTouchPriority();
    if (!KwPopup::init(priority)) return false;
    use("TP/DL.plist");
    use("TP/GM_AVATARS.plist");
    KwStaticInfo* tables = KwStaticInfo::shared();

    // Only the container goes through KwPopup::addChild, so the wide-screen correction shifts it
    // once and the parts inside keep their design coordinates. Its y stays 0 at rest, the value
    // onExit restores.
    _container = engine::Node::create();
    addChild(_container, 0, CONTAINER_TAG);

    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("DL_bg_name.png");
    panel->setPosition(engine::Point(280, 180));
    _container->addChild(panel);
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("DL_bar_name.png");
    bar->setPosition(engine::Point(314, 183.5f));
    _container->addChild(bar);

    _tipLabel = engine::LabelBMFont::create("", kFont);
    _tipLabel->setColor(engine::Color3B(255, 0, 0));
    _tipLabel->setScale(0.82f);
    _tipLabel->setPosition(engine::Point(282, 210));
    _container->addChild(_tipLabel);

    engine::LabelBMFont* prompt = engine::LabelBMFont::create(tables->getTextByID(kTextPrompt), kFont);
    prompt->setScale(0.8f);
    prompt->setPosition(engine::Point(213, 182));
    _container->addChild(prompt);

    _textField = engine::TextField::textFieldWithPlaceHolder("", engine::Size(242, 50), engine::TextAlignment::LEFT,
                                                              "Arial", 12);
    _textField->setColor(engine::Color3B(255, 255, 255));
    _textField->setPosition(engine::Point(388, 165));
    _container->addChild(_textField);

    // This area has the field's size and takes the tap that opens the keyboard.
    VxTouchableSpriteSimple* area = VxTouchableSpriteSimple::touchableLayerWithSize(
        engine::Size(242, 50), priority, this, KW_MENU_SELECTOR(KwNameInputPopup::_onNameInput));
    area->setPosition(engine::Point(290, 190));
    _container->addChild(area);

    VxTouchableSpriteSimple* ok = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "main_btn_queding.png", priority, this, KW_MENU_SELECTOR(KwNameInputPopup::_onOkBtnClick));
    ok->setPosition(engine::Point(278, 150));
    _container->addChild(ok, 0, OK_BUTTON_TAG);

    // Without an avatar sprite the panel is still built, just without the picture.
    if (engine::Sprite* avatar = KwPlayer::shared()->getBigAvatarSprite()) {
        avatar->setScale(0.6f);
        avatar->setPosition(engine::Point(130, 180));
        _container->addChild(avatar);
    }

    _hintLabel = engine::LabelBMFont::create(tables->getTextByID(kTextHint), kFont);
    // The hint sits exactly where the OK button is; the two swap visibility while the keyboard is
    // up, so they must not be shown together.
    _hintLabel->setPosition(ok->getPosition());
    _hintLabel->setVisible(false);
    _container->addChild(_hintLabel);

    _raised = false;
    return true;
}

void KwNameInputPopup::onEnter()
{
    KwPopup::onEnter();
    // The delegate and the three observers are raw links to this popup. onExit undoes each of
    // them, so a new observer here needs its match there.
    _textField->setDelegate(this);
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_NAME_SUCCEED, this, KW_MESSAGE_SELECTOR(KwNameInputPopup::_onNameSucceed));
    bus->registerObserver(MESSAGE_NAME_FAIL_INVALID, this, KW_MESSAGE_SELECTOR(KwNameInputPopup::_onNameFailInvalid));
    bus->registerObserver(MESSAGE_NAME_FAIL_EXIST, this, KW_MESSAGE_SELECTOR(KwNameInputPopup::_onNameFailExist));
}

void KwNameInputPopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_NAME_SUCCEED, this, KW_MESSAGE_SELECTOR(KwNameInputPopup::_onNameSucceed));
    bus->unregisterObserver(MESSAGE_NAME_FAIL_INVALID, this,
                            KW_MESSAGE_SELECTOR(KwNameInputPopup::_onNameFailInvalid));
    bus->unregisterObserver(MESSAGE_NAME_FAIL_EXIST, this, KW_MESSAGE_SELECTOR(KwNameInputPopup::_onNameFailExist));
    // Leaving while lifted resets the position at once instead of starting a move, so that y and
    // _raised agree when the popup is attached again.
    if (_raised) {
        _container->setPositionY(0);
        _raised = false;
    }
    _textField->setDelegate(nullptr);
    KwPopup::onExit();
}

void KwNameInputPopup::_onNameInput(engine::Object*)
{
    engine::log("============ KwNameInputPopup: on name input click");
    _textField->attachWithIME();
    // The keyboard is requested on every tap, but the lift happens once: without this return a
    // second tap would start another move of 60.
    if (_raised) return;
    if (engine::Node* ok = _container->getChildByTag(OK_BUTTON_TAG)) ok->setVisible(false);
    _hintLabel->setVisible(true);
    _container->runAction(engine::MoveBy::create(0.3f, engine::Point(0, kRaise)));
    _raised = true;
}

// Moves the container by a relative distance that cancels the lift, so callers must check _raised
// first; called at rest it would sink the panel to -60. The flag drops when the move starts, not
// when it ends.
void KwNameInputPopup::_lower(float duration)
{
    _container->runAction(engine::MoveBy::create(duration, engine::Point(0, -kRaise)));
    _raised = false;
}

void KwNameInputPopup::_onOkBtnClick(engine::Object*)
{
    std::string name = _textField->getString();
    engine::log("============ KwNameInputPopup: on ok btn click, %s", name.c_str());
    _textField->detachWithIME();
    // When Return led here, onTextFieldInsertText has already lowered the panel and cleared the
    // flag, so this does not lower it twice.
    if (_raised) _lower(0.1f);
    int count = characterCount(name);
    // The limits count characters: "赵云" is six bytes but 2 characters and passes, while a single
    // letter is refused. A refused name is not sent.
    if (count < MIN_NAME_CHARACTERS || count > MAX_NAME_CHARACTERS) {
        _tipLabel->setString(KwStaticInfo::shared()->getTextByID(kTextWrongLength));
        return;
    }
    engine::log("KwNameInputPopup::_onOkBtnClick():_nameText=%s", name.c_str());
    // The popup stays open after this call; _onNameSucceed closes it, and the two failure handlers
    // leave it open for another try.
    KwLogic::shared()->setNicknameStart(name.c_str());
}

// Returning true drops the new text, returning false lets the field handle it. Return is caught
// first, so it still works when the field is full.
bool KwNameInputPopup::onTextFieldInsertText(engine::TextField* sender, const char* text, int)
{
    if (text && text[0] == '\n') {
        if (_raised) {
            if (engine::Node* ok = _container->getChildByTag(OK_BUTTON_TAG)) ok->setVisible(true);
            _hintLabel->setVisible(false);
            _lower(0.3f);
        }
        _onOkBtnClick(sender);
        return false; // the return reaches the field, which gives up the keyboard
    }
    // With 6 characters in the field the insert goes through; with 7 it is dropped with a sound.
    // The check looks at the count before the insert, so a longer chunk can pass the limit here
    // and is then caught by the length check in _onOkBtnClick.
    if (sender->getCharCount() < MAX_NAME_CHARACTERS) return false;
    VxSound::shared()->playEffect(CLOSE_SOUND);
    engine::log("========== KwNameInputPopup: insert, on text count >= 8");
    return true;
}

void KwNameInputPopup::_onNameSucceed(void*)
{
    _onClosePopup(nullptr);
    // The step after the name: the tutorial-name table's entry for it.
    const KwTutorialItem* next = KwStaticInfo::shared()->getTutorialByName("input_username_next");
    // A table without this entry leads to a call with id 0.
    KwTutorialManager::shared()->invokeTutorial(next ? next->id : 0u);
}

void KwNameInputPopup::_onNameFailInvalid(void*)
{
    _tipLabel->setString(KwStaticInfo::shared()->getTextByID(kTextInvalid));
}

void KwNameInputPopup::_onNameFailExist(void*)
{
    _tipLabel->setString(KwStaticInfo::shared()->getTextByID(kTextTaken));
}

void KwNameInputPopup::_onClosePopup(engine::Object*)
{
    // The keyboard is given up before the popup leaves the UI manager's list.
    _textField->detachWithIME();
    closePopup();
}
