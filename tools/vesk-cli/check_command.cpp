/*
 * Implements the check command. ParseCheckArgs turns the arguments into a CheckRequest. RunCheck
 * reads each file and, when the map rules run, opens it into the shared document so the checker
 * gets that file's catalogue, land-type grid, overlay grid and theater. It then runs the scenario
 * checker and filters the problems by rule and severity. Problems go out as compiler-style lines
 * with a count per file, or are gathered into one JSON array that is printed after the last file.
 */
#include "tools/vesk-cli/check_command.h"

#include <algorithm>

#include "document/scenario_reader.h"
#include "platform/editor_dir.h"
#include "shell/commands.h"
#include "tools/vesk-cli/json_text.h"

namespace vesk::cli {
namespace {

// With --severity error only errors pass. An empty rule list keeps every rule; otherwise a
// problem's rule must equal one of the listed ids exactly.
bool Wanted(const Problem& p, const CheckRequest& request) {
  if (request.atLeast == Severity::kError && p.severity != Severity::kError) return false;
  return request.rules.empty() ||
         std::find(request.rules.begin(), request.rules.end(), p.rule) != request.rules.end();
}

// One JSON object per problem. Its cell is written as null when p.cell is negative, meaning the
// problem has no cell.
void WriteProblem(JsonWriter& json, const std::string& file, const Problem& p) {
  json.BeginObject();
  json.Key("file");
  json.String(file);
  json.Key("line");
  json.Number(static_cast<long long>(p.line));
  json.Key("section");
  json.String(p.section);
  json.Key("key");
  json.String(p.key);
  json.Key("cell");
  if (p.cell >= 0)
    json.Number(static_cast<long long>(p.cell));
  else
    json.Null();
  json.Key("severity");
  json.String(SeverityName(p.severity));
  json.Key("rule");
  json.String(p.rule);
  json.Key("message");
  json.String(p.message);
  json.EndObject();
}

// Plural(1, "error") gives "1 error"; 0 and 2 give "0 errors" and "2 errors".
std::string Plural(int n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

bool ParseCheckArgs(const std::vector<std::string>& args, CheckRequest& request,
                    std::string& error) {
  // Resetting first keeps nothing from an earlier parse into the same request.
  request = CheckRequest{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--json") {
      request.json = true;
    } else if (arg == "--map-rules" || arg == "--no-map-rules") {
      // When both flags are given, the later one wins.
      request.mapRules =
          arg == "--map-rules" ? CheckRequest::MapRules::kOn : CheckRequest::MapRules::kOff;
    } else if (arg == "--rule" || arg == "--severity") {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      const std::string& value = args[++i];
      if (arg == "--severity") {
        if (value != "error" && value != "warning") {
          error = "--severity takes error or warning";
          return false;
        }
        request.atLeast = value == "error" ? Severity::kError : Severity::kWarning;
        continue;
      }
      // Each comma-separated piece is looked up as a rule id, and one unknown piece fails the
      // whole parse. Because the loop runs while start <= size, "a,b" yields "a" and "b", and "a,"
      // yields "a" and then an empty piece. Repeated --rule options append to the same list.
      std::size_t start = 0;
      while (start <= value.size()) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const std::string id = value.substr(start, comma - start);
        if (FindCheckRule(id) == nullptr) {
          error = "--rule: no rule named '" + id + "'";
          return false;
        }
        request.rules.push_back(id);
        start = comma + 1;
      }
    } else if (arg.size() > 1 && arg[0] == '-' && arg.rfind("--", 0) == 0) {
      error = "unknown option " + arg;
      return false;
    } else {
      request.files.push_back(arg);
    }
  }
  if (request.files.empty()) {
    error = "check takes FILE... [--json] [--rule ID] [--severity error|warning] [--map-rules]";
    return false;
  }
  return true;
}

int RunCheck(const CheckRequest& request, GameData& game, const Session& session, Document& doc,
             std::ostream& out, std::ostream& err) {
  bool unreadable = false, errors = false;
  // kAuto runs the map rules only when the editor's directory came from the packer's data.
  const bool mapRules = request.mapRules == CheckRequest::MapRules::kOn ||
                        (request.mapRules == CheckRequest::MapRules::kAuto &&
                         CurrentEditorDirectory().origin == EditorDirectoryOrigin::kPackerData);
  // The array is built even without --json, but it is only printed when --json is set.
  JsonWriter json;
  json.BeginArray();
  for (const std::string& file : request.files) {
    const ScenarioSource source = ScenarioSource::FromFile(file);
    // An unreadable file is reported and skipped while the rest are still checked. It forces exit
    // status 2.
    if (!source.Readable()) {
      err << "vesk-cli: " << file << ": cannot be read\n";
      unreadable = true;
      continue;
    }
    CheckOptions options;
    options.multiplayer = IsMultiplayerName(file);
    // The map rules need the terrain as the editor reads it; a file the
    // editor refuses (a theater it does not know) gets the text rules alone.
    if (mapRules) {
      const CommandResult opened = OpenScenarioFile(file, game, session, doc);
      if (opened.Done()) {
        options.layers = {&game.catalogue, &doc.landTypeGrid(), &doc.overlayGrid(),
                          doc.MapHeader().currentTheater};
      } else {
        std::string why = opened.message;
        // Line ends in the editor's message are flattened so that the note stays on one err line.
        std::replace(why.begin(), why.end(), '\n', ' ');
        std::replace(why.begin(), why.end(), '\r', ' ');
        err << "vesk-cli: " << file
            << ": only the text rules ran, the map could not be read: " << why << "\n";
      }
    }
    ProblemCounts counts;
    for (const Problem& p : CheckScenario(source, options)) {
      if (!Wanted(p, request)) continue;
      (p.severity == Severity::kError ? counts.errors : counts.warnings)++;
      if (request.json)
        WriteProblem(json, file, p);
      else
        out << file << ":" << p.line << ": " << SeverityName(p.severity) << ": " << p.message
            << " [" << p.rule << "]\n";
    }
    // Errors accumulate over all files, so an error in any one file gives status 1.
    errors = errors || counts.errors > 0;
    if (!request.json)
      out << file << ": " << Plural(counts.errors, "error") << ", "
          << Plural(counts.warnings, "warning") << "\n";
  }
  json.EndArray();
  if (request.json) out << json.Text() << "\n";
  // Unreadable takes precedence: one unreadable file plus errors elsewhere still gives 2.
  return unreadable ? 2 : errors ? 1 : 0;
}

}  // namespace vesk::cli
