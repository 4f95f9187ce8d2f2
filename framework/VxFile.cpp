#include "VxFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "FileUtils.h"
#include "Log.h"
#include "VxJavaBridge.h"

unsigned char* VxFileRead(const std::string& path, unsigned long& length)
{
    length = 0;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    unsigned long size = static_cast<unsigned long>(info.st_size);
    unsigned char* buffer = new unsigned char[size > 0 ? size : 1];
    unsigned long got = size > 0 ? std::fread(buffer, 1, size, file) : 0;
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || got != size) {
        delete[] buffer;
        return nullptr;
    }
    length = size;
    return buffer;
}

namespace {
// One log line for a failed write, in the words the file helpers have always used.
bool loggedWrite(const std::string& path, const void* data, unsigned long length, bool replacing)
{
    using Result = engine::FileUtils::WriteResult;
    Result result = engine::FileUtils::shared()->writeFile(path, data, length, replacing);
    const std::string written = replacing ? path + ".tmp" : path;
    switch (result) {
    case Result::OK:
        return true;
    case Result::CANNOT_OPEN:
        engine::log("VxFileWrite: cannot open %s: %s", written.c_str(), std::strerror(errno));
        break;
    case Result::SHORT_WRITE:
        engine::log("VxFileWrite: short write of %s (%lu bytes)", written.c_str(), length);
        break;
    case Result::CANNOT_REPLACE:
        engine::log("VxFileWrite: cannot replace %s: %s", path.c_str(), std::strerror(errno));
        break;
    }
    return false;
}
} // namespace

bool VxFileWrite(const std::string& path, const void* data, unsigned long length)
{
    return loggedWrite(path, data, length, false);
}

bool VxFileWriteReplacing(const std::string& path, const void* data, unsigned long length)
{
    return loggedWrite(path, data, length, true);
}

std::string VxPathJoin(const std::string& first, const std::string& second)
{
    if (first.empty()) return second;
    if (first.back() == '/') return first + second;
    return first + "/" + second;
}

std::string VxGetDirectoryFromPath(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

bool VxPathExists(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

bool gIsExistFile(const std::string& path) { return VxPathExists(path); }

bool VxPathCreate(const std::string& path)
{
    cpCallJavaSimple("MKDir", path);
    return true;
}

bool gIsExistsDir(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool gDeleteFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool gDeleteDir(const std::string& path) { return gIsExistsDir(path); }
