// The use counter of sprite sheets: a sheet's frames are loaded into the engine's frame cache
// on its first use and removed after its last. An updated copy of the sheet in the writable
// directory (the resource cache) is preferred over the packaged one. The base layer takes and
// gives back its sheets through it; the resource updater's useResource and unuseResource are
// the same counter.
#pragma once

#include <map>
#include <string>

class VxResourceUse {
public:
    static VxResourceUse* shared();

    // Counts one use; the first loads the sheet's frames.
    void useResource(const char* plist);
    // Gives one use back; the last removes the sheet's frames. An unknown name is ignored.
    void unuseResource(const char* plist);
    // How many uses the sheet has (0 when none).
    int useCount(const std::string& plist) const;

    // Forgets every count without touching the frame cache (tests start from a clean slate).
    void reset() { _uses.clear(); }

private:
    VxResourceUse() = default;
    // Where an updated copy of the sheet would be.
    static std::string _cachePath(const std::string& plist);
    std::map<std::string, int> _uses;
};
