/*
 * Lets the player send another lord one of two preset texts or a text typed into a field. The
 * source given at opening decides which presets are offered, whose name goes into them and which
 * KwLogic call sends the result. The choice is kept in _selectedTextID, copied from the tag of the
 * tapped bar, where 0 stands for the typed text. The text field reports to the popup as its
 * delegate, which raises the bars for typing and lowers them afterwards. Success comes back as a
 * message and leads through a dialog to closePopup.
 */
#include "store/KwFlauntPopup.h"

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxSound.h"
#include "VxTouchableSpriteSimple.h"
#include "city/KwMainUI.h"
#include "data/KwMessage.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIManager.h"

using engine::Point;

// Gives null if the set-up fails, and otherwise an autoreleased popup that the caller has to show
// or retain.
KwFlauntPopup* KwFlauntPopup::popupWithMsgID(unsigned msgID, FLAUNT_FROM_UI from)
{
    KwFlauntPopup* popup = new KwFlauntPopup();
    if (!popup->initWithMsgID(msgID, from)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwFlauntPopup::initWithMsgID(unsigned msgID, FLAUNT_FROM_UI from)
{
    if (!initWithStyle(POPUP_WINDOW_STYLE_NO_FRAME, KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/YWYW.plist");
    _msgID = msgID;
    _from = from;
    _selectedTextID = 0;
    _selectionMark = nullptr;
    _raised = false;
    // Read now: a later city load may replace the model's other player.
    const KwPlayer* other = KwPlayer::shared()->cityPlayer;
    _victimID = other ? other->id : 0;
    _barNode = engine::Node::create();
    addChild(_barNode);

    unsigned first = 0, second = 0;
    KwStaticInfo* info = KwStaticInfo::shared();
    if (from == FLAUNT_FROM_UI_BATTLE_REPORT) info->getProvokeTextID(first, second);
    else info->getFlauntTextID(first, second);
    // The presets name the other lord: the report's opponent, or the invaded lord.
    std::string nickname = other ? other->nickname : "";
    if (from == FLAUNT_FROM_UI_BATTLE_REPORT) {
        // The report may not be found or may have no opponent. The name is then empty and the
        // presets are still built.
        const KwMessage* report = KwPlayer::shared()->findMessageByID(msgID);
        nickname = report && report->opponent ? report->opponent->nickname : "";
    }
    _firstLabel = engine::LabelBMFont::create(info->getTextNamingLord(first, nickname), "Font/white_information.fnt");
    _secondLabel = engine::LabelBMFont::create(info->getTextNamingLord(second, nickname), "Font/white_information.fnt");

    const int priority = getTouchPriority();
    // slot points at the member that receives the finished bar, so one loop can fill both
    // _firstBar and _secondBar.
    struct Bar {
        engine::Node** slot;
        float y;
        unsigned tag;
        engine::LabelBMFont* label;
    };
    const Bar bars[] = {{&_firstBar, 200, first, _firstLabel}, {&_secondBar, 152, second, _secondLabel}};
    for (const Bar& bar : bars) {
        VxTouchableSpriteSimple* sprite = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
            "YWYW_bar_nor.png", priority, this, KW_MENU_SELECTOR(KwFlauntPopup::_selectText));
        // The tag is the preset's text id, which _selectText copies into _selectedTextID.
        sprite->setTag(static_cast<int>(bar.tag));
        sprite->setPosition(250, bar.y);
        const engine::Size& size = sprite->getContentSize();
        bar.label->setPosition(size.width / 2, size.height / 2);
        sprite->addChild(bar.label);
        _barNode->addChild(sprite);
        *bar.slot = sprite;
    }
    VxTouchableSpriteSimple* free = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "YWYW_bar02_nor.png", priority, this, KW_MENU_SELECTOR(KwFlauntPopup::_selectText));
    // The same 0 that _selectedTextID starts with, so the typed text is what gets sent when no bar
    // has been tapped.
    free->setTag(0);
    free->setPosition(250, 104);
    const engine::Size& freeSize = free->getContentSize();
    // The field is 36 narrower and 34 lower than its bar, and never negative in size: a bar 30
    // wide would give 0 instead of -6.
    _textField = engine::TextField::textFieldWithPlaceHolder(
        "说点嘛?", engine::Size(std::max(0.0f, freeSize.width - 36), std::max(0.0f, freeSize.height - 34)),
        engine::TextAlignment::LEFT, "Arial", 12);
    _textField->setPosition(freeSize.width / 2, freeSize.height / 2);
    _textField->setDelegate(this);
    free->addChild(_textField);
    _barNode->addChild(free);
    _freeBar = free;

    VxButton* done = VxButton::buttonWithSize(engine::Size(80, 34), priority, this,
                                              KW_MENU_SELECTOR(KwFlauntPopup::_onDoneBtnClick), 1.2f);
    engine::Sprite* doneImage = engine::Sprite::createWithSpriteFrameName("YWYW_btn_jiuzhemeshuo.png");
    doneImage->setAnchorPoint(Point(0, 0));
    done->addChild(doneImage);
    done->setPosition(KwDisplayHelper::shared()->isIphone5() ? 225 : 198, 48);
    addChild(done);
    VxButton* cancel = VxButton::buttonWithSpriteFrameName("btn_suanle_nor.png", priority, this,
                                                           KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    cancel->setPosition(300, 47);
    addChild(cancel);
    return true;
}

// Both success messages go to one handler, since what follows is the same for a flaunt and a
// provocation.
void KwFlauntPopup::onEnter()
{
    KwPopupWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_FLAUNT_SUCCESS, this, KW_MESSAGE_SELECTOR(KwFlauntPopup::_onFlauntSuccess));
    bus->registerObserver(MESSAGE_PROVOKE_SUCCESS, this, KW_MESSAGE_SELECTOR(KwFlauntPopup::_onFlauntSuccess));
}

// Must remove exactly the pairs that onEnter registered.
void KwFlauntPopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_FLAUNT_SUCCESS, this, KW_MESSAGE_SELECTOR(KwFlauntPopup::_onFlauntSuccess));
    bus->unregisterObserver(MESSAGE_PROVOKE_SUCCESS, this, KW_MESSAGE_SELECTOR(KwFlauntPopup::_onFlauntSuccess));
    KwPopupWindow::onExit();
}

