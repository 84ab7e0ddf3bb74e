/*
 * Pins how XML children become the fields of Body, Weapon, Fx and Wear records, and how the weapon
 * and effect catalogues are built from whole documents. The field tests read small snippets
 * through each record's field table into a newly made record and ask a predicate about the result.
 * The catalogue tests load documents with SetWeapon or SetFx and look entries up by name. Those
 * catalogues are static, so a load replaces what an earlier one left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GameTestSupport.h"
#include "engine/Trace.h"
#include "game/Body.h"
#include "game/Fx.h"
#include "game/Weapon.h"
#include "game/bodys/herowear/Wear.h"
#include "support/Scoped.h"

namespace game {
namespace {

// Wraps the children in a root element, as an XML document needs one, and reads them into a
// default-constructed record. Fields that no child names therefore keep their defaults, and no
// case sees values from another.
template <class R>
R ReadOne(const world::FieldTable<R>& table, const std::string& children) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(("<r>" + children + "</r>").c_str()));
  R record;
  world::ReadFields(record, doc.first_child(), table);
  return record;
}

// One row of a table: the XML children to read and a predicate on the finished record. A predicate
// can look at several fields at once, which lets a row also prove that nothing else changed.
template <class R>
struct Case {
  const char* children;
  std::function<bool(const R&)> ok;
};

// Prints the snippet on failure, since all rows share this one line and its number alone would not
// tell them apart.
template <class R>
void Check(const world::FieldTable<R>& table, const std::vector<Case<R>>& cases) {
  for (const Case<R>& c : cases) EXPECT_TRUE(c.ok(ReadOne(table, c.children))) << c.children;
}

// Text that is no number, or an empty value, writes 0 over the default: health "abc" replaces 100
// and an empty mass replaces 1. Wrapping is modulo 2^32, so 3000000000 - 4294967296 gives
// -1294967296. A Boolean turns true even for "false" or with no value attribute at all, because
// only the presence of the child counts.
TEST(Records, FieldConversionsOfEachRecord) {
  // Ints cut toward zero and wrap; a colour is unsigned; reals; Booleans by presence; texts;
  // a later child wins; names that are no field change nothing.
  Check<Body>(
      BodyFields(),
      {
          {R"(<health value="4.5"/>)", [](const Body& b) { return b.health == 4; }},
          {R"(<health value="-10"/>)", [](const Body& b) { return b.health == -10; }},
          {R"(<health value="abc"/>)", [](const Body& b) { return b.health == 0; }},
          {R"(<health value="3000000000"/>)", [](const Body& b) { return b.health == -1294967296; }},
          {R"(<mySkin value="16772555"/>)", [](const Body& b) { return b.mySkin == 0xFFEDCBu; }},
          {R"(<friction value="0.25"/>)", [](const Body& b) { return b.friction == 0.25; }},
          {R"(<mass value=""/>)", [](const Body& b) { return b.mass == 0; }},
          {R"(<hero value="false"/>)", [](const Body& b) { return b.hero; }},
          {R"(<fireproof/>)", [](const Body& b) { return b.fireproof; }},
          {R"(<fx_hit value="#LIQ_blood"/>)", [](const Body& b) { return b.fx_hit == "#LIQ_blood"; }},
          {R"(<iq value="1"/><iq value="2"/>)", [](const Body& b) { return b.iq == 2; }},
          {R"(<jump_angle value="9"/><fn_ontopcollision value="x"/><frames value="run"/>)",
           [](const Body& b) { return b.jump_power == 0 && b.fn_onframe.empty() && b.frames->empty(); }},
      });
  // The same child name can convert differently in another record. A weapon's speed is an int, so
  // 4.5 is cut to 4, while angle_curve keeps its fraction.
  Check<Weapon>(WeaponFields(),
                {
                    {R"(<speed value="4.5"/>)", [](const Weapon& w) { return w.speed == 4; }},
                    {R"(<quiet value="false"/>)", [](const Weapon& w) { return w.quiet; }},
                    {R"(<angle_curve value="0.05"/>)", [](const Weapon& w) { return w.angle_curve == 0.05; }},
                    {R"(<live value="true"/>)",
                     [](const Weapon& w) {
                       // No weapon field is called live, so this row shows the untouched defaults.
                       // The life_time of 180 also matters to the fire ranges below, where several
                       // weapons leave it out.
                       return w.reload == 100 && w.life_time == 180 && w.bps == 1 && w.fps == 20;
                     }},
                });
  Check<Fx>(FxFields(), {
                            {R"(<fps value="30"/><rotation value="false"/>)",
                             [](const Fx& f) { return f.fps == 30 && f.rotation; }},
                        });
  // Wear files skip empty values, Booleans included; "false" still sets a Boolean.
  Check<Wear>(WearFields(),
              {
                  {R"(<addfly value=""/>)", [](const Wear& w) { return !w.addfly; }},
                  {R"(<addfly/>)", [](const Wear& w) { return !w.addfly; }},
                  {R"(<addfly value="false"/>)", [](const Wear& w) { return w.addfly; }},
                  {R"(<cost value="7"/><cost value=""/>)", [](const Wear& w) { return w.cost == 7; }},
                  {R"(<jump value="0.02"/><group value="worker"/>)",
                   [](const Wear& w) { return w.jump == 0.02 && w.group == "worker"; }},
              });
}

// These are the values a body keeps for each field its file leaves out, so changing one changes
// every such body.
TEST(Records, DefaultsOfAPlainConstruction) {
  Body b;
  EXPECT_EQ(b.team, TEAM_NEUTRAL);
  EXPECT_EQ(b.health, 100);
  EXPECT_EQ(b.friction, 0.4);
  EXPECT_EQ(b.mass, 1);
  EXPECT_EQ(b.fps, 15);
  EXPECT_EQ(b.mySkin, 0xFFCEADu);
  EXPECT_EQ(b.fzx_shape, "regular");
  EXPECT_EQ(b.fzx_gmode, "dynamic");
  EXPECT_EQ(b.frame, "stand");
  EXPECT_EQ(b.frame_scale, 1);
  EXPECT_EQ(b.mframe, 1);
  EXPECT_EQ(b.myCanFly, 1);
  EXPECT_EQ(b.mySpeedLimit, 1);
  EXPECT_EQ(b.myJumpLimit, 1);
  EXPECT_TRUE(b.freeFrames);
  EXPECT_TRUE(b.weapon_is_gun);
  // Both are created with the body and may be used without a null check, whereas additional starts
  // out empty. The assert stops the test before the lines below dereference them.
  ASSERT_TRUE(b.frames && b.static_additional);
  EXPECT_TRUE(b.frames->empty());
  EXPECT_FALSE(b.static_additional->sp1 || b.static_additional->fx1 || b.static_additional->killzone);
  EXPECT_FALSE(b.additional);
  EXPECT_TRUE(AdditionalBodyData().hitterready);
  EXPECT_FALSE(AdditionalBodyData().delAfterSwitch);
}

class WeaponCatalogue : public test::GameTest {
 protected:
  test::Docs docs;
};

// A given fire_range is taken as it is, even a negative one, and the knife takes its range of 15.
// Otherwise the range is speed times life_time, at most 70: short gets 2 * 20 = 40, pistol gets 4
// * 35 = 140 and so 70. A product of 0, as for still, also gives 70. Slime reaches less far than
// its product, 45 instead of 150 for goo, under the same upper bound.
TEST_F(WeaponCatalogue, FireRanges) {
  docs.Add(R"(<weapons>
    <weapon name="pistol" type="gun"><speed value="4.5"/><life_time value="35"/></weapon>
    <weapon name="short" type="gun"><speed value="2"/><life_time value="20"/></weapon>
    <weapon name="given" type="gun"><fire_range value="33"/><speed value="9"/></weapon>
    <weapon name="back" type="gun"><fire_range value="-5"/></weapon>
    <weapon name="still" type="gun"><speed value="0"/></weapon>
    <weapon name="knife" type="kick"><range value="15"/><speed value="4"/></weapon>
    <weapon name="fist" type="kick"><speed value="4"/></weapon>
    <weapon name="goo" type="slime"><speed value="5"/><life_time value="30"/></weapon>
    <weapon name="far" type="gun"><speed value="2000000000"/><life_time value="2000000000"/></weapon>
    <weapon name="farback" type="gun"><speed value="-2000000000"/><life_time value="2000000000"/></weapon>
    <weapon name="fargoo" type="slime"><speed value="2000000000"/><life_time value="2000000000"/></weapon>
  </weapons>)");
  Weapon::SetWeapon(docs.List());
  // The far weapons multiply to 4 * 10^18 in size, beyond an int. The positive products end at 70
  // like other long ranges; the negative one has no such bound and stops at the lowest int.
  const std::pair<const char*, int> expected[] = {{"pistol", 70},
                                                  {"short", 40},
                                                  {"given", 33},
                                                  {"back", -5},
                                                  {"still", 70},
                                                  {"knife", 15},
                                                  {"fist", 70},
                                                  {"goo", 45},
                                                  // huge products are held to the int range, never wrapped
                                                  {"far", 70},
                                                  {"farback", INT32_MIN},
                                                  {"fargoo", 70}};
  for (const auto& [name, range] : expected) {
    ASSERT_TRUE(Weapon::GetWeapon(name)) << name;
    EXPECT_EQ(Weapon::GetWeapon(name)->fire_range, range) << name;
  }
  // The fraction is cut before the range is worked out and is not kept anywhere in the entry.
  EXPECT_EQ(Weapon::GetWeapon("pistol")->speed, 4);
}

TEST_F(WeaponCatalogue, LaterFileWinsAndTheCatalogueIsReplaced) {
  docs.Add(R"(<weapons><weapon name="ak" type="gun"><power value="10"/></weapon>
                       <weapon name="old" type="gun"/></weapons>)");
  docs.Add(R"(<weapons><weapon name="ak" type="gun"><power value="20"/></weapon></weapons>)");
  Weapon::SetWeapon(docs.List());
  EXPECT_EQ(Weapon::GetWeapon("ak")->power, 20);
  EXPECT_TRUE(Weapon::GetWeapon("old"));
  EXPECT_FALSE(Weapon::GetWeapon("nothing"));

  // A separate list is needed, because docs still holds the first two documents and would bring
  // old back.
  test::Docs next;
  next.Add(R"(<weapons><weapon name="ak" type="gun"/></weapons>)");
  Weapon::SetWeapon(next.List());
  EXPECT_FALSE(Weapon::GetWeapon("old"));
  EXPECT_EQ(Weapon::GetWeapon("ak")->power, 0);
}

TEST_F(WeaponCatalogue, TracesTypesOtherThanGunAndSpecial) {
  docs.Add(R"(<weapons><weapon name="a" type="gun"/><weapon name="b" type="special"/>
                       <weapon name="c" type="kick"/></weapons>)");
  testsupport::ScopedTraceCapture capture;
  // Throws away lines traced before this point, so the count below covers SetWeapon alone.
  engine::TakeTraceLines();
  Weapon::SetWeapon(docs.List());
  std::vector<std::string> lines = engine::TakeTraceLines();
  // Gun and special pass silently. The one line left must name both the weapon and its type, so
  // that the entry can be found in its file.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("c"), std::string::npos);
  EXPECT_NE(lines[0].find("kick"), std::string::npos);
}

// Unlike weapons, an unknown effect name still gives a usable effect, the entry called ops. When a
// name occurs twice in a document the later one counts, so blow plays at 30.
TEST(FxCatalogue, MissingNamesFallBackToOps) {
  test::Docs docs;
  docs.Add(R"(<bxs><fx name="ops"><fps value="9"/></fx><fx name="blow"/>
                   <fx name="blow"><fps value="30"/></fx></bxs>)");
  Fx::SetFx(*docs.List()[0]);
  EXPECT_EQ(Fx::GetFx("blow")->fps, 30);
  EXPECT_EQ(Fx::GetFx("misspelt")->name, "ops");
  EXPECT_EQ(Fx::GetFx("misspelt")->fps, 9);

  // This catalogue has no ops of its own, so one with the default fps of 15 must be supplied.
  // Reading 9 here would mean that the entry of the first load had survived.
  docs.Add("<bxs><fx name='blow'/></bxs>");
  Fx::SetFx(*docs.List()[1]);
  ASSERT_TRUE(Fx::GetFx("misspelt"));
  EXPECT_EQ(Fx::GetFx("misspelt")->name, "ops");
  EXPECT_EQ(Fx::GetFx("misspelt")->fps, 15);
  // There is no fixture to clean up in this test, so the static catalogue is cleared by hand
  // before other tests run.
  Fx::Reset();
}

}  // namespace
}  // namespace game
