/*
 * Signs the player in through a web view and talks to the leaderboard and achievement service,
 * keeping tokens and results in PlayerData. StageLogin yields a code, CodeToToken trades it for a
 * reply text, and ReadNewToken stores the tokens from that text; score calls then send the stored
 * access token. Sign-in and score operations share one GPRequest, so starting one drops the one
 * before it, while each achievement unlock gets its own. Failures without a usable reply arrive as
 * an empty text, which the readers take as no data.
 */
#include "menu/online/GooglePlay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "engine/WebView.h"
#include "shell/PlayerData.h"

using nlohmann::json;

namespace {

// Ten years in seconds. The bound keeps the sum with the current time in ReadNewToken far from
// overflowing.
constexpr int64_t kMaxExpiresIn = int64_t{10} * 365 * 24 * 3600;

json ParseObject(const std::string& text) {
  // The false turns parse exceptions off: broken text gives a discarded value, which ends up as
  // null just like an array or a bare number, so callers need only test is_object().
  json j = json::parse(text, nullptr, false);
  if (!j.is_object()) j = json();  // moved out, never copied: a window reply may be large
  return j;
}

std::optional<std::string> StringField(const json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  // A field of another type counts as absent, so the get below cannot throw on a reply of
  // unexpected shape.
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

int32_t ClampScore(const json& v) {
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  // Unsigned is tested first because is_number_integer is also true for unsigned values; read as
  // int64_t, one above its range would turn negative and clamp to 0 instead of INT32_MAX.
  if (v.is_number_unsigned()) return static_cast<int32_t>(std::min<uint64_t>(v.get<uint64_t>(), INT32_MAX));
  if (v.is_number_integer()) return static_cast<int32_t>(std::clamp<int64_t>(v.get<int64_t>(), 0, INT32_MAX));
  if (v.is_number_float()) {
    double d = v.get<double>();
    // Written as a negated test so that NaN also gives 0.
    if (!(d > 0)) return 0;
    return d >= kMax ? INT32_MAX : static_cast<int32_t>(d);
  }
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty() || s[0] == '-') return 0;
    int64_t n = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return 0;
      // Capped after each digit, so a string of any length cannot overflow: "3000000000" reaches
      // 300000000, and its last digit brings it to INT32_MAX. A single non-digit, as in "12a",
      // makes the whole score 0.
      n = std::min<int64_t>(n * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(n);
  }
  return 0;
}

ProfileGP EntryFrom(const json& entry, bool my) {
  ProfileGP p;
  p.my = my;
  if (!entry.is_object()) return p;
  auto score = entry.find("scoreValue");
  if (score != entry.end()) p.score = ClampScore(*score);
  auto player = entry.find("player");
  if (player != entry.end() && player->is_object()) {
    p.name = StringField(*player, "displayName").value_or("");
    p.id = StringField(*player, "playerId").value_or("");
    p.avatar = StringField(*player, "avatarImageUrl").value_or("");
  }
  return p;
}

// Posts a completion when an engine runs; the callers promise "never inside the call".
void Later(std::function<void()> fn) {
  if (engine::Installed()) engine::Get().loop.Post(std::move(fn));
}

}  // namespace

// ---------------------------------------------------------------- readers

