#pragma once
// A second reading of every tile file, for the random level generator.
#include <string>

#include "world/XmlFiles.h"

namespace world {

// Every sub-folder of `bitsFolder` that holds a bits.xml, folder name -> parsed file. A file
// that does not parse is left out (with a trace line).
XmlDocuments ReadTileFiles(const std::string& bitsFolder);

class OXL_Bits {
 public:
  // Scans the application folder's Data/Bits.
  OXL_Bits();
  XmlDocuments bitsOXL;
};

}  // namespace world
