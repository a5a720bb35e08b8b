#include "tools/vesk-cli/vesk_cli.h"

#include <sys/stat.h>

#include "document/conventions.h"
#include "document/document_state.h"
#include "document/reference_tables.h"
#include "document/scenario_writer.h"
#include "platform/message_seam.h"
#include "tools/vesk-cli/json_text.h"

namespace vesk::cli {
namespace {

// Message boxes become lines on the error stream; ending the program is
// remembered so the command can fail.
class StreamMessages final : public MessageSeam {
 public:
  explicit StreamMessages(std::ostream& err) : err_(err) {}
  MsgAnswer Show(const std::string& text, const std::string& title, MsgButtons buttons) override {
    err_ << "vesk-cli: " << (title.empty() ? "" : title + ": ") << OneLine(text) << "\n";
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes
                                                                              : MsgAnswer::Ok;
  }
  void EndProgram(int) override { ended = true; }
  bool ended = false;

 private:
  static std::string OneLine(std::string text) {
    for (char& c : text) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
  }
  std::ostream& err_;
};

// Installs a seam for the lifetime of the object.
class ScopedMessages {
 public:
  explicit ScopedMessages(std::ostream& err) : seam_(err) { SetMessageSeam(&seam_); }
  ~ScopedMessages() { SetMessageSeam(nullptr); }
  bool Ended() const { return seam_.ended; }

 private:
  StreamMessages seam_;
};

std::string MovieName(int choice) {
  return choice >= 1 && choice <= videoCount && choice < kVideoListSize ? videoList[choice]
                                                                        : "<none>";
}

std::string ThemeName(int choice) {
  return choice >= 1 && choice <= themeCount && choice < kThemeListSize ? themeList[choice]
                                                                        : "<none>";
}

void WriteSettings(JsonWriter& json) {
  const ScenarioSettingsRecord& s = ScenarioSettings;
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
    json.String(MovieName(choice));
  }
  json.Key("Theme");
  json.String(ThemeName(s.Theme));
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

int RunInfo(const Command& command, std::ostream& out, std::ostream& err) {
  ReadResult read = ReadScenarioFile(command.input);
  if (!read.ok) {
    err << "vesk-cli: " << read.error << "\n";
    return 1;
  }
  out << InfoJson(read) << "\n";
  return 0;
}

int RunResave(const Command& command, std::ostream& err, const ScopedMessages& messages) {
  ReadResult read = ReadScenarioFile(command.input);
  if (!read.ok) {
    err << "vesk-cli: " << read.error << "\n";
    return 1;
  }
  if (messages.Ended()) return 1;
  // A failed write has reported itself through the message seam.
  return WriteScenario(command.output) ? 0 : 1;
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
  error = "unknown command '" + rest[0] + "'";
  return false;
}

std::string InfoJson(const ReadResult& read) {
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
    json.Number(static_cast<long long>(read.sections[s].lines));
    json.Key("known");
    json.Number(static_cast<long long>(read.sections[s].known));
    json.EndObject();
  }
  json.EndObject();
  json.Key("settings");
  WriteSettings(json);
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

int RunCommand(const Command& command, std::ostream& out, std::ostream& err) {
  ScopedMessages messages(err);
  std::string error;
  struct stat st {};
  if (!command.gameDir.empty() &&
      (::stat(command.gameDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
    err << "vesk-cli: --game-dir " << command.gameDir << ": not a folder\n";
    return 1;
  }
  if (!LoadToolResources(command.gameDir, &error)) {
    err << "vesk-cli: " << error << "\n";
    return 1;
  }
  switch (command.kind) {
    case Command::Kind::Info:
      return RunInfo(command, out, err);
    case Command::Kind::Resave:
      return RunResave(command, err, messages);
  }
  return 1;
}

}  // namespace vesk::cli
