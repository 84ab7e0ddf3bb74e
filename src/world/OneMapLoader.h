#pragma once
#include <string>

#include "world/XmlFiles.h"

namespace world {

// Reads one XML file (the credits file).
class OneMapLoader {
 public:
  // The parsed file, or none when it does not exist or does not parse.
  static XmlDocument load(const std::string& path) { return ReadXmlFile(path); }
};

}  // namespace world
