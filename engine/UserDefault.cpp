/*
 * Holds the settings as typed text in one map and mirrors that map to a text file. The getters go
 * through _find and the setters through _set; both call _load first, which reads the file on the
 * first access and again only after reload. A setter rewrites the whole file through flush, not
 * just the changed line.
 */
#include "UserDefault.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "FileUtils.h"
#include "Log.h"

namespace engine {

// File format: a first line "kw-userdefault 1", then one line per value:
// <type> TAB <key> TAB <value>, type b (bool), i (integer) or s (text); backslash, tab and
// newline inside keys and values are written as \\, \t and \n.

namespace {
const char* kHeader = "kw-userdefault 1";

// The result has no raw tab or newline, which is what lets _load cut the file at those characters.
// The backslash is doubled so that a tab, written as \t, stays distinct from a backslash followed
// by a t, written as \\t.
std::string escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

// Fails on a backslash at the very end or before an unknown letter; out then holds only the part
// decoded so far.
bool unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size()) return false;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        default: return false;
        }
    }
    return true;
}

// Whether a stored integer reads back as the int it was written from (by std::to_string: an
// optional minus, then digits).
bool isWholeInt(const std::string& text)
{
    std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    // Rejects an empty text and a lone minus, which have no digits.
    if (first == text.size() || text.find_first_not_of("0123456789", first) != std::string::npos) return false;
    // strtol reports overflow only through errno and does not reset it on success. Where long is
    // wider than int, 2147483648 passes strtol and is caught by the range test instead.
    errno = 0;
    long v = std::strtol(text.c_str(), nullptr, 10);
    return errno == 0 && v >= INT_MIN && v <= INT_MAX;
}
} // namespace

UserDefault* UserDefault::shared()
{
    // Allocated once and not deleted, so the store can still be used while static objects are
    // destroyed at exit.
    static UserDefault* store = new UserDefault();
    return store;
}

std::string UserDefault::getFilePath() const { return FileUtils::shared()->getWritablePath() + "UserDefault.txt"; }

void UserDefault::reload()
{
    _loaded = false;
    _values.clear();
}

void UserDefault::_load()
{
    if (_loaded) return;
    // Set before the read, so a missing or damaged file is tried and logged once, not at each
    // access.
    _loaded = true;
    _values.clear();
    std::string path = getFilePath();
    std::string data;
    if (!FileUtils::shared()->getFileData(path, data)) {
        log("UserDefault: no stored settings at %s", path.c_str());
        return;
    }

    // Lines are gathered in a local map and swapped in at the end, so a single bad line leaves the
    // store empty rather than half filled.
    std::map<std::string, std::pair<char, std::string>> values;
    std::size_t start = 0;
    bool first = true;
    bool damaged = false;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(start, end - start);
        start = end + 1;
        if (first) {
            first = false;
            if (line != kHeader) { damaged = true; break; }
            continue;
        }
        if (line.empty()) continue;
        std::size_t tab1 = line.find('\t');
        std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        std::string key, value;
        // For i, tab, volume, tab, 7 the tabs are at 1 and 8: the key is the 6 characters from 2,
        // and the value starts at 9. The test for tab1 comes first and ensures that line[0]
        // exists.
        if (tab1 != 1 || tab2 == std::string::npos || (line[0] != 'b' && line[0] != 'i' && line[0] != 's') ||
            !unescape(line.substr(2, tab2 - 2), key) || !unescape(line.substr(tab2 + 1), value) ||
            (line[0] == 'i' && !isWholeInt(value))) {
            damaged = true;
            break;
        }
        values[key] = {line[0], value};
    }
    // An empty file never enters the loop, so its header was not seen.
    if (first) damaged = true;
    if (damaged) {
        log("UserDefault: the stored settings at %s are damaged and were ignored", path.c_str());
        return;
    }
    _values.swap(values);
}

const std::string* UserDefault::_find(const std::string& key, char type)
{
    _load();
    auto it = _values.find(key);
    // A key stored under another type counts as absent, and the getter answers with its default.
    if (it == _values.end() || it->second.first != type) return nullptr;
    return &it->second.second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue)
{
    const std::string* value = _find(key, 'b');
    return value ? *value == "1" : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue)
{
    const std::string* value = _find(key, 'i');
    return value ? static_cast<int>(std::strtol(value->c_str(), nullptr, 10)) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    const std::string* value = _find(key, 's');
    return value ? *value : defaultValue;
}

void UserDefault::_set(const std::string& key, char type, const std::string& value)
{
    _load();
    // Replaces the type along with the text, so a key has one type at a time. The new value stays
    // in memory even when the write fails.
    _values[key] = {type, value};
    flush();
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { _set(key, 'b', value ? "1" : "0"); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { _set(key, 'i', std::to_string(value)); }

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { _set(key, 's', value); }

bool UserDefault::flush()
{
    // Without this, a flush before the first access would write a bare header over the saved
    // settings.
    _load();
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, entry] : _values) {
        text += entry.first;
        text += '\t';
        text += escape(key);
        text += '\t';
        text += escape(entry.second);
        text += '\n';
    }
    std::string path = getFilePath();
    if (FileUtils::shared()->writeFile(path, text.data(), text.size(), true) != FileUtils::WriteResult::OK) {
        log("UserDefault: writing %s failed", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine
