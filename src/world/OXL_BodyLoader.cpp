#include "world/OXL_BodyLoader.h"

#include "engine/Files.h"
#include "engine/Trace.h"

namespace world {
namespace {

// name.xml -> name; "" for any other file.
std::string XmlStem(const std::string& file) {
  const std::string ext = ".xml";
  if (file.size() <= ext.size() || !file.ends_with(ext)) return "";
  return file.substr(0, file.size() - ext.size());
}

void ReadFolder(const std::string& folder, XmlDocuments& into, const std::string& prefixWhenTaken) {
  for (const std::string& file : engine::ListFiles(folder)) {
    std::string key = XmlStem(file);
    if (key.empty()) continue;
    // A custom hero's name goes into the comma-joined team and owned lists: a comma would split it.
    if (!prefixWhenTaken.empty() && key.find(',') != std::string::npos) {
      engine::Trace("[HERO NAME REFUSED] " + prefixWhenTaken + file);
      continue;
    }
    XmlDocument doc = ReadXmlFile(folder + file);
    if (!doc) continue;
    if (into.count(key)) key = prefixWhenTaken + key;
    into[key] = std::move(doc);
  }
}

}  // namespace

OXL_BodyLoader::OXL_BodyLoader() {
  const std::string app = engine::AppFolder();
  ReadFolder(app + "Data/Bodys/Models/", OXLmodels, "");
  ReadFolder(app + "Data/Bodys/", OXLbodys, "");
  ReadFolder(engine::UserFolder() + "MyHeroes/", OXLbodys, "MyHeroes/");
}

void OXL_BodyLoader::clean() {
  OXLbodys.clear();
  OXLmodels.clear();
}

}  // namespace world
