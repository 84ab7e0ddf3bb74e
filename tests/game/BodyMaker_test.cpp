/*
 * Checks how body templates are built from XML and how living bodies are copied from them.
 * SetBodysXML fills a static catalogue, taking model defaults first and a body's own fields
 * second, and works out prices, hero stats and the list of fields to copy. GetBody then makes a
 * copy carrying the listed fields. Wear and weapons are static catalogues too and have to be read
 * before the fill that uses them.
 */
#include "game/bodys/BodyMaker.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "GameTestSupport.h"
#include "game/Weapon.h"
#include "game/bodys/herowear/HeroWear.h"

namespace game {
namespace {

// The model is found by the key it is stored under, "human", so the name attribute in the document
// plays no part.
const char* kHumanModel = R"(<model name="ignored">
  <fx_hit value="#LIQ_blood"/><fx_on_death value="$HUMANPOP"/><jump_power value="4"/>
  <width value="10"/><height value="14"/><speed value="2"/><firePointX value="7"/><firePointY value="3"/>
  <health value="100"/><team value="100"/><iq value="1"/><fps value="25"/><smodel value="human"/>
</model>)";

// The worker set is complete here, while the steam set has no body item, so a hero can wear its
// head and legs without earning the bonus. The nude parts and the weapons carry no stats, which
// leaves the base values of a hero visible.
const char* kWear = R"(<wears>
  <wear name="nudehead" type="head"/><wear name="nudebody" type="body"/><wear name="nudelegs" type="leg"/>
  <wear name="ak" type="weapon"/>
  <wear name="hardhat" type="head"><health value="40"/><group value="worker"/></wear>
  <wear name="vest" type="body"><health value="60"/><group value="worker"/></wear>
  <wear name="boots" type="leg"><speed value="0.1"/><group value="worker"/></wear>
  <wear name="goggles" type="head"><jump value="0.5"/><group value="steam"/></wear>
  <wear name="springs" type="leg"><jump value="0.5"/><group value="steam"/></wear>
  <wear name="jetpack" type="body"><addfly value="true"/></wear>
  <wear name="flamesuit" type="body"><addfire value="true"/></wear>
  <wear name="clove" type="weapon"/>
</wears>)";

class BodyMakerTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // No other model gets a document, so bodies naming "chiken" or "x" show what happens without
    // defaults.
    models["human"] = modelDocs.Add(kHumanModel);
  }

  void Fill(const std::string& bodys, bool filter = false, const std::vector<std::string>& useList = {}) {
    // Every fill gets a document set of its own, so a second fill in one test does not read the
    // first one's bodies again.
    test::Docs& d = bodyDocs.emplace_back();
    d.Add(bodys);
    BodyMaker::SetBodysXML(d.List(), models, filter, useList);
  }
  void ReadWear() {
    wearDocs.Add(kWear);
    HeroWear::ReadDocuments(wearDocs.List());
  }
  static const Body& T(const std::string& name) {
    auto it = BodyMaker::list.find(name);
    EXPECT_NE(it, BodyMaker::list.end()) << name;
    // A missing name is recorded as a failure and answered with a blank body, so the test goes on
    // instead of reading through the end iterator.
    static const Body none;
    return it == BodyMaker::list.end() ? none : *it->second;
  }
  static bool Has(const std::string& name) { return BodyMaker::list.contains(name); }

  test::Docs modelDocs, wearDocs;
  std::vector<test::Docs> bodyDocs;
  BodyMaker::ModelDocuments models;
};

// A custom hero file as the hero editor writes it, with a few fields to vary.
std::string CustomHero(const std::string& name, const std::string& head, const std::string& body,
                       const std::string& legs, const std::string& weapon, const std::string& extra = "") {
  // The hero and my fields together mark a body whose stats come from its items. The extra fields
  // are appended last and can hold boosts, limits or switches.
  return "<body name='" + name + "' model='human'><hero value='true'/><my value='true'/><myHead value='" +
         head + "'/><myBody value='" + body + "'/><myLegs value='" + legs + "'/><myWeapon value='" + weapon +
         "'/>" + extra + "</body>";
}

