// The mail detail popup: one mail in full, the counterpart, the title, the text in a scroll
// area and a system mail's attachments as cards; reply, visit the sender's city, take the
// attachments or delete, as the mail's box and kind allow.
#pragma once

#include <string>

#include "shell/KwPopup.h"

class KwMail;
namespace engine {
class LabelTTF;
}

class KwMailDetailPopup : public KwPopup {
public:
    // Where a visit from the mail comes from: the go-home button reopens the mail window.
    static constexpr int VISIT_FROM_MAIL = 4;

    static KwMailDetailPopup* popupWithMailID(unsigned mailID);

    virtual bool initWithMailID(unsigned mailID);
    void onEnter() override;
    void onExit() override;
    // Removes this popup, wherever it stands in the list.
    void closePopup() override;

    // The subject of a reply to a mail of this title: kept when it already begins with
    // "回复:", else "回复: " put in front. Never cut.
    static std::string replySubject(const std::string& title);

    engine::Node* getAttachmentNode() const { return _attachmentNode; }
    engine::Node* getTakeButton() const { return _takeButton; }

    void _onReplyBtnClick(engine::Object* sender);
    void _onVisitBtnClick(engine::Object* sender);
    void _onGetAttachmentClick(engine::Object* sender);
    void _onRemoveBtnClick(engine::Object* sender);
    void _onRemoveBtnOkClick(engine::Object* sender);
    void _onCloseBtnClick(engine::Object* sender);
    void _reloadAttachmentNode();
    void _onRemoveMailSucceed(void* object);
    void _onGetAttachmentSucceed(void* object);
    void _onRefreshCityInfoSucceed(void* object);

protected:
    KwMailDetailPopup() = default;

    const KwMail* _mail() const;

    unsigned _mailID = 0;
    engine::LabelTTF* _textLabel = nullptr;
    engine::Node* _attachmentNode = nullptr;
    engine::Node* _takeButton = nullptr; // a child while shown
};
