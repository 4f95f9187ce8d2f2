// Whole-file reading and writing and path handling, with "/" as the separator. The resource
// updater stores its downloads with these; directories are created by the Java side.
#pragma once

#include <string>

// A new buffer (array form of new, owned by the caller) with exactly the file's bytes and its
// size in length; null with length 0 when the file cannot be opened or read. An empty file
// gives a buffer of length 0, not null.
unsigned char* VxFileRead(const std::string& path, unsigned long& length);
// Creates or truncates the file and writes the bytes; false (and a log line) when the file
// cannot be opened or the write falls short.
bool VxFileWrite(const std::string& path, const void* data, unsigned long length);
// Writes the bytes to a temporary file beside the path and renames it over the path, so that a
// failed write never leaves a cut file behind; false (and a log line) on any failure.
bool VxFileWriteReplacing(const std::string& path, const void* data, unsigned long length);

// first, "/" unless first is empty or already ends with one, then second.
std::string VxPathJoin(const std::string& first, const std::string& second);
// The text before the last "/"; the whole path when it has none.
std::string VxGetDirectoryFromPath(const std::string& path);
// True when the path can be opened for reading (a file or a directory).
bool VxPathExists(const std::string& path);
bool gIsExistFile(const std::string& path);
// Asks the Java side to create the directory ("MKDir"); always true, so callers that depend
// on the directory check it again.
bool VxPathCreate(const std::string& path);
// True when anything exists at the path.
bool gIsExistsDir(const std::string& path);
// Removes the file; true unless the removal fails.
bool gDeleteFile(const std::string& path);
// Tells whether the directory exists; removes nothing (nothing in the game deletes directories).
bool gDeleteDir(const std::string& path);
