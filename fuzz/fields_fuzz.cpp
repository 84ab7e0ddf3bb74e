// The field-element reader: the number conversions on the raw input, and the input read as a
// record element with fields of every kind, then copied field by field.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "world/FieldReader.h"
#include "world/XmlFiles.h"

namespace {

struct Record {
  int32_t whole = 0;
  uint32_t colour = 0;
  double real = 0;
  bool flag = false;
  std::string text;
  int32_t custom = 0;
};

// Builds both tables on the first call and shares them between inputs; they differ only in the
// skip flag. The custom field's setter halves the number, so "7" is stored as 3, and a null value
// is stored as -1.
const world::FieldTable<Record>& Fields(bool skipEmpty) {
  using world::MakeField;
  static const auto make = [](bool skip) {
    return world::FieldTable<Record>(
        {MakeField("whole", &Record::whole), MakeField("colour", &Record::colour),
         MakeField("real", &Record::real), MakeField("flag", &Record::flag), MakeField("text", &Record::text),
         world::CustomField("custom", &Record::custom,
                            [](Record& r, const char* v) { r.custom = v ? engine::WrapToInt32(v) / 2 : -1; }),
         world::CopyOnlyField("copied", &Record::text)},
        skip);
  };
  static const world::FieldTable<Record> plain = make(false), skipping = make(true);
  return skipEmpty ? skipping : plain;
}

void Conversions(std::string_view text) {
  double v = 0;
  bool number = engine::ParseDecimal(text, v);
  // A number beyond a double reads as an infinity, never as NaN.
  if (number && std::isnan(v)) std::abort();
  // Text that is no number must read as 0 through both the wrapping and the finite conversion.
  if (!number && (engine::WrapToUint32(text) != 0 || engine::FiniteReal(text) != 0)) std::abort();
  if (!std::isfinite(engine::FiniteReal(text))) std::abort();
  // The signed and unsigned readers must agree bit for bit: "-3" is -3 in one and 4294967293 in
  // the other.
  if (engine::WrapToInt32(text) != static_cast<int32_t>(engine::WrapToUint32(text))) std::abort();
  // Inside the int32 range the result must be the number cut toward zero, so "-3.7" gives -3. The
  // bound also keeps the cast defined; larger numbers wrap and are covered only by the check
  // above.
  if (number && std::fabs(v) < 2147483648.0 &&
      engine::WrapToInt32(text) != static_cast<int32_t>(std::trunc(v)))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzzsupport::Text(data, size);
  // Comes before parsing, so input that is not XML still tests the conversions.
  Conversions(text);
  world::XmlDocument doc = world::ParseXml(text, "record");
  if (!doc) return 0;
  for (bool skip : {false, true}) {
    // A fresh record for each table, so nothing read with one skip setting carries over to the
    // other.
    Record r;
    std::vector<std::string> names;
    world::ReadFields(r, doc->document_element(), Fields(skip), &names);
    for (pugi::xml_node child : doc->document_element().children())
      if (pugi::xml_attribute value = child.attribute("value")) Conversions(value.value());
    Record copy;
    // The names filled by ReadFields steer the copy. The copy starts from the defaults, so a field
    // that was changed but not copied shows up as a difference and aborts.
    world::CopyFields(copy, r, Fields(skip), names);
    if (copy.whole != r.whole || copy.colour != r.colour || copy.flag != r.flag || copy.text != r.text ||
        copy.custom != r.custom || !(copy.real == r.real))
      std::abort();
  }
  return 0;
}