TEST_F(BodyMakerTest, TemplatesTakeTheirModelsDefaultsThenTheirOwnFields) {
  Fill(R"(<bodys>
    <body name="grunt" model="human"><health value="80"/></body>
    <body name="goose" model="chiken"><team value="50"/><health value="40"/></body>
    <body name="loose"><health value="5"/></body>
    <body name="childmodel"><model value="human"/></body>
    <body name="twice" model="human"><health value="1"/></body>
    <body name="twice" model="human"><health value="2"/></body>
  </bodys>)");
  // The body's own 80 replaces the model's 100, while team and death effect stay as the model gave
  // them. The sprite name is put together from "b-", the model and the body's name.
  EXPECT_EQ(T("grunt").health, 80);
  EXPECT_EQ(T("grunt").team, 100);
  EXPECT_EQ(T("grunt").fx_on_death, "$HUMANPOP");
  EXPECT_EQ(T("grunt").sprite, "b-human-grunt");
  // A model without a file gives no defaults.
  EXPECT_EQ(T("goose").team, 50);
  EXPECT_EQ(T("goose").speed, 0);
  EXPECT_EQ(T("goose").sprite, "b-chiken-goose");
  // No model at all: not in the catalogue. A model named only by a child element stays, but the
  // model file's defaults come by the attribute alone.
  EXPECT_FALSE(Has("loose"));
  EXPECT_EQ(T("childmodel").sprite, "b-human-childmodel");
  EXPECT_EQ(T("childmodel").team, TEAM_NEUTRAL);
  // When a name comes twice, the later body replaces the earlier one.
  EXPECT_EQ(T("twice").health, 2);
}

// Bodies arrive as a plain list, so the key of a file does not matter and a hero named "bodys" is
// stored under its own name. Models keep their keys, because a body looks its model up by that
// key.
TEST_F(BodyMakerTest, ReadsTheLoadersDocumentsAHeroFileNamedLikeAShippedFileIncluded) {
  // The loader keeps a custom hero file whose name a shipped file took under a key of its own.
  std::map<std::string, std::unique_ptr<pugi::xml_document>> bodys, modelFiles;
  auto parse = [](const char* xml) {
    auto doc = std::make_unique<pugi::xml_document>();
    EXPECT_TRUE(doc->load_string(xml));
    return doc;
  };
  bodys["bodys"] = parse(R"(<bodys><body name="solder" model="human"><hero/></body></bodys>)");
  bodys["MyHeroes/bodys"] = parse(R"(<bodys><body name="bodys" model="human"><hero/><my/></body></bodys>)");
  modelFiles["human"] = parse(kHumanModel);
  BodyMaker::SetBodysXML(ListOf(bodys), KeyedOf(modelFiles));
  EXPECT_TRUE(Has("solder"));
  EXPECT_TRUE(Has("bodys"));
  EXPECT_EQ(T("solder").team, 100);
}

// A hero without a price gets health times jump times speed: 50 * 3 * 2.5 = 375. Each of the two
// protections multiplies that by 1.5 and drops the fraction. A price in the file is kept as it is.
// The maxima come from heroes alone, so the 5000 health of the ordinary body does not count, and
// each maximum may come from a different hero.
TEST_F(BodyMakerTest, HeroPricesAndTheRunWideMaxima) {
  Fill(R"(<bodys>
    <body name="tough" model="x"><hero/><health value="50"/><jump_power value="3"/><speed value="2.5"/>
      <fireproof/><shokproof/></body>
    <body name="plain" model="x"><hero/><health value="50"/><jump_power value="3"/><speed value="2.5"/></body>
    <body name="priced" model="x"><hero/><price value="7"/><health value="900"/><speed value="1"/>
      <jump_power value="1"/></body>
    <body name="notahero" model="x"><health value="5000"/><speed value="9"/></body>
  </bodys>)");
  EXPECT_EQ(T("plain").price, 375);
  EXPECT_EQ(T("tough").price, 843);  // 375, then 562 (not 562.5), then 843
  EXPECT_EQ(T("priced").price, 7);
  EXPECT_EQ(T("notahero").price, 0);
  EXPECT_EQ(BodyMaker::MAXHEALTH, 900);
  EXPECT_EQ(BodyMaker::MAXSPEED, 2.5);
  EXPECT_EQ(BodyMaker::MAXJUMP, 3);

  // Never lowered: not by a weaker fill, not by Clean, which drops the catalogue and its copy list.
  Fill(R"(<bodys><body name="weak" model="x"><hero/><health value="10"/></body></bodys>)");
  BodyMaker::Clean();
  EXPECT_TRUE(BodyMaker::list.empty());
  EXPECT_TRUE(BodyMaker::atrList.empty());
  EXPECT_EQ(BodyMaker::MAXHEALTH, 900);
  EXPECT_EQ(BodyMaker::MAXSPEED, 2.5);
}

