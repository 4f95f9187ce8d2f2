/*
 * Builds a panel with one or two buttons and routes both through closeDialog. Each factory runs
 * its initialiser through makeDialog; the initialiser calls init for the frame, adds its own
 * content and ends in _addButtons, which stores the caller's targets and handlers. A press comes
 * back to closeDialog, which takes the dialog off the screen and then picks the stored handler by
 * comparing the sender with the buttons.
 */
#include "shell/KwDialog.h"

#include "Array.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxSound.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwPopup.h"
#include "shell/KwUIManager.h"

namespace {

// Shared creation for the factories, whose initialisers differ in their arguments. The callable
// runs before this returns, so the lambdas may capture the factory's parameters by reference. A
// failed dialog is deleted directly because it has not been autoreleased yet.
template <typename Init>
KwDialog* makeDialog(Init init)
{
    KwDialog* dialog = new KwDialog();
    if (!init(dialog)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// Converts a horizontal position relative to 240, the middle of the 480-wide design. Vertical
// positions are used unconverted throughout.
float cx(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 240); }

} // namespace

KwDialog* KwDialog::dialogWithText(const char* text, const char* frame1, engine::Object* target1,
                                   engine::SelMenuHandler handler1, const char* frame2, engine::Object* target2,
                                   engine::SelMenuHandler handler2)
{
    return makeDialog([&](KwDialog* d) {
        return d->initWithTextAndButton(text, frame1, target1, handler1, frame2, target2, handler2);
    });
}

KwDialog* KwDialog::dialogWithText(const char* text, engine::Object* target1, engine::SelMenuHandler handler1,
                                   engine::Object* target2, engine::SelMenuHandler handler2)
{
    // NO_FRAME is never null, so this form always has two buttons, even when the second target or
    // handler is null.
    return dialogWithText(text, YES_FRAME, target1, handler1, NO_FRAME, target2, handler2);
}

KwDialog* KwDialog::dialogWithImageAndText(const char* imageFrame, const char* text, const char* frame1,
                                           engine::Object* target1, engine::SelMenuHandler handler1,
                                           const char* frame2, engine::Object* target2,
                                           engine::SelMenuHandler handler2)
{
    return makeDialog([&](KwDialog* d) {
        return d->initWithImageAndText(imageFrame, text, frame1, target1, handler1, frame2, target2, handler2);
    });
}

KwDialog* KwDialog::dialogWithNode(engine::Node* node, const char* frame1, engine::Object* target1,
                                   engine::SelMenuHandler handler1, const char* frame2, engine::Object* target2,
                                   engine::SelMenuHandler handler2)
{
    return makeDialog([&](KwDialog* d) {
        return d->initWithNode(node, frame1, target1, handler1, frame2, target2, handler2);
    });
}

KwDialog::KwDialog() = default;
KwDialog::~KwDialog() = default;

bool KwDialog::init()
{
    if (!VxLayer::init()) return false;
    setTouchEnabled(true);
    isSwallow = true;
    _button1 = _button2 = nullptr;
    // Must be set before _addButtons runs, which reads it back to give the buttons the same
    // priority.
    setTouchPriority(KwUIManager::getReservedTouchPriorityHigh(2));

    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("main_bg_dialog.png");
    background->setPosition(cx(240), 160);
    addChild(background);
    setContentSize(background->getContentSize());
    engine::Size size = background->getContentSize();
    // The sprite is placed by its centre, so half its size leads to the corner: a 200 x 100
    // background at (240, 160) would give (140, 110).
    _windowPos = engine::Point(background->getPositionX() - size.width / 2,
                               background->getPositionY() - size.height / 2);
    return true;
}

// Makes the text block of both text forms; a null text gives an empty label. The caller has to add
// the label to the dialog.
static engine::LabelTTF* makeDialogText(const char* text, float x)
{
    engine::LabelTTF* label = engine::LabelTTF::create(text ? text : "", "Arial", 13, engine::Size(200, 140),
                                                       engine::TextAlignment::LEFT);
    // Anchored at its upper-left corner, so x is the left edge and the 140-high box reaches from y
    // 210 down to 70.
    label->setAnchorPoint(engine::Point(0, 1));
    label->setPosition(cx(x), 210);
    return label;
}

bool KwDialog::initWithTextAndButton(const char* text, const char* frame1, engine::Object* target1,
                                     engine::SelMenuHandler handler1, const char* frame2, engine::Object* target2,
                                     engine::SelMenuHandler handler2)
{
    if (!init()) return false;
    addChild(makeDialogText(text, 139));
    return _addButtons(frame1, target1, handler1, frame2, target2, handler2);
}

bool KwDialog::initWithImageAndText(const char* imageFrame, const char* text, const char* frame1,
                                    engine::Object* target1, engine::SelMenuHandler handler1, const char* frame2,
                                    engine::Object* target2, engine::SelMenuHandler handler2)
{
    if (!init()) return false;
    engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(imageFrame ? imageFrame : "");
    image->setPosition(cx(180), 180);
    addChild(image);
    // The text starts at 220 instead of 139 to leave the left side to the picture centred at 180.
    addChild(makeDialogText(text, 220));
    return _addButtons(frame1, target1, handler1, frame2, target2, handler2);
}

bool KwDialog::initWithNode(engine::Node* node, const char* frame1, engine::Object* target1,
                            engine::SelMenuHandler handler1, const char* frame2, engine::Object* target2,
                            engine::SelMenuHandler handler2)
{
    if (!init()) return false;
    if (node) {
        // The node's own x is overwritten with the converted one, so it must arrive with an
        // unconverted design position. A null node leaves a dialog with buttons only.
        node->setPositionX(cx(node->getPositionX()));
        addChild(node);
    }
    return _addButtons(frame1, target1, handler1, frame2, target2, handler2);
}

bool KwDialog::_addButtons(const char* frame1, engine::Object* target1, engine::SelMenuHandler handler1,
                           const char* frame2, engine::Object* target2, engine::SelMenuHandler handler2)
{
    _target1 = target1;
    _handler1 = handler1;
    // The button calls this dialog, not the caller: the caller's target and handler wait in the
    // fields until closeDialog has closed the panel.
    _button1 = VxButton::buttonWithSpriteFrameName(frame1, getTouchPriority(), this,
                                                   KW_MENU_SELECTOR(KwDialog::closeDialog), 1.2f);
    // With one button, _button2 and its target and handler keep their null values and the button
    // stands in the middle; two buttons stand at 180 and 290.
    if (!frame2) {
        _button1->setPosition(cx(240), 130);
        addChild(_button1);
        return true;
    }
    _target2 = target2;
    _handler2 = handler2;
    _button2 = VxButton::buttonWithSpriteFrameName(frame2, getTouchPriority(), this,
                                                   KW_MENU_SELECTOR(KwDialog::closeDialog), 1.2f);
    _button1->setPosition(cx(180), 130);
    _button2->setPosition(cx(290), 130);
    addChild(_button1);
    addChild(_button2);
    return true;
}

engine::Point KwDialog::getWindowPos() const { return _windowPos; }

void KwDialog::onEnter()
{
    VxLayer::onEnter();
    VxSound::shared()->playEffect(KwPopup::OPEN_SOUND);
    // Sets an absolute scale, so entering the scene again does not shrink the buttons further.
    if (_button1) _button1->setScale(0.8f);
    if (_button2) _button2->setScale(0.8f);
}

// The touch position is not looked at, so touches outside the panel are claimed too.
bool KwDialog::touchBegan(engine::Touch*, engine::Event*) { return true; }

void KwDialog::closeDialog(engine::Object* sender)
{
    // The queue may hold the last reference: keep the dialog until its handler has run.
    engine::RetainGuard keep(this);
    VxSound::shared()->playEffect(KwPopup::CLOSE_SOUND);
    // In the game the queue's head closes through the queue; any other dialog (the quit
    // dialog put on the scene before the game started) only leaves its parent, so that it
    // never pops the dialog queued in its place.
    KwUIManager* ui = KwUIManager::shared();
    const engine::Array* queue = ui->getDialogs();
    // The empty test has to come before the access to element 0. Comparing with this makes sure
    // that popDialog removes this very dialog and not another one at the head.
    if (KwUIManager::isInGame() && !queue->empty() && queue->objectAtIndex(0) == this)
        ui->popDialog();
    else
        removeFromParentAndCleanup(true);

    // Runs after the closing, so a dialog queued by the handler cannot be popped in place of this
    // one. The test for a null sender matters with one button: _button2 is null then, and a null
    // sender would otherwise match it. Such a call only closes the dialog.
    if (sender && sender == _button1)
        engine::callSelector(_target1, _handler1, nullptr);
    else if (sender && sender == _button2)
        engine::callSelector(_target2, _handler2, nullptr);
}
