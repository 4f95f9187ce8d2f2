// The mail composing popup: a receiver, a subject of at most 15 characters and a body of at
// most 250, checked before sending; it closes when the server takes the mail and stays open,
// input kept, when no lord carries the receiver's name.
#pragma once

#include <string>

#include "TextField.h"
#include "shell/KwPopup.h"

class KwMailSendPopup : public KwPopup, public engine::TextFieldDelegate {
public:
    // Characters a subject and a body may hold.
    static constexpr int SUBJECT_LIMIT = 15;
    static constexpr int BODY_LIMIT = 250;

    static KwMailSendPopup* popup();
    static KwMailSendPopup* popupWithReceiverAndSubject(const char* receiver, const char* subject);

    bool init() override;
    virtual bool initWithReceiverAndSubject(const char* receiver, const char* subject);
    void onEnter() override;
    void onExit() override;
    // Removes this popup, wherever it stands in the list.
    void closePopup() override;

    bool onTextFieldInsertText(engine::TextField* field, const char* text, int length) override;
    bool onTextFieldDeleteBackward(engine::TextField* field, const char* deleted, int length) override;

    // What the fields hold now.
    const std::string& getReceiver() const { return _receiverField->getString(); }
    const std::string& getSubject() const { return _subjectField->getString(); }
    const std::string& getBody() const { return _bodyField->getString(); }
    engine::TextField* getReceiverField() const { return _receiverField; }
    engine::TextField* getSubjectField() const { return _subjectField; }
    engine::TextField* getBodyField() const { return _bodyField; }

    void _onReceiverInput(engine::Object* sender);
    void _onSubjectInput(engine::Object* sender);
    void _onBodyInput(engine::Object* sender);
    void _onSendBtnClick(engine::Object* sender);
    void _onClosePopup(engine::Object* sender);
    void _onSendMailSucceed(void* object);
    void _onSendMailFailReceiverNotFound(void* object);

protected:
    KwMailSendPopup() = default;

    void _focus(engine::TextField* field);

    engine::TextField* _receiverField = nullptr;
    engine::TextField* _subjectField = nullptr;
    engine::TextField* _bodyField = nullptr;
};
