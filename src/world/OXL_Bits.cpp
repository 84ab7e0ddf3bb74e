/*
 * Parses each sub-folder's bits.xml once, at construction, into a map keyed by folder name.
 */
#include "world/OXL_Bits.h"

#include "engine/Files.h"

namespace world {

XmlDocuments ReadTileFiles(const std::string& bitsFolder) {
  XmlDocuments files;
  for (const std::string& group : engine::ListFolders(bitsFolder)) {
    // Nothing is put between the two names, so bitsFolder must end in a slash.
    std::string path = bitsFolder + group + "/bits.xml";
    if (!engine::FileExists(path)) continue;
    if (XmlDocument doc = ReadXmlFile(path)) files[group] = std::move(doc);
  }
  return files;
}

OXL_Bits::OXL_Bits() : bitsOXL(ReadTileFiles(engine::AppFolder() + "Data/Bits/")) {}

}  // namespace world
