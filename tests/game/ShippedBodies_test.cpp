// The shipped bodies, models, weapons, effects and wear items hold together: every name one of
// them gives another exists, and the bodies that code asks for by name are there and can work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string_view>

#include "GameTestSupport.h"
#include "engine/Trace.h"
#include "game/Fx.h"
#include "game/Weapon.h"
#include "game/bodys/BodyMaker.h"
#include "game/bodys/herowear/HeroWear.h"
#include "game/bodys/herowear/MyBodyCreator.h"
#include "game/bodys/herowear/Wear.h"
#include "world/FieldReader.h"

namespace game {
namespace {

// Loads the shipped data through the game's own readers before each test. The catalogues are
// static, so a test may reload or reset them and the next SetUp fills them again.
class ShippedBodies : public test::GameTest {
 protected:
  // The result holds plain pointers and owns nothing, so `into` has to be kept for as long as they
  // are used. The folder must end with a slash.
  static std::vector<const pugi::xml_document*> ReadFolder(const std::string& folder, test::Docs& into) {
    std::vector<const pugi::xml_document*> out;
    for (const std::string& file : engine::ListFiles(folder)) {
      if (file.size() < 5 || file.substr(file.size() - 4) != ".xml") continue;
      auto text = engine::ReadFile(folder + file);
      EXPECT_TRUE(text) << folder + file;
      // An unreadable file has already been recorded as a failure; an empty stand-alone element
      // takes its place so that the other files are still loaded.
      out.push_back(into.Add(text.value_or("<x/>")));
    }
    return out;
  }

  void SetUp() override {
    GameTest::SetUp();
    const std::string data = engine::AppFolder() + "Data/";
    Weapon::SetWeapon(ReadFolder(data + "Weapon/", docs));
    auto fx = engine::ReadFile(data + "fx.xml");
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on half-loaded
    // catalogues.
    ASSERT_TRUE(fx);
    Fx::SetFx(*docs.Add(*fx));
    HeroWear::Read();
    bodyDocs = ReadFolder(data + "Bodys/", docs);
    for (const std::string& file : engine::ListFiles(data + "Bodys/Models/")) {
      auto text = engine::ReadFile(data + "Bodys/Models/" + file);
      ASSERT_TRUE(text) << file;
      // The key is the file name without its last four characters: "human.xml" is stored as
      // "human", the form in which a body names its model.
      models[file.substr(0, file.size() - 4)] = docs.Add(*text);
    }
    // Comes after both loops because it takes the body documents and the model documents together.
    BodyMaker::SetBodysXML(bodyDocs, models);
  }
  // Returns null for an unknown name. The pointer is borrowed from the list, so look the body up
  // again after the catalogue has been reloaded.
  static const Body* Find(const std::string& name) {
    auto it = BodyMaker::list.find(name);
    return it == BodyMaker::list.end() ? nullptr : it->second.get();
  }

