#pragma once
// The tile registry. Parsing fills a staging registry (ALLBITS); the map analysis prunes it to
// what a level needs; Clean publishes it as BITS, the registry every lookup uses, and links
// the tiles that name each other.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "world/Bit.h"
#include "world/FieldReader.h"
#include "world/XmlFiles.h"

namespace world {

class Bits {
 public:
  using Registry = std::map<std::string, BitPtr>;

  // None before the first publication.
  static std::unique_ptr<Registry> BITS;
  // None after publication.
  static std::unique_ptr<Registry> ALLBITS;

  // A new staging registry filled from every group's parsed tile file (group name -> file).
  static void GetAllBits(const XmlDocuments& allbits);
  // Publishes the staging registry (none when there is none) and links the published tiles.
  static void Clean();
  // All published tiles sorted by name without regard to case (ties in byte order).
  static std::vector<BitPtr> Editors();
  // The published tile of that name, or none.
  static BitPtr Get(const std::string& name);

  // Reads the tiles of one group's file into `into` (document order; a later tile of the same
  // name replaces an earlier one).
  static void ReadGroup(const std::string& group, const pugi::xml_document& file, Registry& into);
  // One tile element of group `group`; none for an element named "" or "test".
  static BitPtr ReadBit(const std::string& group, const pugi::xml_node& element);
  static const FieldTable<Bit>& Table();

  // The four links: the name field, the record it resolves to. In the order the map analysis
  // follows them.
  struct LinkField {
    const char* name;
    std::string Bit::*text;
    std::weak_ptr<Bit> Bit::*record;
  };
  static const std::vector<LinkField>& Links();

  static void Reset();

 private:
  // The registry published before the current one: cells made from it may still be stored
  // for a moment (a generated level is written out after a new staging), so their tiles'
  // links stay valid until the next publication.
  static std::unique_ptr<Registry> previous_;
};

}  // namespace world
