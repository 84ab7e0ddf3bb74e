// An own map as the editor opens it: read into the store with only the editor's tile groups,
// what it cannot show kept aside, completed by the load pass and written back. Written once more
// after reading its own output, it must come out the same: nothing is lost or made up on a save.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "editor/EditorLoader.h"
#include "editor/PassThrough.h"
#include "world/Bits.h"
#include "world/Map.h"
#include "world/MapReader.h"
#include "world/MapSettings.h"
#include "world/OXL_Bits.h"

namespace {

// The editor's groups of the shipped tiles, one cell each, some with edges.
const world::XmlDocuments& EditorTileFiles() {
  static world::XmlDocuments files = [] {
    world::XmlDocuments all = world::ReadTileFiles(BLAST_SOURCE_DIR "/content/Data/Bits/");
    world::XmlDocuments out;
    for (const std::string& group : editor::EditorLoader::Groups())
      if (all.count(group)) out[group] = std::move(all[group]);
    return out;
  }();
  return files;
}

// Reads the text as the editor does; the text it would save.
std::string OpenAndSave(const std::string& text, bool& parsed) {
  world::Map::Reset();
  world::MapSettings::Reset();
  world::MapReader::Reset();
  world::MapSettings::SetLayers();
  world::XmlDocument doc = world::ParseXml(text, "own map");
  parsed = doc && doc->document_element();
  if (!parsed) return "";
  world::MapReader::ReadMapData(*doc);
  world::MapSettings::ReadMapSettings(*doc);
  editor::PassThrough kept;
  kept.Keep(*doc);
  world::MapSettings::SetLayers();
  world::MapSettings::GROUP_FILL = "";
  world::Map::FlushMap();
  return kept.MapText();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  world::Bits::GetAllBits(EditorTileFiles());
  world::Bits::Clean();
  size_t n = 0;
  for (auto& [name, bit] : *world::Bits::BITS) {
    bit->w = bit->h = 16;
    bit->edge = n++ % 2 == 0;
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool parsed = false;
  const std::string saved = OpenAndSave(fuzzsupport::Text(data, size), parsed);
  if (!parsed) return 0;
  bool again = false;
  const std::string resaved = OpenAndSave(saved, again);
  if (!again || resaved != saved) std::abort();
  return 0;
}