// Every custom hero starts from the same base, seen in "starter": health 500, jump 3, speed 2 and
// 40 frames a second. Items and boosts are added to it, limits scale the result, and a full set
// adds its bonus. The wear must be read before the fill, or the items would count as unknown and
// add nothing.
TEST_F(BodyMakerTest, CustomHeroStatsFollowFromItemsAndBoosts) {
  ReadWear();
  Fill("<bodys>" + CustomHero("starter", "nudehead", "nudebody", "nudelegs", "ak") +
       CustomHero("slowed", "nudehead", "nudebody", "nudelegs", "ak",
                  "<mySadd value='0.4'/><mySpeedLimit value='0.5'/><myJumpLimit value='0'/>") +
       CustomHero("grounded", "nudehead", "jetpack", "nudelegs", "ak", "<myCanFly value='0'/>") +
       CustomHero("flier", "nudehead", "jetpack", "nudelegs", "clove", "<myHadd value='50'/>") +
       CustomHero("worker", "hardhat", "vest", "boots", "ak") +
       CustomHero("halfsteam", "goggles", "flamesuit", "springs", "ak") +
       CustomHero("unknown", "nohat", "nobody", "nolegs", "nogun") + "</bodys>");

  const Body& s = T("starter");
  EXPECT_EQ(s.health, 500);
  EXPECT_EQ(s.jump_power, 3);
  EXPECT_EQ(s.speed, 2);
  EXPECT_EQ(s.fps, 40);
  EXPECT_EQ(s.price, 3000);
  EXPECT_EQ(s.model, "player");
  EXPECT_EQ(s.sprite, "b-player-starter");
  EXPECT_EQ(s.weapon_name, "ak");
  EXPECT_FALSE(s.canfly);

  // The boost comes before the limit: (2 + 0.4) * 0.5 = 1.2. The frame rate follows the speed in
  // proportion, 40 * 1.2 / 2 = 24, so the steps keep matching the movement.
  EXPECT_DOUBLE_EQ(T("slowed").speed, 1.2);
  EXPECT_DOUBLE_EQ(T("slowed").fps, 24);
  EXPECT_EQ(T("slowed").jump_power, 3);  // a limit of 0 counts as 1

  // The jet pack allows flight, but a myCanFly of 0 switches it off again. The next hero wears the
  // same pack without that field and flies.
  EXPECT_FALSE(T("grounded").canfly);
  EXPECT_TRUE(T("flier").canfly);
  EXPECT_EQ(T("flier").health, 550);
  EXPECT_EQ(T("flier").weapon_name, "clove");

  const Body& w = T("worker");
  // None of the three items makes its wearer fireproof, so this comes from the complete set, as do
  // the last 300 health and the rage body.
  EXPECT_TRUE(w.fireproof);
  EXPECT_EQ(w.health, 500 + 40 + 60 + 300);
  EXPECT_EQ(w.ragebody, "zarn005");
  EXPECT_EQ(w.fn_onframe, "");
  EXPECT_DOUBLE_EQ(w.speed, 2.1);

  // Head and legs of one set with another body item: no set bonus.
  const Body& h = T("halfsteam");
  EXPECT_EQ(h.ragebody, "");
  EXPECT_EQ(h.mass, 1);
  EXPECT_FALSE(h.canfly);
  EXPECT_TRUE(h.fireproof);
  // Without the set the items still count one by one: 3 + 0.5 from the goggles + 0.5 from the
  // springs.
  EXPECT_DOUBLE_EQ(h.jump_power, 4);

  // Items the wear catalogue lacks add nothing; the hero keeps its model.
  const Body& u = T("unknown");
  EXPECT_EQ(u.health, 500);
  // Known items turn the model into "player". With none of them in the catalogue the model from
  // the file stays, and the weapon name stays empty.
  EXPECT_EQ(u.model, "human");
  EXPECT_EQ(u.weapon_name, "");
}

