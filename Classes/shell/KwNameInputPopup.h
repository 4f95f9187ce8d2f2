// The popup where a new lord chooses a nickname: a text field of at most seven characters, an
// OK button, the lord's big avatar and a red tip line for refusals. It sends the name through
// the logic's "setNickname" request and, once the server accepts it, closes and hands over to
// the tutorial step that follows the name. It has no close button, and the back key never
// closes it.
#pragma once

#include "TextField.h"
#include "shell/KwPopup.h"

namespace engine {
class LabelBMFont;
class Node;
}

class KwNameInputPopup : public KwPopup, public engine::TextFieldDelegate {
public:
    static KwNameInputPopup* popup();

    // The container of everything (tag 777) and the OK button's tag in it.
    static constexpr int CONTAINER_TAG = 777;
    static constexpr int OK_BUTTON_TAG = 95;
    // The most characters a nickname may have, and the fewest.
    static constexpr int MAX_NAME_CHARACTERS = 7;
    static constexpr int MIN_NAME_CHARACTERS = 2;

    using KwPopup::init;
    bool init() override;
    bool isConsumeKeyBack() override { return false; }
    void onEnter() override;
    void onExit() override;
    void touchEnded(engine::Touch*, engine::Event*) override {}

    bool onTextFieldInsertText(engine::TextField* sender, const char* text, int length) override;
    bool onTextFieldDeleteBackward(engine::TextField*, const char*, int) override { return false; }

    engine::TextField* getTextField() const { return _textField; }
    engine::LabelBMFont* getTipLabel() const { return _tipLabel; }
    engine::LabelBMFont* getHintLabel() const { return _hintLabel; }
    engine::Node* getContainer() const { return _container; }
    bool isRaised() const { return _raised; }

    void _onNameInput(engine::Object* sender);
    void _onOkBtnClick(engine::Object* sender);
    void _onNameSucceed(void* object);
    void _onNameFailInvalid(void* object);
    void _onNameFailExist(void* object);
    void _onClosePopup(engine::Object* sender);

protected:
    KwNameInputPopup() = default;

private:
    void _lower(float duration);

    engine::Node* _container = nullptr;
    engine::TextField* _textField = nullptr;
    engine::LabelBMFont* _tipLabel = nullptr;
    engine::LabelBMFont* _hintLabel = nullptr;
    bool _raised = false;
};
