/*
 * Reads the name/value pairs under `infos` of a map document into the static settings. Landing
 * point, gravity and background each go through a helper that returns a usable value and hands any
 * problem to a callback. ReadMapSettings stores those values and traces the problems;
 * CheckMapSettings runs the same helpers and drops the values, so both report alike. The
 * background type is derived from the background name, so it has to be set after it.
 */
#include "world/MapSettings.h"

#include <cmath>

#include "engine/FileNames.h"
#include "engine/Strings.h"
#include "engine/Trace.h"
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

// The first `info` with the name wins and later duplicates are ignored. Without a match the node
// is null, and its attributes read as "", so callers need no test of their own.
pugi::xml_node InfoNode(const pugi::xml_document& doc, const char* name) {
  pugi::xml_node infos = doc.document_element().child("infos");
  for (pugi::xml_node info : infos.children("info"))
    if (std::string_view(info.attribute("name").value()) == name) return info;
  return {};
}

std::string Info(const pugi::xml_document& doc, const char* name) {
  return InfoNode(doc, name).attribute("value").value();
}

void Report(const MapSettings::Problem& problem, const pugi::xml_node& node, const std::string& why) {
  if (!problem) return;
  std::string where = std::string("<") + node.name() + ">";
  // pugixml gives a negative offset when the position is unknown, and the text then names the
  // element alone.
  if (node.offset_debug() >= 0) where += " at byte " + std::to_string(node.offset_debug());
  problem("[MAP BAD ELEMENT " + where + ": " + why + "]");
}

// A number of a setting: false when it is no number at all; `v` is infinite beyond a double.
bool SettingNumber(const std::string& text, double& v) {
  return engine::ParseDecimal(text, v);
}

// A landing coordinate: a whole number of pixels. What is no number, or lies where no map can
// reach, reads as 0 (the value of a missing one), reported.
double Landing(const pugi::xml_document& doc, const char* name, const MapSettings::Problem& problem) {
  pugi::xml_node node = InfoNode(doc, name);
  std::string text = node.attribute("value").value();
  if (text.empty()) return 0;
  double v = 0;
  if (!SettingNumber(text, v)) {
    Report(problem, node, std::string(name) + " \"" + text + "\" is no number, read as 0");
    return 0;
  }
  // Written as a negated comparison so that NaN is refused too. The limit is 16777216 * 16 =
  // 268435456, well inside 32 bits, so the conversion below cannot wrap.
  if (!(std::fabs(v) <= MapSettings::kMaxLanding)) {
    Report(problem, node, std::string(name) + " \"" + text + "\" is out of range, read as 0");
    return 0;
  }
  return static_cast<double>(engine::WrapToInt32(text));
}

double Gravity(const pugi::xml_document& doc, const MapSettings::Problem& problem) {
  pugi::xml_node node = InfoNode(doc, "gravity");
  std::string text = node.attribute("value").value();
  double v = 0;
  // Empty text leaves `v` at 0 and passes both tests, so a missing gravity takes the default
  // without a report.
  if (!text.empty() && !SettingNumber(text, v)) {
    Report(problem, node, "gravity \"" + text + "\" is no number, read as 9.8");
    v = 0;
  } else if (!(std::fabs(v) <= MapSettings::kMaxGravity)) {
    Report(problem, node, "gravity \"" + text + "\" is out of range, read as 9.8");
    v = 0;
  }
  // A gravity given as 0 also becomes 9.8, unreported, while a negative one such as -5 is kept.
  return v == 0 ? 9.8 : v;
}

// The background names a picture file: a name the file-name check refuses reads as the default.
std::string Background(const pugi::xml_document& doc, const MapSettings::Problem& problem) {
  pugi::xml_node node = InfoNode(doc, "back");
  std::string name = node.attribute("value").value();
  if (name.empty()) return "bluecity";
  std::string why;
  if (!engine::IsSafeFileName(name, &why)) {
    Report(problem, node, "back \"" + name + "\" is refused (" + why + "), read as \"bluecity\"");
    return "bluecity";
  }
  return name;
}

}  // namespace

// The search starts at index 1, so a name needs something before the word: "1COLOR" gives "color",
// but "COLOR1" gives "normal". COLOR is tested first and wins when both words occur.
std::string MapSettings::BackgroundType(const std::string& background) {
  if (background.find("COLOR", 1) != std::string::npos) return "color";
  if (background.find("PATTERN", 1) != std::string::npos) return "onelayerpattern";
  return "normal";
}

void MapSettings::ReadMapSettings(const pugi::xml_document& doc) {
  const Problem trace = [](const std::string& line) { engine::Trace(line); };
  POINT_PLAYER = {Landing(doc, "landingX", trace), Landing(doc, "landingY", trace)};
  GRAVITY = Gravity(doc, trace);
  BACKGROUND = Background(doc, trace);
  GROUP_FILL = Info(doc, "groupfill");
  // front() is read unchecked, so Split has to give at least one element even for empty text.
  // "a,b" presets two heroes; a first entry that is empty or "null" clears the preset whatever
  // follows it.
  std::vector<std::string> heroes = engine::Split(Info(doc, "preheroes"), ',');
  if (heroes.front().empty() || heroes.front() == "null")
    PRESETTEDHEROES.reset();
  else
    PRESETTEDHEROES = std::move(heroes);
  BACKGROUND_TYPE = BackgroundType(BACKGROUND);
}

void MapSettings::CheckMapSettings(const pugi::xml_document& doc, const Problem& problem) {
  Landing(doc, "landingX", problem);
  Landing(doc, "landingY", problem);
  Gravity(doc, problem);
  Background(doc, problem);
}

// Unlike a read, this also zeroes the layer numbers, so they must be set again before the cell
// rules use them.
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
