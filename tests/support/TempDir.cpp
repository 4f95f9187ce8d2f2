/*
 * Creates a uniquely named directory and reads and writes files by a name relative to it, in
 * binary mode so that bytes pass through unchanged.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kwtest {

TempDir::TempDir()
{
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X characters in place, so the
    // pattern must be a writable string.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kwtest-XXXXXX";
    char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    _path = std::string(made) + "/";
}

TempDir::~TempDir()
{
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void TempDir::write(const std::string& name, const std::string& content) const
{
    std::filesystem::path full(_path + name);
    // The name may hold folders: "a/b.txt" creates a first.
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << content;
}

std::string TempDir::read(const std::string& name) const
{
    std::ifstream in(_path + name, std::ios::binary);
    std::stringstream s;
    // A file that cannot be opened reads as empty text.
    s << in.rdbuf();
    return s.str();
}

} // namespace kwtest
