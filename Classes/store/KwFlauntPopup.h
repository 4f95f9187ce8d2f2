// The brag and provoke popup: after a fight the lord sends the other player one of two preset
// taunts picked at random, or a short free text. Opened by the invasion result (brag, sent to
// the invaded player) and by a battle report (provoke, tied to the report). When the server
// confirms, a small dialog says so and its yes-button closes the popup.
#pragma once

#include <string>

#include "TextField.h"
#include "shell/KwPopupWindow.h"

// Where the popup was opened, and so which request it sends.
enum FLAUNT_FROM_UI {
    FLAUNT_FROM_UI_INVADE_RESULT = 0, // brag to the invaded player
    FLAUNT_FROM_UI_BATTLE_REPORT = 1, // provoke, tied to a battle report
};

namespace engine {
class LabelBMFont;
class Sprite;
}

class KwFlauntPopup : public KwPopupWindow, public engine::TextFieldDelegate {
public:
    // Characters the free text may hold.
    static constexpr int TEXT_LIMIT = 16;
    // How far the bars rise for the keyboard, and in what time.
    static constexpr float RAISE = 120;
    static constexpr float RAISE_SECONDS = 0.3f;

    static KwFlauntPopup* popupWithMsgID(unsigned msgID, FLAUNT_FROM_UI from);

    virtual bool initWithMsgID(unsigned msgID, FLAUNT_FROM_UI from);
    void onEnter() override;
    void onExit() override;
    // Takes the keyboard from the field, then removes this popup wherever it stands.
    void closePopup() override;

    bool onTextFieldAttachWithIME(engine::TextField* field) override;
    bool onTextFieldDetachWithIME(engine::TextField* field) override;
    bool onTextFieldInsertText(engine::TextField* field, const char* text, int length) override;

    unsigned getMsgID() const { return _msgID; }
    bool isRaised() const { return _raised; }
    engine::TextField* getTextField() const { return _textField; }
    engine::Node* getBarNode() const { return _barNode; }
    engine::Node* getSelectionMark() const { return _selectionMark; }
    // The two preset bars (tagged with their text ids) and the free-text bar (tag 0).
    engine::Node* getPresetBar(int index) const { return index == 0 ? _firstBar : _secondBar; }
    engine::Node* getFreeTextBar() const { return _freeBar; }

    void _selectText(engine::Object* sender);
    void _drawSelectdeIcon(engine::Object* sender);
    void _onDoneBtnClick(engine::Object* sender);
    void _onFlauntSuccess(void* object);
    void _setIsTextBarNodeMoveUp();
    void _onSentConfirmed(engine::Object* sender);

protected:
    KwFlauntPopup() = default;

    unsigned _msgID = 0;
    unsigned _selectedTextID = 0;
    FLAUNT_FROM_UI _from = FLAUNT_FROM_UI_INVADE_RESULT;
    unsigned _victimID = 0; // the invaded player, read when the popup is built
    bool _raised = false;
    engine::LabelBMFont* _firstLabel = nullptr;
    engine::LabelBMFont* _secondLabel = nullptr;
    engine::TextField* _textField = nullptr;
    engine::Node* _selectionMark = nullptr;
    engine::Node* _barNode = nullptr;
    engine::Node* _firstBar = nullptr;
    engine::Node* _secondBar = nullptr;
    engine::Node* _freeBar = nullptr;
};
