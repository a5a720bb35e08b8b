#include "shell/commands.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "document/file_dialogs.h"
#include "document/scenario_keep_writer.h"
#include "document/scenario_reader.h"
#include "document/scenario_writer.h"
#include "platform/ascii.h"
#include "platform/name_lookup.h"
#include "platform/path_helpers.h"
#include "platform/progress_seam.h"
#include "platform/read_file.h"
#include "platform/safe_write.h"
#include "platform/temp_files.h"
#include "resources/catalogue.h"
#include "resources/disc_layouts.h"
#include "resources/game_resources.h"
#include "resources/movie_theme_lists.h"
#include "resources/palette.h"
#include "resources/pictures.h"
#include "resources/terrain.h"
#include "resources/theater.h"
#include "shell/editor_config.h"
#include "view/placement.h"

namespace vesk {

// The decoder writes its two files beside the map it is given. A private
// copy keeps them out of the user's folder (which may be read-only, or shared
// with another decoder run) and leaves nothing behind, also on failure.
LoadStatus LoadTerrainFromCopy(const std::string& path, const GameData& game, Document& doc,
                               const Ui& ui) {
  const std::string dir = MakePrivateDirectory();
  if (dir.empty())
    return LoadFailure("No temporary folder could be made for " + path, kIoErrorText);
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (!IsPlainFileName(name) || name.size() < 5) name = "MAP.INI";
  const std::string copy = dir + name;
  LoadStatus status;
  // A scratch copy, deleted below: no flush to disk.
  SafeWriteOptions scratch(LinkAtTarget::kRefuse);
  scratch.durable = false;
  if (!CopyFileSafely(path, copy, scratch)) {
    status = LoadFailure("Couldn't read " + path, kIoErrorText);
  } else {
    status = LoadTerrain(copy, game, doc, ui);
  }
  RemovePrivateDirectory(dir);
  return status;
}

namespace {

// What the editor refuses to open rather than read in part or as something
// else: a file that is no scenario (no [Map] section: binary data, another
// text), a map area the 128 x 128 grid cannot hold, more objects than the
// object table holds.
LoadStatus CheckScenarioShape(const std::string& path, const ScenarioSource& source,
                              const MapHeaderRecord& header) {
  if (!source.HasSection("Map"))
    return LoadFailure(path + ": the file has no [Map] section; it is not a scenario or map.",
                       kOpenErrorTitle);
  if (header.mapLeft < 0 || header.mapTop < 0 || header.mapRight >= kMapSize ||
      header.mapBottom >= kMapSize || header.mapRight < header.mapLeft ||
      header.mapBottom < header.mapTop)
    return LoadFailure(path + ": the map area (X=" + std::to_string(header.mapLeft) +
                           ", Y=" + std::to_string(header.mapTop) +
                           ", Width=" + std::to_string(header.mapRight - header.mapLeft + 1) +
                           ", Height=" + std::to_string(header.mapBottom - header.mapTop + 1) +
                           ") does not fit the 128 x 128 grid.",
                       kOpenErrorTitle);
  const std::int64_t objects = CountObjectLines(source);
  if (objects > RAcollection::kTableSize - 1)
    return LoadFailure(path + ": the file holds " + std::to_string(objects) +
                           " objects; the editor holds at most " +
                           std::to_string(RAcollection::kTableSize - 1) + ".",
                       kOpenErrorTitle);
  return LoadStatus{};
}

CommandResult Fail(const Ui& ui, const LoadStatus& status) {
  CloseWaitDlg(ui);
  return CommandResult::Failed(status);
}

}  // namespace

LoadStatus LoadTheaterCopy(const GameData& game, const Session& session, const std::string& theater,
                           std::unique_ptr<GameData>& loaded) {
  loaded = std::make_unique<GameData>(game);
  LoadStatus status = LoadPalette(*loaded, theater);
  if (status.ok) status = LoadTheater(*loaded, theater, session);
  if (status.ok) status = LoadPictures(*loaded, theater, session);
  if (status.ok) status = LoadObjectCodes(*loaded);
  if (!status.ok) loaded.reset();
  return status;
}

void CommitTheaterCopy(GameData& game, GameData&& loaded) {
  // GameData's assignment leaves the listener list alone and assigns the
  // catalogue in place, so subscribers and documents pointing at it stay.
  game = std::move(loaded);
  game.paletteTableChanged.Notify();
}

LoadStatus SwitchTheater(GameData& game, const Session& session, const std::string& theater) {
  std::unique_ptr<GameData> loaded;
  const LoadStatus status = LoadTheaterCopy(game, session, theater, loaded);
  if (status.ok) CommitTheaterCopy(game, std::move(*loaded));
  return status;
}

LoadStatus LoadToolGameData(GameData& game, Session& session, const std::string& gameDir) {
  if (!gameDir.empty()) {
    std::string dir = gameDir;
    session.EditorConfig.RApath = AddBackslash(dir);
  }
  for (auto load : {&LoadVideoList, &LoadThemeList, &LoadDiscLayouts}) {
    LoadStatus status = load(game);
    if (!status.ok) return status;
  }
  LoadStatus status = LoadCatalogue(game, session);
  if (status.ok) status = LoadPalette(game);
  if (status.ok) status = LoadObjectCodes(game);
  return status;
}

CommandResult OpenScenarioFile(const std::string& path, GameData& game, const Session& session,
                               Document& doc, SectionCounts* counts) {
  if (path.empty()) return CommandResult::Nothing("no file given");
  // A missing file ends the open silently; anything else that is no file to
  // read (a folder, a FIFO, a device, an empty file) is the user's to know.
  std::string text, why;
  bool missing = false;
  if (!ReadWholeFile(path, text, &why, &missing)) {
    if (missing) return CommandResult::Nothing(path + ": " + why);
    return CommandResult::Failed(LoadFailure(path + ": " + why, kOpenErrorTitle));
  }
  if (text.empty())
    return CommandResult::Failed(LoadFailure(path + ": the file is empty", kOpenErrorTitle));

  InitDlg(session.ui, "Unpacking Map...", 5);
  std::string raw = text;
  const ScenarioSource source(std::move(text));
  auto fresh = std::make_unique<Document>(&game.catalogue);
  MapHeaderRecord header;
  LoadStatus status = ReadMapHeader(source, header);
  if (!status.ok) return Fail(session.ui, status);
  status = CheckScenarioShape(path, source, header);
  if (!status.ok) return Fail(session.ui, status);
  fresh->SetMapHeader(header);
  const std::string theater = header.currentTheater;
  PackTexts packs = ReadPackTexts(source);
  fresh->SetPackTexts(std::move(packs.mapPackText), std::move(packs.overlayPackText));
  UpdateWait(session.ui);
  CloseWaitDlg(session.ui);

  // The land types of the terrain come from the file's theater's tiles, so
  // the theater is loaded first; the game takes it only with the terrain.
  std::unique_ptr<GameData> loaded;
  status = LoadTheaterCopy(game, session, theater, loaded);
  if (!status.ok) return Fail(session.ui, status);
  InitDlg(session.ui, "Unpacking Map...", 4);
  UpdateWait(session.ui);
  status = LoadTerrainFromCopy(path, *loaded, *fresh, session.ui);
  if (!status.ok) return Fail(session.ui, status);
  CloseWaitDlg(session.ui);
  CommitTheaterCopy(game, std::move(*loaded));
  loaded.reset();

  InitDlg(session.ui, "Reading INI Sections...", 5);
  UpdateWait(session.ui);
  RAcollection& objects = fresh->Objects();
  std::vector<ObjectOrigin> origins;
  for (std::size_t s = 0; s < kObjectSections.size(); ++s) {
    const std::int32_t first = objects.RAobjPointer();
    ReadObjectSection(source, std::string(kObjectSections[s].name), theater, objects, &origins);
    if (counts) {
      const std::int32_t end = objects.RAobjPointer();
      (*counts)[s].lines = end - first;
      (*counts)[s].known = 0;
      for (std::int32_t i = first; i < end; ++i)
        if (objects.PictureID(i) > 0) ++(*counts)[s].known;
    }
    if (s == 0 || s == 1 || s == 3) UpdateWait(session.ui);
  }

  // Every object read takes its cells for placing as a placed one does, so
  // nothing can be placed on top of it.
  for (std::int32_t i = 1; i < objects.RAobjPointer(); ++i) {
    if (objects.cellnum(i) == 0) continue;
    const std::int16_t picture = objects.PictureID(i);
    const int category =
        picture > 0 && picture < kCatalogueSize ? game.catalogue[picture].category : 0;
    int x = 0, y = 0;
    CellPosition(objects.cellnum(i), &x, &y);
    MarkOccupancy(*fresh, x, y, objects.Footprint(picture), OccupancyValue(category));
  }

  SettingsRead settings = ReadSettings(source, game);
  if (counts) {
    // The object lines that make no object were read too, and go back as
    // read.
    const CodePictureIndex pictures(game.catalogue);
    for (const KeptObjectLine& kept : settings.ScenarioSettings.KeptObjectLines) {
      const ObjectSection* section = FindObjectSection(kept.section);
      if (!section) continue;
      SectionCount& count = (*counts)[static_cast<std::size_t>(section - kObjectSections.data())];
      ++count.lines;
      const std::string code = GetField(kept.line, section->layout.FieldOf(ObjectField::kCode));
      if (pictures.Find(theater, code) > 0) ++count.known;
    }
  }
  fresh->SetScenarioSettings(std::move(settings.ScenarioSettings));
  fresh->SetTriggerNames(std::move(settings.trigNames), settings.trigCount);
  fresh->SetOriginal(CaptureOriginal(*fresh, std::move(raw), source.Text(), std::move(origins)));
  CloseWaitDlg(session.ui);
  doc.ReplaceContent(*fresh);
  return CommandResult::Ok();
}

CommandResult OpenScenario(WindowHandle owner, GameData& game, Session& session, Document& doc) {
  const std::string before = session.dialogPaths[kScenarioSlot];
  const std::string path = ShowOpenDialog(session, kScenarioSlot, owner, kScenarioFilter);
  if (path.empty()) return CommandResult::Nothing("no file chosen");
  CommandResult result = OpenScenarioFile(path, game, session, doc);
  if (!result.Done()) session.dialogPaths[kScenarioSlot] = before;
  return result;
}

CommandResult SaveScenario(const Document& doc, const GameData& game, const Session& session,
                           SaveMode mode) {
  const std::string& path = session.dialogPaths[kScenarioSlot];
  if (IsBlankText(path)) return CommandResult::Nothing("no file to save to");
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
    return CommandResult::Nothing(path + ": no file of this name to save over");
  return SaveScenarioTo(path, doc, game, mode);
}

CommandResult SaveScenarioTo(const std::string& path, const Document& doc, const GameData& game,
                             SaveMode mode) {
  LoadStatus status = WriteScenario(path, doc, game, mode);
  return status.ok ? CommandResult::Ok() : CommandResult::Failed(status);
}

CommandResult SaveScenarioAs(WindowHandle owner, const Document& doc, const GameData& game,
                             Session& session, SaveMode mode) {
  const std::string path = ShowSaveDialog(session, kScenarioSlot, owner, kScenarioFilter);
  if (path.empty()) return CommandResult::Nothing("no file chosen");
  return SaveScenarioTo(path, doc, game, mode);
}

}  // namespace vesk
