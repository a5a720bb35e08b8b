/*
 * Builds the four demo scenarios (temperate, snow and interior single-player maps and a
 * multiplayer map) as INI text, together with the grids and object list a picture of each map
 * needs. Each scenario function first shapes the land by painting corners on a MapBuilder and
 * calls BuildTiles, then places objects through a Scene. The Scene finds each object a free cell
 * and records both an INI line and a PlacedObject. Finish turns the Scene and a Story into INI
 * sections in a fixed order and copies the map grids into the Scenario. The first placement
 * failure is kept in Scene::error, and it fails that scenario and BuildDemoScenarios.
 */
#include "tools/demogen/demo_scenarios.h"

#include <array>
#include <map>

#include "tools/demogen/canvas.h"
#include "tools/demogen/map_builder.h"
#include "tools/demogen/object_facts.h"

namespace vesk::demogen {
namespace {

// A wobble of ±amp around 0 along t, linear between hashed knots.
int Wobble(int t, int period, int amp, std::uint32_t seed) {
  // k is the knot at or below t and f is how far past it, so for t ≥ 0 the result blends knot k
  // and knot k+1 linearly. For example, with period 6 and t 14: k is 2, f is 2, and the result is
  // (knot(2)*4 + knot(3)*2)/6, with the integer division truncating.
  const int k = t / period, f = t % period;
  // Each knot comes from Hash3 of the knot index, the seed and 5. It is reduced modulo 2*amp+1 and
  // shifted down by amp, so it lies in [-amp, amp]; for amp 3 that is the seven values -3 to 3.
  auto knot = [&](int i) {
    return static_cast<int>(Hash3(static_cast<std::uint32_t>(i), seed, 5) %
                            static_cast<std::uint32_t>(2 * amp + 1)) -
           amp;
  };
  return (knot(k) * (period - f) + knot(k + 1) * f) / period;
}

// Linear scan of ObjectFacts that returns the first matching category, or 0 when no fact has this
// code. Structure, Squad and Tree do not call this; they record the fixed categories 1, 4 and 5.
int CategoryOf(const std::string& code) {
  for (const ObjectFact& f : ObjectFacts()) {
    if (code == f.code) return f.category;
  }
  return 0;
}

// One scenario being put together: the map, its objects and its text.
class Scene {
 public:
  // x, y, w, h are the playable rectangle and go straight to MapBuilder; Finish later reads the
  // bounds back from the map, not from these arguments.
  Scene(Theater theater, int x, int y, int w, int h) : map(theater, x, y, w, h) {}

  MapBuilder map;
  // Holds the first placement failure only: Place writes it only while it is empty. Wood and the
  // ice and box loops put back the earlier value so that their misses are tolerated.
  std::string error;

