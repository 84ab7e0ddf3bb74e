/*
 * Turns the groups' tile files into registries of shared Bit records and publishes them in two
 * stages. GetAllBits parses every group into ALLBITS through ReadGroup and ReadBit while BITS
 * stays in use; Clean then moves ALLBITS into BITS and resolves the links between tiles. Get and
 * Editors see only the published registry, so newly read tiles do not appear before Clean.
 */
#include "world/Bits.h"

#include <algorithm>
#include <cctype>

namespace world {

std::unique_ptr<Bits::Registry> Bits::BITS;
std::unique_ptr<Bits::Registry> Bits::ALLBITS;
std::unique_ptr<Bits::Registry> Bits::previous_;

// Cuts at the first dash only, so "stone-wall-2" gives "wall-2"; a name without a dash is returned
// whole.
std::string OwnName(const Bit& bit) {
  size_t dash = bit.name.find('-');
  return dash == std::string::npos ? bit.name : bit.name.substr(dash + 1);
}

const FieldTable<Bit>& Bits::Table() {
  // The fields a tile file sets. Sizes, image counts, the name, the group and the linked
  // records are never taken from the file.
  static const FieldTable<Bit> table{
      MakeField("edge_in_game", &Bit::edge_in_game),
      MakeField("fallingblock", &Bit::fallingblock),
      MakeField("smodel", &Bit::smodel),
      MakeField("logic", &Bit::logic),
      MakeField("mass", &Bit::mass),
      MakeField("friction", &Bit::friction),
      MakeField("bouncy", &Bit::bouncy),
      CustomField("palette", &Bit::palette,
                  [](Bit& b, const char* v) { b.palette = v && std::string_view(v) == "true"; }),
      MakeField("hideeditor", &Bit::hideeditor),
      MakeField("solid", &Bit::solid),
      MakeField("ladder", &Bit::ladder),
      MakeField("hardness", &Bit::hardness),
      MakeField("fps", &Bit::fps),
      MakeField("sw", &Bit::sw),
      MakeField("fn_hit", &Bit::fn_hit),
      MakeField("fn_death", &Bit::fn_death),
      MakeField("fn_load", &Bit::fn_load),
      MakeField("toload", &Bit::toload),
      MakeField("bit_on_death", &Bit::bit_on_death),
      MakeField("bit_background", &Bit::bit_background),
      MakeField("bit_top", &Bit::bit_top),
      MakeField("bit_buttom", &Bit::bit_buttom),
      MakeField("glue_buttom", &Bit::glue_buttom),
      MakeField("glue_sides", &Bit::glue_sides),
      MakeField("fx_on_hit", &Bit::fx_on_hit),
      MakeField("fx_on_step", &Bit::fx_on_step),
      MakeField("fx_on_death", &Bit::fx_on_death),
  };
  return table;
}

// Pairs each link's text field with its record field, so ReadBit can prefix the names and Clean
// can resolve them with the same loop. A new kind of link needs a row here as well as its text
// field in Table.
const std::vector<Bits::LinkField>& Bits::Links() {
  static const std::vector<LinkField> links{
      {"bit_background", &Bit::bit_background, &Bit::bitBackground},
      {"bit_on_death", &Bit::bit_on_death, &Bit::bitOnDeath},
      {"bit_top", &Bit::bit_top, &Bit::bitTop},
      {"bit_buttom", &Bit::bit_buttom, &Bit::bitButtom},
  };
  return links;
}

// Returns null for an element without a name or named "test", and ReadGroup then leaves it out.
BitPtr Bits::ReadBit(const std::string& group, const pugi::xml_node& element) {
  std::string own = element.attribute("name").value();
  if (own.empty() || own == "test") return nullptr;
  auto bit = std::make_shared<Bit>();
  bit->pack = group;
  bit->name = group + "-" + own;
  // Collects the names of the fields that were set, so only those links get the prefix: in group
  // "stone", "rubble" becomes "stone-rubble", while an absent link stays empty and Clean skips it.
  std::vector<std::string> set;
  ReadFields(*bit, element, Table(), &set);
  // A link always names a tile of the same group.
  for (const LinkField& link : Links())
    if (std::find(set.begin(), set.end(), link.name) != set.end())
      (*bit).*link.text = group + "-" + (*bit).*link.text;
  // Done after all fields are read, so ladder wins over solid whatever their order in the file.
  if (bit->ladder) bit->solid = false;
  return bit;
}

void Bits::ReadGroup(const std::string& group, const pugi::xml_document& file, Registry& into) {
  for (pugi::xml_node element : file.document_element().child("bits").children()) {
    if (element.type() != pugi::node_element) continue;
    // A later element with the same name replaces the earlier one.
    if (BitPtr bit = ReadBit(group, element)) into[bit->name] = std::move(bit);
  }
}

void Bits::GetAllBits(const XmlDocuments& allbits) {
  ALLBITS = std::make_unique<Registry>();
  for (const auto& [group, file] : allbits)
    if (file) ReadGroup(group, *file, *ALLBITS);
}

void Bits::Clean() {
  // The outgoing registry is kept until the next Clean or Reset, so weak links to its records
  // still resolve meanwhile. It must be moved out before BITS is overwritten. A second Clean
  // without a GetAllBits between them leaves BITS null.
  previous_ = std::move(BITS);
  BITS = std::move(ALLBITS);
  if (!BITS) return;
  for (auto& [name, bit] : *BITS) {
    for (const LinkField& link : Links()) {
      const std::string& target = (*bit).*link.text;
      if (target.empty()) continue;
      auto it = BITS->find(target);
      // The link is weak, so tiles that name each other, or themselves, do not keep one another
      // alive.
      if (it != BITS->end()) (*bit).*link.record = it->second;
    }
  }
}

std::vector<BitPtr> Bits::Editors() {
  std::vector<BitPtr> list;
  if (!BITS) return list;
  for (const auto& [name, bit] : *BITS) list.push_back(bit);
  auto lower = [](const std::string& s) {
    std::string l = s;
    for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l;
  };
  std::stable_sort(list.begin(), list.end(), [&](const BitPtr& a, const BitPtr& b) {
    std::string la = lower(a->name), lb = lower(b->name);
    // Names that differ only in case fall back to the exact comparison, which gives them a fixed
    // order.
    return la != lb ? la < lb : a->name < b->name;
  });
  return list;
}

BitPtr Bits::Get(const std::string& name) {
  if (!BITS) return nullptr;
  auto it = BITS->find(name);
  return it == BITS->end() ? nullptr : it->second;
}

void Bits::Reset() {
  BITS.reset();
  ALLBITS.reset();
  previous_.reset();
}

}  // namespace world
