// The mail window: the inbox or the outbox of the lord as rows with the kind, counterpart, age,
// title and a preview of each mail; a row opens the mail in the detail popup or deletes it
// after a question, and a compose button opens the composing popup. The lists belong to the
// player model; the window redraws whenever mail arrives, is read, deleted or emptied.
#pragma once

#include <string>

#include "data/KwDataTypes.h"
#include "shell/KwWindow.h"

class KwMail;
class VxScrollLayer;
class VxTouchableSpriteWithSwitch;
namespace engine {
class Sprite;
}

class KwMailWindow : public KwWindow {
public:
    static constexpr float ROW_HEIGHT = 88;
    // Bytes of a title beyond which it is drawn red, and of a text beyond which "..." follows.
    static constexpr std::size_t LONG_TITLE_BYTES = 60;
    static constexpr std::size_t LONG_TEXT_BYTES = 132;

    static KwMailWindow* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The age of a mail sent at mailTime, seen at now (both seconds since 1970). A mail time
    // after now counts as just sent.
    static std::string ageText(long long now, unsigned mailTime);
    // The preview of a text: carriage returns and line feeds become spaces.
    static std::string previewText(const std::string& text);

    VxScrollLayer* getScrollLayer() const { return _scrollLayer; }
    engine::Sprite* getNewMailIcon() const { return _newMailIcon; }
    VxTouchableSpriteWithSwitch* getInboxSwitch() const { return _inboxSwitch; }
    VxTouchableSpriteWithSwitch* getOutboxSwitch() const { return _outboxSwitch; }
    unsigned getPendingRemoveID() const { return _pendingRemoveID; }

    void _onInboxSwitch(engine::Object* sender);
    void _onOutboxSwitch(engine::Object* sender);
    void _onComposeBtnClick(engine::Object* sender);
    void _onDetailBtnClick(engine::Object* sender);
    void _onRemoveBtnClick(engine::Object* sender);
    void _onRemoveBtnOkClick(engine::Object* sender);
    void _reloadMailBox(unsigned box);
    void _updateNewMailIcon();
    void _onNewMailReceived(void* object);
    void _onRemoveMailSucceed(void* object);
    void _onReadMailSucceed(void* object);
    void _onFetchAttachmentSucceed(void* object);

protected:
    KwMailWindow() = default;

    void _reloadShown();
    engine::Node* _makeRow(const KwMail& mail, unsigned box);

    VxTouchableSpriteWithSwitch* _inboxSwitch = nullptr;
    VxTouchableSpriteWithSwitch* _outboxSwitch = nullptr;
    VxScrollLayer* _scrollLayer = nullptr;
    engine::Sprite* _newMailIcon = nullptr; // a child while shown
    unsigned _pendingRemoveID = 0;
};
