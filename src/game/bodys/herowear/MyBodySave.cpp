/*
 * Turns a custom hero into XML text and writes it to a file named after the hero. The two-argument
 * form resolves the path through shell::UserFilePath, then writes MyBodyText there. The
 * one-argument form supplies the run's user folder and drops the error text. A failure returns
 * false and leaves a trace line.
 */
#include "game/bodys/herowear/MyBodySave.h"

#include <optional>

#include "engine/Files.h"
#include "engine/Strings.h"
#include "engine/Trace.h"
#include "engine/XmlText.h"
#include "shell/GMS.h"
#include "shell/NameValidator.h"

namespace game {
namespace {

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
  t += Line("mySadd", engine::ShortestNumber(b.mySadd));
  t += Line("myJadd", engine::ShortestNumber(b.myJadd));
  t += Line("myJumpLimit", engine::ShortestNumber(b.myJumpLimit));
  t += Line("mySpeedLimit", engine::ShortestNumber(b.mySpeedLimit));
  t += Line("myCanFly", std::to_string(b.myCanFly));
  // The colour is written in decimal, so 0xFF0000 becomes 16711680.
  t += Line("mySkin", std::to_string(b.mySkin));
  t += "</body></bodys>";
  return t;
}

bool MyBodySave(const Body& body, const std::string& userFolder, std::string* error) {
  // The reason is collected locally because the trace line needs it even when the caller passes no
  // error string.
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
  // With an empty folder the path would become the relative "MyHeroes/", so this stops first.
  if (GMS::FILEPATH.empty()) {
    engine::Trace("[HERO NOT SAVED " + body.name + ": no user folder]");
    return false;
  }
  return MyBodySave(body, GMS::FILEPATH);
}

}  // namespace game
