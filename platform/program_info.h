// What every program of the editor answers on its command line: --help and
// --version, and the usage on a usage error.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The one version of the editor and its tools, e.g. "1.0.0".
const char* VersionNumber();

// "<program> <version>", the whole answer to --version (without the line end).
std::string VersionLine(std::string_view program);

// What the arguments (after the program name) ask of the common options:
// --help or --version anywhere before a "--" answers at once, the first of
// them winning.
enum class CommonRequest { kNone, kHelp, kVersion };
CommonRequest FindCommonRequest(const std::vector<std::string>& args);

// Answers a common request on out: help prints the help text, version the
// version line. Returns the exit status (0), or -1 for kNone (nothing
// written).
int AnswerCommonRequest(CommonRequest request, std::string_view program, std::string_view help,
                        std::ostream& out);

// Writes "<program>: <error>" (when error is not empty) and the usage to err,
// and returns the exit status of a usage error, 2.
int UsageError(std::string_view program, std::string_view error, std::string_view usage,
               std::ostream& err);

// The option lines every program's help ends with.
inline constexpr char kCommonOptionsHelp[] =
    "  --help           print this help and exit\n"
    "  --version        print the program's name and version and exit\n";

}  // namespace vesk
