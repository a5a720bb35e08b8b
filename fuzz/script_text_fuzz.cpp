// Feeds arbitrary bytes to the script reader: as a text applied to a small
// set of trigger and team-type lines, and (first byte odd) as the lines
// themselves, printed and applied back. Whatever a text makes, printing the
// result and applying that unchanged must give the same lines again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/script_text.h"

namespace {

using Lines = std::vector<std::string>;

void ExpectFixedPoint(const Lines& trigs, const Lines& teams) {
  const std::string text = vesk::PrintScript(trigs, teams);
  const vesk::ScriptApplyResult again = vesk::ApplyScript(text, trigs, teams);
  if (!again.ok() || again.trigLines != trigs || again.teamLines != teams) __builtin_trap();
}

// Lines as the scenario reader gives them: CR and LF both end a line, and a
// list line holds a '='.
Lines SplitLines(std::string_view text) {
  Lines lines;
  while (!text.empty()) {
    const std::size_t lf = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, lf);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    if (line.find('=') != std::string_view::npos) lines.emplace_back(line);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (size > 0 && (data[0] & 1)) {
    // Lines: the part before a NUL byte is [Trigs], the rest [TeamTypes].
    const std::size_t nul = bytes.find('\0');
    const Lines trigs = SplitLines(bytes.substr(1, nul == std::string_view::npos ? nul : nul - 1));
    const Lines teams = nul == std::string_view::npos ? Lines{} : SplitLines(bytes.substr(nul + 1));
    ExpectFixedPoint(trigs, teams);
    return 0;
  }
  static const Lines kTrigs = {"win=0,1,0,0,7,-1,0,0,-1,0,1,-1,-1,-255,0,-1,-1,-1",
                               "go=2,2,1,1,13,-1,30,23,1,0,7,0,-1,-1,22,-1,0,-1"};
  static const Lines kTeams = {"A=2,8,7,0,1,5,-1,1,E1:3,2,3:5,8:0", "B=2,0,7,0,0,-1,1,0,1,0:2"};
  const vesk::ScriptApplyResult r = vesk::ApplyScript(bytes, kTrigs, kTeams);
  if (r.ok()) ExpectFixedPoint(r.trigLines, r.teamLines);
  return 0;
}
