// The online client against a stand-in service on 127.0.0.1, and its readers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/Picture.h"
#include "engine/WebView.h"
#include "menu/online/Avatar.h"
#include "menu/online/GooglePlay.h"
#include "menu/online/LobbyChain.h"
#include "shell/ShellFixture.h"
#include "support/StandInServer.h"

namespace {

using namespace std::chrono_literals;

// The texts the screens judge a reply by: a reply that never came holds none of them.
const char* const kMarkers[] = {"access_token", "games#playerscoreresponse", "invalid credentials",
                                "games#leaderboardScores"};

// Matching is case-sensitive and an empty text holds no marker, so a failed transfer, which
// arrives as an empty reply, gives false.
bool HasMarker(const std::string& text) {
  for (const char* m : kMarkers)
    if (text.find(m) != std::string::npos) return true;
  return false;
}

// One recorded request. The path is percent-decoded while target is the raw request line cut at
// the question mark, so only target shows how an id was encoded. The params hold query fields and
// form fields alike.
struct Seen {
  std::string method, path, target, auth, body;
  std::multimap<std::string, std::string> params;
};

// A scripted service: per path a status, body and delay; every request is recorded.
class OnlineTest : public shelltest::ShellTest {
 protected:
  // The defaults are what a path without a script gets: an immediate 200 with an empty body.
  struct Route {
    int status = 200;
    std::string body;
    int delayMs = 0;
  };

  void SetUp() override {
    ShellTest::SetUp();
    UseUserFolder();
    // Runs on the server's own threads while the test thread pumps frames, so what it shares with
    // the test is reached under mutex_, or is atomic as stopping_ is.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      Route s;
      {
        // The lock covers the recording and the copy of the route but not the delay below. Holding
        // it while waiting would stop a second request from being answered meanwhile, and the
        // side-by-side tests depend on that.
        std::lock_guard<std::mutex> lock(mutex_);
        Seen seen{req.method,
                  req.path,
                  req.target.substr(0, req.target.find('?')),
                  req.get_header_value("Authorization"),
                  req.body,
                  {}};
        for (auto& [k, v] : req.params) seen.params.emplace(k, v);
        seen_.push_back(seen);
        // Looked up by the decoded path: a request for LB%2F1 finds the script stored under LB/1.
        auto it = scripts_.find(req.path);
        if (it != scripts_.end()) s = it->second;
      }
      // Waits in slices of 10 ms, so a long delay ends soon after TearDown sets stopping_ instead
      // of holding up the server's stop.
      for (int waited = 0; waited < s.delayMs && !stopping_; waited += 10) std::this_thread::sleep_for(10ms);
      res.status = s.status;
      res.set_content(s.body, "application/json");
    };
    server_.Http().Get(".*", handler);
    server_.Http().Post(".*", handler);
    ASSERT_TRUE(server_.Start());
    // Made after Start, because the base address has to carry the port the server is listening on.
    settings_ = std::make_shared<online::OnlineSettings>(Settings(server_.Url("")));
  }
  // The order matters: stopping_ releases handlers that are still delaying, then the client goes
  // while its server is still there, and the fixture beneath is taken down last.
  void TearDown() override {
    stopping_ = true;
    client_.reset();
    server_.Stop();
    ShellTest::TearDown();
  }

  // The values are chosen to need care: a slash in the leaderboard id, spaces in the client id and
  // one achievement id, and one achievement with an empty id. Tests that need another address or
  // timeout change their own copy.
  static online::OnlineSettings Settings(const std::string& base) {
    online::OnlineSettings s;
    s.authEndpoint = base + "/auth";
    s.tokenEndpoint = base + "/token";
    s.apiBase = base;
    s.clientId = "cid 1";
    s.clientSecret = "SECRET-xyz";
    s.scope = "games profile";
    s.leaderboardId = "LB/1";
    s.timeoutSeconds = 5;
    s.achievements = {
        {"achievement_the_first", "ACH_1"}, {"achievement_recruit", "ACH 2"}, {"achievement_engineer", ""}};
    return s;
  }

  // Built on first use, so a test can put its own client into client_ beforehand. After
  // client_.reset() the next call makes a new one from settings_.
  GooglePlay& Client() {
    if (!client_) client_ = std::make_shared<GooglePlay>(settings_);
    return *client_;
  }
  // Replaces an earlier script for the same path. A request already being delayed keeps the copy
  // it took.
  void Script(const std::string& path, int status, std::string body, int delayMs = 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[path] = {status, std::move(body), delayMs};
  }
  // Returns a copy made under the lock, so the caller can walk it while further requests arrive.
  std::vector<Seen> Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }
  // Runs engine frames until done() holds, since replies reach their callbacks through the frames.
  // Reaching the limit is not reported, so the caller has to check the outcome itself.
  template <class Done>
  void PumpUntil(Done done, std::chrono::milliseconds limit = 10s) {
    auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      engine::Get().RunFrame();
      std::this_thread::sleep_for(1ms);
    }
  }
  // The condition never holds, so the whole span passes. Used to show that something does not
  // happen.
  void PumpFor(std::chrono::milliseconds span) {
    PumpUntil([] { return false; }, span);
  }
  // Runs one client operation and returns its reply text.
  std::optional<std::string> Run(void (GooglePlay::*op)(GooglePlay::Done)) {
    // Stays empty if the callback never ran, which differs from a callback that ran with an empty
    // text, the sign of no reply.
    std::optional<std::string> got;
    (Client().*op)([&](const std::string& t) { got = t; });
    PumpUntil([&] { return got.has_value(); });
    return got;
  }
  // A negative expiresIn gives a token that has already run out: SignIn(-5) sets the expiry five
  // seconds into the past.
  void SignIn(int64_t expiresIn = 3600) {
    PlayerData::GTOKEN = "ACCESS-1";
    PlayerData::GRTOKEN = "REFRESH-1";
    PlayerData::GTIMEEXP = GooglePlay::UTS() + expiresIn;
  }
  // Every file in the user folder and every trace line, joined.
  std::string EverythingWritten() {
    // Lets a test search files and trace together for a text that must appear in neither.
    std::string all;
    for (auto& e : std::filesystem::recursive_directory_iterator(user))
      if (e.is_regular_file()) all += engine::ReadFile(e.path().string()).value_or("");
    for (auto& l : Lines()) all += l + "\n";
    return all;
  }

  testsupport::StandInServer server_;
  std::shared_ptr<online::OnlineSettings> settings_;
  std::shared_ptr<GooglePlay> client_;
  // Guards scripts_ and seen_, which the test thread and the server's handlers both use.
  std::mutex mutex_;
  std::map<std::string, Route> scripts_;
  std::vector<Seen> seen_;
  std::atomic<bool> stopping_{false};
};

