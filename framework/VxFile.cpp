#include "VxFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

bool VxFileWrite(const std::string& path, const void* data, unsigned long length)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        engine::log("VxFileWrite: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    unsigned long written = length > 0 && data ? std::fwrite(data, 1, length, file) : 0;
    bool closed = std::fclose(file) == 0;
    if (written != length || !closed) {
        engine::log("VxFileWrite: short write of %s: %lu of %lu bytes", path.c_str(), written, length);
        return false;
    }
    return true;
}

bool VxFileWriteReplacing(const std::string& path, const void* data, unsigned long length)
{
    std::string temporary = path + ".tmp";
    if (!VxFileWrite(temporary, data, length)) {
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        engine::log("VxFileWrite: cannot replace %s: %s", path.c_str(), std::strerror(errno));
        std::remove(temporary.c_str());
        return false;
    }
    return true;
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
