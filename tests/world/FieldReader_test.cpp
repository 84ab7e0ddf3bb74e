/*
 * Tests the table-driven reader that fills struct members from the child elements of an XML node.
 * Read parses a string, passes its first element to ReadFields with SampleTable or a table of the
 * test's own, and returns the filled Sample by value. The conversions from text to number are
 * tested directly, and CopyFields is run on the same table to show that one description of the
 * fields serves both reading and copying.
 */
#include "world/FieldReader.h"

#include <gtest/gtest.h>

#include <memory>

namespace world {
namespace {

struct Sample {
  // The non-zero defaults let a test tell an untouched member from one set by empty text: count
  // stays 7 if nothing wrote it, but becomes 0 if an empty value did.
  int32_t count = 7;
  uint32_t colour = 0;
  double weight = 5;
  bool flag = false;
  std::string label = "x";
  std::shared_ptr<std::vector<std::string>> shared;
  std::string prefixed;
};

const FieldTable<Sample>& SampleTable() {
  // The setter for prefixed turns a null pointer into empty text first, because a std::string must
  // not be built from null.
  static const FieldTable<Sample> table{
      MakeField("count", &Sample::count),
      MakeField("colour", &Sample::colour),
      MakeField("weight", &Sample::weight),
      MakeField("flag", &Sample::flag),
      MakeField("label", &Sample::label),
      CopyOnlyField("shared", &Sample::shared),
      CustomField("prefixed", &Sample::prefixed,
                  [](Sample& s, const char* v) { s.prefixed = std::string("p-") + (v ? v : ""); }),
  };
  return table;
}

Sample Read(const char* xml, const FieldTable<Sample>& table = SampleTable(),
            std::vector<std::string>* names = nullptr) {
  pugi::xml_document doc;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
  // return a Sample.
  EXPECT_TRUE(doc.load_string(xml));
  Sample s;
  ReadFields(s, doc.first_child(), table, names);
  return s;
}

TEST(FieldReader, NumberConversions) {
  struct Case {
    const char* text;
    int32_t asInt;
    double asReal;
  };
  // The whole text must be a finite decimal number, apart from spaces around it: "12abc" gives 0,
  // not 12. Integers drop the fraction towards zero, so -4.5 gives -4, and then wrap modulo 2^32:
  // 4294967297 is 2^32 + 1 and gives 1, while 2147483648 is 2^31 and gives the lowest int32_t.
  const Case cases[] = {
      {"80", 80, 80},
      {"4.5", 4, 4.5},
      {"-4.5", -4, -4.5},
      {"-10", -10, -10},
      {"", 0, 0},
      {"abc", 0, 0},
      {"12abc", 0, 0},
      {"0.4", 0, 0.4},
      {" 3 ", 3, 3},
      {"+2", 2, 2},
      {"1e3", 1000, 1000},
      {".5", 0, 0.5},
      {"nan", 0, 0},
      {"inf", 0, 0},
      {"1e999", 0, 0},
      {"0x10", 0, 0},
      {"4294967297", 1, 4294967297.0},
      {"2147483648", -2147483647 - 1, 2147483648.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::WrapToInt32(c.text), c.asInt) << c.text;
    EXPECT_DOUBLE_EQ(engine::FiniteReal(c.text), c.asReal) << c.text;
  }
  EXPECT_EQ(engine::WrapToUint32("16772555"), 16772555u);
  // Unsigned wrapping of a negative: 2^32 - 1.
  EXPECT_EQ(engine::WrapToUint32("-1"), 4294967295u);
}

TEST(FieldReader, ElementsSetFieldsByTheirNames) {
  // Names match by exact case and unknown ones are passed over, so COUNT, though it comes later,
  // leaves count at 4.
  Sample s = Read(R"(<r>
      <count value="4.9"/><colour value="16772555"/><weight value="0.25"/>
      <label value="hello"/><Flatten value="1"/><COUNT value="99"/><!-- <flag/> -->
    </r>)");
  EXPECT_EQ(s.count, 4);
  EXPECT_EQ(s.colour, 16772555u);
  EXPECT_DOUBLE_EQ(s.weight, 0.25);
  EXPECT_EQ(s.label, "hello");
  EXPECT_FALSE(s.flag);  // only inside a comment
}

TEST(FieldReader, MissingValueReadsAsEmptyText) {
  Sample s = Read("<r><count/><weight/><label/></r>");
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.weight, 0);
  EXPECT_EQ(s.label, "");
}

TEST(FieldReader, BooleanIsTrueWhenPresentWhateverItsValue) {
  for (const char* xml : {"<r><flag value=\"false\"/></r>", "<r><flag/></r>", "<r><flag value=\"\"/></r>"})
    EXPECT_TRUE(Read(xml).flag) << xml;
  EXPECT_FALSE(Read("<r/>").flag);
}

TEST(FieldReader, LaterChildWinsAndSetNamesAreReported) {
  std::vector<std::string> names;
  // A name is reported each time its field is set, in document order, so count appears twice.
  // Neither the unknown element nor the copy-only one is listed.
  Sample s =
      Read(R"(<r><count value="1"/><nothing/><count value="2"/><shared value="z"/><prefixed value="a"/></r>)",
           SampleTable(), &names);
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(s.prefixed, "p-a");
  EXPECT_EQ(s.shared, nullptr);  // copy-only fields are not read from files
  EXPECT_EQ(names, (std::vector<std::string>{"count", "count", "prefixed"}));
}

TEST(FieldReader, TableCanSkipEmptyValues) {
  // With the second argument true, an empty value leaves the member as it was. The text "false" is
  // not empty, so it still sets the flag.
  static const FieldTable<Sample> skipping{
      {MakeField("flag", &Sample::flag), MakeField("count", &Sample::count)}, true};
  Sample s = Read(R"(<r><flag value=""/><count value=""/></r>)", skipping);
  EXPECT_FALSE(s.flag);
  EXPECT_EQ(s.count, 7);
  EXPECT_TRUE(Read(R"(<r><flag value="false"/></r>)", skipping).flag);
}

TEST(FieldReader, CopyFieldsCopiesTheNamedFieldsOnly) {
  Sample src;
  src.count = 3;
  src.weight = 9;
  src.label = "src";
  src.shared = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"stand"});
  Sample dst;
  // A name without a field is ignored and a repeated name does no harm.
  CopyFields(dst, src, SampleTable(), {"count", "shared", "unknown", "count"});
  EXPECT_EQ(dst.count, 3);
  EXPECT_EQ(dst.shared, src.shared);  // shared, not duplicated
  EXPECT_DOUBLE_EQ(dst.weight, 5);
  EXPECT_EQ(dst.label, "x");
}

}  // namespace
}  // namespace world