// A total past the largest int has to come out 2^32 lower, whether a boost, an item or the set
// bonus carries it over: 500 + 2147483647 = 2147484147 is stored as -2147483149. Signed overflow
// is undefined in C++, so the adding may not be done in plain int.
TEST_F(BodyMakerTest, CustomHeroHealthBeyondTheIntRangeWrapsAsAStoredInt) {
  wearDocs.Add(R"(<wears><wear name="plate" type="body"><health value="2147483647"/></wear></wears>)");
  ReadWear();
  Fill("<bodys>" +
       CustomHero("boosted", "nudehead", "nudebody", "nudelegs", "ak", "<myHadd value='2147483647'/>") +
       CustomHero("plated", "nudehead", "plate", "nudelegs", "ak") +
       CustomHero("setbonus", "hardhat", "vest", "boots", "ak", "<myHadd value='2147483000'/>") + "</bodys>");
  EXPECT_EQ(T("boosted").health, -2147483149);  // 500 + 2147483647
  EXPECT_EQ(T("plated").health, -2147483149);
  EXPECT_EQ(T("setbonus").health, -2147483396);  // 500 + 2147483000 + 40 + 60, then the set's 300
}

// Three names are asked for, and the filter must follow their links to the end: jeep leads to
// wreck, scrap and dust, and hero leads through its rage body to robot and from there to
// robotwreck. The goose stays unasked, because GetBody falls back on it. A body reached from no
// wanted name goes, together with its wreck.
TEST_F(BodyMakerTest, LevelFilterKeepsWhatDeathsAndFuryFormsBringIn) {
  test::Docs weapons;
  weapons.Add(R"(<weapons><weapon name="knife" type="kick"/><weapon name="fist" type="kickextra"/>
                          <weapon name="gun" type="gun"/></weapons>)");
  // Weapons are set before the fill, because the fill looks up each template's weapon to decide
  // weapon_is_gun.
  Weapon::SetWeapon(weapons.List());
  Fill(R"(<bodys>
    <body name="goose" model="chiken"/>
    <body name="jeep" model="x"><dead_body value="wreck"/><weapon_name value="gun"/></body>
    <body name="wreck" model="x"><dead_body value="scrap"/></body>
    <body name="scrap" model="x"><dead_body value="dust"/></body>
    <body name="dust" model="x"/>
    <body name="hero" model="x"><ragebody value="robot"/><weapon_name value="knife"/></body>
    <body name="robot" model="x"><dead_body value="robotwreck"/><weapon_name value="fist"/></body>
    <body name="robotwreck" model="x"/>
    <body name="odd" model="x"><weapon_name value="missing"/></body>
    <body name="unused" model="x"><dead_body value="unusedwreck"/></body>
    <body name="unusedwreck" model="x"/>
  </bodys>)",
       true, {"jeep", "hero", "odd"});
  for (const char* kept : {"goose", "jeep", "wreck", "scrap", "dust", "hero", "robot", "robotwreck", "odd"})
    EXPECT_TRUE(Has(kept)) << kept;
  EXPECT_FALSE(Has("unused"));
  EXPECT_FALSE(Has("unusedwreck"));
  EXPECT_TRUE(T("jeep").weapon_is_gun);
  EXPECT_FALSE(T("hero").weapon_is_gun);
  EXPECT_FALSE(T("robot").weapon_is_gun);
  // A weapon name the catalogue lacks counts as a gun. Just the kick and kickextra types turn the
  // flag off here.
  EXPECT_TRUE(T("odd").weapon_is_gun);

  // Without the filter (the menu) everything stays.
  Fill(R"(<bodys><body name="a" model="x"/><body name="b" model="x"/></bodys>)");
  EXPECT_TRUE(Has("a") && Has("b"));
}

