#include "game/bodys/herowear/MyBodySave.h"

#include <charconv>
#include <optional>

#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/XmlText.h"
#include "shell/GMS.h"
#include "shell/NameValidator.h"

namespace game {
namespace {

// Shortest text that reads back to the same number (0.1 + 0.2 gives 0.30000000000000004).
std::string Number(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

std::string Escaped(const std::string& text) {
  return engine::EscapeXml(text, engine::kXmlAttribute);
}

std::string Line(const char* field, const std::string& value) {
  return std::string("<") + field + " value=\"" + Escaped(value) + "\"/>\n";
}

}  // namespace

std::string MyBodyText(const Body& b) {
  std::string t = "<bodys>\n";
  t += "<body name='" + Escaped(b.name) + "' model='human'>\n";
  t += "<hero value=\"true\"/>\n";
  t += "<my value=\"true\"/>\n";
  t += Line("myHead", b.myHead);
  t += Line("myBody", b.myBody);
  t += Line("myLegs", b.myLegs);
  t += Line("myWeapon", b.myWeapon);
  t += Line("myHadd", std::to_string(b.myHadd));
  t += Line("mySadd", Number(b.mySadd));
  t += Line("myJadd", Number(b.myJadd));
  t += Line("myJumpLimit", Number(b.myJumpLimit));
  t += Line("mySpeedLimit", Number(b.mySpeedLimit));
  t += Line("myCanFly", std::to_string(b.myCanFly));
  t += Line("mySkin", std::to_string(b.mySkin));
  t += "</body></bodys>";
  return t;
}

bool MyBodySave(const Body& body, const std::string& userFolder, std::string* error) {
  std::string why;
  std::optional<std::string> path = shell::UserFilePath(userFolder + "MyHeroes/", body.name, ".xml", &why);
  if (!path) {
    engine::Trace("[HERO NOT SAVED " + body.name + ": " + why + "]");
    if (error) *error = why;
    return false;
  }
  if (engine::WriteFileAtomic(*path, MyBodyText(body), &why)) return true;
  engine::Trace("[HERO NOT SAVED " + *path + ": " + why + "]");
  if (error) *error = why;
  return false;
}

bool MyBodySave(const Body& body) {
  if (GMS::FILEPATH.empty()) {
    engine::Trace("[HERO NOT SAVED " + body.name + ": no user folder]");
    return false;
  }
  return MyBodySave(body, GMS::FILEPATH);
}

}  // namespace game
