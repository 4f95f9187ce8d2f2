// The rules the account popups share: what an account name, a password and an e-mail address
// may hold, and the filters of their text fields. A password field shows stars; the typed
// password lives beside it in the popup and never reaches the label.
#pragma once

#include <string>

namespace engine {
class TextField;
}

class KwAccountForm {
public:
    // Most characters of an account name and of a password.
    static constexpr int MAX_ACCOUNT_CHARACTERS = 12;
    static constexpr int MAX_PASSWORD_CHARACTERS = 16;

    // Characters of a UTF-8 text.
    static int characterCount(const std::string& text);
    // Only 0-9, A-Z and a-z.
    static bool isAlphanumeric(const std::string& text);
    // Longer than 4 characters; first a letter or digit; only letters, digits, "-", "_", "@"
    // and "."; exactly one "@"; one to three "." after it; no "." at the end; neither "@."
    // nor ".@".
    static bool isValidEmail(const std::string& text);

    // The account field's filter; true refuses the insertion. A return closes the keyboard.
    static bool filterAccountInsert(engine::TextField* field, const char* text);
    // The password field's filter: the typed text goes into the hidden copy (whole characters
    // only, up to 16) and the field shows one star per character; the raw insertion is always
    // refused. A return closes the keyboard. Answers whether a return was typed.
    static bool filterPasswordInsert(engine::TextField* field, std::string& hidden, const char* text);
    // Takes the last character off the hidden copy and one star off the field.
    static void deletePasswordCharacter(engine::TextField* field, std::string& hidden);
};