// The list opens with 44 fixed names, in which "model" stands twice, and the fields named by body
// and model files follow. A name already present is not added again, so "health", which is both
// fixed and in the file, is there once.
TEST_F(BodyMakerTest, CopyListIsTheBaseListPlusEveryFieldTheFilesName) {
  Fill(R"(<bodys><body name="a" model="human"><dead_body value="x"/><health value="1"/></body></bodys>)");
  const std::vector<std::string>& list = BodyMaker::atrList;
  // The fixed part must be complete before the checks below read its first six entries and index
  // 43.
  ASSERT_GE(list.size(), 44u);
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.begin() + 6),
            (std::vector<std::string>{"name", "model", "frames", "health", "sprite", "model"}));
  EXPECT_EQ(list[43], "weapon_rotor");
  for (const char* named : {"dead_body", "team", "fx_on_death", "smodel"}) {
    EXPECT_EQ(std::count(list.begin(), list.end(), named), 1) << named;
  }
  EXPECT_EQ(std::count(list.begin(), list.end(), "health"), 1);
  EXPECT_EQ(std::count(list.begin(), list.end(), "price"), 0);
  EXPECT_EQ(std::count(list.begin(), list.end(), "live"), 0);
  // A misspelt name would copy nothing without a word.
  for (const std::string& name : list) {
    const auto* field = BodyFields().Find(name);
    EXPECT_TRUE(field && field->copy) << name;
  }
}

TEST_F(BodyMakerTest, CopiesCarryOnlyTheCopyList) {
  ReadWear();
  Fill("<bodys><body name='goose' model='chiken'/>" +
       CustomHero("flier", "nudehead", "jetpack", "nudelegs", "ak") + "</bodys>");
  // No data file names canfly or weapon_name, yet the jet pack and the weapon the items give
  // reach every copy.
  BodyPtr copy = BodyMaker::GetBody("flier", false);
  EXPECT_TRUE(copy->canfly);
  EXPECT_EQ(copy->weapon_name, "ak");
  EXPECT_EQ(copy->fps, 40);
  // A field outside the list keeps its default even when the template holds another value.
  BodyMaker::list["flier"]->fn_timer = 9;
  BodyMaker::list["flier"]->live = true;
  copy = BodyMaker::GetBody("flier", false);
  EXPECT_EQ(copy->fn_timer, 0);
  EXPECT_FALSE(copy->live);
  EXPECT_EQ(copy->price, 0);  // the template's price stays with the template
}

// The items here have a group and nothing else, so every value checked on the copies was written
// by a set bonus. If one of those fields were missing from the copy list, the template would be
// right and each living hero wrong.
TEST_F(BodyMakerTest, WhatASetBonusWritesReachesEveryCopy) {
  // The heroes' model has no file and nothing else names the fields the set bonuses write.
  wearDocs.Add(R"(<wears>
    <wear name="rh" type="head"><group value="robodeath"/></wear>
    <wear name="rb" type="body"><group value="robodeath"/></wear>
    <wear name="rl" type="leg"><group value="robodeath"/></wear>
    <wear name="sh" type="head"><group value="steam"/></wear>
    <wear name="sb" type="body"><group value="steam"/></wear>
    <wear name="sl" type="leg"><group value="steam"/></wear>
  </wears>)");
  HeroWear::ReadDocuments(wearDocs.List());
  Fill(R"(<bodys><body name="goose" model="chiken"/>
    <body name="robo" model="x"><hero/><my/><myHead value="rh"/><myBody value="rb"/><myLegs value="rl"/></body>
    <body name="steamer" model="x"><hero/><my/><myHead value="sh"/><myBody value="sb"/><myLegs value="sl"/></body>
  </bodys>)");
  BodyPtr robo = BodyMaker::GetBody("robo", false);
  EXPECT_EQ(robo->fx_hit, "#CHP_nudeiron");
  EXPECT_EQ(robo->fn_ondeath, "blow");
  EXPECT_EQ(robo->ragebody, "bigrobot");
  EXPECT_EQ(robo->mass, 10);
  BodyPtr steamer = BodyMaker::GetBody("steamer", false);
  EXPECT_TRUE(steamer->canfly);
  EXPECT_EQ(steamer->ragebody, "zarn004");
  EXPECT_EQ(steamer->speed, 2);
  EXPECT_EQ(steamer->fps, 40);
}

