// The application's small store of settings (mute switches, the last chosen server): typed
// values by key, kept in "UserDefault.txt" in the writable directory so that they survive the
// process. Every change is written at once, through a temporary file renamed over the old
// one; a missing or damaged file reads as empty (and is logged).
#pragma once

#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault* shared();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);
    // Writes the store; returns whether the file was written.
    bool flush();

    std::string getFilePath() const;
    // Forgets what was read, so that the next access reads the file again (after the
    // writable directory changed, or to prove what a new process would see).
    void reload();

private:
    UserDefault() = default;
    void _load();
    void _set(const std::string& key, char type, const std::string& value);
    const std::string* _find(const std::string& key, char type);

    bool _loaded = false;
    std::map<std::string, std::pair<char, std::string>> _values; // key -> (type, text)
};

} // namespace engine
