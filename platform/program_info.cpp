/*
 * Handles the options shared by the programs' command lines. The version string comes from the
 * build's VESK_VERSION, and FindCommonRequest's result is turned into output and an exit status by
 * AnswerCommonRequest.
 */
#include "platform/program_info.h"

#include "vesk_build_info.h"

namespace vesk {

const char* VersionNumber() { return VESK_VERSION; }

std::string VersionLine(std::string_view program) {
  std::string line(program);
  line += ' ';
  line += VersionNumber();
  return line;
}

CommonRequest FindCommonRequest(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    // Arguments after "--" are operands, so "x -- --help" gives kNone, while "--version --help"
    // gives kVersion.
    if (a == "--") break;
    if (a == "--help") return CommonRequest::kHelp;
    if (a == "--version") return CommonRequest::kVersion;
  }
  return CommonRequest::kNone;
}

int AnswerCommonRequest(CommonRequest request, std::string_view program, std::string_view help,
                        std::ostream& out) {
  switch (request) {
    case CommonRequest::kHelp:
      out << help;
      return 0;
    case CommonRequest::kVersion:
      out << VersionLine(program) << '\n';
      return 0;
    case CommonRequest::kNone:
      break;
  }
  // -1 tells the caller that no common request was answered.
  return -1;
}

int UsageError(std::string_view program, std::string_view error, std::string_view usage,
               std::ostream& err) {
  if (!error.empty()) err << program << ": " << error << '\n';
  err << usage;
  return 2;
}

}  // namespace vesk