  test::Docs docs;
  // Kept as members, along with the models, so that a test can run SetBodysXML again on the same
  // documents with other arguments.
  std::vector<const pugi::xml_document*> bodyDocs;
  BodyMaker::ModelDocuments models;
};

TEST_F(ShippedBodies, EveryModelFileTheGameListsShips) {
  for (const char* m : {"big", "boss", "deadbody", "drone", "elevator", "flymine", "hitter", "hoverbike",
                        "human", "humancold", "mine", "ninja", "rotor", "stuff", "turrel", "zombie"})
    EXPECT_TRUE(models.contains(m)) << m;
  // Models that bodies may name without having a file. A body with any other model needs a file in
  // the models folder.
  const std::set<std::string> withoutFile{"chiken", "zarn", "coalspider", "player"};
  for (const auto& [name, t] : BodyMaker::list)
    EXPECT_TRUE(models.contains(t->model) || withoutFile.contains(t->model)) << name << " " << t->model;
}

TEST_F(ShippedBodies, NamesBetweenRecordsResolve) {
  for (const auto& [name, t] : BodyMaker::list) {
    // An empty string means that the body names nothing, so only filled references are followed.
    if (!t->weapon_name.empty()) {
      EXPECT_TRUE(Weapon::GetWeapon(t->weapon_name)) << name << " " << t->weapon_name;
    }
    if (!t->dead_body.empty()) {
      EXPECT_TRUE(Find(t->dead_body)) << name << " " << t->dead_body;
    }
    if (!t->ragebody.empty()) {
      EXPECT_TRUE(Find(t->ragebody)) << name << " " << t->ragebody;
    }
  }
  // What follows a bullet: "#ricochet", "#boom", "$" and a weapon of the catalogue, or any other
  // name, which goes to the special weapons (a name they do not know does nothing, and the
  // content ships one such name). A gun named without its "$" would do nothing: a slip.
  bool unknownNext = false;
  for (const auto& [name, w] : Weapon::List) {
    const std::string& next = w->next;
    if (next.empty() || next == "#ricochet" || next == "#boom") continue;
    // The two known "#" words were passed over above, so any other name starting with "#" is a
    // misspelling.
    EXPECT_NE(next[0], '#') << name << " " << next;
    if (next[0] == '$') {
      // The sign isn't part of the weapon's name: "$grenade" is looked up as "grenade".
      EXPECT_TRUE(Weapon::GetWeapon(next.substr(1))) << name << " " << next;
      continue;
    }
    WeaponPtr follows = Weapon::GetWeapon(next);
    // A bare name passes if no weapon has it or if the weapon is special; a weapon of any other
    // type fails.
    EXPECT_TRUE(!follows || follows->type == "special") << name << " " << next << ": a gun needs its $";
    unknownNext = unknownNext || !follows;
  }
  // Asks that the shipped data keep at least one such name, so giving that weapon a known
  // follow-up makes this line fail.
  EXPECT_TRUE(unknownNext) << "a follow-up name that no weapon has";
  for (const WearPtr& w : HeroWear::weapon) EXPECT_TRUE(Weapon::GetWeapon(w->name)) << w->name;
}

// No shipped "$" chain comes back to its own weapon (such a weapon would lose its follow-up).
TEST_F(ShippedBodies, NoWeaponChainLoops) {
  // A separate store for the second load, so the documents from SetUp stay as they were.
  test::Docs again;
  // SetUp loaded the weapons before capture was on, so they are loaded once more below to get
  // their trace lines.
  engine::EnableTraceCapture(true);
  // The result is dropped on purpose: lines from before the reload must not reach the loop.
  engine::TakeTraceLines();
  Weapon::SetWeapon(ReadFolder(engine::AppFolder() + "Data/Weapon/", again));
  // Searching with rfind from position 0 matches only at the start of a line, so the words
  // elsewhere in a line don't count.
  for (const std::string& line : engine::TakeTraceLines())
    EXPECT_EQ(line.rfind("[WEAPON CHAIN LOOPS", 0), std::string::npos) << line;
  // Reached even when a line fails, since EXPECT doesn't leave the test; capture would otherwise
  // stay on for later tests.
  engine::EnableTraceCapture(false);
}

// A misspelt effect string shows the "ops" effect or nothing, and a misspelt hook does nothing.
TEST_F(ShippedBodies, EffectStringsAndHooksAreOnesTheGameKnows) {
  const std::set<std::string> burstKinds{"#CHP",  "#FLSH",  "#LIQ",    "#PLNT",  "#FLY",
                                         "#BFLY", "#SPARK", "#RSPARK", "#BSPARK"};
  // Accepts an empty string, an effect of the list, or a burst made of a known kind, an underscore
  // and at least one more character. "#SPARK_5" passes, while "#SPARK" and "#SPARK_" fail. What
  // follows the underscore isn't looked at.
  auto known = [&](const std::string& s, bool death) {
    // "$HUMANPOP" is allowed only as a death effect; in the other fields it would be looked up in
    // the effect list.
    if (s.empty() || (death && s == "$HUMANPOP")) return true;
    if (s[0] == '#') {
      size_t cut = s.find('_');
      return cut != std::string::npos && cut + 1 < s.size() && burstKinds.contains(s.substr(0, cut));
    }
    return Fx::list.contains(s);
  };
  for (const auto& [name, t] : BodyMaker::list) {
    EXPECT_TRUE(known(t->fx_hit, false)) << name << " " << t->fx_hit;
    EXPECT_TRUE(known(t->fx_on_death, true)) << name << " " << t->fx_on_death;
    EXPECT_TRUE(known(t->fx_move, false)) << name << " " << t->fx_move;
  }
  for (const auto& [name, w] : Weapon::List) {
    EXPECT_TRUE(known(w->fx_fly, false)) << name << " " << w->fx_fly;
    EXPECT_TRUE(known(w->fx_bullet_hit, false)) << name << " " << w->fx_bullet_hit;
    // The shot effect has a narrower rule than the other two: a plain effect name or nothing, so a
    // "#" burst fails here.
    EXPECT_TRUE(w->fx_shoot.empty() || Fx::list.contains(w->fx_shoot)) << name << " " << w->fx_shoot;
  }

  // Pairs a hook field, as a pointer to member, with the names it may hold; the empty string means
  // no hook. A hook newly used in the data has to be added here.
  const std::pair<std::string Body::*, std::set<std::string>> hooks[] = {
      {&Body::fn_onframe, {"", "bulletshield", "bulletshield2", "spy", "coiner", "vorndeath", "extrashoot"}},
      {&Body::fn_onhit, {"", "blow", "fire"}},
      {&Body::fn_ondeath, {"", "blow", "deadscreen"}},
      {&Body::fn_onfire, {"", "forceup", "forceuppower"}},
  };
  for (const auto& [name, t] : BodyMaker::list)
    for (const auto& [field, known] : hooks)
      EXPECT_TRUE(known.contains((*t).*field)) << name << " " << (*t).*field;
}

// The readers ignore an element that names no field, so a misspelt one ("fireprof") would
// silently leave the field at its default. Every element of every shipped record must be a field
// its reader sets, carry a value, never say "false" (a Boolean is set by its presence), and hold
// a whole decimal number when it starts like one ("1O" or "0,5" would read as 0).
TEST_F(ShippedBodies, EveryElementOfTheDataFilesIsAFieldOfItsRecord) {
  using Known = std::function<bool(std::string_view)>;
  // Turns a reader's field table into a yes-or-no question by name. It keeps a reference to the
  // table, so the table must live until the test ends.
  auto fieldOf = [](const auto& table) -> Known {
    return [&table](std::string_view name) {
      const auto* f = table.Find(name);
      // A field that the table knows but that isn't set from files counts as unknown too.
      return f && f->FromFile();
    };
  };
  // Describes one sort of data file: where it lies, how its records are named and which attributes
  // and elements they may have.
  struct Kind {
    std::string folder;  // under Data/, ending with "/"; or one file
    std::string root;
    std::string record;  // "" when the root itself is the record (model files)
    std::set<std::string> attributes;
    Known known;
  };
  const Kind kinds[] = {
      {"Bodys/", "bodys", "body", {"name", "model"}, fieldOf(BodyFields())},
      {"Bodys/Models/", "model", "", {"name"}, fieldOf(BodyFields())},
      {"Weapon/", "weapons", "weapon", {"name", "type"}, fieldOf(WeaponFields())},
      {"fx.xml", "bxs", "fx", {"name"}, fieldOf(FxFields())},
      {"Wear/", "wears", "wear", {"name", "type"}, fieldOf(WearFields())},
  };
  const std::string data = engine::AppFolder() + "Data/";
  // Faults are gathered and reported together at the end, so one run shows all the slips found in
  // the files.
  std::vector<std::string> faults;
  size_t records = 0;
  // Checks one record and adds to `faults` instead of failing at once. `where` names the record at
  // the start of each message.
  auto checkRecord = [&](const Kind& kind, const std::string& where, const pugi::xml_node& record) {
    ++records;
    for (pugi::xml_attribute a : record.attributes())
      if (!kind.attributes.contains(a.name())) faults.push_back(where + ": attribute " + a.name());
    // Model files are exempt from the name rule, because there the root itself is the record.
    if (!kind.record.empty() && record.attribute("name").empty()) faults.push_back(where + ": no name");
    for (pugi::xml_node e : record.children()) {
      // Comments and stray text are children as well, but have no field to check.
      if (e.type() != pugi::node_element) continue;
      const std::string at = where + "/" + e.name();
      if (!kind.known(e.name())) faults.push_back(at + ": no such field");
      pugi::xml_attribute value = e.attribute("value");
      std::string v = value.value();
      // A Boolean needs a value here too, so a bare element such as "<hero/>" in a shipped file is
      // a fault.
      if (!value || v.empty()) faults.push_back(at + ": no value");
      if (v == "false") faults.push_back(at + ": \"false\" sets a Boolean");
      double number = 0;
      // Only text that begins like a number is parsed, so names pass untouched. "1O" begins with a
      // digit and fails to parse as a whole, which makes it a fault. The cast is needed because
      // isdigit is undefined for negative char values.
      if (!v.empty() && (std::isdigit(static_cast<unsigned char>(v[0])) || v[0] == '-' || v[0] == '.') &&
          !engine::ParseDecimal(v, number))
        faults.push_back(at + ": \"" + v + "\" is no number");
    }
  };
  for (const Kind& kind : kinds) {
    std::vector<std::string> files;
    // A trailing slash marks a folder to be listed; anything else is a single file.
    if (kind.folder.ends_with("/")) {
      for (const std::string& f : engine::ListFiles(data + kind.folder))
        if (f.ends_with(".xml")) files.push_back(kind.folder + f);
    } else {
      files.push_back(kind.folder);
    }
    // Catches a renamed or emptied folder, which would otherwise produce no faults at all.
    EXPECT_FALSE(files.empty()) << kind.folder;
    for (const std::string& file : files) {
      pugi::xml_document doc;
      ASSERT_TRUE(doc.load_file((data + file).c_str())) << file;
      pugi::xml_node root = doc.document_element();
      if (root.name() != kind.root) faults.push_back(file + ": root " + root.name());
      // The root is checked as the record and its children as fields, so the record loop below
      // must be skipped.
      if (kind.record.empty()) {
        checkRecord(kind, file, root);
        continue;
      }
      for (pugi::xml_node r : root.children()) {
        if (r.type() != pugi::node_element) continue;
        // A wrongly named record is reported and still checked, so its other faults show up in the
        // same run.
        if (r.name() != kind.record) faults.push_back(file + ": record element " + r.name());
        // Builds the start of the message: in a file a.xml, an "ak" weapon whose power has no
        // value is reported as "Weapon/a.xml:ak/power: no value".
        checkRecord(kind, file + ":" + r.attribute("name").value(), r);
      }
    }
  }
  // A floor on the number of records, so that the test can't pass by having read next to nothing.
  EXPECT_GT(records, 200u);
  std::string report;
  for (const std::string& f : faults) report += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults in the data files:" << report;
}

TEST_F(ShippedBodies, BodiesThatCodeAsksForByName) {
  const Body* goose = Find("goose");
  ASSERT_TRUE(goose);
  EXPECT_EQ(goose->team, TEAM_GOOSE);
  EXPECT_GT(goose->iq, 0);
  // One product stands for four checks: a zero in any factor makes it zero and fails.
  EXPECT_GT(goose->width * goose->height * goose->speed * goose->fps, 0);

  for (const char* n : {"fido", "shaun", "vanjaz", "nudezombie", "jungleter", "mariozi", "coalspider",
                        "spaceterror", "pigzi", "t01", "t02", "tjungle", "hugebotuno", "junglesolder",
                        "tspacex", "hugebotspace", "rb001", "coalguy"}) {
    // These bodies must be on a team above neutral, have a behaviour number and carry a weapon
    // that resolves.
    const Body* b = Find(n);
    ASSERT_TRUE(b) << n;
    EXPECT_GT(b->team, TEAM_NEUTRAL) << n;
    EXPECT_GT(b->iq, 0) << n;
    EXPECT_TRUE(Weapon::GetWeapon(b->weapon_name)) << n;
  }
  for (const char* n : {"civ1", "civ2", "civ3", "civ4"}) {
    ASSERT_TRUE(Find(n)) << n;
    EXPECT_EQ(Find(n)->team, TEAM_CIVILIAN) << n;
    // An armed civilian fails: the weapon name has to be empty.
    EXPECT_EQ(Find(n)->weapon_name, "") << n;
  }
  for (const char* n : {"t03nikolafake", "fosball", "hitspike", "roto01", "redbarr", "hoveruno"})
    EXPECT_TRUE(Find(n)) << n;
  EXPECT_EQ(Find("t03nikolafake")->weapon_name, "faketesla");
  EXPECT_EQ(Find("fosball")->fzx_shape, "cir");

  // A boss of every kind.
  const std::pair<const char*, int> bosses[] = {
      {"juntrain", 1000},      {"junontrail", 2000},      {"bossjunfire", 2000},
      {"bosseiccpsico", 3050}, {"eviliccheliboss", 4000}, {"zombiecannonboss", 5000},
      {"bigcannonboss", 5000}, {"bigcannonjungl", 5000},  {"repli01", 6000}};
  std::set<int> kinds;
  for (const auto& [name, iq] : bosses) {
    const Body* b = Find(name);
    ASSERT_TRUE(b) << name;
    EXPECT_TRUE(b->boss && b->dismove && b->live) << name;
    EXPECT_EQ(b->iq, iq) << name;
  }
  // Goes through all boss bodies and not just the named ones. Kind 3000 is in the expected set but
  // not in the table above, so it has to come from a boss that isn't looked up by name.
  for (const auto& [name, t] : BodyMaker::list)
    if (t->boss) kinds.insert(t->iq);
  // The sets must be equal, so a boss with a new `iq` fails here until its number is added.
  EXPECT_EQ(kinds, (std::set<int>{1000, 2000, 3000, 3050, 4000, 5000, 6000}));
  EXPECT_NE(Find("eviliccheliboss")->fzx_shape, "sqrkin");  // its hover needs gravity
}

TEST_F(ShippedBodies, DefaultHeroesAndFuryFormsArePlayable) {
  for (const char* n : {"nothsolder", "desertsolder", "block",   "wargod",     "snipersolder", "specagent",
                        "anon",       "monk",         "cob",     "fairplay",   "knight",       "glam",
                        "leonerdo",   "communist",    "oldhero", "nerd",       "lepro",        "ninjasi",
                        "pixshtein",  "solder",       "nikola",  "comendante", "hugo",         "biukang"}) {
    const Body* b = Find(n);
    ASSERT_TRUE(b) << n;
    EXPECT_TRUE(b->hero) << n;
    EXPECT_GT(b->iq, 0) << n;
    EXPECT_FALSE(b->dismove) << n;
    EXPECT_TRUE(Weapon::GetWeapon(b->weapon_name)) << n;
    // Zero health, speed or jump power would make the product zero.
    EXPECT_GT(b->health * b->speed * b->jump_power, 0) << n;
    EXPECT_GT(b->price, 0) << n;
  }
  // Fury forms get a lighter check than heroes: they need no hero mark, price or jump power, but
  // must move, live and be armed.
  for (const char* n : {"zarn002", "bigrobotred", "zarn005", "zarn004", "bigspaceman", "bigrobot"}) {
    const Body* b = Find(n);
    ASSERT_TRUE(b) << n;
    EXPECT_GT(b->iq, 0) << n;
    EXPECT_FALSE(b->dismove) << n;
    EXPECT_GT(b->health, 0) << n;
    EXPECT_TRUE(Weapon::GetWeapon(b->weapon_name)) << n;
  }
}

// Loose bounds that a slip of the pen (a lost digit, a stray minus, a zero) would break.
TEST_F(ShippedBodies, ValuesStayInPlayableRanges) {
  for (const auto& [name, t] : BodyMaker::list) {
    EXPECT_GT(t->health, 0) << name;
    // Zero is allowed for speed, unlike for health, fps and mass, so a body that stands still is
    // valid.
    EXPECT_GE(t->speed, 0) << name;
    EXPECT_GT(t->fps, 0) << name;
    EXPECT_GT(t->mass, 0) << name;
    // Heroes get closed ranges on top of the general checks. A health of 250 typed as 25 or 2500
    // falls outside 200 to 1000 and fails.
    if (t->hero) {
      EXPECT_TRUE(t->health >= 200 && t->health <= 1000) << name << " health " << t->health;
      EXPECT_TRUE(t->speed >= 1 && t->speed <= 3.5) << name << " speed " << t->speed;
      EXPECT_TRUE(t->jump_power >= 3 && t->jump_power <= 6) << name << " jump " << t->jump_power;
      EXPECT_TRUE(t->price >= 1000 && t->price <= 20000) << name << " price " << t->price;
    }
    // A kill pays the body's health in coins: ordinary foes stay well below a hero's price.
    if (t->team > TEAM_NEUTRAL && !t->boss) {
      EXPECT_LE(t->health, 1500) << name;
    }
  }
  for (const auto& [name, w] : Weapon::List) {
    EXPECT_GE(w->power, 0) << name;
    EXPECT_GE(w->reload, 0) << name;
    EXPECT_GT(w->bps, 0) << name;
    // Kick and special weapons are excused from bullet speed and life time. A kick has to have a
    // range instead.
    if (w->type != "special" && w->type != "kick") {
      EXPECT_GT(w->speed, 0) << name;
      EXPECT_GT(w->life_time, 0) << name;
    }
    if (w->type == "kick") {
      EXPECT_GT(w->range, 0) << name;
    }
  }
  for (const auto* slot : {&HeroWear::head, &HeroWear::body, &HeroWear::leg, &HeroWear::weapon})
    for (const WearPtr& w : *slot) {
      EXPECT_GE(w->cost, 0) << w->name;
      EXPECT_TRUE(w->health >= 0 && w->speed >= 0 && w->jump >= 0) << w->name;
    }
  // The starting items must cost nothing.
  for (const char* starter : {"nudehead", "nudebody", "nudelegs", "ak"})
    EXPECT_EQ(HeroWear::Get(starter)->cost, 0);
}

TEST_F(ShippedBodies, FilesNameTheFieldsCopiesNeed) {
  // This is the list of field names, not the catalogue of bodies that the other tests walk
  // through.
  const auto& list = BodyMaker::atrList;
  for (const char* f : {"team", "speed", "width", "height", "fps", "fx_hit", "fx_on_death", "firePointX",
                        "firePointY", "weapon_name", "canfly", "dead_body", "hero", "live", "fx_move"})
    EXPECT_NE(std::find(list.begin(), list.end(), f), list.end()) << f;
}

TEST_F(ShippedBodies, LevelFilterKeepsWrecksOfWrecksAndOfFuryForms) {
  // Loads the catalogue again for three wanted bodies only. The others expected below were not
  // asked for: jeepwreck and jeepscrap must come along with the jeep, and bigrobot and robotwreck
  // with solder.
  BodyMaker::SetBodysXML(bodyDocs, models, true, {"jeep", "solder", "goose"});
  for (const char* n : {"jeep", "jeepwreck", "jeepscrap", "solder", "bigrobot", "robotwreck", "goose"})
    EXPECT_TRUE(Find(n)) << n;
  // This boss is in the full catalogue, so its absence shows that the filter leaves out what
  // wasn't asked for.
  EXPECT_FALSE(Find("juntrain"));
}

TEST_F(ShippedBodies, WeaponsAndEffectsCodeAsksForByName) {
  for (const char* w :
       {"blowSpark",     "ak",           "rocketLauncher", "doomlaser", "zeusgun",       "roundgun",
        "firegun",       "grenade",      "dragon",         "zeus",      "roundfireball", "chikengun",
        "firegunlite",   "blastmiregun", "turrelsmart",    "svd",       "minigun",       "miniguncutted",
        "airstrikefake", "airstrike",    "cwwclove",       "cwwvorn",   "cwwbomber",     "techbomber",
        "firebarrel",    "meteor",       "zslimebig"})
    EXPECT_TRUE(Weapon::GetWeapon(w)) << w;
  for (const char* w : {"rocketLauncher", "doomlaser", "zeusgun", "roundgun", "firegun", "grenade", "dragon",
                        "zeus", "roundfireball", "chikengun"})
    EXPECT_GT(Weapon::GetWeapon(w)->ammo, 0) << w;
  // A missing weapon compares as an empty type, so it fails by name instead of dereferencing null.
  for (const char* s :
       {"zeus", "zeusgun", "teslagun", "chikengun", "faketesla", "cwwsnipernext", "cwwvorn", "cwwair",
        "salut", "selfkiller", "techfireround", "railjungun", "railjungunavio", "bigcannonboss"})
    EXPECT_EQ(Weapon::GetWeapon(s) ? Weapon::GetWeapon(s)->type : "", "special") << s;
  EXPECT_EQ(Weapon::GetWeapon("airstrike")->next, "#boom");
  // No "$" here, because the follow-up is a special weapon, which is named bare.
  EXPECT_EQ(Weapon::GetWeapon("turrelsmart")->next, "cwwsnipernext");

  // Must agree with the exact number of effects that ShippedArt_test.cpp counts in fx.xml.
  EXPECT_EQ(Fx::list.size(), 38u);
  for (const char* f : {"ops",          "blow_middle", "blow_laser_tiny", "shokstars",      "fireend",
                        "coinWin",      "cointOut",    "coinCoin",        "coinHealth",     "coinGold",
                        "coinWeapon",   "smoke_small", "shieldreflect",   "waypoint",       "zeuspoint",
                        "zeusredpoint", "electro",     "vornshoot",       "vornshootsmall", "zeuslaser",
                        "zeusredlaser", "deathray",    "electroray",      "vornray",        "vornsmall"})
    EXPECT_TRUE(Fx::list.contains(f)) << f;
  // Every effect a weapon plays by name is in the effect file.
  for (const auto& [name, w] : Weapon::List)
    for (const std::string* fx : {&w->fx_shoot, &w->fx_fly, &w->fx_bullet_hit})
      if (!fx->empty() && (*fx)[0] != '#') {
        // Strings beginning with "#" are bursts, not entries of the effect file, so they were
        // passed over.
        EXPECT_TRUE(Fx::list.contains(*fx)) << name << " " << *fx;
      }
}

// A boss's behaviour counts `fn_timer` down itself, and a frame hook would count it down again;
// travellers on marker tracks (lifts and rail saws) never aim, so they carry nothing that fires.
// Every special weapon that a body or a bullet starts has a carrier among the shipped records.
TEST_F(ShippedBodies, BossesTravellersAndTheCarriersOfSpecialWeapons) {
  // Gathers what bodies hold and what bullets lead to. Follow-ups go in as written, so a "$" name
  // keeps its sign and can't match the bare names asked for below.
  std::set<std::string> carried;
  for (const auto& [name, t] : BodyMaker::list) {
    if (t->boss) EXPECT_TRUE(t->fn_onframe.empty()) << name;
    // Hitters count as travellers only with an `iq` of 2000; others may carry a weapon.
    if (t->model == "elevator" || (t->model == "hitter" && t->iq == 2000))
      EXPECT_TRUE(t->weapon_name.empty()) << name;
    carried.insert(t->weapon_name);
  }
  for (const auto& [name, w] : Weapon::List) carried.insert(w->next);
  for (const char* s : {"faketesla", "cwwsnipernext", "cwwvorn", "cwwair", "salut", "selfkiller",
                        "techfireround", "railjungun", "railjungunavio", "bigcannonboss"})
    EXPECT_TRUE(carried.contains(s)) << s;
  const Body* heli = Find("eviliccheliboss");
  ASSERT_TRUE(heli);
  // A body can be made kinematic by its flag or by either of two shapes, so all three are ruled
  // out.
  EXPECT_FALSE(heli->fzx_kinematic || heli->fzx_shape == "sqrkin" || heli->fzx_shape == "cirkin")
      << "its hover needs gravity";
}

TEST_F(ShippedBodies, WearHasEverySlotStartersAndFullSets) {
  EXPECT_EQ(HeroWear::Get("nudehead")->type, "head");
  EXPECT_EQ(HeroWear::Get("nudebody")->type, "body");
  EXPECT_EQ(HeroWear::Get("nudelegs")->type, "leg");
  EXPECT_EQ(HeroWear::Get("ak")->type, "weapon");
  for (const auto* slot : {&HeroWear::head, &HeroWear::body, &HeroWear::leg, &HeroWear::weapon})
    EXPECT_GE(slot->size(), 5u);
  // Each group that ships can be completed.
  std::map<std::string, std::set<std::string>> groups;
  for (const auto* slot : {&HeroWear::head, &HeroWear::body, &HeroWear::leg})
    for (const WearPtr& w : *slot)
      if (!w->group.empty()) groups[w->group].insert(w->type);
  EXPECT_GE(groups.size(), 6u);
  // The set holds types and not items, so two hats of one group count once, and a size of 3 means
  // that head, body and leg are all there.
  for (const auto& [group, slots] : groups) EXPECT_EQ(slots.size(), 3u) << group;

  // A new custom hero in the starting items, through the shipped human model.
  BodyMaker::Reset();
  test::Docs hero;
  // Only the starting items and a few marks are given. The markup sets neither price nor fps, so
  // the numbers checked below show that loading filled them in.
  hero.Add(
      "<bodys><body name='new' model='human'><hero/><my/><myHead value='nudehead'/><myBody value='nudebody'/>"
      "<myLegs value='nudelegs'/><myWeapon value='ak'/></body></bodys>");
  // The shipped models are passed in again, since the record names "human" as its model.
  BodyMaker::SetBodysXML(hero.List(), models);
  ASSERT_TRUE(Find("new"));
  EXPECT_EQ(Find("new")->price, 3000);
  EXPECT_EQ(Find("new")->fps, 40);
}

}  // namespace
}  // namespace game
