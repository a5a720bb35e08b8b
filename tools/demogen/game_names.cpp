// The game's movie and theme names, as the scenario files write them.
#include "tools/demogen/game_names.h"

namespace vesk::demogen {

// Built once, on the first call, as a function-local static and returned by reference, so callers
// may keep the reference. It includes the names the temperate scenario writes for Brief, Win, Lose
// and Action: ALLY1, SNOWBOMB, BMAP and LANDING.
const std::vector<std::string>& MovieNames() {
  static const std::vector<std::string> names = {
      "AAGUN",    "MIG",      "SFROZEN",  "AIRFIELD", "BATTLE",   "BMAP",     "BOMBRUN",
      "DPTHCHRG", "GRVESTNE", "MONTPASS", "MTNKFACT", "CRONTEST", "OILDRUM",  "ALLIEND",
      "RADRRAID", "SHIPYARD", "SHORBOMB", "SITDUCK",  "SLNTSRVC", "SNOWBASE", "EXECUTE",
      "REDINTRO", "NUKESTOK", "V2ROCKET", "SEARCH",   "BINOC",    "ELEVATOR", "FROZEN",
      "MCV",      "SHIPSINK", "SOVMCV",   "TRINITY",  "ALLYMORF", "APCESCPE", "BRDGTILT",
      "CRONFAIL", "STRAFE",   "DESTROYR", "DOUBLE",   "FLARE",    "SNSTRAFE", "LANDING",
      "ONTHPRWL", "OVERRUN",  "SNOWBOMB", "SOVCEMET", "TAKE_OFF", "TESLA",    "SOVIET8",
      "SPOTTER",  "ALLY1",    "ALLY2",    "ALLY4",    "SOVFINAL", "ASSESS",   "SOVIET10",
      "DUD",      "MCV_LAND", "MCVBRDGE", "PERISCOP", "SHORBOM1", "SHORBOM2", "SOVBATL",
      "SOVTSTAR", "AFTRMATH", "SOVIET11", "MASASSLT", "ENGLISH",  "SOVIET1",  "SOVIET2",
      "SOVIET3",  "SOVIET4",  "SOVIET5",  "SOVIET6",  "SOVIET7",  "PROLOG",   "AVERTED",
      "COUNTDWN", "MOVINGIN", "ALLY10",   "ALLY12",   "ALLY5",    "ALLY6",    "ALLY8",
      "TANYA1",   "TANYA2",   "ALLY10B",  "ALLY11",   "ALLY14",   "ALLY9",    "SPY",
      "TOOFAR",   "SOVIET12", "SOVIET13", "SOVIET9",  "BEACHEAD", "SOVIET14", "SIZZLE",
      "SIZZLE2",  "ANTEND",   "ANTINTRO",
  };
  return names;
}

// Built once and returned by reference like MovieNames. Each entry pairs the name a scenario's
// Theme key uses (BIGF226M in the temperate map, HELL226M in snow) with its jukebox title.
const std::vector<ThemeName>& ThemeNames() {
  static const std::vector<ThemeName> names = {
      {"BIGF226M", "Bigfoot"},
      {"CRUS226M", "Crush"},
      {"FAC1226M", "Face the Enemy 1"},
      {"FAC2226M", "Face the Enemy 2"},
      {"HELL226M", "Hell March"},
      {"RUN1226M", "Run for Your Life"},
      {"SMSH226M", "Smash"},
      {"TREN226M", "Trenches"},
      {"WORK226M", "Workmen"},
      {"AWAIT", "Await"},
      {"DENSE_R", "Dense"},
      {"FOGGER1A", "Fogger"},
      {"MUD1A", "Mud"},
      {"RADIO2", "Radio 2"},
      {"ROLLOUT", "Roll Out"},
      {"SNAKE", "Snake"},
      {"TERMINAT", "Terminate"},
      {"TWIN", "Twin"},
      {"VECTOR1A", "Vector"},
      {"MAP", "Map Selection"},
      {"SCORE", "Score Theme"},
      {"INTRO", "Intro Theme"},
      {"CREDITS", "End Credits Theme"},
      {"2ND_HAND", "2nd_Hand"},
      {"ARAZOID", "Arazoid"},
      {"BACKSTAB", "BackStab"},
      {"CHAOS2", "Chaos2"},
      {"SHUT_IT", "Shut_It"},
      {"TWINMIX1", "TwinMix1"},
      {"UNDER3", "Under3"},
      {"VR2", "VR2"},
      {"BOG", "Bog"},
      {"FLOAT_V2", "Floating"},
      {"GLOOM", "Gloom"},
      {"GRNDWIRE", "Ground Wire"},
      {"RPT", "Mech Man 2"},
      {"SEARCH", "Search"},
      {"TRACTION", "Traction"},
      {"WASTELND", "Wasteland"},
  };
  return names;
}

}  // namespace vesk::demogen
