/*
 * Turns vesk-cli's command line into a Command through the kSubcommands table, which holds each
 * name, the allowed argument counts, a parser and a runner. RunCommand refuses an output that is
 * also an input and checks --game-dir. It then builds a Tool, loads the game data and hands the
 * Command to the runner found by its kind. Most runners open IN as the editor's Open does, make
 * one edit, and write OUT only when that edit was done. Every failure is one line on err with
 * status 1. InfoJson assembles the JSON that info prints.
 */
#include "tools/vesk-cli/vesk_cli.h"

#include <sys/stat.h>

#include <array>
#include <span>

#include "document/basic_fields.h"
#include "document/conventions.h"
#include "document/layer_edits.h"
#include "document/reference_tables.h"
#include "document/theaters.h"
#include "platform/ascii.h"
#include "platform/editor_dir.h"
#include "shell/edit_commands.h"
#include "tools/vesk-cli/json_text.h"

namespace vesk::cli {
namespace {

// A failure's message on one line, with its title when it has one.
std::string OneLineText(const std::string& message, const std::string& title) {
  // The title comes first when present, so "Error" and "bad file" become "Error: bad file". CR and
  // LF become spaces so the text fits on one stderr line.
  std::string text = title.empty() ? message : title + ": " + message;
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

std::string ChoiceName(std::span<const std::string> list, int count, int choice) {
  // A choice is named only when it is from 1 to count and also an index inside the list. For
  // example, with count 5 and a list of 6, choice 5 gives list[5], while 0 or 6 give
  // kNoChoiceText.
  return choice >= 1 && choice <= count && choice < static_cast<int>(list.size())
             ? list[static_cast<std::size_t>(choice)]
             : std::string(kNoChoiceText);
}

// One [Basic] value: choices by name, flags as booleans, numbers as numbers.
void WriteBasicValue(JsonWriter& json, const BasicField& f, const ScenarioSettingsRecord& s,
                     const GameData& game) {
  // Each BasicField holds pointers to members of the settings record (text, choice or flag), so
  // one table drives every [Basic] value through s.*f.
  json.Key(f.key);
  switch (f.kind) {
    case BasicKind::kText:
      json.String(s.*f.text);
      break;
    case BasicKind::kNumber:
      // A kNumber field is stored as text and written as the number TextNumber reads from it.
      json.Number(TextNumber(s.*f.text));
      break;
    case BasicKind::kMovie:
      json.String(ChoiceName(game.videoList, game.videoCount, s.*f.choice));
      break;
    case BasicKind::kTheme:
      json.String(ChoiceName(game.themeList, game.themeCount, s.*f.choice));
      break;
    case BasicKind::kCountry: {
      const int player = s.*f.choice;
      // A country index outside the table is written as an empty string rather than read past
      // countryTable.
      json.String(player >= 0 && player < kCountryCount ? countryTable[player].name : "");
      break;
    }
    case BasicKind::kFlag:
      json.Bool(s.*f.flag);
      break;
    case BasicKind::kFixed:
      break;
  }
}

void WriteSettings(JsonWriter& json, const Document& doc, const GameData& game) {
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  json.BeginObject();
  // The [Basic] values in the record's order, the numbers last.
  for (const bool numbers : {false, true}) {
    for (int i = static_cast<int>(SettingsField::kName);
         i <= static_cast<int>(SettingsField::kSkipMapSelect); ++i) {
      const BasicField* f = FindBasicField(static_cast<SettingsField>(i));
      if (f && (f->kind == BasicKind::kNumber) == numbers) WriteBasicValue(json, *f, s, game);
    }
  }
  json.Key("RulesText");
  json.String(s.RulesText);
  json.Key("BriefText");
  json.String(s.BriefText);
  json.Key("TrigList");
  json.BeginArray();
  for (const std::string& line : s.TrigList) json.String(line);
  json.EndArray();
  json.Key("TeamList");
  json.BeginArray();
  for (const std::string& line : s.TeamList) json.String(line);
  json.EndArray();
  json.EndObject();
}

// The cell triggers, the house sections and the base, after everything
// else info prints.
void WriteLayers(JsonWriter& json, const Document& doc) {
  json.Key("cellTriggers");
  json.BeginObject();
  // Each trigger name appears once, with the number of cells that carry it.
  for (const auto& [name, count] : CellTriggerCounts(doc)) {
    json.Key(name);
    json.Number(static_cast<long long>(count));
  }
  json.EndObject();
  json.Key("houses");
  json.BeginObject();
  for (int house = 0; house < kCountryCount; ++house) {
    const auto entries = HouseEntries(doc, house);
    // Houses with no entries are left out, and each remaining house is keyed by its country's
    // name.
    if (entries.empty()) continue;
    json.Key(countryTable[static_cast<std::size_t>(house)].name);
    json.BeginObject();
    for (const auto& [key, value] : entries) {
      json.Key(key);
      json.String(value);
    }
    json.EndObject();
  }
  json.EndObject();
  const BaseList base = ReadBase(doc);
  // With no base the "base" key is left out entirely, not written as empty.
  if (!base.present) return;
  json.Key("base");
  json.BeginObject();
  json.Key("player");
  json.String(base.owner);
  json.Key("structures");
  json.BeginArray();
  for (const BaseEntry& entry : base.entries) {
    json.BeginObject();
    json.Key("code");
    json.String(entry.code);
    json.Key("cell");
    json.Number(static_cast<long long>(entry.cell));
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

// Tells a command's failure on stderr; whether the command was done.
bool Reported(const CommandResult& result, std::ostream& err) {
  // A result that was done prints nothing. Anything else prints one line built from its message
  // and title.
  if (result.Done()) return true;
  err << "vesk-cli: " << OneLineText(result.message, result.title) << "\n";
  return false;
}

// Reads the command's input as the editor's Open does.
bool OpenInput(const Command& command, Tool& tool, std::ostream& err, SectionCounts* counts) {
  // Only info asks for the section counts; the other commands pass nullptr.
  return Reported(OpenScenarioFile(command.input, tool.game, tool.session, tool.doc, counts), err);
}

// Writes OUT.
int WriteOutput(const Command& command, Tool& tool, std::ostream& err) {
  return Reported(SaveScenarioTo(command.output, tool.doc, tool.game), err) ? 0 : 1;
}

// Writes OUT after an edit that was done.
int WriteEdited(const CommandResult& edit, const Command& command, Tool& tool, std::ostream& err) {
  // OUT is written only when the edit was done. A refused edit returns 1 and leaves any existing
  // OUT untouched.
  return Reported(edit, err) ? WriteOutput(command, tool, err) : 1;
}

int RunInfo(const Command& command, Tool& tool, std::ostream& out, std::ostream& err) {
  SectionCounts counts{};
  if (!OpenInput(command, tool, err, &counts)) return 1;
  // Info writes no file, only the JSON on out followed by a newline.
  out << InfoJson(tool.doc, tool.game, counts) << "\n";
  return 0;
}

int RunResave(const Command& command, Tool& tool, std::ostream&, std::ostream& err) {
  if (!OpenInput(command, tool, err, nullptr)) return 1;
  // Only resave passes a save mode, so --normalize reaches the writer; WriteOutput uses the
  // default mode.
  return Reported(SaveScenarioTo(command.output, tool.doc, tool.game, command.saveMode), err) ? 0
                                                                                              : 1;
}

int RunPlace(const Command& command, Tool& tool, std::ostream&, std::ostream& err) {
  if (!OpenInput(command, tool, err, nullptr)) return 1;
  PlaceRequest request;
  // A code the catalogue does not know gives picture 0, and the command stops before PlaceObject
  // is tried.
  request.picture = PictureOfCode(tool.game, command.code);
  if (request.picture == 0) {
    err << "vesk-cli: no object with the code " << command.code << " in the catalogue\n";
    return 1;
  }
  // Options the user did not give keep the values Command was reset to in ParseCommand.
  request.cell = command.cell;
  request.country = command.country;
  request.action = command.action;
  request.trigger = command.trigger;
  request.facing = command.facing;
  request.condition = command.condition;
  const PlaceResult placed = PlaceObject(tool.doc, tool.game, request);
  if (!placed.placed) {
    err << "vesk-cli: " << command.code << " at cell " << command.cell << ": " << placed.message
        << "\n";
    return 1;
  }
  // A warning does not stop the command: OUT is still written after it.
  if (!placed.warning.empty()) err << "vesk-cli: warning: " << placed.warning << "\n";
  return WriteOutput(command, tool, err);
}

int RunDelete(const Command& command, Tool& tool, std::ostream&, std::ostream& err) {
  if (!OpenInput(command, tool, err, nullptr)) return 1;
  return WriteEdited(DeleteObjectAt(tool.doc, command.cell), command, tool, err);
}

int RunNew(const Command& command, Tool& tool, std::ostream&, std::ostream& err) {
  // New opens no input. NewMap builds the map in the fresh document of this Tool.
  return WriteEdited(NewMap(tool.doc, tool.game, tool.session, command.theater), command, tool,
                     err);
}

int RunImportTerrain(const Command& command, Tool& tool, std::ostream&, std::ostream& err) {
  if (!OpenInput(command, tool, err, nullptr)) return 1;
  // FROM is read by ImportTerrain itself; OutputIsAnInput also checks it so OUT cannot overwrite
  // it.
  return WriteEdited(ImportTerrain(tool.doc, tool.game, command.from, tool.session.ui), command,
                     tool, err);
}

// The terrain edits: IN opened, the edit, OUT written when it was done.
int RunTerrainCommand(const Command& command, Tool& tool, std::ostream&, std::ostream& err) {
  if (!OpenInput(command, tool, err, nullptr)) return 1;
  CommandResult edit;
  switch (command.kind) {
    case Command::Kind::Paint:
      edit = RunPaint(command.terrain, tool.doc, tool.game);
      break;
    case Command::Kind::Fill:
      edit = RunFill(command.terrain, tool.doc, tool.game);
      break;
    case Command::Kind::Bounds:
      edit = RunBounds(command.terrain, tool.doc);
      break;
    // Repack is the only other kind the table sends here, so it is the default branch.
    default:
      edit = RunRepack(tool.doc);
      break;
  }
  return WriteEdited(edit, command, tool, err);
}

// The overlay edits: IN opened, the edit, OUT written when it was done.
int RunOverlayCommand(const Command& command, Tool& tool, std::ostream&, std::ostream& err) {
  if (!OpenInput(command, tool, err, nullptr)) return 1;
  CommandResult edit;
  switch (command.kind) {
    case Command::Kind::Overlay:
      // Only overlay takes err, because it names the cells it skips there.
      edit = RunOverlay(command.overlay, tool.doc, err);
      break;
    case Command::Kind::EraseOverlay:
      edit = RunEraseOverlay(command.overlay, tool.doc);
      break;
    case Command::Kind::Smudge:
      edit = RunSmudge(command.overlay, tool.doc);
      break;
    default:
      edit = RunEraseSmudge(command.overlay, tool.doc);
      break;
  }
  return WriteEdited(edit, command, tool, err);
}

int RunRenderCommand(const Command& command, Tool& tool, std::ostream&, std::ostream& err) {
  if (!OpenInput(command, tool, err, nullptr)) return 1;
  // The document's land-type grid is always passed, and RunRender draws it only with --land-types.
  // The PNG is written by RunRender, not by WriteOutput.
  return RunRender(SceneOf(tool.doc, tool.game), command.render, err, &tool.doc.landTypeGrid());
}

int RunCheckCommand(const Command& command, Tool& tool, std::ostream& out, std::ostream& err) {
  // Check opens its own files, so nothing is opened here first.
  return RunCheck(command.check, tool.game, tool.session, tool.doc, out, err);
}

int RunScriptCommand(const Command& command, Tool& tool, std::ostream& out, std::ostream& err) {
  if (!OpenInput(command, tool, err, nullptr)) return 1;
  // A failed print or apply returns its status. Print mode writes no file, and only --apply writes
  // OUT.
  if (const int status = RunScript(command.script, tool.doc, out, err); status != 0) return status;
  return command.script.apply ? WriteOutput(command, tool, err) : 0;
}

int RunLayerCommand(const Command& command, Tool& tool, std::ostream&, std::ostream& err) {
  if (!OpenInput(command, tool, err, nullptr)) return 1;
  // RunLayerEdit reports a refusal as text, and empty means done. The text is folded onto one line
  // and OUT is not written.
  if (const std::string problem = RunLayerEdit(command.layer, tool.doc, tool.game);
      !problem.empty()) {
    err << "vesk-cli: " << OneLineText(problem, {}) << "\n";
    return 1;
  }
  return WriteOutput(command, tool, err);
}

// A whole decimal number within [low, high].
bool ParseNumber(const std::string& text, long low, long high, long& value) {
  // At most 9 characters keeps the value within what std::stol can hold in a long, so the stol
  // call cannot overflow.
  if (text.empty() || text.size() > 9) return false;
  // One leading '-' is allowed, and then at least one digit must follow. "-" and "+5" are refused,
  // while "007" reads as 7.
  std::size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  for (std::size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  value = std::stol(text);
  return value >= low && value <= high;
}

// The index of name (any case) in a table of names; -1 when it is not there.
template <typename Table, typename NameOf>
int IndexOfName(const Table& table, const std::string& name, NameOf nameOf) {
  // The search is linear and ignores case, and the first match wins. The result is the table
  // position, which is stored as the code.
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (EqualNoCase(nameOf(table[i]), name)) return static_cast<int>(i);
  }
  return -1;
}

bool ParsePlaceOptions(const std::vector<std::string>& rest, std::size_t from, Command& command,
                       std::string& error) {
  // Options come in pairs from index from onward. A repeated option keeps its last value, and an
  // option at the very end with no value is refused.
  for (std::size_t i = from; i < rest.size(); i += 2) {
    const std::string& option = rest[i];
    if (i + 1 >= rest.size()) {
      error = option + " needs a value";
      return false;
    }
    const std::string& value = rest[i + 1];
    long number = 0;
    if (option == "--country") {
      const int index =
          IndexOfName(countryTable, value, [](const CountryEntry& e) { return e.name; });
      if (index < 0) {
        error = "no country named " + value;
        return false;
      }
      command.country = static_cast<std::int16_t>(index);
    } else if (option == "--action") {
      const int index = IndexOfName(actionTable, value, [](const std::string& e) { return e; });
      if (index < 0) {
        error = "no action named " + value;
        return false;
      }
      command.action = static_cast<std::int16_t>(index);
    } else if (option == "--trigger") {
      // The trigger name must pass TriggerNameProblem. Only then is it stored as given.
      if (const std::string problem = TriggerNameProblem(value); !problem.empty()) {
        error = "--trigger: " + problem;
        return false;
      }
      command.trigger = value;
    } else if (option == "--facing") {
      if (!ParseNumber(value, 0, 255, number)) {
        error = "--facing takes a number from 0 to 255";
        return false;
      }
      command.facing = static_cast<std::int16_t>(number);
    } else if (option == "--condition") {
      if (!ParseNumber(value, 0, 256, number)) {
        error = "--condition takes a number from 0 to 256";
        return false;
      }
      command.condition = static_cast<std::int16_t>(number);
    } else {
      error = "unknown option " + option;
      return false;
    }
  }
  return true;
}

bool ParseCell(const std::string& text, Command& command, std::string& error, long first = 0) {
  long cell = 0;
  // The lowest allowed cell is first and the highest is kCellCount - 1. Place passes first = 1,
  // the others 0.
  if (!ParseNumber(text, first, kCellCount - 1, cell)) {
    error = "CELL must be a cell number from " + std::to_string(first) + " to 16383";
    return false;
  }
  command.cell = static_cast<std::int32_t>(cell);
  return true;
}

bool ParseInfo(const std::vector<std::string>& args, Command& command, std::string&) {
  // The table allows exactly one argument, so args[0] always exists.
  command.input = args[0];
  return true;
}

bool ParseResave(const std::vector<std::string>& args, Command& command, std::string& error) {
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    // --normalize may stand anywhere among the arguments. Exactly two other arguments must remain,
    // taken as IN then OUT.
    if (arg == "--normalize") {
      command.saveMode = SaveMode::kNormalize;
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) {
    error = "resave takes [--normalize] IN OUT";
    return false;
  }
  command.input = files[0];
  command.output = files[1];
  return true;
}

bool ParseRender(const std::vector<std::string>& args, Command& command, std::string& error) {
  // Render's own parser reads IN and OUT. They are copied out so OutputIsAnInput and OpenInput see
  // them.
  if (!ParseRenderArgs(args, command.render, error)) return false;
  command.input = command.render.input;
  command.output = command.render.output;
  return true;
}

bool ParsePlace(const std::vector<std::string>& args, Command& command, std::string& error) {
  command.input = args[0];
  command.output = args[1];
  command.code = args[2];
  // Cell 0 holds no object in a scenario file (the writer leaves it out).
  return ParseCell(args[3], command, error, 1) && ParsePlaceOptions(args, 4, command, error);
}

bool ParseDelete(const std::vector<std::string>& args, Command& command, std::string& error) {
  command.input = args[0];
  command.output = args[1];
  return ParseCell(args[2], command, error);
}

bool ParseNew(const std::vector<std::string>& args, Command& command, std::string& error) {
  // Exactly three arguments arrive: OUT, the literal --theater, and a name matched
  // case-insensitively against the mapName of kTheaters.
  if (args[1] != "--theater") {
    error = "new takes OUT --theater TEMPERATE|SNOW|INTERIOR";
    return false;
  }
  command.output = args[0];
  const int option = IndexOfName(kTheaters, args[2], [](const Theater& t) { return t.mapName; });
  if (option < 0) {
    error = "--theater takes TEMPERATE, SNOW or INTERIOR";
    return false;
  }
  // The matched table position is turned into a theater by NewMapTheater.
  command.theater = NewMapTheater(option);
  return true;
}

// IN OUT, then what the terrain edit reads.
template <bool (*ParseRest)(const std::vector<std::string>&, TerrainOptions&, std::string&)>
bool ParseTerrain(const std::vector<std::string>& args, Command& command, std::string& error) {
  command.input = args[0];
  command.output = args[1];
  // The rest-parser gets the whole args, IN and OUT included, which is why the terrain parsers
  // read from index 2.
  return ParseRest(args, command.terrain, error);
}

bool ParseInOut(const std::vector<std::string>& args, Command& command, std::string&) {
  command.input = args[0];
  command.output = args[1];
  return true;
}

bool ParseImportTerrain(const std::vector<std::string>& args, Command& command, std::string&) {
  command.input = args[0];
  // Import-terrain's order is IN, FROM, OUT, unlike the IN OUT order of the other edits.
  command.from = args[1];
  command.output = args[2];
  return true;
}

bool ParseCheck(const std::vector<std::string>& args, Command& command, std::string& error) {
  // Check sets neither input nor output, so OutputIsAnInput returns at once for it.
  return ParseCheckArgs(args, command.check, error);
}

// IN and OUT, then the overlay command's own arguments.
template <bool (*Parse)(const std::vector<std::string>&, OverlayOptions&, std::string&)>
bool ParseOverlay(const std::vector<std::string>& args, Command& command, std::string& error) {
  command.input = args[0];
  command.output = args[1];
  return Parse(args, command.overlay, error);
}

bool ParseScript(const std::vector<std::string>& args, Command& command, std::string& error) {
  if (!ParseScriptArgs(args, command.script, error)) return false;
  // In print mode the output stays empty, so no output-versus-input check applies.
  command.input = command.script.input;
  command.output = command.script.output;
  return true;
}

// IN OUT, then what the layer edit reads.
template <bool (*ParseRest)(const std::vector<std::string>&, LayerRequest&, std::string&)>
bool ParseLayer(const std::vector<std::string>& args, Command& command, std::string& error) {
  command.input = args[0];
  command.output = args[1];
  return ParseRest(args, command.layer, error);
}

// One subcommand: its name, the usage error of a wrong number of arguments,
// how many arguments it takes after its name, how they are read and how it
// runs.
struct Subcommand {
  const char* name;
  Command::Kind kind;
  const char* usage;
  // minArgs and maxArgs count the arguments after the subcommand's name, and the bounds are
  // inclusive. A parser may index up to minArgs - 1 without checking.
  std::size_t minArgs;
  std::size_t maxArgs;
  bool (*parse)(const std::vector<std::string>& args, Command& command, std::string& error);
  int (*run)(const Command& command, Tool& tool, std::ostream& out, std::ostream& err);
};

// The largest std::size_t, so a maxArgs of kAny never fails the upper-bound test.
constexpr std::size_t kAny = static_cast<std::size_t>(-1);

// Names must stay distinct, because ParseCommand takes the first entry whose name matches.
// Render's usage is empty and its range open, because ParseRenderArgs gives its own usage error.
constexpr Subcommand kSubcommands[] = {
    {"info", Command::Kind::Info, "info takes one file", 1, 1, ParseInfo, RunInfo},
    {"resave", Command::Kind::Resave, "resave takes [--normalize] IN OUT", 2, 3, ParseResave,
     RunResave},
    {"render", Command::Kind::Render, "", 0, kAny, ParseRender, RunRenderCommand},
    {"place", Command::Kind::Place, "place takes IN OUT CODE CELL", 4, kAny, ParsePlace, RunPlace},
    {"delete", Command::Kind::Delete, "delete takes IN OUT CELL", 3, 3, ParseDelete, RunDelete},
    {"new", Command::Kind::New, "new takes OUT --theater TEMPERATE|SNOW|INTERIOR", 3, 3, ParseNew,
     RunNew},
    {"import-terrain", Command::Kind::ImportTerrain, "import-terrain takes IN FROM OUT", 3, 3,
     ParseImportTerrain, RunImportTerrain},
    {"paint", Command::Kind::Paint, "paint takes IN OUT TEMPLATE CELL [--size N]", 4, 6,
     ParseTerrain<ParsePaintArgs>, RunTerrainCommand},
    {"fill", Command::Kind::Fill, "fill takes IN OUT TEMPLATE CELL", 4, 4,
     ParseTerrain<ParseFillArgs>, RunTerrainCommand},
    {"bounds", Command::Kind::Bounds, "bounds takes IN OUT X Y WIDTH HEIGHT", 6, 6,
     ParseTerrain<ParseBoundsArgs>, RunTerrainCommand},
    {"repack", Command::Kind::Repack, "repack takes IN OUT", 2, 2, ParseInOut, RunTerrainCommand},
    {"check", Command::Kind::Check, "check takes FILE...", 1, kAny, ParseCheck, RunCheckCommand},
    {"script", Command::Kind::Script, "script takes FILE, or --apply TEXT IN OUT", 1, 4,
     ParseScript, RunScriptCommand},
    {"waypoint", Command::Kind::Waypoint,
     "waypoint takes IN OUT N CELL, or IN OUT N --delete [--force]", 4, 5,
     ParseLayer<ParseWaypointArgs>, RunLayerCommand},
    {"cell-trigger", Command::Kind::CellTrigger,
     "cell-trigger takes IN OUT NAME CELL [CELL...], or IN OUT --clear CELL [CELL...]", 4, kAny,
     ParseLayer<ParseCellTriggerArgs>, RunLayerCommand},
    {"house", Command::Kind::House, "house takes IN OUT HOUSE KEY=VALUE [KEY=VALUE...]", 4, kAny,
     ParseLayer<ParseHouseArgs>, RunLayerCommand},
    {"base", Command::Kind::Base, "base takes IN OUT --add CODE CELL, or IN OUT --remove INDEX", 4,
     5, ParseLayer<ParseBaseArgs>, RunLayerCommand},
    {"overlay", Command::Kind::Overlay, "overlay takes IN OUT CODE CELL [--size N]", 4, 6,
     ParseOverlay<ParseOverlayArgs>, RunOverlayCommand},
    {"erase-overlay", Command::Kind::EraseOverlay, "erase-overlay takes IN OUT CELL [--size N]", 3,
     5, ParseOverlay<ParseEraseOverlayArgs>, RunOverlayCommand},
    {"smudge", Command::Kind::Smudge, "smudge takes IN OUT CODE CELL [--data N]", 4, 6,
     ParseOverlay<ParseSmudgeArgs>, RunOverlayCommand},
    {"erase-smudge", Command::Kind::EraseSmudge, "erase-smudge takes IN OUT CELL", 3, 3,
     ParseOverlay<ParseEraseSmudgeArgs>, RunOverlayCommand},
};

const Subcommand* FindSubcommand(Command::Kind kind) {
  for (const Subcommand& sub : kSubcommands)
    if (sub.kind == kind) return &sub;
  // A kind with no entry makes RunCommand return 1 without running anything.
  return nullptr;
}

// The device and inode of what path names, following links; false when it
// names nothing that can be asked.
bool FileIdentity(const std::string& path, dev_t& device, ino_t& inode) {
  struct stat st {};
  // stat follows symbolic links, so a link to the input reports the input's device and inode.
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
  device = st.st_dev;
  inode = st.st_ino;
  return true;
}

// Refuses an output that is the same file as an input, under whatever name
// (a link, "./", another hard link): writing it would replace the input
// before, or instead of, what the command was asked to make from it.
bool OutputIsAnInput(const Command& command, std::ostream& err) {
  dev_t outDevice = 0;
  ino_t outInode = 0;
  // An output that does not exist yet cannot be an input, so the command goes on.
  if (command.output.empty() || !FileIdentity(command.output, outDevice, outInode)) return false;
  // Both IN and FROM are compared. An empty one fails FileIdentity and is never taken as a match.
  for (const std::string* input : {&command.input, &command.from}) {
    dev_t device = 0;
    ino_t inode = 0;
    if (FileIdentity(*input, device, inode) && device == outDevice && inode == outInode) {
      err << "vesk-cli: " << command.output << ": the output is the same file as the input "
          << *input << "; refusing to overwrite it\n";
      return true;
    }
  }
  return false;
}

}  // namespace

bool ParseCommand(const std::vector<std::string>& args, Command& command, std::string& error) {
  // The Command is reset first, so fields no parser sets keep their defaults for the runner.
  command = Command{};
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // --game-dir may stand anywhere on the line and is removed before the subcommand is looked up.
    // A repeated --game-dir keeps the last directory.
    if (args[i] == "--game-dir") {
      if (i + 1 >= args.size()) {
        error = "--game-dir needs a directory";
        return false;
      }
      command.gameDir = args[++i];
    } else {
      rest.push_back(args[i]);
    }
  }
  if (rest.empty()) {
    error = "no command given";
    return false;
  }
  for (const Subcommand& sub : kSubcommands) {
    if (rest[0] != sub.name) continue;
    const std::vector<std::string> subArgs(rest.begin() + 1, rest.end());
    // The argument count is checked against the table before parsing, so parsers can index within
    // minArgs safely.
    if (subArgs.size() < sub.minArgs || subArgs.size() > sub.maxArgs) {
      error = sub.usage;
      return false;
    }
    command.kind = sub.kind;
    return sub.parse(subArgs, command, error);
  }
  error = "unknown command '" + rest[0] + "'";
  return false;
}

std::string InfoJson(const Document& doc, const GameData& game, const SectionCounts& counts) {
  const MapHeaderRecord& MapHeader = doc.MapHeader();
  const ScenarioSettingsRecord& ScenarioSettings = doc.ScenarioSettings();
  JsonWriter json;
  json.BeginObject();
  json.Key("theater");
  json.String(MapHeader.currentTheater);
  json.Key("bounds");
  json.BeginObject();
  // The four bounds are written in the fixed order left, top, right, bottom.
  const std::pair<const char*, int> bounds[] = {{"left", MapHeader.mapLeft},
                                                {"top", MapHeader.mapTop},
                                                {"right", MapHeader.mapRight},
                                                {"bottom", MapHeader.mapBottom}};
  for (const auto& [key, value] : bounds) {
    json.Key(key);
    json.Number(static_cast<long long>(value));
  }
  json.EndObject();
  json.Key("sections");
  json.BeginObject();
  for (std::size_t s = 0; s < kObjectSections.size(); ++s) {
    // Each section gets the lines and known counts that the Open command gathered.
    json.Key(kObjectSections[s].name);
    json.BeginObject();
    json.Key("lines");
    json.Number(static_cast<long long>(counts[s].lines));
    json.Key("known");
    json.Number(static_cast<long long>(counts[s].known));
    json.EndObject();
  }
  json.EndObject();
  json.Key("settings");
  WriteSettings(json, doc, game);
  json.Key("triggers");
  json.Number(static_cast<long long>(ScenarioSettings.TrigList.size()));
  json.Key("teamtypes");
  json.Number(static_cast<long long>(ScenarioSettings.TeamList.size()));
  json.Key("waypoints");
  json.BeginObject();
  for (int i = 0; i < kWaypointCount; ++i) {
    // Waypoints whose cell is 0 are left out. The rest are keyed by their number written as text,
    // for example "7": 2050.
    if (ScenarioSettings.Waypoints[i] == 0) continue;
    json.Key(std::to_string(i));
    json.Number(static_cast<long long>(ScenarioSettings.Waypoints[i]));
  }
  json.EndObject();
  // The layers, overlays and smudge come last, after the waypoints.
  WriteLayers(json, doc);
  json.Key("overlays");
  WriteOverlayCounts(json, doc);
  json.Key("smudge");
  WriteSmudgeList(json, doc);
  json.EndObject();
  return json.Text();
}

// doc is given the address of game's catalogue. This relies on game_ and game being declared, and
// so initialized, before doc.
Tool::Tool() : game_(std::make_unique<GameData>()), game(*game_), doc(&game.catalogue) {}

int RunCommand(const Command& command, std::ostream& out, std::ostream& err) {
  // The output-versus-input check and the --game-dir check both run before any game data is
  // loaded, so a refusal here costs no loading.
  if (OutputIsAnInput(command, err)) return 1;
  struct stat st {};
  if (!command.gameDir.empty() &&
      (::stat(command.gameDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
    err << "vesk-cli: --game-dir " << command.gameDir << ": not a folder\n";
    return 1;
  }
  Tool tool;
  // Each run builds a fresh Tool and loads the game data into it before the subcommand runs.
  LoadStatus status = LoadToolGameData(tool.game, tool.session, command.gameDir);
  if (!status.ok) {
    err << "vesk-cli: cannot load the game data of " << EditorDirectory() << ": "
        << OneLineText(status.message, status.title) << "\n";
    return 1;
  }
  const Subcommand* sub = FindSubcommand(command.kind);
  return sub ? sub->run(command, tool, out, err) : 1;
}

}  // namespace vesk::cli
