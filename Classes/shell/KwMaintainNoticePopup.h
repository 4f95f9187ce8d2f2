// The maintenance board: slides down over the start-up scene with the notice's title and text
// and a button that starts the whole road again (resource check, server list, login).
#pragma once

#include "shell/KwMaintainNotice.h"
#include "shell/KwPopup.h"

class KwMaintainNoticePopup : public KwPopup {
public:
    // The popup keeps its own copy of the notice. Autoreleased.
    static KwMaintainNoticePopup* popupWithNotice(const KwMaintainNotice* notice);

    KwMaintainNoticePopup();
    ~KwMaintainNoticePopup() override;

    virtual bool initWithNotice(const KwMaintainNotice* notice);
    void onEnter() override;
    void onExit() override;

    const KwMaintainNotice& getNotice() const { return _notice; }
    // The board: one screen above its place until the popup enters the stage.
    engine::Node* getContent() const { return _content; }

    void _onRestartClick(engine::Object* sender);

private:
    engine::Node* _content = nullptr; // a child
    KwMaintainNotice _notice;
};