namespace online {

// Takes the text after "code=" up to "&authuser=", or to the end without it: "Success
// code=abc&authuser=0" gives "abc". A title without "Success" gives nothing, which StageLogin
// reads as a page on the way.
std::optional<std::string> CodeFromTitle(const std::string& title) {
  if (title.find("Success") == std::string::npos) return std::nullopt;
  size_t at = title.find("code=");
  if (at == std::string::npos) return std::nullopt;
  std::string code = title.substr(at + 5);
  size_t cut = code.find("&authuser=");
  if (cut != std::string::npos) code.resize(cut);
  return code;
}

// The object flag separates no readable reply from a reply without a token, and ReadNewToken
// treats the two differently. Empty tokens count as missing. A lifetime of -5 becomes 0, while a
// missing or non-numeric one, even "3600" as a string, stays unset.
TokenReply ParseTokenReply(const std::string& text) {
  TokenReply r;
  json j = ParseObject(text);
  if (!j.is_object()) return r;
  r.object = true;
  r.accessToken = StringField(j, "access_token");
  if (r.accessToken && r.accessToken->empty()) r.accessToken.reset();
  r.refreshToken = StringField(j, "refresh_token");
  if (r.refreshToken && r.refreshToken->empty()) r.refreshToken.reset();
  auto e = j.find("expires_in");
  if (e != j.end()) {
    if (e->is_number_unsigned())
      r.expiresIn = static_cast<int64_t>(std::min<uint64_t>(e->get<uint64_t>(), kMaxExpiresIn));
    else if (e->is_number_integer())
      r.expiresIn = std::clamp<int64_t>(e->get<int64_t>(), 0, kMaxExpiresIn);
    else if (e->is_number_float() && std::isfinite(e->get<double>()))
      r.expiresIn =
          static_cast<int64_t>(std::clamp(e->get<double>(), 0.0, static_cast<double>(kMaxExpiresIn)));
  }
  return r;
}

std::vector<ProfileGP> ReadWindow(const std::string& text, std::optional<ProfileGP>* own) {
  std::vector<ProfileGP> out;
  if (own) own->reset();
  json j = ParseObject(text);
  if (!j.is_object()) return out;
  auto mine = j.find("playerScore");
  if (mine != j.end() && mine->is_object()) {
    out.push_back(EntryFrom(*mine, true));
    // Copied now, because the sort below moves the entry away from the back.
    if (own) *own = out.back();
  }
  auto items = j.find("items");
  if (items != j.end() && items->is_array()) {
    for (const json& item : *items) {
      // The player's own entry counts towards the limit too.
      if (out.size() >= kMaxEntries) break;
      out.push_back(EntryFrom(item, false));
    }
  }
  // Lowest score first. The sort is stable and the own entry went in first, so it stays ahead of
  // others with the same score.
  std::stable_sort(out.begin(), out.end(),
                   [](const ProfileGP& a, const ProfileGP& b) { return a.score < b.score; });
  return out;
}

std::string KillText(int64_t total, bool card) {
  if (total > 50000) {
    // Rounds up to whole thousands: 50000 still shows as "D50000D", while 50001 gives 51000 / 1000
    // = 51, shown as "51kD", or "D51kD" on a card.
    int64_t k = (total + 999) / 1000;
    return std::string(card ? "D" : "") + std::to_string(k) + "kD";
  }
  return "D" + std::to_string(total) + "D";
}

}  // namespace online

// ---------------------------------------------------------------- GPRequest

GPRequest::GPRequest(std::shared_ptr<const online::OnlineSettings> settings)
    : settings_(std::move(settings)) {}

GPRequest::~GPRequest() {
  Clean();
}

// Only puts the request together, from the settings and the PlayerData values of this moment;
// sending and the address check are left to request(). An unknown kind, or an unlock without an
// identifier, gives nothing.
std::optional<engine::HttpRequest> GPRequest::Build(const online::OnlineSettings& s, const std::string& kind,
                                                    const std::string& value,
                                                    const std::string& redirectUri) {
  engine::HttpRequest r;
  r.timeoutSeconds = s.timeoutSeconds;
  const std::string bearer = "Bearer " + PlayerData::GTOKEN;
  const std::string lb = "/games/v1/leaderboards/" + engine::UrlEncode(s.leaderboardId);
  if (kind == "code_to_token") {
    r.method = "POST";
    r.url = s.tokenEndpoint;
    r.form = {{"code", value},
              {"client_id", s.clientId},
              {"client_secret", s.clientSecret},
              {"redirect_uri", redirectUri},
              {"grant_type", "authorization_code"}};
  } else if (kind == "reftoken") {
    r.method = "POST";
    r.url = s.tokenEndpoint;
    r.form = {{"refresh_token", PlayerData::GRTOKEN},
              {"client_id", s.clientId},
              {"client_secret", s.clientSecret},
              {"grant_type", "refresh_token"}};
  } else if (kind == "setscore") {
    r.method = "POST";
    r.url = s.apiBase + lb + "/scores";
    r.headers = {{"Authorization", bearer}};
    r.form = {{"score", std::to_string(PlayerData::FUSBOOL.Output())}};
  } else if (kind == "getscore") {
    r.url = s.apiBase + lb + "/window/PUBLIC?timeSpan=ALL_TIME&maxResults=20";
    r.headers = {{"Authorization", bearer}};
  } else if (kind == "setachiv") {
    if (value.empty()) return std::nullopt;
    r.method = "POST";
    r.url = s.apiBase + "/games/v1/achievements/" + engine::UrlEncode(value) + "/unlock";
    r.headers = {{"Authorization", bearer}};
  } else {
    return std::nullopt;
  }
  return r;
}

