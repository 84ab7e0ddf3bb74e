/*
 * Starts from the tile names in a map's cells, follows the names their records refer to until no
 * new one turns up, then erases the other tiles from Bits::ALLBITS and calls Bits::Clean. The
 * bodies those tiles place are gathered on the same walk. Both lists are static and rebuilt by
 * each call, and MapBodyAnalyser reads BitCallBodys afterwards.
 */
#include "world/MapBitsReader.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Strings.h"
#include "engine/Trace.h"
#include "world/Bits.h"

namespace world {

std::vector<std::string> MapBitsReader::AllMapBits;
std::vector<std::string> MapBitsReader::BitCallBodys;

namespace {

// A filled toload wins, then fn_load, then fn_death. The name ends at the next underscore:
// "place_fido_2" gives "fido".
std::string PlacedBody(const Bit& bit) {
  if (!bit.toload.empty()) return bit.toload;
  for (const std::string* fn : {&bit.fn_load, &bit.fn_death}) {
    if (fn->starts_with("place_")) {
      std::vector<std::string> parts = engine::Split(*fn, '_');
      return parts[1];
    }
  }
  return "";
}

}  // namespace

void MapBitsReader::GetAllMapBits(const pugi::xml_document& doc) {
  AllMapBits.clear();
  BitCallBodys.clear();
  std::unordered_set<std::string> listed;
  // The set decides what is new, so tiles that refer to each other in a ring are listed once and
  // the walk ends.
  auto add = [&](const std::string& name) {
    if (!name.empty() && listed.insert(name).second) AllMapBits.push_back(name);
  };
  for (pugi::xml_node layer : doc.document_element().child("bits").children())
    for (pugi::xml_node column : layer.children())
      for (pugi::xml_node cell : column.children("y")) add(cell.attribute("bit").value());

  // The list grows while it is walked, so the walk closes over every link.
  for (size_t i = 0; i < AllMapBits.size(); ++i) {
    const std::string name = AllMapBits[i];
    BitPtr bit;
    if (Bits::ALLBITS)
      if (auto it = Bits::ALLBITS->find(name); it != Bits::ALLBITS->end()) bit = it->second;
    // A name the registry lacks stays in AllMapBits but leads to no further tiles.
    if (!bit) {
      engine::Trace("(*)[Bit BDE: " + name + "]");
      continue;
    }
    for (const Bits::LinkField& link : Bits::Links()) add((*bit).*link.text);
    // "globalbit_top_<tile>" names a tile; "globalbit_hardness_<n>" a number, which stays out.
    if (bit->fn_load.starts_with("globalbit_top_")) add(engine::Split(bit->fn_load, '_').back());
    std::string body = PlacedBody(*bit);
    if (!body.empty() && std::find(BitCallBodys.begin(), BitCallBodys.end(), body) == BitCallBodys.end())
      BitCallBodys.push_back(body);
  }

  // The apmb group holds the decals the game places while it runs.
  if (Bits::ALLBITS)
    std::erase_if(*Bits::ALLBITS, [&](const auto& entry) {
      return !listed.count(entry.first) && !entry.first.starts_with("apmb-");
    });
  Bits::Clean();
}

void MapBitsReader::Reset() {
  AllMapBits.clear();
  BitCallBodys.clear();
}

}  // namespace world
