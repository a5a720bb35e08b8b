// File names matched without regard to case, as the game's own files (made on
// a system that ignores case) name each other.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// True for a name that can only mean a file inside one directory: not empty,
// not "." or "..", without "/", "\" or NUL.
bool IsPlainFileName(std::string_view name);

// The path of the entry of dir whose name equals name without regard to ASCII
// case; the exact spelling wins over other spellings. dir ends in "/". Empty
// when there is none or name is not a plain file name.
std::string FindFileNoCase(const std::string& dir, const std::string& name);

// Resolves relative (components separated by "/" or "\") below root (ending
// in "/"), each component matched without regard to case. An empty relative
// path gives root itself. Empty when a component is missing, is ".." or "."
// or is otherwise not a plain file name.
std::string ResolvePathNoCase(const std::string& root, std::string_view relative);

}  // namespace vesk