void GPRequest::request(const std::string& kind, Answer answer, const std::string& value) {
  // Drops the request before it, whose answer then never runs.
  Clean();
  kind_ = kind;
  // The value goes back to the answer as its third argument, so only an achievement identifier is
  // kept; a sign-in code is not stored here.
  value_ = kind == "setachiv" ? value : "";
  answer_ = std::move(answer);
  const uint64_t serial = ++serial_;
  std::optional<engine::HttpRequest> r;
  if (settings_ && settings_->Enabled()) r = Build(*settings_, kind, value, redirectUri);
  if (!settings_ || !settings_->Enabled()) {
    engine::Trace("[ONLINE OFF] " + kind);
  } else if (!r) {
    engine::Trace("[ONLINE REQUEST NOT SENT] " + kind);
  } else if (!online::IsAllowedOnlineAddress(r->url)) {
    // Checked before anything leaves: a token or the secret goes only to a trusted address.
    engine::Trace("[ONLINE ADDRESS REFUSED] " + kind);
    r.reset();
  }
  if (!r || !engine::Installed() || !engine::Get().web) {
    // Posted, not called, so the caller never gets its answer inside request(). The object may be
    // gone by then, which the weak pointer shows, or busy with a newer request, which the serial
    // shows.
    Later([this, serial, alive = std::weak_ptr<bool>(alive_)] {
      if (!alive.expired()) Deliver(serial, "");
    });
    return;
  }
  const bool refresh = kind == "reftoken";
  id_ = engine::Get().web->Send(std::move(*r), [this, serial, refresh](const engine::HttpResponse& reply) {
    // Marks the request as finished before the answer runs, so a Clean called from there has
    // nothing to cancel.
    id_ = 0;
    std::string text;
    // A transport error or a status of 0 leaves the text empty. Other error statuses pass their
    // body on: a 400 to a refresh with a JSON object but no token makes ReadNewToken clear the
    // sign-in, while an empty text leaves the tokens alone.
    if (reply.error.empty() && reply.status != 0) {
      // A refresh that meets a service away (5xx) or throttling (429) is no verdict on the sign-in.
      bool away = refresh && (reply.status >= 500 || reply.status == 429);
      if (!away) text = reply.body;
    }
    Deliver(serial, text);
  });
}

void GPRequest::Deliver(uint64_t serial, const std::string& text) {
  // A serial that has moved on belongs to a dropped request. Since the answer is moved out below,
  // each request is answered at most once.
  if (serial != serial_ || !answer_) return;
  Answer answer = std::move(answer_);
  answer_ = nullptr;
  std::string id = value_;
  // The answer may destroy this request: nothing here is touched after it.
  answer("done", text, id);
}

void GPRequest::Clean() {
  // A cancelled web request is stopped by its id, but an answer already posted through Later is
  // not; the new serial makes Deliver ignore it.
  ++serial_;
  if (id_ != 0 && engine::Installed() && engine::Get().web) engine::Get().web->Cancel(id_);
  id_ = 0;
  answer_ = nullptr;
}

// ---------------------------------------------------------------- GooglePlay

GooglePlay::GooglePlay(std::shared_ptr<const online::OnlineSettings> settings)
    : HTMLREQ(settings ? settings : std::make_shared<online::OnlineSettings>()),
      settings_(settings ? std::move(settings) : std::make_shared<online::OnlineSettings>()) {}

GooglePlay::~GooglePlay() {
  CleanSWW();
  unlocks_.clear();
  if (view_) view_->Close();
}

std::shared_ptr<GooglePlay> GooglePlay::Make() {
  return std::make_shared<GooglePlay>(online::OnlineSettings::Load());
}

