#pragma once
// Reads the body, model and custom hero files as parsed documents.
#include "world/XmlFiles.h"

namespace world {

class OXL_BodyLoader {
 public:
  // Models from Data/Bodys/Models; bodies from Data/Bodys, then the user's MyHeroes. Every file
  // whose extension is exactly "xml", keyed by its name without ".xml"; a custom hero whose
  // name a shipped body file already took is held under "MyHeroes/" + its name, so both stay.
  OXL_BodyLoader();
  void clean();

  XmlDocuments OXLbodys;
  XmlDocuments OXLmodels;
};

}  // namespace world
