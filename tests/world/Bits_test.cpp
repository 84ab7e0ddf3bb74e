/*
 * Checks how tile elements are read into records, staged, linked and published. GetAllBits fills
 * the staging registry ALLBITS; Clean then turns it into the published registry BITS, resolves the
 * links between tiles and leaves ALLBITS null. Get and Editors look at the published side, so they
 * find a tile only after Clean. Both registries are static state, which makes the order of staging
 * and cleaning matter.
 */
#include "world/Bits.h"

#include "WorldTestSupport.h"

namespace world {
namespace {

using test::WorldTest;

// Wraps the elements in the world/bits nesting that a tile file has.
XmlDocument Doc(const std::string& bitsXml) {
  return ParseXml("<world><bits>" + bitsXml + "</bits></world>", "test");
}

// Stages one group read from the given tile elements.
void Stage(const std::string& group, const std::string& bitsXml) {
  // The map key is the group, which becomes the prefix of each tile name: "g" and "a" give "g-a".
  XmlDocuments files;
  files[group] = Doc(bitsXml);
  Bits::GetAllBits(files);
}

// Gives null for an unknown name. It dereferences ALLBITS, so it may be called only between
// staging and Clean.
BitPtr Staged(const std::string& name) {
  auto it = Bits::ALLBITS->find(name);
  return it == Bits::ALLBITS->end() ? nullptr : it->second;
}

class BitsTest : public WorldTest {};

TEST_F(BitsTest, TileFieldsFollowTheFieldConventions) {
  struct Case {
    const char* children;
    std::function<bool(const Bit&)> check;
    const char* what;
  };
  // Ordinary booleans go by presence, so even value="false" sets them. The palette flag starts out
  // true and goes by its value: "false", "no" or a missing value turn it off. A ladder clears
  // solid in either order of the two elements.
  const Case cases[] = {
      {"",
       [](const Bit& b) { return b.palette && !b.solid && b.mass == 5 && b.friction == 1 && b.fps == 15; },
       "defaults"},
      {"<solid value=\"false\"/>", [](const Bit& b) { return b.solid; }, "a present boolean is true"},
      {"<palette value=\"true\"/>", [](const Bit& b) { return b.palette; }, "palette true"},
      {"<palette value=\"false\"/>", [](const Bit& b) { return !b.palette; }, "palette false"},
      {"<palette value=\"no\"/>", [](const Bit& b) { return !b.palette; }, "palette no"},
      {"<palette/>", [](const Bit& b) { return !b.palette; }, "palette without value"},
      {"<glue_buttom value=\"0.4\"/>", [](const Bit& b) { return b.glue_buttom == 0.4; }, "real"},
      {"<hardness value=\"80\"/>", [](const Bit& b) { return b.hardness == 80; }, "integer"},
      {"<hardness value=\"4.5\"/>", [](const Bit& b) { return b.hardness == 4; }, "integer cut"},
      {"<hardness value=\"1\"/><hardness value=\"2\"/>", [](const Bit& b) { return b.hardness == 2; },
       "later wins"},
      {"<solid/><ladder/>", [](const Bit& b) { return b.ladder && !b.solid; }, "ladder after solid"},
      {"<ladder/><solid/>", [](const Bit& b) { return b.ladder && !b.solid; }, "ladder before solid"},
      {"<w value=\"64\"/><name value=\"x\"/><frames value=\"3\"/><Flatten/>",
       [](const Bit& b) { return b.w == 0 && b.name == "g-t" && b.frames == 0; }, "fields not from the file"},
      {"<fn_load value=\"trigger_x\"/><fx_on_hit value=\"_dust\"/><smodel value=\"ground\"/>",
       [](const Bit& b) {
         // Plain texts are kept as written, unlike link fields, which get the group put in front.
         return b.fn_load == "trigger_x" && b.fx_on_hit == "_dust" && b.smodel == "ground";
       },
       "texts"},
  };
  for (const Case& c : cases) {
    // The three steps go down through world and bits to the bit element. The temporary document
    // lives until the end of the full expression, so the node is still valid while ReadBit uses
    // it.
    BitPtr bit = Bits::ReadBit("g", Doc(std::string("<bit name=\"t\">") + c.children + "</bit>")
                                        ->first_child()
                                        .first_child()
                                        .first_child());
    ASSERT_TRUE(bit) << c.what;
    EXPECT_EQ(bit->pack, "g");
    EXPECT_TRUE(c.check(*bit)) << c.what;
  }
}

TEST_F(BitsTest, ElementsWithoutAUsableNameGiveNoTile) {
  // A missing or empty name and the reserved name "test" give no tile, while the element's own
  // name does not matter: <tile> is read like <bit>. Of two equal names the later one stays.
  Stage("g", R"(<bit name="test"/><bit/><bit name=""/><!-- <bit name="hidden"/> --><tile name="any"/>
                <bit name="dup"><hardness value="1"/></bit><bit name="dup"><hardness value="2"/></bit>)");
  std::vector<std::string> names;
  for (const auto& [name, bit] : *Bits::ALLBITS) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"g-any", "g-dup"}));
  EXPECT_EQ(Staged("g-dup")->hardness, 2);
}

TEST_F(BitsTest, LinksNameTilesOfTheSameGroupAndResolveOnPublication) {
  Stage("points", R"(<bit name="goal"><bit_on_death value="windone"/><bit_top value="missing"/></bit>
                     <bit name="windone"/>)");
  BitPtr goal = Staged("points-goal");
  // Links are stored with the group added, even when no such tile exists; the record pointers stay
  // empty until publication.
  EXPECT_EQ(goal->bit_on_death, "points-windone");
  EXPECT_EQ(goal->bit_top, "points-missing");
  EXPECT_TRUE(goal->bitOnDeath.expired());
  EXPECT_FALSE(Bits::BITS);  // staging leaves the published registry alone

  Bits::Clean();
  EXPECT_FALSE(Bits::ALLBITS);
  // The record obtained while staging is itself linked by Clean, so the pointer held here sees the
  // result. An unknown target keeps its text and an empty pointer.
  EXPECT_EQ(goal->bitOnDeath.lock(), Bits::Get("points-windone"));
  EXPECT_FALSE(goal->bitTop.lock());
  EXPECT_EQ(goal->bit_top, "points-missing");
}

TEST_F(BitsTest, EditorsSortWithoutRegardToCase) {
  XmlDocuments files;
  files["box"] = Doc(R"(<bit name="z"/>)");
  files["Brick"] = Doc(R"(<bit name="a"/>)");
  files["brick"] = Doc(R"(<bit name="b"/>)");
  Bits::GetAllBits(files);
  Bits::Clean();
  std::vector<std::string> names;
  for (const BitPtr& b : Bits::Editors()) names.push_back(b->name);
  // Plain byte order would put "Brick-a" before "box-z", since capitals sort first.
  EXPECT_EQ(names, (std::vector<std::string>{"box-z", "Brick-a", "brick-b"}));
}

TEST_F(BitsTest, CleaningTwiceLeavesNoRegistry) {
  Stage("g", R"(<bit name="a"/>)");
  Bits::Clean();
  ASSERT_TRUE(Bits::BITS);
  // Nothing is staged by now, so this call replaces the registry with none; Get and Editors must
  // then cope with a null BITS.
  Bits::Clean();
  EXPECT_FALSE(Bits::BITS);
  EXPECT_FALSE(Bits::Get("g-a"));
  EXPECT_TRUE(Bits::Editors().empty());
}

}  // namespace
}  // namespace world
