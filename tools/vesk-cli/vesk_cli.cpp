#include "tools/vesk-cli/vesk_cli.h"

#include <sys/stat.h>

#include "document/conventions.h"
#include "document/reference_tables.h"
#include "platform/editor_dir.h"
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
  const ScenarioSettingsRecord& s = doc.ScenarioSettings;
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

// Reads the command's input as the editor's Open does.
bool OpenInput(const Command& command, Tool& tool, std::ostream& err, SectionCounts* counts) {
  CommandResult result =
      OpenScenarioFile(command.input, tool.game, tool.session, tool.doc, counts);
  if (result.Done()) return true;
  err << "vesk-cli: " << OneLineText(result.message, result.title) << "\n";
  return false;
}

int RunInfo(const Command& command, Tool& tool, std::ostream& out, std::ostream& err) {
  SectionCounts counts{};
  if (!OpenInput(command, tool, err, &counts)) return 1;
  out << InfoJson(tool.doc, tool.game, counts) << "\n";
  return 0;
}

int RunResave(const Command& command, Tool& tool, std::ostream& err) {
  if (!OpenInput(command, tool, err, nullptr)) return 1;
  CommandResult result = SaveScenarioTo(command.output, tool.doc, tool.game);
  if (result.Done()) return 0;
  err << "vesk-cli: " << OneLineText(result.message, result.title) << "\n";
  return 1;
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
  error = "unknown command '" + rest[0] + "'";
  return false;
}

std::string InfoJson(const Document& doc, const GameData& game, const SectionCounts& counts) {
  const MapHeaderRecord& MapHeader = doc.MapHeader;
  const ScenarioSettingsRecord& ScenarioSettings = doc.ScenarioSettings;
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
  }
  return 1;
}

}  // namespace vesk::cli
