// The base of the game's yes/no boxes: a small framed panel in the middle of the screen with
// a text (or a picture and a text, or any node of the caller) and one or two buttons, each
// bound to a target and handler of the caller. Dialogs take touches before every window and
// popup; the UI manager queues them and shows one at a time. Pressing a button closes the
// dialog first and only then calls that button's handler, with a null sender.
#pragma once

#include "Selectors.h"
#include "VxLayer.h"

class VxButton;

class KwDialog : public VxLayer {
public:
    static constexpr const char* YES_FRAME = "btn_yes_02.png";
    static constexpr const char* NO_FRAME = "btn_no_02.png";

    // A null frame2 makes a one-button dialog. All autoreleased.
    static KwDialog* dialogWithText(const char* text, const char* frame1, engine::Object* target1,
                                    engine::SelMenuHandler handler1, const char* frame2, engine::Object* target2,
                                    engine::SelMenuHandler handler2);
    // The yes and no buttons of the game.
    static KwDialog* dialogWithText(const char* text, engine::Object* target1, engine::SelMenuHandler handler1,
                                    engine::Object* target2, engine::SelMenuHandler handler2);
    static KwDialog* dialogWithImageAndText(const char* imageFrame, const char* text, const char* frame1,
                                            engine::Object* target1, engine::SelMenuHandler handler1,
                                            const char* frame2, engine::Object* target2,
                                            engine::SelMenuHandler handler2);
    static KwDialog* dialogWithNode(engine::Node* node, const char* frame1, engine::Object* target1,
                                    engine::SelMenuHandler handler1, const char* frame2, engine::Object* target2,
                                    engine::SelMenuHandler handler2);

    KwDialog();
    ~KwDialog() override;

    // The frame, the touch priority and the flags every initialiser starts from.
    bool init() override;
    virtual bool initWithTextAndButton(const char* text, const char* frame1, engine::Object* target1,
                                       engine::SelMenuHandler handler1, const char* frame2,
                                       engine::Object* target2, engine::SelMenuHandler handler2);
    virtual bool initWithImageAndText(const char* imageFrame, const char* text, const char* frame1,
                                      engine::Object* target1, engine::SelMenuHandler handler1,
                                      const char* frame2, engine::Object* target2,
                                      engine::SelMenuHandler handler2);
    virtual bool initWithNode(engine::Node* node, const char* frame1, engine::Object* target1,
                              engine::SelMenuHandler handler1, const char* frame2, engine::Object* target2,
                              engine::SelMenuHandler handler2);
    // The lower-left corner of the background, for callers that place more on the dialog.
    virtual engine::Point getWindowPos() const;

    void onEnter() override;
    // Claims every touch.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;

    // The handler of both buttons: closes the dialog, then calls the pressed button's handler.
    void closeDialog(engine::Object* sender);

    VxButton* getFirstButton() const { return _button1; }
    VxButton* getSecondButton() const { return _button2; }

protected:
    bool _addButtons(const char* frame1, engine::Object* target1, engine::SelMenuHandler handler1,
                     const char* frame2, engine::Object* target2, engine::SelMenuHandler handler2);

    VxButton* _button1 = nullptr; // children
    VxButton* _button2 = nullptr;
    engine::Object* _target1 = nullptr; // not retained: the caller outlives its dialog
    engine::SelMenuHandler _handler1 = nullptr;
    engine::Object* _target2 = nullptr;
    engine::SelMenuHandler _handler2 = nullptr;
    engine::Point _windowPos;
};
