#pragma once
// The lobby's online work without its pictures: while signed in, refresh the access token when
// it has run out, submit the kill total, read the leaderboard window, then unlock the open
// achievements. The lobby screen owns one per visit and shows what the hooks hand it;
// destroying it (leaving the lobby) runs the client's CleanSWW, so no late reply reaches a
// screen that is gone. Unlocks run on in the client and touch only PlayerData.
//
// A rejected access token ("invalid credentials") gets one refresh a visit; a second rejection
// ends on "ggl.autherr". A refresh reply without an access token never resubmits the old,
// expired one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menu/online/GooglePlay.h"

namespace online {

class LobbyChain {
 public:
  struct Hooks {
    std::function<void(const std::string& statusKey)> status;  // a language key, or "" for none
    // The leaderboard cards' entries, highest score first.
    std::function<void(const std::vector<ProfileGP>& entries)> entries;
  };

  LobbyChain(std::shared_ptr<GooglePlay> client, std::vector<std::string> openAchievements, Hooks hooks);
  ~LobbyChain();
  LobbyChain(const LobbyChain&) = delete;
  LobbyChain& operator=(const LobbyChain&) = delete;

  // Signed out (or online off): "ggl.loginneed" and nothing is sent. Signed in: the chain.
  void Start();
  bool Refreshed() const { return refreshed_; }

 private:
  void Refresh();
  void Submit();
  void OnRefresh(const std::string& text);
  void OnScore(const std::string& text);
  void OnWindow(const std::string& text);
  void Status(const std::string& key);
  template <class Fn>
  GooglePlay::Done Guard(Fn fn);

  std::shared_ptr<GooglePlay> client_;
  std::vector<std::string> open_;
  Hooks hooks_;
  bool refreshed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace online
