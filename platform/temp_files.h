// The editor's temporary files: "GPF" + four hexadecimal digits + ".TMP" in
// the user's temporary directory.
#pragma once

#include <string>

namespace vesk {

// $TMPDIR when set and not empty, otherwise "/tmp"; always ending in "/".
std::string TempDirectory();

// Creates a new, empty file named "GPF" + four hexadecimal digits + ".TMP" in
// TempDirectory(): created exclusively, owner-only (0600), never through a
// link; another number is tried while one exists. Returns its full path, or
// an empty text when no file could be created.
std::string MakeTempFile();

// A new folder only this user can enter, in TempDirectory(); its path ends in
// "/". Empty when none could be made. The caller removes it with
// RemovePrivateDirectory.
std::string MakePrivateDirectory();

// Removes the regular files directly inside a folder made by
// MakePrivateDirectory, then the folder. Anything else inside is left, and
// the folder with it.
void RemovePrivateDirectory(const std::string& dir);

// True for names of the form "GPF????.TMP" (any four characters; letters
// compared without regard to case).
bool IsLeftoverTempName(const std::string& name);

// Deletes every regular file in TempDirectory() whose name is of that form and
// that belongs to this user. Links and other users' files are left alone;
// errors are ignored.
void RemoveLeftoverTempFiles();

}  // namespace vesk