// Template values are fixed, while some are drawn anew for each copy, so a scripted random source
// makes every draw predictable. The weapon catalogue is set first so that a copy can be armed with
// the gun.
TEST_F(BodyMakerTest, GetBodyDrawsSkillSpeedAndFacingPerCopy) {
  test::Docs weapons;
  weapons.Add(R"(<weapons><weapon name="gun" type="gun"/></weapons>)");
  Weapon::SetWeapon(weapons.List());
  Fill(R"(<bodys>
    <body name="goose" model="chiken"><iq value="1"/><speed value="2"/><fps value="20"/><health value="40"/></body>
    <body name="grunt" model="human"><weapon_name value="gun"/></body>
    <body name="crate" model="stuff"><iq value="0"/></body>
    <body name="boss" model="boss"><iq value="3000"/></body>
    <body name="shambler" model="zombie"><speed value="1"/><fps value="10"/></body>
  </bodys>)");
  // Gives the shared frame list some content. Copies hold the same list as the template and not
  // one of their own, as the comparison further down shows.
  BodyMaker::list["grunt"]->frames->push_back("stand");

  struct Draw {
    double r;
    int iq;
    int facing;
  };
  // The grunt's iq of 1 comes from its model and calls for a draw from 1 to 99: a draw of 0.5
  // gives 1 + 49 = 50, with the fraction dropped. The single scripted number serves the facing
  // too, where 0 gives right and 0.5 gives left.
  for (Draw d : {Draw{0, 1, 1}, Draw{0.5, 50, -1}, Draw{0.999, 99, -1}}) {
    test::ScriptedRandom rnd({d.r});
    BodyPtr b = BodyMaker::GetBody("grunt");
    EXPECT_EQ(b->iq, d.iq) << d.r;
    EXPECT_EQ(b->frame_scale, d.facing) << d.r;
  }
  {
    // The shambler has no iq to draw, so its first number goes to the speed and the second to the
    // facing. Speed and frame rate are scaled by the same factor, 0.95, which keeps the walk in
    // step with the movement.
    test::ScriptedRandom rnd({0.5, 0.2});
    BodyPtr z = BodyMaker::GetBody("shambler");
    EXPECT_DOUBLE_EQ(z->speed, 0.95);
    EXPECT_DOUBLE_EQ(z->fps, 9.5);
    EXPECT_EQ(z->frame_scale, 1);
  }
  // An iq other than 1 is taken as written, so neither 0 nor 3000 is replaced by a draw.
  EXPECT_EQ(BodyMaker::GetBody("crate")->iq, 0);
  EXPECT_EQ(BodyMaker::GetBody("boss")->iq, 3000);

  // Shared lists and records, a fresh scratch record, the weapon armed and the coin value set.
  BodyPtr a = BodyMaker::GetBody("grunt"), b = BodyMaker::GetBody("grunt");
  const Body& t = T("grunt");
  EXPECT_EQ(a->frames, t.frames);
  EXPECT_EQ(a->static_additional, t.static_additional);
  ASSERT_TRUE(a->additional && b->additional);
  // Each copy needs its own scratch record, or what one body stores there would show up in
  // another.
  EXPECT_NE(a->additional, b->additional);
  EXPECT_EQ(a->weapon, Weapon::GetWeapon("gun"));
  // In a level the price field holds the coins a body is worth, set from its health, and not the
  // hero's shop price.
  EXPECT_EQ(a->price, a->health);
  BodyPtr menu = BodyMaker::GetBody("grunt", false);
  EXPECT_FALSE(menu->weapon);
  EXPECT_EQ(menu->price, 0);

  // A name the catalogue lacks gives a goose; so, after Clean, does anything.
  EXPECT_EQ(BodyMaker::GetBody("nobody")->name, "goose");
  EXPECT_EQ(BodyMaker::GetBody("nobody")->health, 40);
  // With the catalogue empty there is no goose template left either, yet the call still has to
  // return a body with that name and not a null pointer.
  BodyMaker::Clean();
  EXPECT_EQ(BodyMaker::GetBody("grunt")->name, "goose");
}

}  // namespace
}  // namespace game