// Opens the provider's sign-in page in a web view and answers "doneReadyForToken" with the code,
// or "error". The view stays open after the answer; CleanSWW is what closes it.
void GooglePlay::StageLogin(engine::Rect rectangle, Answer answer) {
  CleanSWW();
  webAnswer_ = std::move(answer);
  auto fail = [this, alive = std::weak_ptr<bool>(alive_)] {
    Later([this, alive] {
      if (alive.expired() || !webAnswer_) return;
      // Copied before the call, here and in the view callbacks: the answer may call CleanSWW,
      // which empties webAnswer_ while the function would still be running.
      Answer a = webAnswer_;
      a("error", "");
    });
  };
  if (!Enabled()) {
    engine::Trace("[ONLINE OFF] sign-in");
    fail();
    return;
  }
  if (!online::IsAllowedOnlineAddress(settings_->authEndpoint)) {
    engine::Trace("[ONLINE ADDRESS REFUSED] sign-in");
    fail();
    return;
  }
  view_ = engine::CreateWebView(rectangle);
  std::string redirect = view_->RedirectUri().empty() ? kOobRedirect : view_->RedirectUri();
  // The token exchange must name the same redirect address as the sign-in page did, so it is kept
  // for the later "code_to_token" request.
  HTMLREQ.redirectUri = redirect;
  std::string url = settings_->authEndpoint;
  // The configured endpoint may already carry a query, in which case the parameters are appended
  // to it.
  url += url.find('?') == std::string::npos ? '?' : '&';
  url += "scope=" + engine::UrlEncode(settings_->scope) + "&redirect_uri=" + engine::UrlEncode(redirect) +
         "&response_type=code&client_id=" + engine::UrlEncode(settings_->clientId);
  if (!view_->State().empty()) url += "&state=" + engine::UrlEncode(view_->State());
  view_->onFinished = [this](const std::string& title) {
    std::optional<std::string> code = online::CodeFromTitle(title);
    if (!code || !webAnswer_) return;  // the player is still on the provider's pages
    PlayerData::GCODE = *code;
    Answer a = webAnswer_;
    a("doneReadyForToken", *code);
  };
  view_->onFailed = [this] {
    if (!webAnswer_) return;
    Answer a = webAnswer_;
    a("error", "");
  };
  view_->Load(url);
}

void GooglePlay::CleanSWW() {
  HTMLREQ.Clean();
  // This can run from an answer called inside the view's own callback, so the view is handed to
  // CloseLater instead of being closed on the spot.
  engine::CloseLater(std::move(view_));
  view_.reset();
  webAnswer_ = nullptr;
  done_ = nullptr;
}

// Expects the reply text of CodeToToken or RefreashToken and returns whether a new access token
// was stored. An object without one signs the player out; a text that is no object leaves both
// tokens as they were. It also drops done_, so call it before starting the next operation, not
// after.
bool GooglePlay::ReadNewToken(const std::string& replyText) {
  online::TokenReply r = online::ParseTokenReply(replyText);
  bool took = false;
  if (r.object) {
    if (r.accessToken) {
      PlayerData::GTOKEN = *r.accessToken;
      // A reply to a refresh may leave out the refresh token; the stored one then stays in use.
      if (r.refreshToken) PlayerData::GRTOKEN = *r.refreshToken;
      // The lifetime becomes a point in time: 3600 received at second 1000 is stored as 4600.
      if (r.expiresIn) PlayerData::GTIMEEXP = UTS() + *r.expiresIn;
      took = true;
    } else {
      PlayerData::GTOKEN.clear();
      PlayerData::GRTOKEN.clear();
    }
  }
  PlayerData::GCODE.clear();
  PlayerData::Save();
  done_ = nullptr;
  return took;
}

// The shared path of the sign-in and score operations. The done gets the bare reply text, empty on
// failure, and nothing is stored from it here.
void GooglePlay::Start(const std::string& kind, Done done, const std::string& value) {
  HTMLREQ.Clean();
  done_ = std::move(done);
  HTMLREQ.request(
      kind,
      [this](const std::string&, const std::string& text, const std::string&) {
        Done d = std::move(done_);  // moved out first: the done may start the next operation
        done_ = nullptr;
        if (d) d(text);
      },
      value);
}

