/*
 * Checks account texts and steers what is typed into their fields. For a password the hidden
 * string is the real value: insertion and deletion change it first and then rewrite the field as
 * stars from it. The caller therefore has to pass the same string for the same field each time.
 * Characters are counted as UTF-8, by skipping continuation bytes.
 */
#include "shell/KwAccountForm.h"

#include <algorithm>

#include "TextField.h"

namespace {

bool isLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Continuation bytes have the top bits 10: in the pair C3 A9, A9 is one and C3 is not.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The byte length of the longest prefix of text holding at most n whole characters and at most
// maxBytes bytes.
std::size_t wholeCharacters(const std::string& text, int n, std::size_t maxBytes)
{
    // end moves only over complete characters. For "a" followed by a two-byte character, with n 2
    // and maxBytes 2, the second would end at byte 3, so the result is 1.
    std::size_t end = 0;
    int taken = 0;
    while (end < text.size() && taken < n) {
        std::size_t next = end + 1;
        while (next < text.size() && isContinuation(static_cast<unsigned char>(text[next]))) ++next;
        if (next > maxBytes) break;
        end = next;
        ++taken;
    }
    return end;
}

} // namespace

int KwAccountForm::characterCount(const std::string& text)
{
    int count = 0;
    for (unsigned char c : text) {
        if (!isContinuation(c)) ++count;
    }
    return count;
}

bool KwAccountForm::isAlphanumeric(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), isLetterOrDigit);
}

bool KwAccountForm::isValidEmail(const std::string& text)
{
    if (text.size() <= 4 || !isLetterOrDigit(text[0])) return false;
    for (char c : text) {
        if (!isLetterOrDigit(c) && c != '-' && c != '_' && c != '@' && c != '.') return false;
    }
    std::size_t at = text.find('@');
    if (at == std::string::npos || text.find('@', at + 1) != std::string::npos) return false;
    long dots = std::count(text.begin() + static_cast<long>(at), text.end(), '.');
    if (dots < 1 || dots > 3) return false;
    if (text.back() == '.') return false;
    return text.find("@.") == std::string::npos && text.find(".@") == std::string::npos;
}

bool KwAccountForm::filterAccountInsert(engine::TextField* field, const char* text)
{
    if (text && text[0] == '\n') {
        field->detachWithIME();
        return true;
    }
    return field->getCharCount() >= MAX_ACCOUNT_CHARACTERS;
}

bool KwAccountForm::filterPasswordInsert(engine::TextField* field, std::string& hidden, const char* text)
{
    std::string typed = text ? text : "";
    if (!typed.empty() && typed[0] == '\n') {
        field->detachWithIME();
        return true;
    }
    int count = characterCount(hidden);
    if (count < MAX_PASSWORD_CHARACTERS) {
        // At most the bytes that are left, and only whole characters of the typed text.
        std::size_t take = wholeCharacters(typed, MAX_PASSWORD_CHARACTERS - count,
                                           static_cast<std::size_t>(MAX_PASSWORD_CHARACTERS - count));
        // With 14 characters held, 2 are left, so a pasted "abc" adds only "ab".
        hidden += typed.substr(0, take);
        field->setString(std::string(static_cast<std::size_t>(characterCount(hidden)), '*'));
    }
    return false;
}

void KwAccountForm::deletePasswordCharacter(engine::TextField* field, std::string& hidden)
{
    if (hidden.empty()) return;
    // Steps back from the last byte to the first byte of its character, so a multi-byte character
    // is erased whole and no broken sequence remains.
    std::size_t start = hidden.size() - 1;
    while (start > 0 && isContinuation(static_cast<unsigned char>(hidden[start]))) --start;
    hidden.erase(start);
    field->setString(std::string(static_cast<std::size_t>(characterCount(hidden)), '*'));
}
