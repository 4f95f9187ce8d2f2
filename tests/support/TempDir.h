// A fresh directory under the system's temporary directory, removed with everything in it
// when the object goes away.
#pragma once

#include <string>

namespace kwtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with "/".
    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + name; }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;

private:
    std::string _path;
};

} // namespace kwtest