// Start has built the form with the code by the time it returns, so GCODE can be cleared right
// away, even when code refers to GCODE itself.
void GooglePlay::CodeToToken(const std::string& code, Done done) {
  Start("code_to_token", std::move(done), code);
  PlayerData::GCODE.clear();  // used once, never kept
}

void GooglePlay::RefreashToken(Done done) {
  Start("reftoken", std::move(done));
}

void GooglePlay::SetScore(Done done) {
  Start("setscore", std::move(done));
}

void GooglePlay::GetScore(Done done) {
  Start("getscore", std::move(done));
}

// Meant for the text from GetScore. An empty or broken text empties TOPSCORES but leaves the name
// and the score in PlayerData alone.
void GooglePlay::ProfileGPreader(const std::string& replyText) {
  std::optional<ProfileGP> own;
  TOPSCORES = online::ReadWindow(replyText, &own);
  if (!own) return;
  PlayerData::ONLINENAME = own->name;
  // The online score can only raise the local one: 300 online replaces 120, while 100 online
  // changes nothing.
  if (own->score > PlayerData::FUSBOOL.Output()) PlayerData::FUSBOOL.Set(own->score, SensInt::GUARD);
}

// Sends an unlock for each name not yet in GACH and returns how many were started; skipped names
// do not call ended.
int GooglePlay::UnlockAchievements(const std::vector<std::string>& names,
                                   std::function<void(const std::string& name)> ended) {
  int started = 0;
  for (const std::string& name : names) {
    auto& sent = PlayerData::GACH;
    if (std::find(sent.begin(), sent.end(), name) != sent.end()) continue;
    std::string id = settings_->AchievementId(name);
    if (id.empty()) {
      // Not marked: once an identifier is set, it goes out.
      engine::Trace("[ACHIEVEMENT WITHOUT ID] " + name);
      continue;
    }
    // The answer finds its request again by this key, so the request is stored in the map before
    // it is sent.
    uint64_t key = nextUnlock_++;
    auto req = std::make_unique<GPRequest>(settings_);
    GPRequest* raw = req.get();
    unlocks_[key] = std::move(req);
    raw->request(
        "setachiv",
        [this, key, name, ended](const std::string&, const std::string&, const std::string&) {
          auto& list = PlayerData::GACH;
          // A name is listed only once its answer comes, so a repeated call may have put a second
          // request for it on the way; the check keeps it from being listed twice.
          if (std::find(list.begin(), list.end(), name) == list.end()) {
            list.push_back(name);
            PlayerData::Save();
          }
          // Dropped at the next frame: this runs inside the request's own answer.
          auto it = unlocks_.find(key);
          if (it != unlocks_.end()) {
            // A shared pointer, because std::function needs a copyable capture; the posted empty
            // function holds the request until the loop has run it.
            std::shared_ptr<GPRequest> done(std::move(it->second));
            unlocks_.erase(it);
            Later([done] {});
          }
          if (ended) ended(name);
        },
        id);
    ++started;
  }
  return started;
}

// Rests on the refresh token alone, so it stays true after the access token has run out;
// TokenValid tells whether a refresh is due.
bool GooglePlay::SignedIn() {
  return !PlayerData::GRTOKEN.empty();
}

// The expiry second itself no longer counts: with 4600 stored, the token is valid up to 4599.
bool GooglePlay::TokenValid() {
  return !PlayerData::GTOKEN.empty() && UTS() < PlayerData::GTIMEEXP;
}

// Forgets the tokens on this device only; no request is sent, and one already under way is not
// cancelled.
void GooglePlay::Logout() {
  PlayerData::GTIMEEXP = 0;
  PlayerData::GTOKEN.clear();
  PlayerData::GRTOKEN.clear();
  PlayerData::Save();
}

// Whole seconds since the epoch, the unit of GTIMEEXP; 1999 milliseconds count as 1.
// PlayerData::clock, when set, replaces the system clock.
int64_t GooglePlay::UTS() {
  auto now = PlayerData::clock ? PlayerData::clock() : std::chrono::system_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() / 1000;
}
