#include "world/MapSettings.h"

#include "engine/Strings.h"
#include "world/FieldReader.h"

namespace world {

int MapSettings::CHEK_LAYER = 0;
int MapSettings::BACKGROUND_LAYER = 0;
int MapSettings::OVERBODYLAYER = 0;
std::string MapSettings::BACKGROUND;
double MapSettings::GRAVITY = 0;
std::string MapSettings::BACKGROUND_TYPE = "normal";
std::optional<std::vector<std::string>> MapSettings::PRESETTEDHEROES;
std::string MapSettings::GROUP_FILL;
RealPoint MapSettings::POINT_PLAYER;

namespace {

std::string Info(const pugi::xml_document& doc, const char* name) {
  pugi::xml_node infos = doc.document_element().child("infos");
  for (pugi::xml_node info : infos.children("info"))
    if (std::string_view(info.attribute("name").value()) == name) return info.attribute("value").value();
  return "";
}

}  // namespace

std::string MapSettings::BackgroundType(const std::string& background) {
  if (background.find("COLOR", 1) != std::string::npos) return "color";
  if (background.find("PATTERN", 1) != std::string::npos) return "onelayerpattern";
  return "normal";
}

void MapSettings::ReadMapSettings(const pugi::xml_document& doc) {
  POINT_PLAYER = {static_cast<double>(engine::WrapToInt32(Info(doc, "landingX"))),
                  static_cast<double>(engine::WrapToInt32(Info(doc, "landingY")))};
  GRAVITY = engine::FiniteReal(Info(doc, "gravity"));
  if (GRAVITY == 0) GRAVITY = 9.8;
  BACKGROUND = Info(doc, "back");
  if (BACKGROUND.empty()) BACKGROUND = "bluecity";
  GROUP_FILL = Info(doc, "groupfill");
  std::vector<std::string> heroes = engine::Split(Info(doc, "preheroes"), ',');
  if (heroes.front().empty() || heroes.front() == "null")
    PRESETTEDHEROES.reset();
  else
    PRESETTEDHEROES = std::move(heroes);
  BACKGROUND_TYPE = BackgroundType(BACKGROUND);
}

void MapSettings::Reset() {
  CHEK_LAYER = BACKGROUND_LAYER = OVERBODYLAYER = 0;
  BACKGROUND.clear();
  GRAVITY = 0;
  BACKGROUND_TYPE = "normal";
  PRESETTEDHEROES.reset();
  GROUP_FILL.clear();
  POINT_PLAYER = {};
}

}  // namespace world
