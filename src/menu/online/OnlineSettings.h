#pragma once
// Where the online service is: read from online.xml in the user folder, else from the copy
// shipped in Data/ (empty: online off). The game runs no server of its own.
//
//   <online>
//     <authEndpoint>https://...</authEndpoint>  <tokenEndpoint>https://...</tokenEndpoint>
//     <apiBase>https://...</apiBase>            <clientId>...</clientId>
//     <clientSecret>...</clientSecret>          <scope>...</scope>
//     <leaderboardId>...</leaderboardId>        <timeout>30</timeout>
//     <achievement name="achievement_the_first" id="..."/>
//   </online>
#include <map>
#include <memory>
#include <string>

namespace online {

struct OnlineSettings {
  std::string authEndpoint, tokenEndpoint, apiBase;
  std::string clientId, clientSecret, scope;
  std::string leaderboardId;
  std::map<std::string, std::string> achievements;  // name -> identifier
  long timeoutSeconds = 30;                         // whole request, 1..120

  // Every address and the client identifier are set: signing in and requests may run.
  bool Enabled() const;
  std::string AchievementId(const std::string& name) const;

  // Parses a settings document; an unreadable one gives empty settings (online off) and
  // `error` says why.
  static OnlineSettings Parse(const std::string& text, std::string* error = nullptr);
  // online.xml of the user folder when present, else Data/online.xml; traces what it used.
  static std::shared_ptr<const OnlineSettings> Load();
};

// An address a token or the client secret may go to: https with a host, or http to
// 127.0.0.1 (a stand-in on this machine). Blanks and control characters are refused.
bool IsAllowedOnlineAddress(const std::string& url);

}  // namespace online