// ---------------------------------------------------------------- readers

TEST(OnlineReaders, SignInTitles) {
  // The code ends at "&authuser", not at the first ampersand, so "a&b" stays whole. An empty code
  // is still a code, distinct from nullopt, which stands for a title without the exact "Success"
  // form.
  struct Case {
    const char* title;
    std::optional<std::string> code;
  } cases[] = {
      {"Success code=4/AB&authuser=0", "4/AB"},
      {"Success code=XYZ", "XYZ"},
      {"Success state=1&code=abc&authuser=2", "abc"},
      {"Success code=a&b", "a&b"},
      {"Success code=", ""},
      {"Denied code=abc", std::nullopt},
      {"success code=abc", std::nullopt},
      {"Success", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(online::CodeFromTitle(c.title), c.code) << c.title;
}

TEST(OnlineReaders, HtmlTitles) {
  // The tag is matched in either case, the blanks around the title are trimmed and entities are
  // decoded: "&amp;" becomes "&" and "&#33;" becomes "!". A title that is never closed reads as
  // empty.
  EXPECT_EQ(engine::HtmlTitle("<html><head><TITLE> Success code=a&amp;b&#33; </TITLE>"), "Success code=a&b!");
  EXPECT_EQ(engine::HtmlTitle("<title>open"), "");
  EXPECT_EQ(engine::HtmlTitle("no title"), "");
}

TEST(OnlineReaders, KillTexts) {
  // Up to 50000 the number is written out. Above that it is rounded up to whole thousands, so
  // 50001 gives 51k and 123456 gives 124k, and only the card form keeps the leading D.
  struct Case {
    int64_t total;
    const char *lobby, *card;
  } cases[] = {{0, "D0D", "D0D"},
               {50000, "D50000D", "D50000D"},
               {50001, "51kD", "D51kD"},
               {123456, "124kD", "D124kD"}};
  for (const Case& c : cases) {
    EXPECT_EQ(online::KillText(c.total, false), c.lobby);
    EXPECT_EQ(online::KillText(c.total, true), c.card);
  }
}

TEST(OnlineReaders, WindowEntriesScoresAndBounds) {
  // A score may be a number or a text holding one. Negative and unreadable values become 0,
  // fractions are cut off (3.9 gives 3), and what exceeds int32 is held at INT32_MAX, as with
  // 2147483648, one above it.
  struct Case {
    const char* value;
    int32_t score;
  } cases[] = {{"\"1234\"", 1234},
               {"77", 77},
               {"-5", 0},
               {"\"-5\"", 0},
               {"\"12x\"", 0},
               {"3.9", 3},
               {"1e300", INT32_MAX},
               {"\"99999999999999999999\"", INT32_MAX},
               {"true", 0},
               {"null", 0},
               {"2147483648", INT32_MAX}};
  for (const Case& c : cases) {
    std::string text = std::string(R"({"items":[{"scoreValue":)") + c.value + "}]}";
    auto entries = online::ReadWindow(text);
    // A bad score does not drop its entry, so one item always reads as one entry. The ASSERT also
    // guards the index below.
    ASSERT_EQ(entries.size(), 1u) << c.value;
    EXPECT_EQ(entries[0].score, c.score) << c.value;
  }
  // Wrong types count as absent; own entry first, then items, sorted ascending.
  auto entries = online::ReadWindow(
      R"({"playerScore":{"scoreValue":"50","player":{"displayName":"me","playerId":"P1"}},
          "items":[{"scoreValue":"90","player":{"displayName":7,"avatarImageUrl":"https://a/b"}},
                   {"scoreValue":"50","player":{"displayName":"me","playerId":"P1"}}, 5]})");
  // One own entry plus three items, sorted to 0, 50, 50, 90. The two scores of 50 keep their
  // reading order, which puts the own entry at index 1.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].score, 0);  // the bare 5 is no entry object
  EXPECT_TRUE(entries[1].my);
  EXPECT_EQ(entries[2].name, "me");  // the own entry twice
  EXPECT_EQ(entries[3].name, "");
  EXPECT_EQ(entries[3].avatar, "https://a/b");
  // At most 100 entries from a long window; not an object: nothing.
  std::string many = R"({"items":[)";
  // Gives 150 items with scores 0 to 149, comfortably more than the bound.
  for (int i = 0; i < 150; ++i)
    many += std::string(i ? "," : "") + R"({"scoreValue":")" + std::to_string(i) + "\"}";
  EXPECT_EQ(online::ReadWindow(many + "]}").size(), online::kMaxEntries);
  // An array at the top level and a text that breaks off both read as no entries, not as an error.
  EXPECT_TRUE(online::ReadWindow("[1,2]").empty());
  EXPECT_TRUE(online::ReadWindow("{\"items\":").empty());
}

