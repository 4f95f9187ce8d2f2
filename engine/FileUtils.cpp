/*
 * Resolves resource names to paths and moves whole files in and out of memory through C stdio.
 * Non-empty directories are stored with a trailing slash, so paths are built by plain
 * concatenation. Reads look a relative name up in the search paths and then fall to the resource
 * root, while writes take the path exactly as given. One shared instance holds this state and does
 * no locking.
 */
#include "FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
std::string withSlash(std::string path)
{
    // An empty path stays empty, so an empty search entry means the resource root itself and not
    // "/".
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}
std::string currentDirectory()
{
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer)) return buffer;
    return ".";
}
} // namespace

FileUtils* FileUtils::shared()
{
    // Allocated once and never deleted, so it stays usable while other statics are destroyed at
    // exit.
    static FileUtils* utils = new FileUtils();
    return utils;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset()
{
    _resourceRoot = withSlash(currentDirectory());
    _searchPaths.clear();
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR gives "/tmp/kw-writable/".
    _writablePath = withSlash(std::string(tmp && *tmp ? tmp : "/tmp") + "/kw-writable");
    mkdir(_writablePath.c_str(), 0700);
}

void FileUtils::setWritablePath(const std::string& path) { _writablePath = withSlash(path); }

void FileUtils::setResourceRoot(const std::string& path) { _resourceRoot = withSlash(path); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    _searchPaths.clear();
    for (const std::string& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::string dir = withSlash(path);
    if (front) {
        // The latest front entry is searched first: adding A and then B at the front gives the
        // order B, A.
        _searchPaths.insert(_searchPaths.begin(), dir);
    } else {
        _searchPaths.push_back(dir);
    }
}

std::string FileUtils::_join(const std::string& dir, const std::string& name) const
{
    if (isAbsolutePath(dir)) return dir + name;
    return _resourceRoot + dir + name;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) return name;
    if (isAbsolutePath(name)) return name;
    for (const std::string& dir : _searchPaths) {
        std::string candidate = _join(dir, name);
        if (isFileExist(candidate)) return candidate;
    }
    return _resourceRoot + name;
}

bool FileUtils::isFileExist(const std::string& path) const
{
    if (path.empty()) return false;
    std::string full = isAbsolutePath(path) ? path : fullPathForFilename(path);
    struct stat info;
    // stat follows symbolic links, so a link to a plain file counts as a file and a folder does
    // not.
    return stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtils::getFileData(const std::string& name, std::string& data) const
{
    data.clear();
    std::string full = fullPathForFilename(name);
    FILE* file = std::fopen(full.c_str(), "rb");
    if (!file) return false;
    // Only a plain file has data: a folder opens too, and its size reads as LONG_MAX or not at
    // all; a device may never end.
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return false;
    }
    // One read of the size the file has; a file that changes meanwhile is still read whole.
    long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    if (size < 0) {
        std::fclose(file);
        return false;
    }
    std::rewind(file);
    if (size > 0) {
        data.resize(static_cast<std::size_t>(size));
        // The second resize trims the buffer to what was read, in case the file shrank after it
        // was measured.
        data.resize(std::fread(&data[0], 1, data.size(), file));
    }
    // Picks up bytes appended since the size was taken, and the whole content of a file that
    // reports size 0.
    char buffer[16384];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.append(buffer, n);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

FileUtils::WriteResult FileUtils::writeFile(const std::string& path, const void* data, std::size_t length,
                                            bool replacing) const
{
    // The temporary lies beside the target, hence on the same file system, as rename requires.
    std::string target = replacing ? path + ".tmp" : path;
    FILE* file = std::fopen(target.c_str(), "wb");
    if (!file) return WriteResult::CANNOT_OPEN;
    // Null data with a non-zero length writes nothing and so ends as SHORT_WRITE; length 0 makes
    // an empty file.
    std::size_t written = length > 0 && data ? std::fwrite(data, 1, length, file) : 0;
    // Closing flushes the buffer, so a full disk may show up only here.
    bool closed = std::fclose(file) == 0;
    WriteResult result = WriteResult::OK;
    if (written != length || !closed) {
        result = WriteResult::SHORT_WRITE;
    } else if (replacing && std::rename(target.c_str(), path.c_str()) != 0) {
        result = WriteResult::CANNOT_REPLACE;
    }
    if (result != WriteResult::OK && replacing) std::remove(target.c_str());
    return result;
}

// A missing file and an empty one both give the empty text.
std::string FileUtils::getStringFromFile(const std::string& name) const
{
    std::string data;
    getFileData(name, data);
    return data;
}

} // namespace engine
