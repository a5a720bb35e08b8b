/*
 * Reads the script subcommand's two forms and runs them on an opened document. The first form
 * prints its triggers and team types as text. The second, --apply, reads a text file, parses it
 * against the current lists, and replaces both lists only when the whole text parsed without
 * error. Writing OUT is left to the caller.
 */
#include "tools/vesk-cli/script_command.h"

#include "document/script_edits.h"
#include "document/script_text.h"
#include "platform/read_file.h"

namespace vesk::cli {

bool ParseScriptArgs(const std::vector<std::string>& args, ScriptRequest& request,
                     std::string& error) {
  request = ScriptRequest{};
  // Exactly one argument that is not "--apply" means print mode. A lone "--apply" falls through to
  // the usage error.
  if (args.size() == 1 && args[0] != "--apply") {
    request.input = args[0];
    return true;
  }
  // In the apply form the argument order is fixed: --apply, then TEXT, IN, OUT.
  if (args.size() == 4 && args[0] == "--apply") {
    request.apply = true;
    request.text = args[1];
    request.input = args[2];
    request.output = args[3];
    return true;
  }
  error = "script takes FILE, or --apply TEXT IN OUT";
  return false;
}

int RunScript(const ScriptRequest& request, Document& doc, std::ostream& out, std::ostream& err) {
  const ScenarioSettingsRecord& settings = doc.ScenarioSettings();
  if (!request.apply) {
    out << PrintScript(settings.TrigList, settings.TeamList);
    return 0;
  }
  std::string text;
  std::string why;
  if (!ReadWholeFile(request.text, text, &why)) {
    err << "vesk-cli: " << request.text << ": " << why << "\n";
    return 1;
  }
  // ApplyScript works from the current lists, so the document is not yet changed while errors are
  // being collected.
  ScriptApplyResult applied = ApplyScript(text, settings.TrigList, settings.TeamList);
  if (!applied.ok()) {
    // Every error is reported, each as TEXT:LINE: message, and the document keeps its old lists.
    for (const ScriptError& e : applied.errors)
      err << request.text << ":" << e.line << ": " << e.message << "\n";
    return 1;
  }
  // The lists are replaced only after the whole text was accepted. They are moved, because applied
  // is not used afterwards.
  SetScriptLists(doc, std::move(applied.trigLines), std::move(applied.teamLines));
  return 0;
}

}  // namespace vesk::cli
