#pragma once
// The online screens: the sign-in page ("gp.login"), the lobby with the kill total, the
// achievements and the leaderboard cards ("gp.lobby"), the achievement upload and one card.
#include <memory>
#include <string>
#include <vector>

#include "menu/GUIScreenBasic.h"
#include "menu/online/Avatar.h"
#include "menu/online/GooglePlay.h"
#include "menu/online/LobbyChain.h"

// Works out the open achievements once; uploads the ones not yet sent (GACH).
class AchivmentSender {
 public:
  AchivmentSender();
  // The five achievement names in their display order.
  static const std::vector<std::string> ACH;
  // The open ones, in the order the-first, maximal, badguyminator, engineer, recruit.
  std::vector<std::string> ACH_OPEN;
  bool Open(const std::string& name) const;
  // Returns how many unlocks started.
  int UploadAchivments(GooglePlay& client) const;
};

// One leaderboard entry as a card; owns the avatar fetch, which ends with the card.
class PlayerFacer : public engine::Sprite {
 public:
  explicit PlayerFacer(const ProfileGP& entry);
  ~PlayerFacer() override;
  engine::Image* Photo() const { return photo_.get(); }
  bool Fetching() const { return fetch_ && fetch_->Pending(); }

 private:
  std::shared_ptr<engine::Image> photo_;
  std::unique_ptr<online::AvatarFetch> fetch_;
};

class LoginScreen : public GUIScreenBasic {
 public:
  LoginScreen();
  engine::TextField* Status() const { return status_; }

 private:
  void Answer(const std::string& act, const std::string& value);
  void TokenReply(const std::string& text);
  std::shared_ptr<GooglePlay> client_;
  engine::TextField* status_ = nullptr;
};

class LocalScore : public GUIScreenBasic {
 public:
  LocalScore();
  ~LocalScore() override;
  engine::TextField* Status() const { return status_; }
  engine::Sprite* Cards() const { return cards_.get(); }

 private:
  void ShowCards(const std::vector<ProfileGP>& entries);
  std::shared_ptr<GooglePlay> client_;
  std::unique_ptr<online::LobbyChain> chain_;
  engine::TextField* status_ = nullptr;
  std::shared_ptr<engine::Sprite> cards_;
};
