// Online replies and the sign-in page: the input's sections as a token reply, a leaderboard
// window reply, a page title, a sign-in page, a settings file and an address. Each goes through
// its reader, and the client takes the replies as the lobby would (the profile is never written).
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/WebView.h"
#include "menu/online/GooglePlay.h"
#include "menu/online/OnlineSettings.h"
#include "shell/PlayerData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> sections = fuzzsupport::SplitInput(data, size, 6);
  sections.resize(6);
  const std::string &token = sections[0], &window = sections[1], &title = sections[2], &page = sections[3],
                    &settings = sections[4], &address = sections[5];

  PlayerData::Reset();
  PlayerData::frozen = true;  // the readers save the profile: nothing reaches a disk here
  PlayerData::GTOKEN = "A";
  PlayerData::GRTOKEN = "R";

  online::TokenReply reply = online::ParseTokenReply(token);
  if (reply.expiresIn && (*reply.expiresIn < 0)) __builtin_trap();
  std::optional<ProfileGP> own;
  std::vector<ProfileGP> entries = online::ReadWindow(window, &own);
  if (entries.size() > online::kMaxEntries) __builtin_trap();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].score < 0 || (i && entries[i - 1].score > entries[i].score)) __builtin_trap();

  GooglePlay client(std::make_shared<online::OnlineSettings>(online::OnlineSettings::Parse(settings)));
  client.ReadNewToken(token);
  client.ProfileGPreader(window);
  if (PlayerData::FUSBOOL.Output() < 0) __builtin_trap();

  for (const std::string& t : {title, engine::HtmlTitle(page)}) {
    std::optional<std::string> code = online::CodeFromTitle(t);
    if (code && code->find("&authuser=") != std::string::npos) __builtin_trap();
  }
  online::IsAllowedOnlineAddress(address);
  online::IsAllowedOnlineAddress(client.Settings().tokenEndpoint);
  for (const char* kind : {"code_to_token", "reftoken", "setscore", "getscore", "setachiv"})
    GPRequest::Build(client.Settings(), kind, title, kOobRedirect);
  PlayerData::frozen = false;
  return 0;
}
