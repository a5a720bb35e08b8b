/*
 * Reads the data pack members VIDEOS.TXT and THEMES.TXT and turns each into a list of names, one
 * per non-blank line. It then rebuilds the game's video or theme list by handing the names, in
 * order, to AddVideoName or AddThemeName. The list is only touched when the read succeeds.
 */
#include "resources/movie_theme_lists.h"

#include "document/conventions.h"
#include "document/reference_tables.h"
#include "resources/data_pack.h"
#include "resources/delimited_fields.h"

namespace vesk {
namespace {

std::vector<std::string> ParseNames(std::string_view text, std::size_t keep) {
  std::vector<std::string> names;
  FieldReader reader(text);
  std::string line;
  while (reader.ReadLine(line)) {
    if (Trim(line).empty()) continue;
    // keep is npos for videos, so the whole line stays. For themes it is 10, and the cut comes
    // before the trim: "  THEMENAME1X" keeps "  THEMENAM" and trims to "THEMENAM".
    names.push_back(Trim(line.substr(0, keep)));
  }
  return names;
}

template <typename Array>
void Refill(GameData& game, Array& list, int& count, const std::vector<std::string>& names,
            bool (*add)(GameData&, const std::string&)) {
  // Entry 0 is left alone and count starts again from 0. The first name the add function refuses
  // ends the refill, and later names are dropped.
  for (std::size_t i = 1; i < list.size(); ++i) list[i].clear();
  count = 0;
  for (const auto& n : names)
    if (!add(game, n)) break;
}

}  // namespace

std::vector<std::string> ParseVideoNames(std::string_view text) {
  return ParseNames(text, std::string::npos);
}

std::vector<std::string> ParseThemeNames(std::string_view text) { return ParseNames(text, 10); }

LoadStatus LoadVideoList(GameData& game) {
  std::string text;
  LoadStatus status = ReadExtractedMember("VIDEOS.TXT", text);
  if (status.ok) Refill(game, game.videoList, game.videoCount, ParseVideoNames(text), AddVideoName);
  return status;
}

LoadStatus LoadThemeList(GameData& game) {
  std::string text;
  LoadStatus status = ReadExtractedMember("THEMES.TXT", text);
  if (status.ok) Refill(game, game.themeList, game.themeCount, ParseThemeNames(text), AddThemeName);
  return status;
}

}  // namespace vesk
