/*
 * A form for writing a mail, which checks the input and hands it to KwLogic. init builds the three
 * text fields from one table, each with a touch area that moves the keyboard to it, and a
 * prefilled form sets its texts afterwards. The popup is the delegate of the subject and the body
 * and limits them during typing; the send handler checks the whole form once more. The form closes
 * only on the success message, so when the receiver is not found the typed text remains for
 * correction.
 */
#include "store/KwMailSendPopup.h"

#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxSound.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

using engine::Point;

namespace {

// Counts characters of UTF-8 text by skipping continuation bytes, those whose top two bits are 10.
// "回a" is four bytes long and counts as 2.
int characters(const std::string& text)
{
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

} // namespace

KwMailSendPopup* KwMailSendPopup::popup() { return popupWithReceiverAndSubject("", ""); }

KwMailSendPopup* KwMailSendPopup::popupWithReceiverAndSubject(const char* receiver, const char* subject)
{
    KwMailSendPopup* popup = new KwMailSendPopup();
    if (!popup->initWithReceiverAndSubject(receiver, subject)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwMailSendPopup::init()
{
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/MAIL.plist");
    const int priority = getTouchPriority();
    KwStaticInfo* info = KwStaticInfo::shared();
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("XX_bg.png");
    back->setAnchorPoint(Point(0.5f, 0));
    back->setPosition(240, 0);
    addChild(back);

    // One row per text field. slot points to the member that receives the created field; all three
    // have to be filled, since the handlers use them without a null test.
    struct Field {
        engine::TextField** slot;
        unsigned caption; // 0: none
        float captionY;
        engine::Size size;
        Point position;
        engine::Size area;
        Point areaPosition;
        engine::SelMenuHandler handler;
    };
    const Field fields[] = {
        {&_receiverField, 10012308, 265, engine::Size(274, 16), Point(260, 270), engine::Size(284, 16), Point(255, 265),
         KW_MENU_SELECTOR(KwMailSendPopup::_onReceiverInput)},
        {&_subjectField, 10012309, 240, engine::Size(274, 15), Point(260, 243), engine::Size(284, 16), Point(255, 240),
         KW_MENU_SELECTOR(KwMailSendPopup::_onSubjectInput)},
        {&_bodyField, 0, 0, engine::Size(338, 157), Point(240, 138), engine::Size(338, 157), Point(240, 138),
         KW_MENU_SELECTOR(KwMailSendPopup::_onBodyInput)},
    };
    for (const Field& f : fields) {
        // The body has caption 0 and so gets no label.
        if (f.caption) {
            engine::LabelBMFont* caption = engine::LabelBMFont::create(info->getTextByID(f.caption), "Font/white_information.fnt");
            caption->setPosition(88, f.captionY);
            addChild(caption);
        }
        engine::TextField* field =
            engine::TextField::textFieldWithPlaceHolder("", f.size, engine::TextAlignment::LEFT, "Arial", 12);
        field->setPosition(f.position);
        addChild(field);
        *f.slot = field;
        // The touch area and not the field itself takes the tap, and its handler passes the field
        // to _focus. It is placed and sized separately from the field.
        VxTouchableSpriteSimple* area = VxTouchableSpriteSimple::touchableLayerWithSize(f.area, priority, this, f.handler);
        area->setPosition(f.areaPosition);
        addChild(area);
    }
    VxTouchableSpriteSimple* send = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "XX_btn_fasong.png", priority, this, KW_MENU_SELECTOR(KwMailSendPopup::_onSendBtnClick));
    send->setPosition(240, 20);
    addChild(send);
    VxTouchableSpriteWithAnimation* close =
        KwUIFactory::makeEdgeCloseButton(priority, this, KW_MENU_SELECTOR(KwMailSendPopup::_onClosePopup));
    close->setPosition(447, 242);
    addChild(close, 8);
    return true;
}

bool KwMailSendPopup::initWithReceiverAndSubject(const char* receiver, const char* subject)
{
    // The fields exist only after init, so it has to succeed before any text is set.
    if (!init()) return false;
    // A null receiver or subject is treated as an empty one.
    _receiverField->setString(receiver ? receiver : "");
    _subjectField->setString(subject ? subject : "");
    return true;
}

void KwMailSendPopup::onEnter()
{
    KwPopup::onEnter();
    // Only the subject and the body report to this popup, so it sets no length limit on the
    // receiver.
    _subjectField->setDelegate(this);
    _bodyField->setDelegate(this);
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_SEND_MAIL_SUCCEED, this, KW_MESSAGE_SELECTOR(KwMailSendPopup::_onSendMailSucceed));
    bus->registerObserver(MESSAGE_SEND_MAIL_FAIL_RECEIVER_NOT_FOUND, this,
                          KW_MESSAGE_SELECTOR(KwMailSendPopup::_onSendMailFailReceiverNotFound));
}

void KwMailSendPopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_SEND_MAIL_SUCCEED, this, KW_MESSAGE_SELECTOR(KwMailSendPopup::_onSendMailSucceed));
    bus->unregisterObserver(MESSAGE_SEND_MAIL_FAIL_RECEIVER_NOT_FOUND, this,
                            KW_MESSAGE_SELECTOR(KwMailSendPopup::_onSendMailFailReceiverNotFound));
    KwPopup::onExit();
}

