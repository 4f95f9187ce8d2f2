// The activities popup: the activities the game server offers now (daily tasks, the recharge
// gift, the sacred beasts' blessing) on a carousel of large picture buttons with two arrows.
// Tapping the button in the middle asks the server whether the activity may be entered; when it
// may, the button bursts and the activity opens. The list is fetched again, and the carousel
// rebuilt, every time the popup comes to the front.
#pragma once

#include "shell/KwPopup.h"

class KwActivityButtonNode;
class KwActivityRollingLayer;

class KwActivityPopup : public KwPopup {
public:
    static constexpr unsigned TAKEN_TEXT = 10051102;
    static constexpr unsigned REFUSED_TEXT = 10051101;
    static constexpr int RIGHT_ARROW_TAG = 11;
    static constexpr int LEFT_ARROW_TAG = 12;

    static KwActivityPopup* popup();
    ~KwActivityPopup() override;

    void onEnter() override;
    void onExit() override;

    // Bus observers.
    void _onGetActivitySuccess(void* object);
    void _onGetActivityFail(void* object);
    void _VerifyActivityEnd(void* object);
    void _onLoadingEnd(void* object);
    // The carousel's selection (null while it moves: ignored).
    void _onItemSelected(engine::Object* sender);
    // A tap on a button: only the selected one acts.
    void _onItemClick(engine::Object* sender);
    void _VerifyActivityStart(KwActivityButtonNode* button);
    // The end of the burst: the selected activity opens.
    void _openActivity(engine::Node* node);
    void _moveLeftBtnClicked(engine::Object* sender);
    void _moveRightBtnClicked(engine::Object* sender);
    void _drawActivityNodes();

    KwActivityRollingLayer* getCarousel() const { return _carousel; }
    KwActivityButtonNode* getSelected() const { return _selected; }

protected:
    KwActivityPopup();
    virtual bool _build();

    KwActivityRollingLayer* _carousel = nullptr; // a child
    KwActivityButtonNode* _selected = nullptr;   // retained: it may leave the carousel meanwhile
    bool _verifying = false;
};