  // Places an object at (x, y) or the nearest free fitting cell within a
  // few cells (searched ring by ring, in a fixed order); returns the cell or
  // -1 and notes the failure.
  int Place(const std::string& code, int x, int y) {
    // Ring r=0 is the requested cell itself; ring r is the border of the square at Chebyshev
    // distance r, up to 8. Each ring is scanned row by row from top to bottom and left to right.
    // For example, if (x, y) is taken, ring 1 tries (x-1,y-1), (x,y-1), (x+1,y-1), (x-1,y) and so
    // on.
    for (int r = 0; r <= 8; ++r) {
      for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
          // Skips the inside of the square, which earlier rings already tried, so ring r costs 8r
          // tries and a full search is 1 + 8*(1+…+8) = 289 tries.
          if (std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy) != r) continue;
          // A true result from Occupy is taken as the object now holding that cell, so the cell is
          // returned without a second step.
          if (map.Occupy(code, x + dx, y + dy)) return MapBuilder::Cell(x + dx, y + dy);
        }
      }
    }
    if (error.empty())
      error = "no room for " + code + " near " + std::to_string(x) + "," + std::to_string(y);
    return -1;
  }

  // The line is house, code, strength (256 by default), cell, a literal 0, the trigger name, then
  // literals 1 and 0. On failure nothing is recorded and -1 is passed back.
  int Structure(const std::string& house, const std::string& code, int x, int y,
                const std::string& trigger = "None", int strength = 256) {
    const int cell = Place(code, x, y);
    if (cell < 0) return cell;
    structures.push_back(house + "," + code + "," + std::to_string(strength) + "," +
                         std::to_string(cell) + ",0," + trigger + ",1,0");
    objects.push_back({house, code, cell, 1});
    return cell;
  }
  // The line is house, code, 256, cell, facing, mission, trigger. A failed placement leaves no
  // line and no PlacedObject.
  void Unit(const std::string& house, const std::string& code, int x, int y, int facing,
            const std::string& mission, const std::string& trigger = "None") {
    const int cell = Place(code, x, y);
    if (cell < 0) return;
    const std::string line = house + "," + code + ",256," + std::to_string(cell) + "," +
                             std::to_string(facing) + "," + mission + "," + trigger;
    // Category 3 goes to SHIPS and every other category to UNITS, so a code missing from
    // ObjectFacts (category 0) is written as a unit.
    const int category = CategoryOf(code);
    (category == 3 ? ships : units).push_back(line);
    objects.push_back({house, code, cell, category});
  }
  // A squad of infantry sharing cells, four to a cell.
  void Squad(const std::string& house, const std::vector<std::string>& codes, int x, int y,
             int facing, const std::string& mission, const std::string& trigger = "None") {
    // Only the first member of each group of four goes through Place; the next three reuse its
    // cell. Each group starts one column further east: members 0–3 ask for x, members 4–7 for x+1.
    // If a group cannot be placed, it and all later members are dropped, but earlier groups stay.
    int cell = -1;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      if (i % 4 == 0) {
        cell = Place(codes[i], x + static_cast<int>(i / 4), y);
        if (cell < 0) return;
      }
      // The sub-cell 1–4 comes from i % 4. In infantry lines the mission comes before the facing,
      // the reverse of Unit's order.
      infantry.push_back(house + "," + codes[i] + ",256," + std::to_string(cell) + "," +
                         std::to_string(1 + i % 4) + "," + mission + "," + std::to_string(facing) +
                         "," + trigger);
      objects.push_back({house, codes[i], cell, 4});
    }
  }
  // Used for trees and also mines, ice floes and boxes. Its line is "cell=code" in TERRAIN rather
  // than a numbered entry, and its PlacedObject has an empty house.
  void Tree(const std::string& code, int x, int y) {
    const int cell = Place(code, x, y);
    if (cell < 0) return;
    terrain.push_back(std::to_string(cell) + "=" + code);
    objects.push_back({"", code, cell, 5});
  }
  // A wood: trees scattered around (x, y).
  void Wood(int x, int y, int count, int spread, std::uint32_t seed, bool clumps) {
    static const char* const kTrees[] = {"T01", "T02", "T03", "T05", "T06", "T07", "T08", "T10",
                                         "T11", "T12", "T13", "T14", "T15", "T16", "T17"};
    static const char* const kClumps[] = {"TC01", "TC02", "TC03", "TC04", "TC05"};
    for (int i = 0; i < count; ++i) {
      // One hash per tree drives everything. The low bits give dx and the bits from 10 give dy,
      // each modulo 2*spread+1 and then centred; with spread 5 both lie in -5..5. Bits 20–21 make
      // one value in four a clump when clumps are allowed, and the bits from 22 pick which clump
      // or tree.
      const std::uint32_t h = Hash3(static_cast<std::uint32_t>(i), seed, 9);
      const int dx = static_cast<int>(h % static_cast<std::uint32_t>(2 * spread + 1)) - spread;
      const int dy =
          static_cast<int>((h >> 10) % static_cast<std::uint32_t>(2 * spread + 1)) - spread;
      const std::string code =
          clumps && (h >> 20) % 4 == 0 ? kClumps[(h >> 22) % 5] : kTrees[(h >> 22) % 15];
      // A failed Tree adds no terrain line, so an unchanged size means a miss. Saving the old
      // error rather than clearing it keeps any failure recorded before the wood.
      const int before = static_cast<int>(terrain.size());
      std::string saved = error;
      Tree(code, x + dx, y + dy);
      if (static_cast<int>(terrain.size()) == before) error = saved;  // a crowded wood is fine
    }
  }
  // Only records the cell and occupies nothing, so a waypoint may share a cell with an object, and
  // reusing a number overwrites it. Because the map is ordered, Finish writes waypoints in
  // ascending number.
  void Waypoint(int number, int x, int y) { waypoints[number] = MapBuilder::Cell(x, y); }

  // INI lines in placement order; Finish numbers UNITS, SHIPS, INFANTRY and STRUCTURES from 0 in
  // this order.
  std::vector<std::string> structures, units, ships, infantry, terrain;
  std::map<int, int> waypoints;
  std::vector<PlacedObject> objects;
};

// Builds INI text with CR LF line ends; Section puts a blank line before every section except the
// first.
class Ini {
 public:
  void Section(const std::string& name) {
    if (!text.empty()) text += "\r\n";
    text += "[" + name + "]\r\n";
  }
  void Line(const std::string& line) { text += line + "\r\n"; }
  void Key(const std::string& key, const std::string& value) { Line(key + "=" + value); }
  // Writes "0=…", "1=…" and so on, numbering from 0.
  void Numbered(const std::string& name, const std::vector<std::string>& lines) {
    Section(name);
    for (std::size_t i = 0; i < lines.size(); ++i) Key(std::to_string(i), lines[i]);
  }
  std::string text;
};

// Text parts of one scenario. The multiplayer map sets only name, because Finish skips the house,
// team, trigger and Base sections for it.
struct Story {
  std::string name, brief, win, lose, action, player, theme;
  std::vector<std::string> houses;  // house sections: "Name|Edge|Credits|Allies"
  std::vector<std::string> teamTypes, triggers, cellTriggers, briefing;
};

