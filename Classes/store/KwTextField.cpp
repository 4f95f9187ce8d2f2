/*
 * Builds the field in two phases and checks each inserted text against the length already held
 * before passing it to the engine's field.
 */
#include "store/KwTextField.h"

KwTextField* KwTextField::textFieldWithPlaceHolder(const char* placeholder, const engine::Size& dimensions,
                                                   engine::TextAlignment alignment, const char* fontName, float fontSize)
{
    KwTextField* field = new KwTextField();
    if (!field->initWithString("", fontName ? fontName : "", fontSize, dimensions, alignment,
                               engine::VerticalTextAlignment::TOP)) {
        delete field;
        return nullptr;
    }
    if (placeholder) field->setPlaceHolder(placeholder);
    field->autorelease();
    return field;
}

void KwTextField::insertText(const std::string& text)
{
    // The count is taken before the insert, so a field holding 6 characters lets a text of 3
    // through whole.
    if (!text.empty() && text[0] != '\n' && getCharCount() >= CHARACTER_LIMIT) return;
    engine::TextField::insertText(text);
}
