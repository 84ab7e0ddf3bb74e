/*
 * Turns online.xml into an OnlineSettings value and decides which addresses requests may go to.
 * Load picks the file and hands its text to Parse, which fills the fields; a file that is absent,
 * unreadable or malformed ends in a default OnlineSettings, for which Enabled is false.
 * IsAllowedOnlineAddress is a separate test on a single address and is not applied while parsing.
 */
#include "menu/online/OnlineSettings.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>

#include "engine/Files.h"
#include "engine/Trace.h"
#include "shell/GMS.h"

namespace online {
namespace {

constexpr size_t kSettingsCap = 64 * 1024;

std::string Trimmed(const char* s) {
  std::string t = s ? s : "";
  size_t a = t.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = t.find_last_not_of(" \t\r\n");
  return t.substr(a, b - a + 1);
}

}  // namespace

bool OnlineSettings::Enabled() const {
  // The secret, scope and leaderboard identifier may be empty without turning online off.
  return !authEndpoint.empty() && !tokenEndpoint.empty() && !apiBase.empty() && !clientId.empty();
}

std::string OnlineSettings::AchievementId(const std::string& name) const {
  // An unknown name and an entry without an id both give "", so callers need one test.
  auto it = achievements.find(name);
  return it == achievements.end() ? "" : it->second;
}

OnlineSettings OnlineSettings::Parse(const std::string& text, std::string* error) {
  OnlineSettings s;
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  pugi::xml_node root = doc.child("online");
  if (!parsed || !root) {
    if (error) *error = parsed ? "no <online> element" : parsed.description();
    return s;
  }
  auto field = [&](const char* name) { return Trimmed(root.child(name).text().get()); };
  s.authEndpoint = field("authEndpoint");
  s.tokenEndpoint = field("tokenEndpoint");
  s.apiBase = field("apiBase");
  while (!s.apiBase.empty() && s.apiBase.back() == '/') s.apiBase.pop_back();
  s.clientId = field("clientId");
  s.clientSecret = field("clientSecret");
  s.scope = field("scope");
  s.leaderboardId = field("leaderboardId");
  std::string timeout = field("timeout");
  // Only plain digits count; "30s" or "-5" keeps the default 30. Five or more digits become 120
  // without calling std::stol, which would throw on a number too large for long; "0" is raised to
  // 1 and "500" cut to 120.
  if (!timeout.empty() && std::all_of(timeout.begin(), timeout.end(),
                                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    s.timeoutSeconds = std::clamp(timeout.size() > 4 ? 120L : std::stol(timeout), 1L, 120L);
  for (pugi::xml_node a : root.children("achievement")) {
    std::string name = Trimmed(a.attribute("name").value());
    // A name listed twice keeps its last id.
    if (!name.empty()) s.achievements[name] = Trimmed(a.attribute("id").value());
  }
  return s;
}

std::shared_ptr<const OnlineSettings> OnlineSettings::Load() {
  for (const std::string& path : {GMS::FILEPATH + "online.xml", engine::AppFolder() + "Data/online.xml"}) {
    // The first file that exists decides: when the user's copy can't be read or parsed, online
    // stays off and the shipped copy is not tried.
    if (!engine::FileExists(path)) continue;
    std::string why;
    std::optional<std::string> text = engine::ReadFile(path, kSettingsCap, &why);
    if (!text) {
      engine::Trace("[ONLINE SETTINGS NOT READ] " + path + ": " + why);
      return std::make_shared<OnlineSettings>();
    }
    auto s = std::make_shared<OnlineSettings>(Parse(*text, &why));
    if (!why.empty()) engine::Trace("[ONLINE SETTINGS NOT READ] " + path + ": " + why);
    if (!s->Enabled()) engine::Trace("[ONLINE OFF]");
    return s;
  }
  engine::Trace("[ONLINE OFF]");
  return std::make_shared<OnlineSettings>();
}

bool IsAllowedOnlineAddress(const std::string& url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  std::string head;
  for (char c : url.substr(0, 8)) head += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (head.rfind("https://", 0) == 0) {
    std::string rest = url.substr(8);
    size_t end = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, end);
    // No user part: "https://good@evil" reads as a host of "evil".
    return !authority.empty() && authority.find('@') == std::string::npos && authority[0] != ':';
  }
  if (head.rfind("http://", 0) == 0) {
    std::string rest = url.substr(7);
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    const std::string loop = "127.0.0.1";
    if (authority == loop) return true;
    if (authority.rfind(loop + ":", 0) != 0 || authority.size() == loop.size() + 1) return false;
    return std::all_of(authority.begin() + static_cast<long>(loop.size()) + 1, authority.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  }
  return false;
}

}  // namespace online