// Splits on '|' and keeps empty fields, so "Neutral|||Special" gives Neutral, "", "", Special.
// f[1] to f[3] are read without a check, so every house string needs at least three bars. Empty
// Edge, Credits or Allies fields are left out.
void WriteHouse(Ini& ini, const std::string& fields) {
  std::vector<std::string> f;
  std::size_t at = 0;
  for (;;) {
    const std::size_t bar = fields.find('|', at);
    f.push_back(fields.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  ini.Section(f[0]);
  if (!f[1].empty()) ini.Key("Edge", f[1]);
  if (!f[2].empty()) ini.Key("Credits", f[2]);
  ini.Key("MaxUnit", "150");
  ini.Key("MaxInfantry", "150");
  ini.Key("MaxBuilding", "150");
  if (!f[3].empty()) ini.Key("Allies", f[3]);
}

// Sections are always written in this order: Basic (plus the house sections, TeamTypes and Trigs
// for single-player), Map, Waypoints, MapPack, TERRAIN, Base (single-player only), OverlayPack.
// CellTriggers, the four numbered object sections and Briefing are added only when they are
// non-empty. Multiplayer Basic holds only Name and NewINIFormat.
void Finish(Scene& scene, const Story& story, bool multiplayer, Scenario& out) {
  const MapBuilder& map = scene.map;
  Ini ini;
  ini.Section("Basic");
  ini.Key("Name", story.name);
  if (multiplayer) {
    ini.Key("NewINIFormat", "3");
  } else {
    ini.Key("Intro", "<none>");
    ini.Key("Brief", story.brief);
    ini.Key("Win", story.win);
    ini.Key("Lose", story.lose);
    ini.Key("Action", story.action);
    ini.Key("Player", story.player);
    ini.Key("Theme", story.theme);
    for (const char* kv : {"CarryOverMoney=0", "ToCarryOver=no", "ToInherit=no", "TimerInherit=no",
                           "CivEvac=no", "NewINIFormat=3", "CarryOverCap=0", "EndOfGame=no",
                           "NoSpyPlane=no", "SkipScore=no", "OneTimeOnly=no", "SkipMapSelect=no",
                           "Official=no", "FillSilos=no", "TruckCrate=no", "Percent=0"}) {
      ini.Line(kv);
    }
    for (const std::string& h : story.houses) WriteHouse(ini, h);
    ini.Section("TeamTypes");
    for (const std::string& t : story.teamTypes) ini.Line(t);
    ini.Section("Trigs");
    for (const std::string& t : story.triggers) ini.Line(t);
  }
  ini.Section("Map");
  ini.Key("Theater", std::string(GameTheater(map.theater()).mapName));
  ini.Key("X", std::to_string(map.left()));
  ini.Key("Y", std::to_string(map.top()));
  // Left/right and top/bottom are inclusive bounds, so a map from column 24 to column 103 is 80
  // wide.
  ini.Key("Width", std::to_string(map.right() - map.left() + 1));
  ini.Key("Height", std::to_string(map.bottom() - map.top() + 1));
  ini.Section("Waypoints");
  for (const auto& [n, cell] : scene.waypoints) ini.Key(std::to_string(n), std::to_string(cell));
  if (!story.cellTriggers.empty()) {
    ini.Section("CellTriggers");
    for (const std::string& t : story.cellTriggers) ini.Line(t);
  }
  ini.Section("MapPack");
  for (const std::string& l : map.MapPackLines()) ini.Line(l);
  ini.Section("TERRAIN");
  for (const std::string& t : scene.terrain) ini.Line(t);
  if (!scene.units.empty()) ini.Numbered("UNITS", scene.units);
  if (!scene.ships.empty()) ini.Numbered("SHIPS", scene.ships);
  if (!scene.infantry.empty()) ini.Numbered("INFANTRY", scene.infantry);
  if (!scene.structures.empty()) ini.Numbered("STRUCTURES", scene.structures);
  if (!multiplayer) {
    ini.Section("Base");
    // Uses the name before the first bar of the second house entry, or USSR when there are fewer
    // than two: USSR for the temperate and interior maps, Greece for snow. Count 0 lists no base
    // buildings.
    ini.Key("Player", story.houses.size() > 1 ? story.houses[1].substr(0, story.houses[1].find('|'))
                                              : "USSR");
    ini.Key("Count", "0");
  }
  ini.Section("OverlayPack");
  for (const std::string& l : map.OverlayPackLines()) ini.Line(l);
  if (!story.briefing.empty()) {
    ini.Section("Briefing");
    // Briefing keys start at 1, unlike the numbered object sections, which start at 0.
    for (std::size_t i = 0; i < story.briefing.size(); ++i) {
      ini.Key(std::to_string(i + 1), story.briefing[i]);
    }
  }
  // Besides the text, the scenario keeps the bounds, grids and objects so a map picture can be
  // drawn without parsing the INI.
  out.text = ini.text;
  out.theater = map.theater();
  out.x = map.left();
  out.y = map.top();
  out.width = map.right() - map.left() + 1;
  out.height = map.bottom() - map.top() + 1;
  out.templates = map.templates();
  out.icons = map.icons();
  out.overlay = map.overlay();
  out.objects = scene.objects;
}

// Temperate: an Allied base in the south-west, a Soviet base across the
// river in the north-east, a village by the bridge and a fleet in the bay.
bool Temperate(Scenario& out, std::string& error) {
  // Set first so BuildDemoScenarios can name this scenario in its error message even when building
  // fails.
  out.fileName = "SCG90EA.INI";
  Scene s(Theater::Temperate, 24, 24, 80, 80);
  MapBuilder& m = s.map;
  // The sea along the east edge and a bay in the south-east.
  for (int y = 0; y <= 128; ++y) {
    // Coast column for row y: 90, plus a wobble of ±3 with a knot every 6 rows, pulled west by
    // (y-78)/2 below row 78 to open the bay. At y 100 that pulls it 11 columns west. Water runs
    // from the coast to 128 on that row.
    const int coast = 90 + Wobble(y, 6, 3, 11) - (y > 78 ? (y - 78) / 2 : 0);
    m.CornerRect(coast, y, 128, y, Corner::Water);
  }
  // The river: from the north edge south, then east into the sea.
  m.CornerPath({{58, 20}, {58, 52}, {62, 58}, {70, 62}, {80, 64}, {92, 66}}, 4, Corner::River);
  // Cliffs in the south-west and a rocky ridge north of the Allied base.
  m.CornerBlob(30, 94, 4, Corner::Rock, 21);
  m.CornerPath({{26, 52}, {34, 50}, {40, 52}}, 2, Corner::Rock);
  m.CornerBlob(80, 30, 3, Corner::Rock, 22);
  // Roads: west–east over the bridge, south to the Allied base, north to
  // the Soviet base.
  m.CornerPath({{24, 41}, {56, 41}}, 1, Corner::Road);
  m.CornerPath({{63, 41}, {84, 41}}, 1, Corner::Road);
  m.CornerPath({{44, 41}, {44, 76}}, 1, Corner::Road);
  m.CornerPath({{74, 41}, {74, 28}}, 1, Corner::Road);
  m.PutTemplate(57, 40, kBridge, 5, 2);
  // All corner painting for this map (sea, river, rock, roads) is done before BuildTiles; here the
  // bridge template goes down first as well.
  m.BuildTiles();

  // Allied base (Greece).
  s.Structure("Greece", "FACT", 36, 62);
  s.Structure("Greece", "POWR", 30, 62);
  s.Structure("Greece", "POWR", 30, 66);
  s.Structure("Greece", "PROC", 46, 64);
  s.Structure("Greece", "WEAP", 36, 68);
  s.Structure("Greece", "TENT", 30, 71);
  s.Structure("Greece", "DOME", 40, 73);
  s.Structure("Greece", "SILO", 50, 68);
  s.Structure("Greece", "HPAD", 50, 72);
  s.Structure("Greece", "GUN", 42, 58);
  s.Structure("Greece", "PBOX", 47, 58);
  s.Structure("Greece", "GAP", 28, 58);
  s.Unit("Greece", "HARV", 50, 61, 96, "Harvest");
  s.Unit("Greece", "2TNK", 40, 56, 0, "Guard");
  s.Unit("Greece", "2TNK", 38, 56, 0, "Guard");
  s.Unit("Greece", "JEEP", 48, 54, 32, "Guard");
  s.Unit("Greece", "1TNK", 34, 58, 0, "Area Guard");
  s.Unit("Greece", "ARTY", 32, 76, 0, "Guard");
  s.Unit("Greece", "MCV", 36, 78, 0, "Guard");
  s.Squad("Greece", {"E1", "E1", "E1", "E3", "E3", "E1", "MEDI", "E6"}, 38, 52, 0, "Guard");
  s.Squad("Greece", {"E7"}, 34, 54, 0, "Guard", "None");
  s.Waypoint(98, 40, 66);

  // Soviet base (USSR), north-east.
  s.Structure("USSR", "FACT", 70, 26);
  s.Structure("USSR", "POWR", 64, 26);
  s.Structure("USSR", "APWR", 78, 24);
  s.Structure("USSR", "BARR", 64, 31);
  s.Structure("USSR", "WEAP", 76, 30);
  s.Structure("USSR", "PROC", 80, 34);
  s.Structure("USSR", "TSLA", 66, 36);
  s.Structure("USSR", "TSLA", 82, 44);
  s.Structure("USSR", "SAM", 70, 34);
  s.Structure("USSR", "FTUR", 76, 38);
  s.Structure("USSR", "KENN", 68, 32);
  s.Structure("USSR", "STEK", 84, 26);
  s.Structure("USSR", "SILO", 62, 24);
  s.Unit("USSR", "HARV", 84, 38, 160, "Harvest");
  s.Unit("USSR", "3TNK", 68, 44, 128, "Guard");
  s.Unit("USSR", "3TNK", 72, 46, 128, "Guard");
  s.Unit("USSR", "4TNK", 78, 48, 160, "Guard");
  s.Unit("USSR", "V2RL", 62, 30, 128, "Guard");
  // The trigger name atk1 must match an entry in story.triggers; this APC and the Hunt squad below
  // carry it.
  s.Unit("USSR", "APC", 80, 50, 128, "Area Guard", "atk1");
  s.Squad("USSR", {"E1", "E1", "E2", "E2", "E4", "DOG", "E1", "E1"}, 70, 48, 128, "Area Guard");
  s.Squad("USSR", {"E1", "E1", "E3", "E3"}, 64, 46, 160, "Hunt", "atk1");
  s.Waypoint(0, 80, 48);
  s.Waypoint(1, 60, 41);
  s.Waypoint(2, 44, 54);
  s.Waypoint(3, 40, 64);
  s.Waypoint(4, 26, 41);

  // The village by the bridge (civilians) and the oil field.
  s.Structure("Neutral", "V01", 50, 34);
  s.Structure("Neutral", "V02", 46, 30);
  s.Structure("Neutral", "V05", 52, 44);
  s.Structure("Neutral", "V08", 48, 45);
  s.Structure("Neutral", "V09", 40, 44);
  s.Structure("Neutral", "V14", 40, 33);
  s.Structure("Neutral", "V15", 41, 33);
  s.Structure("Neutral", "V16", 40, 34);
  s.Structure("Neutral", "V12", 42, 34);
  s.Structure("Neutral", "V19", 84, 58);
  s.Structure("Neutral", "V19", 86, 56);
  s.Structure("USSR", "BARL", 83, 56);
  s.Structure("USSR", "BRL3", 85, 59);
  s.Squad("Neutral", {"C1", "C2", "C5", "C7"}, 48, 38, 64, "Guard");

  // The fleet in the bay and a U-boat patrol.
  s.Unit("Greece", "DD", 96, 80, 0, "Guard");
  s.Unit("Greece", "CA", 98, 86, 0, "Guard");
  s.Unit("Greece", "PT", 94, 74, 0, "Guard");
  s.Unit("Greece", "LST", 100, 92, 32, "Guard");
  s.Unit("USSR", "SS", 98, 40, 128, "Hunt");
  s.Unit("USSR", "SS", 100, 34, 128, "Hunt");

  // Ore and gems, then woods, then ground texture on what is left.
  m.OreField(54, 54, 4, false, 31);
  m.OreField(30, 84, 4, false, 32);
  m.OreField(86, 44, 3, false, 33);
  m.OreField(28, 30, 2, true, 34);
  m.OreField(66, 84, 2, true, 35);
  s.Wood(30, 34, 14, 5, 41, true);
  s.Wood(64, 72, 10, 4, 42, true);
  s.Wood(48, 88, 12, 6, 43, true);
  s.Wood(84, 66, 6, 3, 44, false);
  s.Wood(26, 80, 5, 3, 45, false);
  m.Decorate(60, 51);

  Story story;
  story.name = "Bridge at Gorlitz";
  story.brief = "ALLY1";
  story.win = "SNOWBOMB";
  story.lose = "BMAP";
  story.action = "LANDING";
  story.player = "Greece";
  story.theme = "BIGF226M";
  // The first entry is the player's house; the second (USSR) also becomes the Base section's
  // Player in Finish.
  story.houses = {"Greece|West|50|England,GoodGuy",
                  "USSR|North|80|",
                  "Neutral|||Special",
                  "England|West||Greece,GoodGuy",
                  "GoodGuy|||Greece,England",
                  "BadGuy|||",
                  "Special|||"};
  // Team and trigger strings are copied verbatim into TeamTypes and Trigs; of their names, this
  // file refers back only to atk1 (on objects) and rnf1 (cell triggers).
  story.teamTypes = {"sovatk=2,0,7,0,0,0,-1,3,3TNK:2,E1:4,E2:2,3,3:0,3:1,3:3",
                     "sovnav=2,0,7,0,0,0,-1,1,SS:2,2,3:1,3:3",
                     "alrnf=1,0,7,0,0,4,-1,2,2TNK:2,E1:4,2,3:4,3:2"};
  story.triggers = {"atk1=0,2,0,0,13,-1,900,0,-1,0,7,0,-1,-1,0,-1,-1,-1",
                    "rnf1=0,1,0,0,1,-1,0,0,-1,0,7,2,-1,-1,0,-1,-1,-1",
                    "navy=0,2,0,0,13,-1,1800,0,-1,0,7,1,-1,-1,0,-1,-1,-1",
                    "win=0,1,0,0,18,-1,0,0,-1,0,1,-1,-1,-255,0,-1,-1,-1",
                    "lose=0,2,0,0,18,-1,0,0,-1,0,2,-1,-1,-255,0,-1,-1,-1"};
  // All seven cells of row 40 from column 56 to column 62 fire rnf1.
  for (int x = 56; x <= 62; ++x)
    story.cellTriggers.push_back(std::to_string(MapBuilder::Cell(x, 40)) + "=rnf1");
  story.briefing = {"Soviet armour is massing north of the Gorlitz bridge. Hold the bridge,",
                    "protect the village and destroy the Soviet base across the river.",
                    "Reinforcements arrive from the west once the bridge is secure."};
  // The result is true only if no placement recorded an error; the INI is written either way.
  Finish(s, story, false, out);
  error = s.error;
  return error.empty();
}

// Snow: a Soviet base on a frozen coast, the Allies holding the ridge in the
// south; a river with a bridge and a lake with ice floes.
bool Snow(Scenario& out, std::string& error) {
  out.fileName = "SCU91EA.INI";
  Scene s(Theater::Snow, 30, 30, 70, 70);
  MapBuilder& m = s.map;
  for (int x = 0; x <= 128; ++x) {
    // The coast is a row per column: water from row 0 to about row 40, ±3, with a knot every 7
    // columns.
    const int coast = 40 + Wobble(x, 7, 3, 61);
    m.CornerRect(x, 0, x, coast, Corner::Water);
  }
  m.CornerBlob(84, 76, 7, Corner::Water, 62);  // the lake
  m.CornerPath({{46, 41}, {46, 70}, {52, 80}, {52, 101}}, 4, Corner::River);
  m.CornerPath({{30, 84}, {44, 82}}, 2, Corner::Rock);
  m.CornerPath({{56, 86}, {70, 88}, {78, 92}}, 2, Corner::Rock);
  m.CornerBlob(92, 52, 3, Corner::Rock, 63);
  m.CornerPath({{30, 61}, {44, 61}}, 1, Corner::Road);
  m.CornerPath({{51, 61}, {76, 61}, {76, 50}}, 1, Corner::Road);
  m.PutTemplate(45, 60, kBridge, 5, 2);
  m.BuildTiles();

  s.Structure("USSR", "FACT", 62, 46);
  s.Structure("USSR", "POWR", 56, 46);
  s.Structure("USSR", "POWR", 56, 50);
  s.Structure("USSR", "BARR", 68, 46);
  s.Structure("USSR", "WEAP", 62, 52);
  s.Structure("USSR", "PROC", 70, 51);
  s.Structure("USSR", "SPEN", 80, 38);
  s.Structure("USSR", "TSLA", 58, 56);
  s.Structure("USSR", "TSLA", 74, 56);
  s.Structure("USSR", "AFLD", 82, 46);
  s.Structure("USSR", "MSLO", 66, 42);
  s.Structure("USSR", "HBOX", 54, 58);
  s.Unit("USSR", "HARV", 72, 58, 96, "Harvest");
  s.Unit("USSR", "3TNK", 60, 62, 128, "Guard");
  s.Unit("USSR", "3TNK", 64, 63, 128, "Guard");
  s.Unit("USSR", "TRUK", 78, 60, 64, "Guard");
  s.Unit("USSR", "SS", 70, 34, 128, "Hunt");
  s.Unit("USSR", "SS", 88, 36, 128, "Hunt");
  s.Squad("USSR", {"E1", "E1", "E2", "E4", "DOG", "DOG", "E1", "E3"}, 60, 66, 128, "Guard");

  s.Structure("Greece", "FCOM", 38, 90);
  s.Structure("Greece", "POWR", 34, 92);
  s.Structure("Greece", "PBOX", 44, 88);
  s.Structure("Greece", "PBOX", 40, 86);
  s.Structure("Greece", "AGUN", 32, 88);
  s.Unit("Greece", "1TNK", 40, 80, 0, "Guard");
  s.Unit("Greece", "JEEP", 36, 78, 0, "Guard");
  s.Unit("Greece", "MGG", 34, 84, 0, "Guard");
  s.Squad("Greece", {"E1", "E1", "E3", "SPY", "THF", "E6"}, 36, 74, 0, "Guard");
  s.Squad("Greece", {"E7", "MEDI"}, 42, 76, 0, "Guard");
  s.Structure("Neutral", "V04", 86, 64);
  s.Structure("Neutral", "V10", 90, 66);
  s.Structure("Neutral", "V11", 88, 68);
  s.Tree("MINE", 38, 66);

  // Six floes along the northern water, at (40,33), (49,34), (58,35), (67,33), (76,34) and
  // (85,35); a floe with no room is skipped without failing the map, the same way Wood handles
  // misses.
  for (int i = 0; i < 6; ++i) {
    static const char* const kIce[] = {"ICE01", "ICE02", "ICE03", "ICE04", "ICE05", "ICE01"};
    const std::string saved = s.error;
    const int before = static_cast<int>(s.terrain.size());
    s.Tree(kIce[i], 40 + i * 9, 33 + (i % 3));
    if (static_cast<int>(s.terrain.size()) == before) s.error = saved;
  }
  // Unlike the loop above, these two floes are not guarded, so a miss here fails the scenario.
  s.Tree("ICE04", 82, 74);
  s.Tree("ICE05", 86, 78);
  m.OreField(38, 66, 4, false, 71);
  m.OreField(90, 58, 3, true, 72);
  m.OreField(64, 76, 3, false, 73);
  s.Wood(36, 50, 10, 5, 81, true);
  s.Wood(72, 84, 12, 5, 82, true);
  s.Wood(92, 90, 6, 4, 83, false);
  m.Decorate(40, 91);
  s.Waypoint(0, 62, 62);
  s.Waypoint(1, 47, 61);
  s.Waypoint(2, 38, 84);
  s.Waypoint(3, 40, 96);
  s.Waypoint(98, 38, 90);

  Story story;
  story.name = "Frozen Crossing";
  story.brief = "SOVTSTAR";
  story.win = "SOVBATL";
  story.lose = "SOVCEMET";
  story.action = "<none>";
  story.player = "USSR";
  story.theme = "HELL226M";
  story.houses = {"USSR|North|60|BadGuy", "Greece|South|40|", "Neutral|||Special", "BadGuy|||USSR",
                  "Special|||"};
  story.teamTypes = {"alatk=1,0,7,0,0,3,-1,2,1TNK:2,E1:4,2,3:3,3:2",
                     "sovsub=2,0,7,0,0,0,-1,1,SS:2,1,3:0"};
  story.triggers = {"atk1=0,1,0,0,13,-1,1200,0,-1,0,7,0,-1,-1,0,-1,-1,-1",
                    "win=0,2,0,0,18,-1,0,0,-1,0,1,-1,-1,-255,0,-1,-1,-1",
                    "lose=0,1,0,0,18,-1,0,0,-1,0,2,-1,-1,-255,0,-1,-1,-1"};
  story.briefing = {"The Allies have dug in on the ridge south of the river.",
                    "Cross the bridge, destroy their command post and keep the ore field."};
  Finish(s, story, false, out);
  error = s.error;
  return error.empty();
}

// Interior: a research complex of rooms and corridors.
bool Interior(Scenario& out, std::string& error) {
  out.fileName = "SCG92EA.INI";
  Scene s(Theater::Interior, 40, 40, 48, 48);
  MapBuilder& m = s.map;
  // Fills the whole grid with wall corners, then carves floor out of it.
  m.CornerRect(0, 0, 128, 128, Corner::Wall);
  // Rooms (corner rectangles of floor) and the corridors between them.
  const int rooms[][4] = {{42, 42, 56, 54}, {62, 42, 84, 52}, {42, 62, 54, 84}, {60, 60, 84, 84},
                          {50, 54, 52, 64}, {56, 46, 62, 48}, {54, 70, 60, 72}, {72, 52, 74, 60}};
  for (const auto& r : rooms) m.CornerRect(r[0], r[1], r[2], r[3], Corner::Ground);
  m.BuildTiles();
  // The stripe pieces sit at both ends of the corridor from x 56 to 62, and the arrows sit in the
  // two vertical corridors.
  m.PutTemplate(56, 47, kStripeFirst, 1, 1);
  m.PutTemplate(61, 47, kStripeFirst + 1, 1, 1);
  m.PutTemplate(51, 58, kArrowFirst, 1, 1);
  m.PutTemplate(73, 56, kArrowFirst + 1, 1, 1);

  s.Structure("USSR", "POWR", 66, 44);
  s.Structure("USSR", "TSLA", 70, 66);
  s.Structure("USSR", "KENN", 64, 64);
  s.Structure("USSR", "BARL", 80, 44);
  s.Structure("USSR", "BRL3", 81, 46);
  s.Structure("USSR", "GUN", 76, 76);
  s.Structure("Greece", "PBOX", 46, 80);
  s.Squad("Greece", {"E7", "SPY", "E1", "E1", "E6", "MEDI"}, 46, 76, 0, "Guard");
  s.Squad("USSR", {"E1", "E1", "E2", "DOG"}, 62, 44, 128, "Guard");
  s.Squad("USSR", {"E1", "E3", "E4", "E1"}, 66, 74, 96, "Area Guard");
  s.Squad("USSR", {"DOG", "E1"}, 78, 48, 160, "Hunt", "dogs");
  s.Squad("Neutral", {"EINSTEIN", "C10", "C10"}, 76, 80, 0, "Sticky");
  s.Squad("Neutral", {"C1", "C3"}, 46, 44, 64, "Guard");
  // Boxes BOXES01 to BOXES09 are scattered at x = 42 + (5i mod 12) and y = 60 + (7i mod 14), so i
  // 1 asks for (47,67) and i 2 for (52,60). The error is always put back, so crowded boxes never
  // fail the map.
  for (int i = 1; i <= 9; ++i) {
    const std::string code = "BOXES0" + std::to_string(i);
    const std::string saved = s.error;
    s.Tree(code, 42 + (i * 5) % 12, 60 + (i * 7) % 14);
    s.error = saved;
  }
  s.Tree("BOXES03", 82, 62);
  s.Tree("BOXES07", 44, 50);
  m.Decorate(50, 101);
  s.Waypoint(0, 46, 78);
  s.Waypoint(1, 76, 80);
  s.Waypoint(2, 51, 58);
  s.Waypoint(98, 48, 80);

  Story story;
  story.name = "The Vault";
  story.brief = "SPY";
  story.win = "TANYA1";
  story.lose = "SPYFAIL";
  story.action = "<none>";
  story.player = "Greece";
  story.theme = "SPY";
  story.houses = {"Greece|||", "USSR|||", "Neutral|||Special"};
  story.teamTypes = {"guards=2,0,7,0,0,1,-1,2,E1:3,DOG:1,1,3:2"};
  story.triggers = {"dogs=0,2,0,0,13,-1,300,0,-1,0,7,0,-1,-1,0,-1,-1,-1",
                    "win=0,1,0,0,1,-1,0,0,-1,0,1,-1,-1,-255,0,-1,-1,-1"};
  // The win trigger uses Einstein's requested cell, which is also waypoint 1, not the cell Place
  // may have shifted him to.
  story.cellTriggers = {std::to_string(MapBuilder::Cell(76, 80)) + "=win"};
  story.briefing = {"Einstein is held in the south-east vault.",
                    "Tanya: reach him and keep him alive."};
  Finish(s, story, false, out);
  error = s.error;
  return error.empty();
}

// Multiplayer: four starts around a central lake, rivers to the corners,
// ore in every quarter and gems in the middle.
bool Multiplayer(Scenario& out, std::string& error) {
  out.fileName = "FOURRIV.MPR";
  Scene s(Theater::Temperate, 16, 16, 96, 96);
  MapBuilder& m = s.map;
  m.CornerBlob(64, 64, 8, Corner::Water, 201);
  m.CornerPath({{58, 16}, {58, 56}}, 4, Corner::River);
  m.CornerPath({{66, 72}, {66, 112}}, 4, Corner::River);
  m.CornerPath({{16, 60}, {40, 60}}, 1, Corner::Road);
  m.CornerPath({{40, 60}, {40, 36}, {57, 36}}, 1, Corner::Road);
  m.CornerPath({{62, 36}, {88, 36}}, 1, Corner::Road);
  m.CornerPath({{88, 36}, {88, 68}, {112, 68}}, 1, Corner::Road);
  m.CornerPath({{40, 92}, {65, 92}}, 1, Corner::Road);
  m.CornerPath({{70, 92}, {90, 92}}, 1, Corner::Road);
  m.CornerBlob(30, 30, 3, Corner::Rock, 202);
  m.CornerBlob(98, 98, 3, Corner::Rock, 203);
  m.CornerBlob(30, 100, 2, Corner::Rock, 204);
  m.CornerBlob(100, 28, 2, Corner::Rock, 205);
  m.PutTemplate(57, 35, kBridge, 5, 2);
  m.PutTemplate(65, 91, kBridge, 5, 2);
  m.BuildTiles();

  // Each start gets a large ore field 8 columns toward the map's middle (east for even i, west for
  // odd i) and 6 rows south; start 1 at (100,44) gets ore at (92,50).
  const int starts[4][2] = {{26, 40}, {100, 44}, {28, 86}, {100, 88}};
  for (int i = 0; i < 4; ++i) {
    s.Waypoint(i, starts[i][0], starts[i][1]);
    m.OreField(starts[i][0] + (i % 2 ? -8 : 8), starts[i][1] + 6, 4, false, 210 + i);
  }
  m.OreField(52, 74, 2, true, 220);
  m.OreField(78, 54, 2, true, 221);
  m.OreField(64, 24, 3, false, 222);
  m.OreField(64, 104, 3, false, 223);
  s.Structure("Neutral", "V01", 74, 40);
  s.Structure("Neutral", "V03", 78, 44);
  s.Structure("Neutral", "V07", 72, 46);
  s.Structure("Neutral", "V13", 76, 48);
  s.Structure("Neutral", "V17", 80, 40);
  s.Structure("Neutral", "V18", 81, 40);
  s.Structure("Neutral", "V19", 46, 80);
  s.Structure("Neutral", "V19", 48, 82);
  s.Tree("MINE", 64, 104);
  s.Tree("MINE", 64, 24);
  s.Wood(22, 22, 12, 6, 231, true);
  s.Wood(106, 22, 12, 6, 232, true);
  s.Wood(22, 106, 12, 6, 233, true);
  s.Wood(106, 106, 12, 6, 234, true);
  s.Wood(46, 50, 8, 4, 235, true);
  s.Wood(82, 78, 8, 4, 236, true);
  m.Decorate(90, 241);
  Story story;
  story.name = "Four Rivers";
  // The story holds only the name; with multiplayer true, Finish writes no house, team, trigger,
  // Base or briefing sections.
  Finish(s, story, true, out);
  error = s.error;
  return error.empty();
}

}  // namespace

// Runs the four builders in a fixed order, after clearing out. It stops at the first failure,
// keeping the scenarios already built in out, and prefixes the error with the failing file name,
// e.g. "demo scenario SCU91EA.INI: no room for …".
bool BuildDemoScenarios(std::vector<Scenario>& out, std::string& error) {
  out.clear();
  using Make = bool (*)(Scenario&, std::string&);
  for (Make make : {static_cast<Make>(Temperate), static_cast<Make>(Snow),
                    static_cast<Make>(Interior), static_cast<Make>(Multiplayer)}) {
    Scenario s;
    if (!make(s, error)) {
      error = "demo scenario " + s.fileName + ": " + error;
      return false;
    }
    out.push_back(std::move(s));
  }
  return true;
}

}  // namespace vesk::demogen
