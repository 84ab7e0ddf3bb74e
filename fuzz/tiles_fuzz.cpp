// A tile file (bits.xml) read as one group beside a shipped one, published and linked; then
// the editor's list and every link looked up.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "world/Bits.h"
#include "world/XmlFiles.h"

namespace {

const world::XmlDocument& ShippedGroup() {
  static world::XmlDocument doc = world::ReadXmlFile(BLAST_SOURCE_DIR "/content/Data/Bits/brick/bits.xml");
  return doc;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  if (!ShippedGroup()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  world::Bits::Reset();
  world::XmlDocuments files;
  files["fuzz"] = world::ParseXml(fuzzsupport::Text(data, size), "tile file");
  if (!files["fuzz"]) return 0;
  files["brick"] = std::make_unique<pugi::xml_document>();
  files["brick"]->reset(*ShippedGroup());

  world::Bits::GetAllBits(files);
  world::Bits::Clean();
  for (const world::BitPtr& bit : world::Bits::Editors()) {
    // Every tile of the input belongs to its group, and links stay inside the group.
    if (bit->pack != "fuzz" && bit->pack != "brick") std::abort();
    for (const world::Bits::LinkField& link : world::Bits::Links()) {
      const std::string& target = (*bit).*link.text;
      if (!target.empty() && !target.starts_with(bit->pack + "-")) std::abort();
      if (world::BitPtr linked = ((*bit).*link.record).lock(); linked && linked->pack != bit->pack)
        std::abort();
    }
    if (bit->ladder && bit->solid) std::abort();
    world::Bits::Get(world::OwnName(*bit));
  }
  world::Bits::Clean();
  return 0;
}