// Text input is ended first, while the field and its delegate are still in place, so the keyboard
// does not outlast the popup.
void KwFlauntPopup::closePopup()
{
    if (_textField) _textField->detachWithIME();
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}

// MoveBy is relative, so a second run while the bars are up would lift them by another RAISE.
// _raised prevents that: when it is set, the method returns true and moves nothing.
bool KwFlauntPopup::onTextFieldAttachWithIME(engine::TextField*)
{
    if (_raised) return true;
    _barNode->runAction(engine::MoveBy::create(RAISE_SECONDS, Point(0, RAISE)));
    _raised = true;
    return false;
}

// Bars that were not raised are not lowered. _raised is cleared by the last step of the sequence
// and not here, so it stays true for the RAISE_SECONDS the bars take to come down.
bool KwFlauntPopup::onTextFieldDetachWithIME(engine::TextField*)
{
    if (_raised) {
        _barNode->runAction(engine::Sequence::create(
            engine::MoveBy::create(RAISE_SECONDS, Point(0, -RAISE)),
            engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwFlauntPopup::_setIsTextBarNodeMoveUp))));
    }
    return false;
}

// The count is taken before the insertion, so a field one character short of TEXT_LIMIT still
// accepts an insertion of several characters.
bool KwFlauntPopup::onTextFieldInsertText(engine::TextField* field, const char*, int)
{
    // Full: every insertion is refused, the return key too.
    if (field && field->getCharCount() >= TEXT_LIMIT) {
        VxSound::shared()->playEffect(CLOSE_SOUND);
        return true;
    }
    return false;
}

// Called when the bars are down again; from then on the next attach can raise them.
void KwFlauntPopup::_setIsTextBarNodeMoveUp() { _raised = false; }

// Tapping a preset ends text input, and tapping the free bar starts it. The tag alone decides
// which, so a bar's tag must be set before it can be tapped.
void KwFlauntPopup::_selectText(engine::Object* sender)
{
    engine::Node* bar = dynamic_cast<engine::Node*>(sender);
    if (!bar) return;
    _selectedTextID = static_cast<unsigned>(bar->getTag());
    _drawSelectdeIcon(sender);
    if (_selectedTextID != 0) _textField->detachWithIME();
    else _textField->attachWithIME();
}

// Keeps at most one mark by removing the old one first; a sender that is not a node just clears
// it. The mark is added to _barNode, where the bar's own position is valid, so it also moves along
// when the bars are raised.
void KwFlauntPopup::_drawSelectdeIcon(engine::Object* sender)
{
    engine::Node* bar = dynamic_cast<engine::Node*>(sender);
    if (_selectionMark && _selectionMark->getParent()) _selectionMark->removeFromParentAndCleanup(true);
    _selectionMark = nullptr;
    if (!bar) return;
    _selectionMark = engine::Node::create();
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("YWYW_bar_sel.png");
    mark->setPosition(bar->getPosition());
    _selectionMark->addChild(mark);
    _barNode->addChild(_selectionMark);
}

void KwFlauntPopup::_onDoneBtnClick(engine::Object*)
{
    // Whole, however long one insertion made it: another player's screen shows it.
    std::string text;
    // Only the typed text is checked for being empty. A preset is sent as its id with an empty
    // string.
    if (_selectedTextID == 0) {
        if (_textField->getString().empty()) {
            KwMainUI::shared()->showNotice("不能发送空文本,请您说点什么", true, false);
            return;
        }
        text = _textField->getString();
    }
    // A provocation is addressed by the report's message id alone, while a flaunt also needs the
    // victim's id saved at set-up.
    if (_from == FLAUNT_FROM_UI_BATTLE_REPORT) KwLogic::shared()->messageProvokeStart(_msgID, _selectedTextID, text.c_str());
    else KwLogic::shared()->battleFieldFlauntStart(_victimID, _msgID, _selectedTextID, text.c_str());
}

// The popup closes only when the yes button is tapped; the no button leaves it open.
void KwFlauntPopup::_onFlauntSuccess(void*)
{
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText("           发送成功!", KwDialog::YES_FRAME, this,
                                                               KW_MENU_SELECTOR(KwFlauntPopup::_onSentConfirmed),
                                                               KwDialog::NO_FRAME, this,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing)));
}

void KwFlauntPopup::_onSentConfirmed(engine::Object*) { closePopup(); }
