/*
 * Exercises the hero item catalogue and the bonuses that a full set of items gives to a body. Item
 * tests hand XML text to the catalogue through the fixture, or let it read a folder of files, then
 * look at the per-slot lists and at lookups by name. Those lists are static, so what one read
 * leaves behind is shared by whatever asks next. The set test needs no catalogue: it fills a plain
 * body, applies a group and compares the fields.
 */
#include "game/bodys/herowear/HeroWear.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "game/bodys/herowear/GroupCombo.h"

namespace game {
namespace {

class HeroWearTest : public test::GameTest {
 protected:
  void Read(const std::string& xml) {
    docs.Add(xml);
    // The whole list is passed, so a second call in one test would read the earlier documents
    // again together with the new one.
    HeroWear::ReadDocuments(docs.List());
  }
  test::Docs docs;
};

// The flag rows show single prices of 2000, 5000 and 10000, and "all" must come to their sum,
// 17000. A flag counts as set by having any text: "fly" says "false" and still costs 10000, while
// "noflag" has an empty value and keeps its bare cost of 1.
TEST_F(HeroWearTest, CostsRiseByWhatItemsGiveStepByStep) {
  Read(R"(<wears>
    <wear name="a" type="head"><cost value="100"/><health value="20"/><jump value="0.02"/></wear>
    <wear name="b" type="head"><cost value="10"/><jump value="0.0001"/><speed value="0.00015"/></wear>
    <wear name="shok" type="body"><addshok value="1"/></wear>
    <wear name="fire" type="body"><addfire value="1"/></wear>
    <wear name="fly" type="body"><addfly value="false"/></wear>
    <wear name="noflag" type="body"><addfly value=""/><cost value="1"/></wear>
    <wear name="all" type="leg"><addfire value="1"/><addfly value="1"/><addshok value="1"/></wear>
  </wears>)");
  const std::pair<const char*, int> expected[] = {
      {"a", 400}, {"b", 11}, {"shok", 2000}, {"fire", 5000}, {"fly", 10000}, {"noflag", 1}, {"all", 17000}};
  for (const auto& [name, cost] : expected) {
    ASSERT_TRUE(HeroWear::Get(name)) << name;
    EXPECT_EQ(HeroWear::Get(name)->cost, cost) << name;
  }
  EXPECT_FALSE(HeroWear::Get("noflag")->addfly);
  EXPECT_TRUE(HeroWear::Get("fly")->addfly);
}

// The two items of cost 20 must keep their document order, so the sort has to be stable. "ak"
// exists as a weapon of cost 1 and as a head item of cost 99; the lookup gives the head item
// because slot order decides, not price or place in the document. Items without a name or with an
// unknown type are dropped.
TEST_F(HeroWearTest, SlotsAreSortedByCostAndLookupsGoHeadBodyLegWeapon) {
  Read(R"(<wears>
    <wear name="dear" type="head"><cost value="30"/></wear>
    <wear name="cheap" type="head"><cost value="10"/></wear>
    <wear name="same1" type="head"><cost value="20"/></wear>
    <wear name="same2" type="head"><cost value="20"/></wear>
    <wear name="ak" type="weapon"><cost value="1"/></wear>
    <wear name="ak" type="head"><cost value="99"/></wear>
    <wear name="head" type="head"/>
    <wear/>
    <wear name="ring" type="finger"/>
  </wears>)");
  std::vector<std::string> heads;
  for (const WearPtr& w : HeroWear::head) heads.push_back(w->name);
  EXPECT_EQ(heads, (std::vector<std::string>{"cheap", "same1", "same2", "dear", "ak"}));
  EXPECT_EQ(HeroWear::Get("ak")->type, "head");
  EXPECT_EQ(HeroWear::weapon.size(), 1u);
  EXPECT_TRUE(HeroWear::body.empty() && HeroWear::leg.empty());
  EXPECT_FALSE(HeroWear::Get("ring"));
  // An item named like its own slot is dropped too. The missing cost is not the reason, since
  // "cap" in the folder test has none and is kept.
  EXPECT_FALSE(HeroWear::Get("head"));
}

TEST_F(HeroWearTest, ReadTakesEveryXmlNamedFileOfTheWearFolder) {
  test::TempFolder app;
  engine::SetAppFolder(app.Dir());
  // The extension is matched in either case and need not end the name, so "old.XML.bak" is read,
  // but a name that is nothing more than ".xml" is not. The broken file must add nothing and must
  // not stop the others.
  const std::pair<const char*, const char*> files[] = {
      {"heads.xml", R"(<wears><wear name="cap" type="head"/></wears>)"},
      {"old.XML.bak", R"(<wears><wear name="helmet" type="head"/></wears>)"},
      {".xml", R"(<wears><wear name="hidden" type="head"/></wears>)"},
      {"notes.txt", R"(<wears><wear name="note" type="head"/></wears>)"},
      {"broken.xml", "<wears><wear name="},
  };
  for (const auto& [name, text] : files)
    ASSERT_TRUE(engine::WriteFileAtomic(app.Dir() + "Data/Wear/" + name, text));
  HeroWear::Read();
  EXPECT_TRUE(HeroWear::Get("cap"));
  EXPECT_TRUE(HeroWear::Get("helmet"));
  EXPECT_FALSE(HeroWear::Get("hidden"));
  EXPECT_FALSE(HeroWear::Get("note"));
  EXPECT_EQ(HeroWear::head.size(), 2u);
}

TEST(GroupComboTest, SetBonuses) {
  struct Case {
    std::string group, weapon;
    std::string hook, fury, smodel, hit, death;
    double mass;
    bool fireproof, canfly;
    int health;
  };
  // "acacia" appears twice because its result also depends on the weapon: the glove gives the
  // stronger hook and a fury form, another weapon just the plain hook. The last row, with no
  // group, gives the values a body keeps without a set.
  const Case cases[] = {
      {"acacia", "cwwclove", "bulletshield2", "zarn002", "", "", "", 1, false, false, 500},
      {"acacia", "ak", "bulletshield", "", "", "", "", 1, false, false, 500},
      {"extrashoot", "ak", "extrashoot", "bigrobotred", "metall", "#CHP_nudeiron", "blow", 20, false, false,
       500},
      {"worker", "ak", "", "zarn005", "", "", "", 1, true, false, 800},
      {"steam", "ak", "", "zarn004", "", "", "", 10, false, true, 500},
      {"space", "ak", "bulletshield2", "bigspaceman", "", "", "", 1, false, false, 500},
      {"robodeath", "ak", "", "bigrobot", "", "#CHP_nudeiron", "blow", 10, false, false, 500},
      {"coiner", "ak", "coiner", "", "", "", "", 1, false, false, 500},
      {"", "ak", "", "", "", "", "", 1, false, false, 500},
  };
  for (const Case& c : cases) {
    Body b;
    b.health = 500;
    b.weapon_name = c.weapon;
    // A leftover hook is planted so that rows with an empty hook prove the old one is cleared, not
    // merely left alone.
    b.fn_onframe = "before";
    GroupCombo(b, c.group);
    EXPECT_EQ(b.fn_onframe, c.hook) << c.group;
    EXPECT_EQ(b.ragebody, c.fury) << c.group;
    EXPECT_EQ(b.smodel, c.smodel) << c.group;
    EXPECT_EQ(b.fx_hit, c.hit) << c.group;
    EXPECT_EQ(b.fn_ondeath, c.death) << c.group;
    EXPECT_EQ(b.mass, c.mass) << c.group;
    EXPECT_EQ(b.fireproof, c.fireproof) << c.group;
    EXPECT_EQ(b.canfly, c.canfly) << c.group;
    EXPECT_EQ(b.health, c.health) << c.group;
  }
}

}  // namespace
}  // namespace game
