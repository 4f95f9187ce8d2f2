// A system-font label the player types into. Empty, it shows its placeholder (in the
// placeholder colour); otherwise the typed text in the label's colour. Typed text arrives
// through insertText and deleteBackward while the field holds the keyboard (attachWithIME);
// tests and the desktop launcher type into the keyboard's owner with TextField::typeText.
//
// The delegate is asked first each time and may refuse by answering true: before the field
// takes the keyboard, before it gives it up, before a text is inserted and before a character
// is deleted. A line feed ends the input: the delegate is asked about the insertion as for any
// text; when it lets it through, the text before the line feed is inserted and the field gives
// up the keyboard (the line feed itself is never kept). Counts are in UTF-8 characters.
#pragma once

#include <string>

#include "LabelTTF.h"

namespace engine {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    // True refuses the keyboard.
    virtual bool onTextFieldAttachWithIME(TextField*) { return false; }
    // True keeps the keyboard.
    virtual bool onTextFieldDetachWithIME(TextField*) { return false; }
    // True drops the text.
    virtual bool onTextFieldInsertText(TextField*, const char* /*text*/, int /*length*/) { return false; }
    // True keeps the character.
    virtual bool onTextFieldDeleteBackward(TextField*, const char* /*deleted*/, int /*length*/) { return false; }
};

class TextField : public LabelTTF {
public:
    static TextField* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                               TextAlignment alignment, const std::string& fontName, float fontSize);
    static TextField* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                               float fontSize);
    ~TextField() override;

    // Not retained.
    void setDelegate(TextFieldDelegate* delegate) { _delegate = delegate; }
    TextFieldDelegate* getDelegate() const { return _delegate; }

    // Takes the keyboard unless the delegate refuses; true when the field holds it afterwards.
    // The field that held it before loses it without its delegate being asked.
    bool attachWithIME();
    // Gives the keyboard up unless the delegate refuses; true when the field is without it afterwards.
    bool detachWithIME();
    bool isAttachedWithIME() const { return s_keyboardOwner == this; }
    // The field that holds the keyboard, or null.
    static TextField* keyboardOwner() { return s_keyboardOwner; }
    // Types into the keyboard's owner (nothing without one); "\n" is the return key.
    static void typeText(const std::string& text);
    // Presses the delete key on the keyboard's owner.
    static void typeDelete();

    // What the keyboard sends: a text, or the delete key. A field kind of the game may
    // refuse texts of its own before the delegate is asked.
    virtual void insertText(const std::string& text);
    void deleteBackward();

    // getString and setString are the typed text (never the placeholder).
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceHolder(const std::string& placeholder);
    const Color3B& getColorSpaceHolder() const { return _placeholderColor; }
    void setColorSpaceHolder(const Color3B& color) { _placeholderColor = color; }
    // UTF-8 characters of the typed text.
    int getCharCount() const;

    void onExit() override;

protected:
    const std::string& _shownText() const override { return _string.empty() ? _placeholder : _string; }
    Color3B _shownColor() const override;

protected:
    // Open to the game's own field kinds, which build themselves like the factory does.
    TextField() = default;

private:
    static TextField* s_keyboardOwner;

    TextFieldDelegate* _delegate = nullptr;
    std::string _placeholder;
    Color3B _placeholderColor{127, 127, 127};
};

} // namespace engine