void KwMailSendPopup::closePopup()
{
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}

// Returning true refuses the insertion, false leaves it to the field. Text beginning with a line
// break is passed on before the limit is looked at, so it reaches even a full field. With a limit
// of 10, an insertion at 9 characters is accepted, and one at 10 is refused with a sound.
bool KwMailSendPopup::onTextFieldInsertText(engine::TextField* field, const char* text, int)
{
    if (text && text[0] == '\n') return false;
    // The count before the insertion decides: a longer insertion below the limit goes in whole.
    const int limit = field == _subjectField ? SUBJECT_LIMIT : field == _bodyField ? BODY_LIMIT : -1;
    if (limit >= 0 && field->getCharCount() >= limit) {
        VxSound::shared()->playEffect(CLOSE_SOUND);
        return true;
    }
    return false;
}

bool KwMailSendPopup::onTextFieldDeleteBackward(engine::TextField*, const char*, int) { return false; }

// The other two fields let go of the keyboard before this one takes it, so input goes to one field
// at a time.
void KwMailSendPopup::_focus(engine::TextField* field)
{
    for (engine::TextField* other : {_receiverField, _subjectField, _bodyField})
        if (other != field) other->detachWithIME();
    field->attachWithIME();
}

void KwMailSendPopup::_onReceiverInput(engine::Object*) { _focus(_receiverField); }
void KwMailSendPopup::_onSubjectInput(engine::Object*) { _focus(_subjectField); }
void KwMailSendPopup::_onBodyInput(engine::Object*) { _focus(_bodyField); }

// The checks run in a fixed order and the first that fails shows its notice and ends the call, so
// one tap gives at most one notice. Nothing is cleared, and the user can correct the form and send
// again.
void KwMailSendPopup::_onSendBtnClick(engine::Object*)
{
    const std::string& receiver = _receiverField->getString();
    const std::string& subject = _subjectField->getString();
    const std::string& body = _bodyField->getString();
    KwMainUI* hud = KwMainUI::shared();
    if (receiver.empty()) return hud->showNotice(10012301u, true, false);
    if (subject.empty()) return hud->showNotice(10012302u, true, false);
    if (body.empty()) return hud->showNotice(10012303u, true, false);
    // A mail to oneself is refused; the name has to match exactly.
    if (receiver == KwPlayer::shared()->nickname) return hud->showNotice(10012304u, true, false);
    // Needed besides the check during typing, which looks only at the length before an insertion.
    // With a limit of 100, pasting 50 characters after 99 gives 149, which is stopped here. The
    // count is in characters, since Chinese text takes several bytes for each.
    if (characters(body) > BODY_LIMIT) return hud->showNotice("字数好像有点太多了哦", true, false);
    KwLogic::shared()->sendMailStart(receiver.c_str(), subject.c_str(), body.c_str());
}

// The fields release the keyboard before the popup is removed. The close button and a successful
// send both come through here; closePopup alone does not do this.
void KwMailSendPopup::_onClosePopup(engine::Object*)
{
    for (engine::TextField* field : {_receiverField, _subjectField, _bodyField}) field->detachWithIME();
    closePopup();
}

void KwMailSendPopup::_onSendMailSucceed(void*) { _onClosePopup(nullptr); }

void KwMailSendPopup::_onSendMailFailReceiverNotFound(void*) { KwMainUI::shared()->showNotice(10012305u, true, false); }
