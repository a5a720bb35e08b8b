/*
 * Provides the tool's start-up loading and a scenario read that follows the Open command's order.
 * LoadToolResources resets the shared document and resource state, can point the editor's config
 * at a game directory, then runs the loaders in a fixed order. ReadScenarioFile first checks the
 * file itself, then reads the header, pack texts, object sections and settings into that shared
 * state. It counts, per section, how many objects were added and how many have a picture.
 */
#include "tools/vesk-cli/tool_scenario.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "document/document_state.h"
#include "document/scenario_reader.h"
#include "platform/editor_dir.h"
#include "platform/path_helpers.h"
#include "resources/catalogue.h"
#include "resources/disc_layouts.h"
#include "resources/movie_theme_lists.h"
#include "resources/resource_state.h"

namespace vesk::cli {
namespace {

// The message of a failed load on one line, with its title when it has one.
std::string StatusText(const LoadStatus& status) {
  std::string text = status.message;
  if (!status.title.empty()) text = status.title + ": " + text;
  for (char& c : text) {
    // CR and LF become spaces, so "A\r\nB" turns into "A  B" and the message stays on one line of
    // the caller's stderr.
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

bool LoadToolResources(const std::string& gameDir, std::string* error) {
  // Both states are reset first, so a second load in the same process starts from nothing.
  ResetDocumentState();
  ResetResourceState();
  if (!gameDir.empty()) {
    EditorConfig.RApath = gameDir;
    // AddBackslash makes the stored game path end in a separator, so later file names can be
    // appended to it.
    AddBackslash(EditorConfig.RApath);
  }
  // The loaders run in this order, and the first failure stops the loop. Later lists are then not
  // loaded, and the message names the failed loader's status.
  for (LoadStatus (*load)() :
       {&LoadVideoList, &LoadThemeList, &LoadDiscLayouts, &LoadCatalogue, &LoadObjectCodes}) {
    LoadStatus status = load();
    if (!status.ok) {
      *error = "cannot load the game data of " + EditorDirectory() + ": " + StatusText(status);
      return false;
    }
  }
  return true;
}

ReadResult ReadScenarioFile(const std::string& path) {
  ReadResult result;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    result.error = path + ": " + std::strerror(errno);
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.error = path + ": not a regular file";
    return result;
  }
  // A zero-size file is refused before the header reader sees it.
  if (st.st_size == 0) {
    result.error = path + ": the file is empty";
    return result;
  }
  if (!ReadMapHeader(path)) {
    result.error = "Invalid Theater , or File I/O error";
    return result;
  }
  ReadPackTexts(path);
  // The collection is cleared after the header and pack texts, just before the object sections
  // that fill it.
  RAcoll.Clear();
  for (std::size_t s = 0; s < kObjectSections.size(); ++s) {
    // The counts come from how far RAobjPointer moves while one section is read. For example, a
    // move from 10 to 14 records 4 lines, which are objects 10 to 13.
    const std::int32_t first = RAcoll.RAobjPointer();
    ReadObjectSection(path, kObjectSections[s]);
    const std::int32_t end = RAcoll.RAobjPointer();
    result.sections[s].lines = end - first;
    for (std::int32_t i = first; i < end; ++i) {
      // Only objects with a positive PictureID count as known.
      if (RAcoll.PictureID(i) > 0) ++result.sections[s].known;
    }
  }
  ReadSettings(path);
  result.ok = true;
  return result;
}

}  // namespace vesk::cli
