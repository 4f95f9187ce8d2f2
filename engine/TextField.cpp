#include "TextField.h"

#include "TextMetrics.h"

namespace engine {

TextField* TextField::s_keyboardOwner = nullptr;

TextField* TextField::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                               TextAlignment alignment, const std::string& fontName, float fontSize)
{
    TextField* field = new TextField();
    field->_placeholder = placeholder;
    field->initWithString("", fontName, fontSize, dimensions, alignment, VerticalTextAlignment::TOP);
    field->autorelease();
    return field;
}

TextField* TextField::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                               float fontSize)
{
    return textFieldWithPlaceHolder(placeholder, Size(), TextAlignment::LEFT, fontName, fontSize);
}

TextField::~TextField()
{
    if (s_keyboardOwner == this) s_keyboardOwner = nullptr;
}

bool TextField::attachWithIME()
{
    if (isAttachedWithIME()) return true;
    // The delegate may close the field's window while it answers; a field freed then gives
    // the keyboard back in its destructor instead of leaving a dangling owner.
    RetainGuard guard(this);
    if (_delegate && _delegate->onTextFieldAttachWithIME(this)) return false;
    s_keyboardOwner = this;
    return true;
}

bool TextField::detachWithIME()
{
    if (!isAttachedWithIME()) return true;
    RetainGuard guard(this);
    if (_delegate && _delegate->onTextFieldDetachWithIME(this)) return false;
    s_keyboardOwner = nullptr;
    return true;
}

void TextField::typeText(const std::string& text)
{
    if (s_keyboardOwner) s_keyboardOwner->insertText(text);
}

void TextField::typeDelete()
{
    if (s_keyboardOwner) s_keyboardOwner->deleteBackward();
}

void TextField::insertText(const std::string& text)
{
    if (text.empty()) return;
    RetainGuard guard(this);
    if (_delegate && _delegate->onTextFieldInsertText(this, text.c_str(), static_cast<int>(text.size()))) return;
    std::size_t feed = text.find('\n');
    std::string kept = text.substr(0, feed);
    if (!kept.empty()) {
        _string += kept;
        _layout(_shownText());
    }
    if (feed != std::string::npos) detachWithIME();
}

void TextField::deleteBackward()
{
    if (_string.empty()) return;
    // Back up over the last UTF-8 character (its continuation bytes, then its lead byte).
    std::size_t start = _string.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(_string[start]) & 0xC0) == 0x80) --start;
    if (utf8SequenceLength(_string, start) != _string.size() - start) start = _string.size() - 1;
    std::string deleted = _string.substr(start);
    RetainGuard guard(this);
    if (_delegate && _delegate->onTextFieldDeleteBackward(this, deleted.c_str(), static_cast<int>(deleted.size())))
        return;
    _string.erase(start);
    _layout(_shownText());
}

void TextField::setPlaceHolder(const std::string& placeholder)
{
    _placeholder = placeholder;
    _layout(_shownText());
}

int TextField::getCharCount() const { return static_cast<int>(utf8CodePoints(_string).size()); }

Color3B TextField::_shownColor() const { return _string.empty() ? _placeholderColor : getDisplayedColor(); }

void TextField::onExit()
{
    // A field that leaves the stage cannot be typed into; its delegate is usually gone too,
    // so the keyboard is taken away without asking.
    if (s_keyboardOwner == this) s_keyboardOwner = nullptr;
    LabelTTF::onExit();
}

} // namespace engine
