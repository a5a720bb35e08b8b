#pragma once

#include <string>

namespace vesk {

// The editor's directory, always ending in "/": the value of the environment
// variable VESK_HOME when it is set and not empty, otherwise the directory of
// the running program. It holds the data pack, the decoder program, the
// graphics library, the help file and archives copied from a CD.
std::string EditorDirectory();

// The user's home directory without a trailing "/": $HOME, else the password
// database's entry, else ".".
std::string HomeDirectory();

// The directory of the running program itself, ending in "/".
std::string ProgramDirectory();

}  // namespace vesk
