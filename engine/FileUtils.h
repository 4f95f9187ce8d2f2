// Where files are: the writable directory of the application, and the ordered search paths
// that relative resource names are looked up in (an updated-resource cache first, the packaged
// resource root behind it). The packaged resource root is the working directory unless set.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* shared();

    // Always ends with "/".
    std::string getWritablePath() const { return _writablePath; }
    void setWritablePath(const std::string& path);

    std::string getResourceRoot() const { return _resourceRoot; }
    void setResourceRoot(const std::string& path);

    // Directories searched before the resource root, in order. Relative entries are taken
    // relative to the resource root.
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);

    // The full path of a relative name: the first search path that has it, else the resource
    // root's. An absolute name is returned as it is. A name found nowhere gives the resource
    // root's path (which does not exist).
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    // The whole file, looked up like fullPathForFilename; false when it cannot be read or is no
    // plain file (a folder, a device), with the data left empty.
    bool getFileData(const std::string& name, std::string& data) const;
    std::string getStringFromFile(const std::string& name) const;

    enum class WriteResult { OK, CANNOT_OPEN, SHORT_WRITE, CANNOT_REPLACE };
    // Writes the whole file at path. Replacing, it writes path + ".tmp" and renames it over
    // path, so a failure leaves the old file as it was (the temporary is removed). Callers
    // phrase their own log line from the result.
    WriteResult writeFile(const std::string& path, const void* data, std::size_t length, bool replacing) const;

    // Back to the working directory as resource root, no search paths, a writable directory
    // under the system's temporary directory.
    void reset();

private:
    FileUtils();
    std::string _join(const std::string& dir, const std::string& name) const;

    std::string _writablePath;
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
};

} // namespace engine
