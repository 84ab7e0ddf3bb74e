#pragma once
// The online leaderboard client: sign-in (OAuth 2.0 for installed applications), token refresh,
// score submission, the public leaderboard window and achievement unlocks. One lives from a
// menu start to the next level start (GMS::GOOGLE_PLAY); destroying it cancels every transfer.
//
// Tokens, the authorisation code, the client secret, the Authorization header and page titles
// are never traced, written to a file or put into an exception's text.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Web.h"
#include "menu/online/OnlineSettings.h"

namespace engine {
class WebView;
}

// The redirect of the out-of-band form: the code comes back in the page title.
inline constexpr const char* kOobRedirect = "urn:ietf:wg:oauth:2.0:oob:auto";

// One leaderboard entry.
struct ProfileGP {
  bool my = false;
  std::string id;
  int32_t score = 0;
  std::string name;
  std::string avatar;
};

// Runs one request at a time. answer("done", replyText, achievementId) for every ending: the
// reply's body for any status, "" when no reply came (refused address, transport failure,
// online off) and when "reftoken" got a 5xx or 429 (the service is away, not the sign-in wrong).
class GPRequest {
 public:
  using Answer = std::function<void(const std::string& act, const std::string& text, const std::string& id)>;

  explicit GPRequest(std::shared_ptr<const online::OnlineSettings> settings = nullptr);
  ~GPRequest();
  GPRequest(const GPRequest&) = delete;
  GPRequest& operator=(const GPRequest&) = delete;

  // kind: "code_to_token", "reftoken", "setscore", "getscore" or "setachiv"; value: the code
  // or the achievement id. A running request is dropped first.
  void request(const std::string& kind, Answer answer, const std::string& value = "");
  // Stops listening and closes the running transfer; the answer is never called.
  void Clean();
  bool Busy() const { return static_cast<bool>(answer_); }

  // The redirect address the code was asked for with (it must be the same at the exchange).
  std::string redirectUri = kOobRedirect;

  // The request a kind would send (address check not applied); tests and the fuzz target.
  static std::optional<engine::HttpRequest> Build(const online::OnlineSettings& settings,
                                                  const std::string& kind, const std::string& value,
                                                  const std::string& redirectUri);

 private:
  void Deliver(uint64_t serial, const std::string& text);
  std::shared_ptr<const online::OnlineSettings> settings_;
  engine::RequestId id_ = 0;
  uint64_t serial_ = 0;
  std::string kind_, value_;
  Answer answer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class GooglePlay {
 public:
  using Answer = std::function<void(const std::string& act, const std::string& value)>;
  using Done = std::function<void(const std::string& replyText)>;

  explicit GooglePlay(std::shared_ptr<const online::OnlineSettings> settings);
  ~GooglePlay();
  GooglePlay(const GooglePlay&) = delete;
  GooglePlay& operator=(const GooglePlay&) = delete;
  // With the settings of online.xml (GMS::makeOnlineClient).
  static std::shared_ptr<GooglePlay> Make();

  const online::OnlineSettings& Settings() const { return *settings_; }
  bool Enabled() const { return settings_->Enabled(); }

  // Opens the sign-in page in a web view; answer("doneReadyForToken", code) or answer("error").
  // With online off or a refused address the answer is "error" at the next frame.
  void StageLogin(engine::Rect rectangle, Answer answer);
  // Cancels the running request, closes the web view, forgets the answer and done functions.
  void CleanSWW();
  bool WebViewOpen() const { return view_ != nullptr; }
  engine::WebView* View() const { return view_.get(); }

  // Takes the tokens of a token reply and saves the profile. True when the reply held an
  // access token (the sign-in or refresh worked).
  bool ReadNewToken(const std::string& replyText);
  // Each cancels the running request and starts its own; done gets the reply text.
  void CodeToToken(const std::string& code, Done done);
  void RefreashToken(Done done);
  void SetScore(Done done);
  void GetScore(Done done);
  // Fills TOPSCORES from a leaderboard window reply (see ProfileGPreader below).
  void ProfileGPreader(const std::string& replyText);

  // Unlocks, each on a request of its own, the named achievements that are not in GACH and
  // have an identifier; an ending adds the name to GACH once and saves. `ended` (optional)
  // hears each name as it ends. Returns how many started.
  int UnlockAchievements(const std::vector<std::string>& names,
                         std::function<void(const std::string& name)> ended = nullptr);
  size_t UnlocksRunning() const { return unlocks_.size(); }

  // Signed in: a refresh token exists. The access token is good until GTIMEEXP.
  static bool SignedIn();
  static bool TokenValid();
  // The player's logout: expiry 0, both tokens emptied, the profile saved.
  static void Logout();
  // Now, in whole seconds since 1970 (PlayerData's clock).
  static int64_t UTS();

  std::vector<ProfileGP> TOPSCORES;
  GPRequest HTMLREQ;

 private:
  void Start(const std::string& kind, Done done, const std::string& value = "");
  std::shared_ptr<const online::OnlineSettings> settings_;
  std::unique_ptr<engine::WebView> view_;
  Answer webAnswer_;
  Done done_;
  std::map<uint64_t, std::unique_ptr<GPRequest>> unlocks_;
  uint64_t nextUnlock_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

namespace online {

// The sign-in page title rule: with "Success" and "code=" in the title, the code after the
// first "code=", cut before a following "&authuser="; nothing otherwise.
std::optional<std::string> CodeFromTitle(const std::string& title);

// What a token reply holds; wrong types count as absent, the id_token is never read.
struct TokenReply {
  bool object = false;  // the text was a JSON object
  std::optional<std::string> accessToken, refreshToken;
  std::optional<int64_t> expiresIn;  // clamped to 0..10 years
};
TokenReply ParseTokenReply(const std::string& text);

// Entries of a leaderboard window reply: the own entry of "playerScore" (my set) then those of
// "items", at most kMaxEntries in all, sorted by score ascending. `own` gets the own entry.
inline constexpr size_t kMaxEntries = 100;
std::vector<ProfileGP> ReadWindow(const std::string& text, std::optional<ProfileGP>* own = nullptr);

// The kill total as the lobby ("D12D", above 50000 "51kD") or a player card ("D51kD") shows it.
std::string KillText(int64_t total, bool card);

}  // namespace online
