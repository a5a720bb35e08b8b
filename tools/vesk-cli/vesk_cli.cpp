#include "tools/vesk-cli/vesk_cli.h"

#include <sys/stat.h>

#include <array>

#include "document/conventions.h"
#include "document/reference_tables.h"
#include "platform/ascii.h"
#include "platform/editor_dir.h"
#include "shell/edit_commands.h"
#include "tools/vesk-cli/json_text.h"

namespace vesk::cli {
namespace {

// A failure's message on one line, with its title when it has one.
std::string OneLineText(const std::string& message, const std::string& title) {
  std::string text = title.empty() ? message : title + ": " + message;
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

std::string MovieName(const GameData& game, int choice) {
  return choice >= 1 && choice <= game.videoCount && choice < kVideoListSize
             ? game.videoList[static_cast<std::size_t>(choice)]
             : "<none>";
}

std::string ThemeName(const GameData& game, int choice) {
  return choice >= 1 && choice <= game.themeCount && choice < kThemeListSize
             ? game.themeList[static_cast<std::size_t>(choice)]
             : "<none>";
}

void WriteSettings(JsonWriter& json, const Document& doc, const GameData& game) {
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  json.BeginObject();
  json.Key("Name");
  json.String(s.Name);
  const std::pair<const char*, int> movies[] = {{"Intro", s.Intro},
                                                {"Brief", s.Brief},
                                                {"Action", s.Action},
                                                {"Lose", s.Lose},
                                                {"Win", s.Win}};
  for (const auto& [key, choice] : movies) {
    json.Key(key);
    json.String(MovieName(game, choice));
  }
  json.Key("Theme");
  json.String(ThemeName(game, s.Theme));
  json.Key("Player");
  json.String(s.Player >= 0 && s.Player < kCountryCount ? countryTable[s.Player].name : "");
  const std::pair<const char*, bool> flags[] = {
      {"NoSpyPlane", s.NoSpyPlane},      {"TruckCrate", s.TruckCrate},
      {"FillSilos", s.FillSilos},        {"CivEvac", s.CivEvac},
      {"SkipScore", s.SkipScore},        {"OneTimeOnly", s.OneTimeOnly},
      {"EndOfGame", s.EndOfGame},        {"ToCarryOver", s.ToCarryOver},
      {"ToInherit", s.ToInherit},        {"TimerInherit", s.TimerInherit},
      {"SkipMapSelect", s.SkipMapSelect}};
  for (const auto& [key, value] : flags) {
    json.Key(key);
    json.Bool(value);
  }
  json.Key("CarryOverMoney");
  json.Number(TextNumber(s.CarryOverMoney));
  json.Key("CarryOverCap");
  json.Number(TextNumber(s.CarryOverCap));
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

// Tells a command's failure on stderr; whether the command was done.
bool Reported(const CommandResult& result, std::ostream& err) {
  if (result.Done()) return true;
  err << "vesk-cli: " << OneLineText(result.message, result.title) << "\n";
  return false;
}

// Reads the command's input as the editor's Open does.
bool OpenInput(const Command& command, Tool& tool, std::ostream& err, SectionCounts* counts) {
  return Reported(OpenScenarioFile(command.input, tool.game, tool.session, tool.doc, counts), err);
}

// Writes OUT.
int WriteOutput(const Command& command, Tool& tool, std::ostream& err) {
  return Reported(SaveScenarioTo(command.output, tool.doc, tool.game), err) ? 0 : 1;
}

// Writes OUT after an edit that was done.
int WriteEdited(const CommandResult& edit, const Command& command, Tool& tool, std::ostream& err) {
  return Reported(edit, err) ? WriteOutput(command, tool, err) : 1;
}

int RunInfo(const Command& command, Tool& tool, std::ostream& out, std::ostream& err) {
  SectionCounts counts{};
  if (!OpenInput(command, tool, err, &counts)) return 1;
  out << InfoJson(tool.doc, tool.game, counts) << "\n";
  return 0;
}

int RunResave(const Command& command, Tool& tool, std::ostream& err) {
  if (!OpenInput(command, tool, err, nullptr)) return 1;
  return WriteOutput(command, tool, err);
}

int RunPlace(const Command& command, Tool& tool, std::ostream& err) {
  if (!OpenInput(command, tool, err, nullptr)) return 1;
  PlaceRequest request;
  request.picture = PictureOfCode(tool.game, command.code);
  if (request.picture == 0) {
    err << "vesk-cli: no object with the code " << command.code << " in the catalogue\n";
    return 1;
  }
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
  return WriteOutput(command, tool, err);
}

int RunDelete(const Command& command, Tool& tool, std::ostream& err) {
  if (!OpenInput(command, tool, err, nullptr)) return 1;
  return WriteEdited(DeleteObjectAt(tool.doc, tool.game, command.cell), command, tool, err);
}

int RunNew(const Command& command, Tool& tool, std::ostream& err) {
  return WriteEdited(NewMap(tool.doc, tool.game, tool.session, command.theater), command, tool, err);
}

int RunImportTerrain(const Command& command, Tool& tool, std::ostream& err) {
  if (!OpenInput(command, tool, err, nullptr)) return 1;
  return WriteEdited(ImportTerrain(tool.doc, tool.game, command.from), command, tool, err);
}

// A whole decimal number within [low, high].
bool ParseNumber(const std::string& text, long low, long high, long& value) {
  if (text.empty() || text.size() > 9) return false;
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
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (EqualNoCase(nameOf(table[i]), name)) return static_cast<int>(i);
  }
  return -1;
}

bool ParsePlaceOptions(const std::vector<std::string>& rest, std::size_t from, Command& command,
                       std::string& error) {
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

bool ParseCell(const std::string& text, Command& command, std::string& error) {
  long cell = 0;
  if (!ParseNumber(text, 0, kCellCount - 1, cell)) {
    error = "CELL must be a cell number from 0 to 16383";
    return false;
  }
  command.cell = static_cast<std::int32_t>(cell);
  return true;
}

}  // namespace

bool ParseCommand(const std::vector<std::string>& args, Command& command, std::string& error) {
  command = Command{};
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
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
  if (rest[0] == "info") {
    if (rest.size() != 2) {
      error = "info takes one file";
      return false;
    }
    command.kind = Command::Kind::Info;
    command.input = rest[1];
    return true;
  }
  if (rest[0] == "resave") {
    if (rest.size() != 3) {
      error = "resave takes an input and an output file";
      return false;
    }
    command.kind = Command::Kind::Resave;
    command.input = rest[1];
    command.output = rest[2];
    return true;
  }
  if (rest[0] == "render") {
    command.kind = Command::Kind::Render;
    if (!ParseRenderArgs(std::vector<std::string>(rest.begin() + 1, rest.end()), command.render,
                         error))
      return false;
    command.input = command.render.input;
    command.output = command.render.output;
    return true;
  }
  if (rest[0] == "place") {
    if (rest.size() < 5) {
      error = "place takes IN OUT CODE CELL";
      return false;
    }
    command.kind = Command::Kind::Place;
    command.input = rest[1];
    command.output = rest[2];
    command.code = rest[3];
    return ParseCell(rest[4], command, error) && ParsePlaceOptions(rest, 5, command, error);
  }
  if (rest[0] == "delete") {
    if (rest.size() != 4) {
      error = "delete takes IN OUT CELL";
      return false;
    }
    command.kind = Command::Kind::Delete;
    command.input = rest[1];
    command.output = rest[2];
    return ParseCell(rest[3], command, error);
  }
  if (rest[0] == "new") {
    if (rest.size() != 4 || rest[2] != "--theater") {
      error = "new takes OUT --theater TEMPERATE|SNOW|INTERIOR";
      return false;
    }
    command.kind = Command::Kind::New;
    command.output = rest[1];
    const int option = IndexOfName(std::array<std::string, 3>{"TEMPERATE", "SNOW", "INTERIOR"},
                                   rest[3], [](const std::string& e) { return e; });
    if (option < 0) {
      error = "--theater takes TEMPERATE, SNOW or INTERIOR";
      return false;
    }
    command.theater = NewMapTheater(option);
    return true;
  }
  if (rest[0] == "import-terrain") {
    if (rest.size() != 4) {
      error = "import-terrain takes IN FROM OUT";
      return false;
    }
    command.kind = Command::Kind::ImportTerrain;
    command.input = rest[1];
    command.from = rest[2];
    command.output = rest[3];
    return true;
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
    json.Key(kObjectSections[s]);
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
    if (ScenarioSettings.Waypoints[i] == 0) continue;
    json.Key(std::to_string(i));
    json.Number(static_cast<long long>(ScenarioSettings.Waypoints[i]));
  }
  json.EndObject();
  json.EndObject();
  return json.Text();
}

Tool::Tool() : game_(std::make_unique<GameData>()), game(*game_), doc(&game.catalogue) {}

int RunCommand(const Command& command, std::ostream& out, std::ostream& err) {
  struct stat st {};
  if (!command.gameDir.empty() &&
      (::stat(command.gameDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
    err << "vesk-cli: --game-dir " << command.gameDir << ": not a folder\n";
    return 1;
  }
  Tool tool;
  LoadStatus status = LoadToolGameData(tool.game, tool.session, command.gameDir);
  if (!status.ok) {
    err << "vesk-cli: cannot load the game data of " << EditorDirectory() << ": "
        << OneLineText(status.message, status.title) << "\n";
    return 1;
  }
  switch (command.kind) {
    case Command::Kind::Info:
      return RunInfo(command, tool, out, err);
    case Command::Kind::Resave:
      return RunResave(command, tool, err);
    case Command::Kind::Render:
      if (!OpenInput(command, tool, err, nullptr)) return 1;
      return RunRender(SceneOf(tool.doc, tool.game), command.render, err);
    case Command::Kind::Place:
      return RunPlace(command, tool, err);
    case Command::Kind::Delete:
      return RunDelete(command, tool, err);
    case Command::Kind::New:
      return RunNew(command, tool, err);
    case Command::Kind::ImportTerrain:
      return RunImportTerrain(command, tool, err);
  }
  return 1;
}

}  // namespace vesk::cli