TEST(OnlineReaders, AllowedAddresses) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://games.example/api", true},
      {"HTTPS://games.example", true},
      {"http://127.0.0.1:8080/token", true},
      {"http://127.0.0.1/x", true},
      {"http://games.example/token", false},
      {"http://127.0.0.1.evil.example/", false},
      {"http://127.0.0.1:80@evil.example/", false},
      {"https://user@evil.example/", false},
      {"https:///nohost", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"https://a.example/ b", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(online::IsAllowedOnlineAddress(c.url), c.ok) << c.url;
}

TEST_F(OnlineTest, TokenRepliesFromASignedInState) {
  // Three outcomes: a usable access token is taken, a JSON object without one clears both tokens,
  // and a text that is not JSON changes neither. A refresh token is replaced only if the reply
  // brings one, and the expiry moves only for a numeric expires_in.
  struct Case {
    const char* reply;
    bool took;
    const char *access, *refresh;
    bool expiryMoves;
  } cases[] = {
      {R"({"access_token":"A2","expires_in":3600})", true, "A2", "REFRESH-1", true},
      {R"({"access_token":"A2","refresh_token":"R2","id_token":"ID"})", true, "A2", "R2", false},
      {R"({"access_token":"A2","expires_in":"soon"})", true, "A2", "REFRESH-1", false},
      {R"({"error":"invalid_grant"})", false, "", "", false},
      {R"({"access_token":42})", false, "", "", false},
      {"not json", false, "ACCESS-1", "REFRESH-1", false},
      {"", false, "ACCESS-1", "REFRESH-1", false},
  };
  // A fixed clock makes the expiry exact: 1,000,000 plus 3600 gives 1,003,600.
  PlayerData::clock = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'000'000)); };
  for (const Case& c : cases) {
    // Signs in afresh for each case, since an earlier refusal may have cleared the tokens.
    SignIn(-10);
    int64_t before = PlayerData::GTIMEEXP;
    // With the file removed first, its presence afterwards proves that this very reply caused a
    // save, also when nothing was taken.
    std::filesystem::remove(user + "md5.dat");
    EXPECT_EQ(Client().ReadNewToken(c.reply), c.took) << c.reply;
    EXPECT_EQ(PlayerData::GTOKEN, c.access) << c.reply;
    EXPECT_EQ(PlayerData::GRTOKEN, c.refresh) << c.reply;
    EXPECT_EQ(PlayerData::GTIMEEXP, c.expiryMoves ? 1'000'000 + 3600 : before) << c.reply;
    EXPECT_TRUE(engine::FileExists(user + "md5.dat")) << "saved: " << c.reply;
  }
  std::string md5 = shelltest::ReadText(user + "md5.dat");
  EXPECT_EQ(md5.find("A2"), std::string::npos);
  EXPECT_EQ(md5.find("ID"), std::string::npos);
}

TEST_F(OnlineTest, TheOwnWindowScoreRaisesTheLocalTotalOnlyWhenHigher) {
  // The local total starts at 100: a window score of 90 leaves it alone and 250 raises it. The
  // name is taken from the own entry both times, whichever score is higher.
  PlayerData::FUSBOOL.ReadSave(100);
  Client().ProfileGPreader(R"({"playerScore":{"scoreValue":"90","player":{"displayName":"low"}}})");
  EXPECT_EQ(PlayerData::FUSBOOL.Output(), 100);
  EXPECT_EQ(PlayerData::ONLINENAME, "low");
  Client().ProfileGPreader(R"({"playerScore":{"scoreValue":"250","player":{"displayName":"high"}}})");
  EXPECT_EQ(PlayerData::FUSBOOL.Output(), 250);
  // Without an own entry the name stays.
  Client().ProfileGPreader(R"({"items":[{"scoreValue":"9"}]})");
  EXPECT_EQ(PlayerData::ONLINENAME, "high");
  // Each window replaces the list before it, so just the single item of the last one is left.
  EXPECT_EQ(Client().TOPSCORES.size(), 1u);
}

// ---------------------------------------------------------------- requests

TEST_F(OnlineTest, EachKindSendsItsRequest) {
  // The access token must be in place before the score and achievement calls, which send it as
  // their bearer.
  SignIn();
  PlayerData::FUSBOOL.ReadSave(321);
  Script("/token", 200, "{}");
  std::optional<std::string> got;
  // CodeToToken takes the code as well as a callback, so it does not fit the signature Run
  // expects.
  Client().CodeToToken("4/A B", [&](const std::string& t) { got = t; });
  PumpUntil([&] { return got.has_value(); });
  ASSERT_TRUE(Run(&GooglePlay::RefreashToken));
  ASSERT_TRUE(Run(&GooglePlay::SetScore));
  ASSERT_TRUE(Run(&GooglePlay::GetScore));
  // An achievement already marked in GACH is not sent again, so the list is emptied to make sure
  // this unlock goes out.
  PlayerData::GACH.clear();
  int ended = 0;
  EXPECT_EQ(Client().UnlockAchievements({"achievement_recruit"}, [&](const std::string&) { ++ended; }), 1);
  PumpUntil([&] { return ended == 1; });

  // Each operation was waited for before the next began, so the index in seen equals the order of
  // the calls.
  auto seen = Requests();
  ASSERT_EQ(seen.size(), 5u);
  auto param = [](const Seen& s, const char* k) {
    auto it = s.params.find(k);
    return it == s.params.end() ? std::string("<none>") : it->second;
  };
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/token");
  EXPECT_EQ(param(seen[0], "code"), "4/A B");
  EXPECT_EQ(param(seen[0], "client_id"), "cid 1");
  EXPECT_EQ(param(seen[0], "client_secret"), "SECRET-xyz");
  EXPECT_EQ(param(seen[0], "redirect_uri"), kOobRedirect);
  EXPECT_EQ(param(seen[0], "grant_type"), "authorization_code");
  // The token endpoint gets the client's id and secret in the form and no Authorization header.
  EXPECT_EQ(seen[0].auth, "");
  EXPECT_EQ(param(seen[1], "refresh_token"), "REFRESH-1");
  EXPECT_EQ(param(seen[1], "grant_type"), "refresh_token");
  EXPECT_EQ(seen[2].method, "POST");
  // The slash inside "LB/1" is sent as %2F. Left raw, it would split the id into two path
  // segments.
  EXPECT_EQ(seen[2].target, "/games/v1/leaderboards/LB%2F1/scores");
  EXPECT_EQ(seen[2].auth, "Bearer ACCESS-1");
  EXPECT_EQ(param(seen[2], "score"), "321");
  EXPECT_EQ(seen[3].method, "GET");
  EXPECT_EQ(seen[3].target, "/games/v1/leaderboards/LB%2F1/window/PUBLIC");
  EXPECT_EQ(param(seen[3], "timeSpan"), "ALL_TIME");
  EXPECT_EQ(param(seen[3], "maxResults"), "20");
  EXPECT_EQ(seen[4].method, "POST");
  // The blank in "ACH 2" becomes %20 in the path.
  EXPECT_EQ(seen[4].target, "/games/v1/achievements/ACH%202/unlock");
  EXPECT_EQ(seen[4].auth, "Bearer ACCESS-1");
  EXPECT_EQ(seen[4].body, "");
}

