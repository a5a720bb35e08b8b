// vesk-cli script FILE: the triggers and team types of FILE as readable text
// (document/script_text.h).
// vesk-cli script --apply TEXT IN OUT: IN with the triggers and team types of
// TEXT, written to OUT as Save writes; an error of the text is one line
// "TEXT:LINE: message" each, and then nothing is written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "document/document.h"

namespace vesk::cli {

struct ScriptRequest {
  bool apply = false;
  std::string text;  // --apply only
  std::string input;
  std::string output;  // --apply only
};

// Reads script's arguments; a usage error returns false with the reason.
bool ParseScriptArgs(const std::vector<std::string>& args, ScriptRequest& request,
                     std::string& error);

// On a document read from the request's input: prints its script, or with
// --apply puts the text's lines into it (one edit; none when nothing
// changes), leaving the writing of OUT to the caller. Exit status: 0 done,
// 1 an unreadable text or an error in it (the document is left as it was).
int RunScript(const ScriptRequest& request, Document& doc, std::ostream& out, std::ostream& err);

}  // namespace vesk::cli
