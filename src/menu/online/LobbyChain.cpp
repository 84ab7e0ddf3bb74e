/*
 * Runs the leaderboard visit as a chain of requests in which the handler of one reply starts the
 * next. Start picks Refresh or Submit by the token's expiry, a good refresh leads to Submit, an
 * accepted score to the window, and the window to the entries hook and the unlocks. A reply that
 * fits no step sets a status key and ends the chain.
 */
#include "menu/online/LobbyChain.h"

#include <algorithm>
#include <cctype>

namespace online {

LobbyChain::LobbyChain(std::shared_ptr<GooglePlay> client, std::vector<std::string> openAchievements,
                       Hooks hooks)
    : client_(std::move(client)), open_(std::move(openAchievements)), hooks_(std::move(hooks)) {}

LobbyChain::~LobbyChain() {
  // The guards hold weak pointers to alive_, so dropping it first makes any answer given during
  // CleanSWW a no-op.
  alive_.reset();
  if (client_) client_->CleanSWW();
}

template <class Fn>
GooglePlay::Done LobbyChain::Guard(Fn fn) {
  return [this, fn, alive = std::weak_ptr<bool>(alive_)](const std::string& text) {
    if (!alive.expired()) (this->*fn)(text);
  };
}

void LobbyChain::Status(const std::string& key) {
  if (hooks_.status) hooks_.status(key);
}

void LobbyChain::Start() {
  Status("ggl.loginneed");
  if (!client_ || !client_->Enabled() || !GooglePlay::SignedIn()) return;
  if (GooglePlay::TokenValid()) {
    Status("ggl.loading");
    Submit();
  } else {
    Refresh();
  }
}

void LobbyChain::Refresh() {
  // Set on both ways in, so a refresh made because the token had expired also uses up the visit's
  // one retry after a rejection.
  refreshed_ = true;
  client_->RefreashToken(Guard(&LobbyChain::OnRefresh));
}

void LobbyChain::Submit() {
  client_->SetScore(Guard(&LobbyChain::OnScore));
}

void LobbyChain::OnRefresh(const std::string& text) {
  if (client_->ReadNewToken(text)) {
    Submit();
    return;
  }
  // No new access token: a reply that came signs out ("ggl.autherr"); none at all leaves the
  // sign-in as it was.
  Status(text.empty() ? "ggl.error" : "ggl.autherr");
}

void LobbyChain::OnScore(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower.find("games#playerscoreresponse") != std::string::npos) {
    client_->GetScore(Guard(&LobbyChain::OnWindow));
  } else if (lower.find("invalid credentials") != std::string::npos) {
    Status("ggl.autherr");
    if (!refreshed_) Refresh();
  } else {
    Status("ggl.error");
  }
}

void LobbyChain::OnWindow(const std::string& text) {
  if (text.find("games#leaderboardScores") == std::string::npos) {
    Status("ggl.error");
    return;
  }
  client_->ProfileGPreader(text);
  Status("");
  // TOPSCORES comes sorted ascending, so 10, 40, 90 goes out as 90, 40, 10.
  std::vector<ProfileGP> highestFirst(client_->TOPSCORES.rbegin(), client_->TOPSCORES.rend());
  if (!highestFirst.empty() && hooks_.entries) hooks_.entries(highestFirst);
  client_->UnlockAchievements(open_);
}

}  // namespace online