TEST_F(OnlineTest, AReplyOfAnyStatusIsPassedOnAndNoReplyHoldsNoMarker) {
  SignIn();
  // The script uses the decoded path, since that is what the handler looks up.
  Script("/games/v1/leaderboards/LB/1/scores", 401, R"({"error":{"message":"Invalid Credentials"}})");
  EXPECT_EQ(Run(&GooglePlay::SetScore), R"({"error":{"message":"Invalid Credentials"}})");

  // A refresh answered by a service that is away counts as no reply; a 4xx is a verdict.
  struct Case {
    // The status 429 sits with the 5xx replies although it is a 4xx: it says to come back later
    // and decides nothing about the token.
    int status;
    bool passed;
  } refresh[] = {{503, false}, {500, false}, {429, false}, {400, true}, {200, true}};
  for (const Case& c : refresh) {
    // The body contains the marker text "access_token" at every status, so an empty result shows
    // that the body was withheld and not merely judged.
    Script("/token", c.status, R"({"error":"x","access_token_hint":1})");
    auto got = Run(&GooglePlay::RefreashToken);
    ASSERT_TRUE(got) << c.status;
    EXPECT_EQ(got->empty(), !c.passed) << c.status;
  }
}

TEST_F(OnlineTest, FailuresEndAsDoneWithoutAMarker) {
  SignIn();
  // This server would answer with a valid window. If its marker is missing from the result, the
  // certificate is what stopped the transfer.
  testsupport::StandInServer tls(testsupport::StandInServer::Kind::SelfSignedTls);
  tls.Http().Get(".*", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"kind":"games#leaderboardScores"})", "application/json");
  });
  ASSERT_TRUE(tls.Start());
  int closedPort = 0;
  {
    // Started just to obtain a port number. The server ends with this block, so a later connection
    // to that port is refused.
    testsupport::StandInServer gone;
    ASSERT_TRUE(gone.Start());
    closedPort = gone.Port();
  }
  std::string window = "/games/v1/leaderboards/LB/1/window/PUBLIC";
  struct Case {
    const char* what;
    std::string base;
    std::function<void()> script;
    long timeout;
  } cases[] = {
      {"refused", "http://127.0.0.1:" + std::to_string(closedPort), [] {}, 5},
      {"timed out", server_.Url(""),
       [&] { Script(window, 200, R"({"kind":"games#leaderboardScores"})", 3000); }, 1},
      {"too long", server_.Url(""),
       [&] {
         // The filler alone is 1 MiB, and the JSON around it takes the body past that. The marker
         // stands at the very start, so a cut-off body handed on would be noticed.
         Script(window, 200,
                R"({"kind":"games#leaderboardScores","x":")" + std::string(1 << 20, 'x') + "\"}");
       },
       5},
      {"untrusted certificate", tls.Url(""), [] {}, 5},
      {"plain http elsewhere", "http://localhost:" + std::to_string(server_.Port()), [] {}, 5},
  };
  for (const Case& c : cases) {
    // Scripts are set just before use because the timed-out and too-long cases share one path, and
    // setting both up front would leave the later one.
    c.script();
    auto s = Settings(c.base);
    s.timeoutSeconds = c.timeout;
    // A new client per case, as the address and timeout come from the settings given to its
    // constructor.
    client_ = std::make_shared<GooglePlay>(std::make_shared<online::OnlineSettings>(s));
    auto got = Run(&GooglePlay::GetScore);
    // A failure has to run the callback too, or a screen waiting for it would wait forever.
    ASSERT_TRUE(got) << c.what;
    EXPECT_FALSE(HasMarker(*got)) << c.what;
  }
  // A malformed reply is passed on as it is, and reads as nothing.
  client_ = std::make_shared<GooglePlay>(settings_);
  // Also replaces the overlong script still set for this path.
  Script(window, 200, "{\"kind\":\"games#leaderboard");
  auto got = Run(&GooglePlay::GetScore);
  ASSERT_TRUE(got);
  Client().ProfileGPreader(*got);
  EXPECT_TRUE(Client().TOPSCORES.empty());
  // The address refused on plain http was never asked: the stand-in saw the malformed and
  // the too long and timed-out requests only.
  EXPECT_EQ(Requests().size(), 3u);
}

TEST_F(OnlineTest, OnlineOffSendsNothingAndTheSignInAnswersError) {
  // Default settings name no service, which is what switches the client off.
  client_ = std::make_shared<GooglePlay>(std::make_shared<online::OnlineSettings>());
  SignIn();
  // The callback still runs, with an empty text, so callers need no separate path for the offline
  // case.
  EXPECT_EQ(Run(&GooglePlay::SetScore), "");
  std::string act;
  Client().StageLogin({0, 0, 100, 100}, [&](const std::string& a, const std::string&) { act = a; });
  EXPECT_EQ(act, "");  // never inside the call
  PumpUntil([&] { return !act.empty(); });
  EXPECT_EQ(act, "error");
  EXPECT_EQ(Client().UnlockAchievements({"achievement_the_first"}), 0);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(OnlineTest, SettingsComeFromTheUserFolderElseTheShippedCopy) {
  // Neither copy has been written yet, so loading yields settings that are off.
  auto loaded = online::OnlineSettings::Load();
  EXPECT_FALSE(loaded->Enabled());
  shelltest::WriteText(
      app + "Data/online.xml",
      "<online><authEndpoint>https://a.example/auth</authEndpoint><tokenEndpoint>https://"
      "a.example/t</tokenEndpoint><apiBase>https://a.example/api/</apiBase><clientId>C</clientId>"
      "<timeout>999</timeout><achievement name=\"n\" id=\"I\"/></online>");
  loaded = online::OnlineSettings::Load();
  EXPECT_TRUE(loaded->Enabled());
  // The trailing slash of apiBase is dropped, since request paths are joined on with a slash of
  // their own.
  EXPECT_EQ(loaded->apiBase, "https://a.example/api");
  // The 999 in the file is held at the upper bound of 120 seconds.
  EXPECT_EQ(loaded->timeoutSeconds, 120);
  EXPECT_EQ(loaded->AchievementId("n"), "I");
  // The user's file replaces the shipped one as a whole and is not merged with it: holding just a
  // client id, it turns online off.
  shelltest::WriteText(user + "online.xml", "<online><clientId>mine</clientId></online>");
  loaded = online::OnlineSettings::Load();
  EXPECT_EQ(loaded->clientId, "mine");
  EXPECT_FALSE(loaded->Enabled());
  // A user file that cannot be parsed does not fall back to the shipped copy, which would have
  // been enabled.
  shelltest::WriteText(user + "online.xml", "<online><clientId>broken");
  EXPECT_FALSE(online::OnlineSettings::Load()->Enabled());
}

TEST_F(OnlineTest, ANewOperationSilencesTheOldAndTheClientsEndCancelsAll) {
  SignIn();
  // The delay keeps the score request in flight while the window request below takes its place.
  Script("/games/v1/leaderboards/LB/1/scores", 200, "first", 300);
  bool firstRan = false;
  std::optional<std::string> second;
  Client().SetScore([&](const std::string&) { firstRan = true; });
  Client().GetScore([&](const std::string& t) { second = t; });
  PumpUntil([&] { return second.has_value(); });
  // Pumps well beyond the 300 ms delay, so a late first reply would have had time to show itself.
  PumpFor(500ms);
  EXPECT_FALSE(firstRan);
  EXPECT_TRUE(second);

  // Dropping the client mid-transfer (a level starts) runs no callback.
  Script("/games/v1/achievements/ACH_1/unlock", 200, "{}", 300);
  bool anything = false;
  // Both kinds of work are in flight when the client goes: a single operation, which a new one
  // would replace, and an unlock, which runs beside it.
  Client().GetScore([&](const std::string&) { anything = true; });
  PlayerData::GACH.clear();
  Client().UnlockAchievements({"achievement_the_first"}, [&](const std::string&) { anything = true; });
  client_.reset();
  PumpFor(600ms);
  EXPECT_FALSE(anything);
  // A cancelled unlock leaves no mark, so a later session can send it again.
  EXPECT_TRUE(PlayerData::GACH.empty());
}

TEST_F(OnlineTest, UnlocksRunSideBySideAndMarkEachOnce) {
  SignIn();
  // The first unlock takes 200 ms and the second 50 ms. Run together they end in reverse order,
  // run one after another they would not.
  Script("/games/v1/achievements/ACH_1/unlock", 200, R"({"kind":"games#achievementUnlockResponse"})", 200);
  // A reply of 500 ends the unlock like a success does, and the achievement is marked just the
  // same.
  Script("/games/v1/achievements/ACH 2/unlock", 500, "oops", 50);
  // Marked beforehand, so this one is skipped in the call below and keeps its place at the front
  // of the list.
  PlayerData::GACH = {"achievement_badguyminator"};
  std::vector<std::string> ended;
  int started =
      Client().UnlockAchievements({"achievement_the_first", "achievement_recruit", "achievement_engineer",
                                   "achievement_badguyminator", "achievement_maximal_gorb"},
                                  [&](const std::string& n) { ended.push_back(n); });
  EXPECT_EQ(started, 2);  // engineer has an empty id, maximal none: skipped and left unmarked
  EXPECT_EQ(Client().UnlocksRunning(), 2u);
  PumpUntil([&] { return ended.size() == 2; });
  // The shorter one ends first: both were in flight together.
  EXPECT_EQ(ended, (std::vector<std::string>{"achievement_recruit", "achievement_the_first"}));
  // Marks are appended in the order the unlocks end, not the order they were asked for.
  EXPECT_EQ(PlayerData::GACH, (std::vector<std::string>{"achievement_badguyminator", "achievement_recruit",
                                                        "achievement_the_first"}));
  EXPECT_NE(shelltest::ReadText(user + "md5.dat").find("achievement_recruit"), std::string::npos);
  // A second round sends nothing.
  EXPECT_EQ(Client().UnlockAchievements({"achievement_the_first", "achievement_recruit"}), 0);
  // An empty id would leave two slashes next to each other in the target, so this shows that none
  // was sent.
  for (auto& s : Requests()) EXPECT_EQ(s.target.find("//"), std::string::npos) << s.target;
  EXPECT_TRUE(Traced("[ACHIEVEMENT WITHOUT ID] achievement_engineer"));
}

// ---------------------------------------------------------------- sign-in

TEST_F(OnlineTest, SignInThroughThePageTitleLeavesNoSecretBehind) {
  // The title holds an entity and a trailing authuser field. After decoding and cutting, "CODE-77"
  // is what remains.
  Script("/auth", 200, "<html><head><title>Success code=CODE-77&amp;authuser=0</title></head></html>");
  Script(
      "/token", 200,
      R"({"access_token":"ACCESS-NEW","refresh_token":"REFRESH-NEW","expires_in":3600,"token_type":"Bearer","id_token":"IDTOK"})");
  std::string act, value;
  Client().StageLogin({0, 0, 320, 200}, [&](const std::string& a, const std::string& v) {
    act = a;
    value = v;
    Client().CleanSWW();  // the screen closes the view from inside its answer
  });
  PumpUntil([&] { return !act.empty(); });
  ASSERT_EQ(act, "doneReadyForToken");
  EXPECT_EQ(value, "CODE-77");
  auto seen = Requests();
  // StageLogin only loads the page. Turning the code into tokens is a separate step, which the
  // caller takes below.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].params.find("scope")->second, "games profile");
  EXPECT_EQ(seen[0].params.find("client_id")->second, "cid 1");
  EXPECT_EQ(seen[0].params.find("response_type")->second, "code");

  std::optional<std::string> reply;
  // Exchanging the code and storing the reply are two calls: CodeToToken hands back the raw text,
  // and ReadNewToken takes the tokens out of it.
  Client().CodeToToken(value, [&](const std::string& t) { reply = t; });
  PumpUntil([&] { return reply.has_value(); });
  ASSERT_TRUE(reply);
  EXPECT_TRUE(Client().ReadNewToken(*reply));
  PumpFor(50ms);
  // The refresh token goes to the secret store, not to the profile file, which the search below
  // confirms.
  EXPECT_EQ(engine::Get().secrets->Get("blastmire.grtoken"), "REFRESH-NEW");
  EXPECT_TRUE(PlayerData::GCODE.empty());
  std::string written = EverythingWritten();
  // Covers both tokens, the id token, the code and the client secret, plus "Bearer", which would
  // give away a logged header.
  for (const char* secret : {"ACCESS-NEW", "REFRESH-NEW", "IDTOK", "CODE-77", "SECRET-xyz", "Bearer"})
    EXPECT_EQ(written.find(secret), std::string::npos) << secret;
}

TEST_F(OnlineTest, SignInPageFailuresAnswerError) {
  // The title would count as a success, so the error shows that the status is judged first.
  Script("/auth", 404, "<title>Success code=no</title>");
  std::string act;
  Client().StageLogin({0, 0, 10, 10}, [&](const std::string& a, const std::string&) { act = a; });
  PumpUntil([&] { return !act.empty(); });
  EXPECT_EQ(act, "error");
  // A page without the success title is ignored: the player is still on the provider's pages.
  act.clear();
  Script("/auth", 200, "<title>Choose an account</title>");
  Client().StageLogin({0, 0, 10, 10}, [&](const std::string& a, const std::string&) { act = a; });
  PumpFor(200ms);
  EXPECT_EQ(act, "");
  // The view stays open until CleanSWW closes it, since the player may still reach the success
  // page.
  EXPECT_TRUE(Client().WebViewOpen());
  Client().CleanSWW();
  EXPECT_FALSE(Client().WebViewOpen());
}

// The desktop form: the browser comes back to a one-shot listener on 127.0.0.1.
TEST_F(OnlineTest, BrowserSignInTakesOnlyTheReplyWithItsState) {
  // The second argument is how many seconds the listener waits, here long enough for the four
  // visits below.
  engine::SetWebViewFactory([](engine::Rect r) { return engine::CreateBrowserSignInView(r, 5); });
  std::string act, value;
  Client().StageLogin({0, 0, 10, 10}, [&](const std::string& a, const std::string& v) {
    act = a;
    value = v;
  });
  // The view was made inside StageLogin, so the factory can be removed at once and does not carry
  // over into other tests.
  engine::SetWebViewFactory(nullptr);
  ASSERT_TRUE(Client().View());
  std::string redirect = Client().View()->RedirectUri();
  std::string state = Client().View()->State();
  // Searching backwards from position 0 is a test for a prefix.
  ASSERT_EQ(redirect.rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_GE(state.size(), 32u);
  std::string opened = Platform().lastUrl;
  // The state travels out with the opened address and has to come back in the redirect. That ties
  // a reply to this sign-in.
  EXPECT_NE(opened.find("state=" + state), std::string::npos);
  EXPECT_NE(opened.find("redirect_uri=" + engine::UrlEncode(redirect)), std::string::npos);
  // The token request must repeat the redirect address used here, so the client keeps the view's
  // own and not the fixed one.
  EXPECT_EQ(Client().HTMLREQ.redirectUri, redirect);

  int port = std::stoi(redirect.substr(17));
  // The request blocks, so it runs on its own thread while this one keeps running frames. The
  // result is the HTTP status, 0 if no reply came, or -1 if none was known in time.
  auto browse = [&](const std::string& path) {
    std::optional<int> status;
    std::thread t([&] {
      httplib::Client c("127.0.0.1", port);
      c.set_read_timeout(3, 0);
      auto res = c.Get(path);
      status = res ? res->status : 0;
    });
    PumpUntil([&] { return status.has_value(); }, 4s);
    t.join();
    return status.value_or(-1);
  };
  // A wrong state and an unrelated request are both turned away with 400 and leave the listener
  // waiting for the real reply.
  EXPECT_EQ(browse("/?state=wrong&code=EVIL"), 400);
  EXPECT_EQ(browse("/favicon.ico"), 400);
  EXPECT_EQ(act, "");
  // The code is percent-decoded on the way in: "4%2FGOOD" arrives as "4/GOOD".
  EXPECT_EQ(browse("/?state=" + state + "&code=4%2FGOOD&scope=x"), 200);
  PumpUntil([&] { return !act.empty(); });
  EXPECT_EQ(act, "doneReadyForToken");
  EXPECT_EQ(value, "4/GOOD");
  EXPECT_EQ(browse("/?state=" + state + "&code=AGAIN"), 0);  // one shot: the listener is gone
}

TEST_F(OnlineTest, BrowserSignInTimesOutOrTakesAnErrorAsError) {
  // The first round lets a 0.2 second wait run out without a visitor. The second has time enough
  // and sends a refusal that carries the right state.
  for (bool timeout : {true, false}) {
    engine::SetWebViewFactory(
        [timeout](engine::Rect r) { return engine::CreateBrowserSignInView(r, timeout ? 0.2 : 5); });
    std::string act;
    Client().StageLogin({0, 0, 10, 10}, [&](const std::string& a, const std::string&) { act = a; });
    engine::SetWebViewFactory(nullptr);
    if (!timeout) {
      std::string redirect = Client().View()->RedirectUri();
      std::string path = "/?error=access_denied&state=" + Client().View()->State();
      std::thread t([&] {
        httplib::Client c("127.0.0.1", std::stoi(redirect.substr(17)));
        c.Get(path);
      });
      PumpUntil([&] { return !act.empty(); }, 4s);
      t.join();
    }
    // The timeout round does its waiting here. In the other round act is normally set by now and
    // this returns at once.
    PumpUntil([&] { return !act.empty(); }, 3s);
    EXPECT_EQ(act, "error") << timeout;
  }
}

// ---------------------------------------------------------------- avatars

TEST_F(OnlineTest, AvatarsAreFetchedOnlyFromLongTrustedAddressesAndSmallPngs) {
  // An address must be longer than 20 characters and be https, or http on 127.0.0.1. The first two
  // rows sit on either side of that length.
  struct Case {
    const char* url;
    bool fetch;
  } addresses[] = {
      {"http://127.0.0.1:1/x", false},  // 20 characters
      {"http://127.0.0.1:1/xy", true},  // 21
      {"http://images.example/avatar.png", false},
      {"file:///home/player/picture.png", false},
      {"https://images.example/a.png", true},
  };
  for (const Case& c : addresses) EXPECT_EQ(online::AvatarFetch::ShouldFetch(c.url), c.fetch) << c.url;

  Script("/small.png", 200, engine::EncodePng(engine::Picture(4, 3, {1, 2, 3, 255})));
  // One pixel wider than 256, and therefore refused although it is a valid PNG.
  Script("/wide.png", 200, engine::EncodePng(engine::Picture(257, 1)));
  Script("/text.png", 200, "not a picture at all, though long enough");
  std::map<std::string, std::optional<engine::Picture>> got;
  std::vector<std::unique_ptr<online::AvatarFetch>> fetches;
  for (const char* path : {"/small.png", "/wide.png", "/text.png"}) {
    // The path is captured by value because the loop variable changes before the pictures arrive.
    fetches.push_back(std::make_unique<online::AvatarFetch>(
        server_.Url(path), [&got, path](engine::Picture p) { got[path] = std::move(p); }));
    EXPECT_TRUE(fetches.back()->Started());
  }
  // Waits for the fetches to end, not for their callbacks: a refused picture never calls back, so
  // counting arrivals would run into the limit.
  PumpUntil(
      [&] { return std::none_of(fetches.begin(), fetches.end(), [](auto& f) { return f->Pending(); }); });
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got["/small.png"]->Width(), 4);

  // A card removed while its picture is on the way hears nothing.
  Script("/slow.png", 200, engine::EncodePng(engine::Picture(2, 2)), 200);
  bool arrived = false;
  auto slow = std::make_unique<online::AvatarFetch>(server_.Url("/slow.png"),
                                                    [&](engine::Picture) { arrived = true; });
  // Destroying the fetch is what cancels it. The pumping below outlasts the 200 ms delay, so a
  // late arrival would be seen.
  slow.reset();
  PumpFor(400ms);
  EXPECT_FALSE(arrived);
}

// ---------------------------------------------------------------- the lobby's chain

class LobbyChainTest : public OnlineTest {
 protected:
  // Both paths are in decoded form, as they serve as script keys and are compared with the
  // recorded paths.
  const std::string scores = "/games/v1/leaderboards/LB/1/scores";
  const std::string window = "/games/v1/leaderboards/LB/1/window/PUBLIC";
  // Sorted highest first this gives 900, 40 and 5, so the own entry ends up last of three cards.
  const std::string goodWindow =
      R"({"kind":"games#leaderboardScores","playerScore":{"scoreValue":"5","player":{"displayName":"me"}},
          "items":[{"scoreValue":"900","player":{"displayName":"top"}},{"scoreValue":"40"}]})";

  // The statuses pile up in the order reported, while cards keeps just the latest list handed
  // over.
  std::vector<std::string> statuses;
  std::vector<ProfileGP> cards;

  // The comma expression calls Client() for its effect of filling client_ and then passes the
  // pointer on. The chain shares the client, so dropping the chain does not end the client's
  // unlocks.
  std::unique_ptr<online::LobbyChain> MakeChain() {
    return std::make_unique<online::LobbyChain>(
        client_ ? client_ : (Client(), client_), std::vector<std::string>{"achievement_the_first"},
        online::LobbyChain::Hooks{[this](const std::string& k) { statuses.push_back(k); },
                                  [this](const std::vector<ProfileGP>& e) { cards = e; }});
  }
  std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (auto& s : Requests()) out.push_back(s.path);
    return out;
  }
  // Runs until the requests stop coming.
  void Settle() {
    // No real count equals SIZE_MAX, so at least one round is pumped before counts are compared.
    size_t last = SIZE_MAX;
    while (Requests().size() != last) {
      last = Requests().size();
      // A pause of 150 ms without a new request counts as settled, so replies in a chain tested
      // this way must come faster than that.
      PumpFor(150ms);
    }
  }
};

TEST_F(LobbyChainTest, TheChainFromEachSignInState) {
  const std::string unlock = "/games/v1/achievements/ACH_1/unlock";
  const std::string fresh = R"({"access_token":"ACCESS-2","expires_in":3600})";
  using Paths_ = std::vector<std::string>;
  // Each row gives the starting state, the scripted replies and the exact requests expected. An
  // empty lastStatus means the chain ran through to the cards, and an empty tokenReply means the
  // token service is away.
  struct Case {
    const char* what;
    std::function<void()> state;
    std::string scoreReply;
    int scoreStatus;
    std::string tokenReply;
    Paths_ paths;
    std::string lastStatus;
    bool signedInAfter;
  } cases[] = {
      {"signed out", [] {}, "", 200, "", {}, "ggl.loginneed", false},
      {"token valid",
       [&] { SignIn(); },
       R"({"kind":"games#playerScoreResponse"})",
       200,
       "",
       {scores, window, unlock},
       "",
       true},
      {"token expired",
       [&] { SignIn(-5); },
       R"({"kind":"games#playerScoreResponse"})",
       200,
       fresh,
       {"/token", scores, window, unlock},
       "",
       true},
      {"refresh gives no token",
       [&] { SignIn(-5); },
       "",
       200,
       R"({"error":"invalid_grant"})",
       {"/token"},
       "ggl.autherr",
       false},
      {"refresh gets no reply", [&] { SignIn(-5); }, "", 200, "", {"/token"}, "ggl.error", true},
      {"401 twice",
       [&] { SignIn(); },
       R"({"error":{"code":401,"message":"Invalid Credentials"}})",
       401,
       fresh,
       {scores, "/token", scores},
       "ggl.autherr",
       true},
  };
  for (const Case& c : cases) {
    // The rows share one fixture and the sign-in data is static, so tokens, marks and recorded
    // requests are cleared before the row sets its own state.
    PlayerData::GTOKEN.clear();
    PlayerData::GRTOKEN.clear();
    PlayerData::GTIMEEXP = 0;
    PlayerData::GACH.clear();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      seen_.clear();
    }
    statuses.clear();
    cards.clear();
    c.state();
    Script(scores, c.scoreStatus, c.scoreReply);
    Script(window, 200, goodWindow);
    // An empty reply is served as 503, which counts as no reply and keeps the player signed in. A
    // 200 with an error object is a verdict and signs the player out.
    Script("/token", c.tokenReply.empty() ? 503 : 200, c.tokenReply);
    auto chain = MakeChain();
    chain->Start();
    Settle();
    EXPECT_EQ(Paths(), c.paths) << c.what;
    ASSERT_FALSE(statuses.empty()) << c.what;
    // The sign-in status is reported first even if a valid token is at hand, and later steps
    // replace it.
    EXPECT_EQ(statuses.front(), "ggl.loginneed") << c.what;
    EXPECT_EQ(statuses.back(), c.lastStatus) << c.what;
    EXPECT_EQ(GooglePlay::SignedIn(), c.signedInAfter) << c.what;
    if (c.lastStatus.empty()) {
      ASSERT_EQ(cards.size(), 3u) << c.what;
      EXPECT_EQ(cards[0].name, "top");  // highest first
      EXPECT_TRUE(cards[2].my);
      EXPECT_EQ(PlayerData::GACH, std::vector<std::string>{"achievement_the_first"}) << c.what;
    }
  }
}

TEST_F(LobbyChainTest, LeavingMidChainSilencesItButUnlocksStillMarkTheProfile) {
  SignIn();
  Script(scores, 200, R"({"kind":"games#playerScoreResponse"})", 200);
  auto chain = MakeChain();
  chain->Start();
  // Long enough for the score request to leave, yet shorter than its 200 ms delay, so the chain is
  // dropped between the two.
  PumpFor(50ms);
  chain.reset();  // the player leaves while the score is on its way
  PumpFor(400ms);
  // The score reply would have led to the window request. With the chain gone, nothing follows.
  EXPECT_EQ(Paths(), std::vector<std::string>{scores});
  EXPECT_EQ(statuses, (std::vector<std::string>{"ggl.loginneed", "ggl.loading"}));

  // Left after the window: the unlock runs on in the client and lands in the profile only.
  Script(scores, 200, R"({"kind":"games#playerScoreResponse"})");
  Script(window, 200, goodWindow);
  Script("/games/v1/achievements/ACH_1/unlock", 200, "{}", 300);
  PlayerData::GACH.clear();
  chain = MakeChain();
  chain->Start();
  // Waits until the unlock is really in flight, which also means the chain has got past the
  // window.
  PumpUntil([&] { return Client().UnlocksRunning() == 1; });
  chain.reset();
  PumpUntil([&] { return Client().UnlocksRunning() == 0; });
  EXPECT_EQ(PlayerData::GACH, std::vector<std::string>{"achievement_the_first"});
}

}  // namespace
