// The names of the values trigger data names by number: the movies, music
// themes, speech lines and sounds, and what the game calls each object type.
// An empty name is a slot with nothing in it.
#include "document/script_value_names.h"

namespace vesk {
namespace {

// The tables keep the packed layout they were written in.
// clang-format off
// Movie file names, numbered as the game's movie list.
constexpr std::string_view kMovies[] = {
    "AAGUN", "MIG", "SFROZEN", "AIRFIELD", "BATTLE", "BMAP", "BOMBRUN", "DPTHCHRG", "GRVESTNE",
    "MONTPASS", "MTNKFACT", "CRONTEST", "OILDRUM", "ALLIEND", "RADRRAID", "SHIPYARD", "SHORBOMB",
    "SITDUCK", "SLNTSRVC", "SNOWBASE", "EXECUTE", "REDINTRO", "NUKESTOK", "V2ROCKET", "SEARCH",
    "BINOC", "ELEVATOR", "FROZEN", "MCV", "SHIPSINK", "SOVMCV", "TRINITY", "ALLYMORF", "APCESCPE",
    "BRDGTILT", "CRONFAIL", "STRAFE", "DESTROYR", "DOUBLE", "FLARE", "SNSTRAFE", "LANDING",
    "ONTHPRWL", "OVERRUN", "SNOWBOMB", "SOVCEMET", "TAKE_OFF", "TESLA", "SOVIET8", "SPOTTER",
    "ALLY1", "ALLY2", "ALLY4", "SOVFINAL", "ASSESS", "SOVIET10", "DUD", "MCV_LAND", "MCVBRDGE",
    "PERISCOP", "SHORBOM1", "SHORBOM2", "SOVBATL", "SOVTSTAR", "AFTRMATH", "SOVIET11", "MASASSLT",
    "ENGLISH", "SOVIET1", "SOVIET2", "SOVIET3", "SOVIET4", "SOVIET5", "SOVIET6", "SOVIET7",
    "PROLOG", "AVERTED", "COUNTDWN", "MOVINGIN", "ALLY10", "ALLY12", "ALLY5", "ALLY6", "ALLY8",
    "TANYA1", "TANYA2", "ALLY10B", "ALLY11", "ALLY14", "ALLY9", "SPY", "TOOFAR", "SOVIET12",
    "SOVIET13", "SOVIET9", "BEACHEAD", "SOVIET14", "SIZZLE", "SIZZLE2", "ANTEND", "ANTINTRO",
    "RETALIATION_ALLIED1", "RETALIATION_ALLIED2", "RETALIATION_ALLIED3", "RETALIATION_ALLIED4",
    "RETALIATION_ALLIED5", "RETALIATION_ALLIED6", "RETALIATION_ALLIED7", "RETALIATION_ALLIED8",
    "RETALIATION_ALLIED9", "RETALIATION_ALLIED10", "RETALIATION_SOVIET1", "RETALIATION_SOVIET2",
    "RETALIATION_SOVIET3", "RETALIATION_SOVIET4", "RETALIATION_SOVIET5", "RETALIATION_SOVIET6",
    "RETALIATION_SOVIET7", "RETALIATION_SOVIET8", "RETALIATION_SOVIET9", "RETALIATION_SOVIET10",
    "RETALIATION_WINA", "RETALIATION_WINS", "RETALIATION_ANTS"};

// Music theme file names, numbered as the game's theme list.
constexpr std::string_view kThemes[] = {
    "BIGF226M", "CRUS226M", "FAC1226M", "FAC2226M", "HELL226M", "RUN1226M", "SMSH226M", "TREN226M",
    "WORK226M", "AWAIT", "DENSE_R", "FOGGER1A", "MUD1A", "RADIO2", "ROLLOUT", "SNAKE", "TERMINAT",
    "TWIN", "VECTOR1A", "MAP", "SCORE", "INTRO", "CREDITS", "2ND_HAND", "ARAZOID", "BACKSTAB",
    "CHAOS2", "SHUT_IT", "TWINMIX1", "UNDER3", "VR2", "BOG", "FLOAT_V2", "GLOOM", "GRNDWIRE",
    "RPT", "SEARCH", "TRACTION", "WASTELND"};

// Speech file roots; two lines have two numbers each.
constexpr std::string_view kSpeech[] = {
    "MISNWON1", "MISNLST1", "PROGRES1", "CONSCMP1", "UNITRDY1", "NEWOPT1", "NODEPLY1", "STRCKIL1",
    "NOPOWR1", "NOFUNDS1", "BCT1", "REINFOR1", "CANCLD1", "ABLDGIN1", "LOPOWER1", "NOFUNDS1",
    "BASEATK1", "NOBUILD1", "PRIBLDG1", "TANK01", "", "UNITLST1", "SLCTTGT1", "ENMYAPP1",
    "SILOND1", "ONHOLD1", "REPAIR1", "", "", "AUNITL1", "", "AAPPRO1", "AARRIVE1", "", "",
    "BLDGINF1", "CHROCHR1", "CHRORDY1", "CHROYES1", "CMDCNTR1", "CNTLDED1", "CONVYAP1", "CONVLST1",
    "XPLOPLC1", "CREDIT1", "NAVYLST1", "SATLNCH1", "PULSE1", "", "SOVFAPP1", "SOVREIN1", "TRAIN1",
    "AREADY1", "ALAUNCH1", "AARRIVN1", "AARRIVS1", "AARIVE1", "AARRIVW1", "1OBJMET1", "2OBJMET1",
    "3OBJMET1", "IRONCHG1", "IRONRDY1", "KOSYRES1", "OBJNMET1", "FLAREN1", "FLARES1", "FLAREE1",
    "FLAREW1", "SPYPLN1", "TANYAF1", "ARMORUP1", "FIREPO1", "UNITSPD1", "MTIMEIN1", "UNITFUL1",
    "UNITREP1", "40MINR", "30MINR", "20MINR", "10MINR", "5MINR", "4MINR", "3MINR", "2MINR",
    "1MINR", "TIMERNO1", "UNITSLD1", "TIMERGO1", "TARGRES1", "TARGFRE1", "TANYAR1", "STRUSLD1",
    "SOVFORC1", "SOVEMP1", "SOVEFAL1", "OPTERM1", "OBJRCH1", "OBJNRCH1", "OBJMET1", "MERCR1",
    "MERCF1", "KOSYFRE1", "FLARE1", "COMNDOR1", "COMNDOF1", "BLDGPRG1", "ATPREP1", "ASELECT1",
    "APREP1", "ATLNCH1", "AFALLEN1", "AAVAIL1", "AARRIVE1", "SAVE1", "LOAD1"};

// Sound file roots.
constexpr std::string_view kSounds[] = {
    "GIRLOKAY", "GIRLYEAH", "GUYOKAY1", "GUYYEAH1", "MINELAY1", "ACKNO", "AFFIRM1", "AWAIT1",
    "EAFFIRM1", "EENGIN1", "NOPROB", "READY", "REPORT1", "RITAWAY", "ROGER", "UGOTIT", "VEHIC1",
    "YESSIR1", "DEDMAN1", "DEDMAN2", "DEDMAN3", "DEDMAN4", "DEDMAN5", "DEDMAN6", "DEDMAN7",
    "DEDMAN8", "DEDMAN10", "CHRONO2", "CANNON1", "CANNON2", "IRONCUR9", "EMOVOUT1", "SONPULSE",
    "SANDBAG2", "MINEBLO1", "CHUTE1", "DOGY1", "DOGW5", "DOGG5P", "FIREBL3", "FIRETRT1",
    "GRENADE1", "GUN11", "GUN13", "EYESSIR1", "GUN27", "HEAL2", "HYDROD1", "INVUL2", "KABOOM1",
    "KABOOM12", "KABOOM15", "SPLASH9", "KABOOM22", "AACANON3", "TANDETH1", "MGUNINF1", "MISSILE1",
    "MISSILE6", "MISSILE7", "", "PILLBOX1", "RABEEP1", "RAMENU1", "SILENCER", "TANK5", "TANK6",
    "TORPEDO1", "TURRET1", "TSLACHG2", "TESLA1", "SQUISHY2", "SCOLDY1", "RADARON2", "RADARDN1",
    "PLACBLDG", "KABOOM30", "KABOOM25", "", "DOGW7", "DOGW3PX", "CRMBLE2", "CASHUP1", "CASHDN1",
    "BUILD5", "BLEEP9", "BLEEP6", "BLEEP5", "BLEEP17", "BLEEP13", "BLEEP12", "BLEEP11", "H2OBOMB2",
    "CASHTURN", "TUFFGUY1", "ROKROLL1", "LAUGH1", "CMON1", "BOMBIT1", "GOTIT1", "KEEPEM1", "ONIT1",
    "LEFTY1", "YEAH1", "YES1", "YO1", "WALLKIL2", "", "GUN5", "SUBSHOW1", "EINAH1", "EINOK1",
    "EINYES1", "MINE1", "SCOMND1", "SYESSIR1", "SINDEED1", "SONWAY1", "SKING1", "MRESPON1",
    "MYESSIR1", "MAFFIRM1", "MMOVOUT1", "BEEPSLCT", "SYEAH1", "ANTDIE", "ANTBITE", "SMOUT1",
    "SOKAY1", "", "SWHAT1", "SAFFIRM1", "STAVCMDR", "STAVCRSE", "STAVYES", "STAVMOV", "BUZZY1",
    "RAMBO1", "RAMBO2", "RAMBO3", "MYES1", "MHOWDY1", "MRISE1", "MHUH1", "MHEAR1", "MLAFF1",
    "MBOSS1", "MYEEHAW1", "MHOTDIG1", "MWRENCH1", "JBURN1", "JCHRGE1", "JCRISP1", "JDANCE1",
    "JJUICE1", "JJUMP1", "JLIGHT1", "JPOWER1", "JSHOCK1", "JYES1", "CHROTNK1", "FIXIT1",
    "MADCHRG2", "MADEXPLO", "SHKTROP1"};

// What the game calls each of buildings.
constexpr std::string_view kBuildingTitles[] = {
    "Allied Tech Center", "Iron Curtain", "War Factory", "Chronosphere", "Pillbox",
    "Camo. Pillbox", "Radar Dome", "Gap Generator", "Turret", "AA Gun", "Flame Tower",
    "Construction Yard", "Ore Refinery", "Ore Silo", "Helipad", "SAM Site", "Airfield",
    "Power Plant", "Advanced Power Plant", "Soviet Tech Center", "Hospital", "Barracks",
    "Barracks", "Kennel", "Service Depot", "Bio-Research Laboratory", "Technology Center",
    "Naval Yard", "Sub Pen", "Missile Silo", "Forward Command Post", "Tesla Coil",
    "Fake War Factory", "Fake Construction Yard", "Fake Naval Yard", "Fake Sub Pen",
    "Fake Radar Dome", "Sandbags", "Chain Link Fence", "Concrete Wall", "Barbwire Fence",
    "Wood Fence", "Barbed Wire", "Anti-Vehicle Mine", "Anti-Personnel Mine", "Church",
    "Han's and Gretel's", "Hewitt's Manor", "Ricktor's House", "Gretchin's House", "The Barn",
    "Damon's pub", "Fran's House", "Music Factory", "Toymaker's", "Ludwig's House", "Haystacks",
    "Haystack", "Wheat Field", "Fallow Field", "Corn Field", "Celery Field", "Potato Field",
    "Oil Pump", "Sala's House", "Abdul's House", "Pablo's Wicked Pub", "Village Well",
    "Camel Trader", "Church", "Ali's House", "Trader Ted's", "Menelik's House",
    "Prestor John's House", "Village Well", "Witch Doctor's Hut", "Rikitikitembo's Hut",
    "Roarke's Hut", "Mubasa's Hut", "Aksum's Hut", "Mambo's Hut", "The Studio", "Barrel", "Barrel",
    "Queen Ant", "Ant Larva 1 (no in-game name string)",
    "Ant Larva 2"};

// What the game calls each of units.
constexpr std::string_view kUnitTitles[] = {
    "Mammoth Tank", "Heavy Tank", "Medium Tank", "Light Tank", "APC", "Mine Layer", "Ranger",
    "Ore Truck", "Artillery", "Radar Jammer", "Mobile Gap Generator",
    "Mobile Construction Vehicle", "V2 Rocket", "Supply Truck",
    "Warrior Ant (no in-game name string; name from source comment)",
    "Ant variant 2", "Ant variant 3 (no in-game name string)",
    "Chrono Tank", "Tesla Tank", "M.A.D. Tank", "Demolition Truck", "Phase Transport"};

// What the game calls each of infantry.
constexpr std::string_view kInfantryTitles[] = {
    "Rifle Infantry", "Grenadier", "Rocket Soldier", "Flamethrower", "Engineer", "Tanya", "Spy",
    "Thief", "Field Medic", "General", "Attack Dog", "Joe", "Barry", "Shelly", "Maria", "Karen",
    "Steve", "Phil", "Dwight", "Erik", "Scientist", "Prof. Einstein", "Special 1", "Special 2",
    "Shock Trooper", "Mechanic"};

// What the game calls each of aircraft.
constexpr std::string_view kAircraftTitles[] = {
    "Chinook Helicopter", "Badger Bomber", "Spy Plane", "Mig Attack Plane", "Yak Attack Plane",
    "Longbow Helicopter", "Hind"};

// clang-format on

}  // namespace

// Returns a view of the whole movie table. The array and the string literals its views point at
// have static storage, so the span and every element stay valid for the life of the program, and
// no call allocates or copies. The span's size is the table's element count, and a movie's number
// is its index: MovieNames()[0] is "AAGUN". A caller must check a number against size() before
// indexing, since the span does no bounds check.
std::span<const std::string_view> MovieNames() { return kMovies; }
// Returns the theme table, where a theme's number is its index. The table has 39 entries, numbered
// 0 to 38, so a theme number of 39 or more has no name here. Example: entries 0 to 8 are the nine
// "226M" files, so ThemeNames()[9] is "AWAIT".
std::span<const std::string_view> ThemeNames() { return kThemes; }
// Returns the speech table, indexed by speech number. Index 20 holds an empty view, so code that
// turns a number into text must handle an empty name. "NOFUNDS1" sits at both 9 and 15. A search
// for the name that starts at the front stops at 9, so 15 does not come back from such a search.
std::span<const std::string_view> SpeechNames() { return kSpeech; }
// Returns the sound table, indexed by sound number. Empty slots are mixed in with real names, not
// only at the end. Counting from "GIRLOKAY" at 0, the entries run up to "MISSILE7" at 59, and
// SoundNames()[60] is empty. A size check alone therefore does not prove that a number has a name.
std::span<const std::string_view> SoundNames() { return kSounds; }
// Returns the building titles, indexed by building type number. These are display titles with
// spaces and punctuation, not file roots. Some titles repeat, so a title does not always point to
// a single number. "Barracks" sits at both 21 and 22, and "Church", "Village Well" and "Barrel"
// also appear twice.
std::span<const std::string_view> BuildingTitles() { return kBuildingTitles; }
// Returns the vehicle titles, indexed by unit type number, with 22 entries (0 to 21). A few
// entries carry a note in parentheses as part of the string itself, so that note becomes part of
// whatever the caller prints.
std::span<const std::string_view> UnitTitles() { return kUnitTitles; }
// Returns the infantry titles, indexed by infantry type number, with 26 entries, from "Rifle
// Infantry" at 0 to "Mechanic" at 25.
std::span<const std::string_view> InfantryTitles() { return kInfantryTitles; }
// Returns the aircraft titles, indexed by aircraft type number. The table has seven entries,
// numbered 0 to 6, from "Chinook Helicopter" to "Hind". Like the other accessors, this one returns
// a span of views into static data, so callers must not try to change the entries or take over the
// memory they point to.
std::span<const std::string_view> AircraftTitles() { return kAircraftTitles; }

}  // namespace vesk
