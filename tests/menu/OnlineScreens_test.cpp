// The sign-in screen, the lobby, the achievement upload and the player cards, against a stand-in
// service on 127.0.0.1.
#include "menu/screens/OnlineScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "MenuFixture.h"
#include "engine/Picture.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/MultiSlider.h"
#include "menu/online/GooglePlay.h"
#include "menu/popups/PopUpTextSimple.h"
#include "shell/iSeason.h"
#include "support/StandInServer.h"

namespace {

using namespace std::chrono_literals;

// These paths are compared with req.path, which httplib has already percent-decoded, so the slash
// in the board id "LB/1" appears here as a plain slash.
const std::string kScores = "/games/v1/leaderboards/LB/1/scores";
const std::string kWindow = "/games/v1/leaderboards/LB/1/window/PUBLIC";
const std::string kUnlock = "/games/v1/achievements/ACH_1/unlock";
const std::string kScoreOk = R"({"kind":"games#playerScoreResponse"})";
// Gives three cards: the player's own entry with 50001, "TOP" with 900, and an entry with 40 that
// has no player block.
const std::string kGoodWindow =
    R"({"kind":"games#leaderboardScores","playerScore":{"scoreValue":"50001","player":{"displayName":"Me"}},
        "items":[{"scoreValue":"900","player":{"displayName":"TOP"}},{"scoreValue":"40"}]})";

// Points the online client at a local HTTP server whose answers a test scripts per path. The
// server's handler runs on other threads and records each request path; the test thread runs menu
// frames until the expected state appears. Tests then compare the screen, the saved player data
// and the list of requests.
class OnlineScreens : public menutest::MenuTest {
 protected:
  // The answer to one path. The defaults, status 200 with an empty body, are also what a path
  // without a script gets.
  struct Route {
    int status = 200;
    std::string body;
    int delayMs = 0;
  };

  void SetUp() override {
    MenuTest::SetUp();
    // The path is recorded before any delay, so a test can see that a request has arrived while
    // its answer is still held back.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      Route s;
      {
        // Held just long enough to record the path and copy the route. The wait below runs without
        // the lock, so the test can go on calling Script and Paths.
        std::lock_guard<std::mutex> lock(mutex_);
        paths_.push_back(req.path);
        auto it = scripts_.find(req.path);
        if (it != scripts_.end()) s = it->second;
      }
      // Sleeps in steps of 10 ms, 30 steps for a delay of 300, and gives up early once the fixture
      // is stopping.
      for (int waited = 0; waited < s.delayMs && !stopping_; waited += 10) std::this_thread::sleep_for(10ms);
      res.status = s.status;
      res.set_content(s.body, "application/json");
    };
    server_.Http().Get(".*", handler);
    server_.Http().Post(".*", handler);
    // Started after both handlers are in place and before the settings are made, since these need
    // the server's URL.
    ASSERT_TRUE(server_.Start());
    auto settings = std::make_shared<online::OnlineSettings>();
    const std::string base = server_.Url("");
    settings->authEndpoint = base + "/auth";
    settings->tokenEndpoint = base + "/token";
    settings->apiBase = base;
    settings->clientId = "cid";
    settings->clientSecret = "SECRET-xyz";
    settings->scope = "games";
    settings->leaderboardId = "LB/1";
    settings->timeoutSeconds = 5;
    settings->achievements = {{"achievement_the_first", "ACH_1"}, {"achievement_badguyminator", "ACH_2"}};
    // The lambda holds the settings by shared pointer, so they outlive SetUp and serve each client
    // it makes.
    GMS::makeOnlineClient = [settings] { return std::make_shared<GooglePlay>(settings); };
    // Default answers for a visit that goes well; a test overrides one by scripting the same path
    // again.
    Script(kScores, 200, kScoreOk);
    Script(kWindow, 200, kGoodWindow);
    Script(kUnlock, 200, "{}");
  }
  void TearDown() override {
    // Set first, so that a handler still waiting out its delay returns soon. The server is stopped
    // last, after the menu and its clients have been reset.
    stopping_ = true;
    MenuTest::TearDown();
    server_.Stop();
  }

  // Replaces the path's earlier answer. A request already being answered keeps the route it
  // copied.
  void Script(const std::string& path, int status, std::string body, int delayMs = 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[path] = {status, std::move(body), delayMs};
  }
  // Returns a copy made under the lock, because the server threads may append at any time.
  std::vector<std::string> Paths() {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
  }
  template <class Done>
  void PumpUntil(Done done, std::chrono::milliseconds limit = 10s) {
    // The limit is wall-clock time, not a number of frames, because the answers come from a real
    // socket. Running out of time is not a failure here, so callers check the condition again
    // afterwards.
    auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      RunFrames(1);
      // Leaves time for the server threads between frames.
      std::this_thread::sleep_for(1ms);
    }
  }
  void PumpFor(std::chrono::milliseconds span) {
    // The condition is never true, so frames run for the whole span. Tests use this to show that
    // something does not happen.
    PumpUntil([] { return false; }, span);
  }
  // Writes the tokens straight into the player data, skipping the sign-in screen. The expiry is
  // counted from now, one hour by default.
  static void SignIn(int64_t expiresIn = 3600) {
    PlayerData::GTOKEN = "ACCESS-1";
    PlayerData::GRTOKEN = "REFRESH-1";
    PlayerData::GTIMEEXP = GooglePlay::UTS() + expiresIn;
  }
  static std::string Status(const std::string& screen) {
    // If the named screen is absent the cast gives null and Find searches the whole menu, so the
    // text may then come from another screen. With no such field the result is a marker that
    // matches no expected status.
    auto* field =
        dynamic_cast<engine::TextField*>(Find("status", dynamic_cast<engine::Sprite*>(Find(screen))));
    return field ? field->Text() : "<no status>";
  }
  // The player cards in their carousel, in row order (none before they come).
  static std::vector<engine::Sprite*> Cards() {
    std::vector<engine::Sprite*> out;
    auto* row = dynamic_cast<MultiSlider*>(Find("cardrow"));
    // The row test in the condition covers the time before the carousel exists, and leaves the
    // list empty.
    for (int i = 0; row && i < row->NumChildren(); ++i)
      if (auto* card = dynamic_cast<PlayerFacer*>(row->GetChildAt(i))) out.push_back(card);
    return out;
  }
  // Every file in the documents folder and every trace line, joined.
  std::string EverythingWritten() {
    std::string all;
    for (auto& e : std::filesystem::recursive_directory_iterator(docsFolder_.Dir()))
      if (e.is_regular_file()) all += engine::ReadFile(e.path().string()).value_or("");
    for (auto& l : Lines()) all += l + "\n";
    return all;
  }

  testsupport::StandInServer server_;
  // Guards scripts_ and paths_, which the test thread and the server's handlers share.
  std::mutex mutex_;
  std::map<std::string, Route> scripts_;
  std::vector<std::string> paths_;
  // Atomic because the handlers read it without taking the mutex.
  std::atomic<bool> stopping_{false};
};

void OwnMaps(int count) {
  // Takes out an existing "MyMaps" season before adding the new one, so repeated calls set the
  // number of maps rather than adding to it.
  SeasonInformer::seasons.erase(std::remove_if(SeasonInformer::seasons.begin(), SeasonInformer::seasons.end(),
                                               [](auto& s) { return s->name == "MyMaps"; }),
                                SeasonInformer::seasons.end());
  auto own = std::make_shared<iSeason>();
  own->name = "MyMaps";
  own->epTotal = count;
  SeasonInformer::seasons.push_back(own);
}

TEST_F(OnlineScreens, AchievementsOpenAtTheirBarsInTheUploadOrder) {
  struct Case {
    int kills, maps, seconds, played;
    // The expected names in order; the vectors are compared element by element.
    std::vector<std::string> open;
  } cases[] = {
      {999, 9, 3599, 999, {"achievement_the_first"}},
      {1000,
       10,
       3600,
       1000,
       {"achievement_the_first", "achievement_maximal_gorb", "achievement_badguyminator",
        "achievement_engineer", "achievement_recruit"}},
      {1000, 0, 0, 0, {"achievement_the_first", "achievement_badguyminator"}},
      {0, 10, 3600, 0, {"achievement_the_first", "achievement_engineer", "achievement_recruit"}},
  };
  // The first row lies one below each bar (999 kills, 9 maps, 3599 seconds, 999 played) and opens
  // just the first achievement; the second lies exactly on the bars and opens all five. The last
  // two reach some of the bars only, to show which achievements do not depend on the others.
  for (const Case& c : cases) {
    PlayerData::FUSBOOL.ReadSave(c.kills);
    OwnMaps(c.maps);
    PlayerData::INGAME_TIME = c.seconds;
    PlayerData::INGAME_PLAYEDMAPS = c.played;
    EXPECT_EQ(AchivmentSender().ACH_OPEN, c.open) << c.kills << " kills, " << c.maps << " maps";
  }
}

TEST_F(OnlineScreens, SignedOutTheLobbyAsksForASignInAndSendsNothing) {
  PlayerData::FUSBOOL.ReadSave(999);
  Start("gp.lobby");
  ASSERT_TRUE(Find("gp.lobby"));
  // Time for an unwanted request to reach the server, so that the empty path list further down
  // means something.
  PumpFor(100ms);
  EXPECT_EQ(Status("gp.lobby"), Lang::GS("ggl.loginneed"));
  EXPECT_FALSE(Find("logout"));
  EXPECT_TRUE(Find("gp.login"));
  EXPECT_EQ(dynamic_cast<engine::TextField*>(Find("kills"))->Text(), "D999D");
  EXPECT_FLOAT_EQ(Find("achievement_the_first")->alpha, 1.0f);
  // 999 kills is one short of the bar, so this achievement is drawn faint while the first one,
  // open from the start, is drawn in full.
  EXPECT_FLOAT_EQ(Find("achievement_badguyminator")->alpha, 0.2f);
  EXPECT_TRUE(Paths().empty());

  // The achievements stand in a carousel at the left.
  auto* row = dynamic_cast<MultiSlider*>(Find("achievements"));
  ASSERT_TRUE(row);
  // The carousel lists the full set of achievements, whether open or not.
  EXPECT_EQ(row->FocusList, AchivmentSender::ACH);
  EXPECT_FLOAT_EQ(row->x, static_cast<float>(GMS::GUI_SCALE));

  // An achievement shows its description in a text pop-up; the back action closes it and keeps
  // the lobby.
  TapOn(Find("achievement_badguyminator"));
  auto* note = dynamic_cast<engine::TextField*>(Find("popuptext"));
  ASSERT_TRUE(note);
  EXPECT_TRUE(dynamic_cast<PopUpTextSimple*>(GUI::CurrentPop.lock().get()));
  EXPECT_EQ(note->Text(), "eliminate more than 1000 bad guys");
  GUI::BackScreen();
  EXPECT_FALSE(Find("popuptext"));
  EXPECT_TRUE(Find("kills"));
  // By the keys: Right focuses the first achievement, Enter opens its description.
  row->KAinput("right");
  row->KAinput("enter");
  note = dynamic_cast<engine::TextField*>(Find("popuptext"));
  ASSERT_TRUE(note);
  EXPECT_EQ(note->Text(), Lang::GS("achievement_the_first"));
  GUI::BackScreen();
}

TEST_F(OnlineScreens, SignedInTheLobbySubmitsShowsCardsAndSendsEachAchievementOnce) {
  SignIn();
  // 1000 kills opens the second achievement as well, but it is already in the sent list below, so
  // just the first one is left to send.
  PlayerData::FUSBOOL.ReadSave(1000);
  PlayerData::GACH = {"achievement_badguyminator"};  // sent on an earlier visit
  Start("gp.lobby");
  ASSERT_TRUE(Find("logout"));
  // The cards and the unlock come from separate requests, so the wait covers both.
  PumpUntil([] { return Cards().size() == 3 && PlayerData::GACH.size() == 2; });
  ASSERT_EQ(Cards().size(), 3u);
  EXPECT_EQ(Status("gp.lobby"), "");
  // Highest first: the own entry (50001) leads, with its colours swapped and the thousands shown.
  auto card = [](int i) { return Cards()[static_cast<size_t>(i)]; };
  auto text = [&](int i, const char* field) {
    return dynamic_cast<engine::TextField*>(Find(field, card(i)))->Text();
  };
  auto back = [&](int i) { return dynamic_cast<engine::Quad*>(Find("cardback", card(i)))->color; };
  EXPECT_EQ(text(0, "name"), "me");
  // Thousands are rounded up: 50001 is shown as 51k, while 900 stays as it is.
  EXPECT_EQ(text(0, "score"), "D51kD");
  EXPECT_EQ(back(0), GUI::BADCOLOR);
  EXPECT_EQ(text(1, "name"), "top");  // lower case
  EXPECT_EQ(text(1, "score"), "D900D");
  EXPECT_EQ(back(1), GUI::BACKCOLOR);
  // The new name is added behind the one already there.
  EXPECT_EQ(PlayerData::GACH,
            (std::vector<std::string>{"achievement_badguyminator", "achievement_the_first"}));
  // The exact order of the chain: submit the score, read the window, then one unlock. A second
  // unlock, for the achievement sent earlier, would break this comparison.
  EXPECT_EQ(Paths(), (std::vector<std::string>{kScores, kWindow, kUnlock}));

  // Logging out keeps the sent list and rebuilds the lobby signed out.
  TapOn(Find("logout"));
  PumpUntil([] { return !Find("logout"); }, 2s);
  EXPECT_FALSE(GooglePlay::SignedIn());
  EXPECT_FALSE(Find("logout"));
  EXPECT_EQ(PlayerData::GACH.size(), 2u);
  EXPECT_EQ(Status("gp.lobby"), Lang::GS("ggl.loginneed"));
}

TEST_F(OnlineScreens, UnexpectedRepliesEndOnTheirStatus) {
  struct Case {
    const char* what;
    int status;
    std::string reply;
    std::string key;
  } cases[] = {
      {"garbage", 200, "<html>", "ggl.error"},
      {"no reply", 503, "", "ggl.error"},
      {"rejected twice", 401, R"({"error":{"message":"Invalid Credentials"}})", "ggl.autherr"},
  };
  // The token endpoint gives a fresh token, but the score path keeps answering 401, so the renewed
  // token is rejected as well and the lobby ends on the sign-in error.
  Script("/token", 200, R"({"access_token":"ACCESS-2","expires_in":3600})");
  for (const Case& c : cases) {
    // Restored for each case, since the case before may have changed the tokens.
    SignIn();
    Script(kScores, c.status, c.reply);
    // The first case starts the menu; the later ones navigate again, so that the lobby is built
    // anew and sends its requests to the new script.
    if (!GUI::Running())
      Start("gp.lobby");
    else
      GUI::NavigateTo("gp.lobby");
    const std::string want = Lang::GS(c.key);
    PumpUntil([&] { return Status("gp.lobby") == want; });
    EXPECT_EQ(Status("gp.lobby"), want) << c.what;
    EXPECT_TRUE(Cards().empty()) << c.what;
  }
}

TEST_F(OnlineScreens, LeavingTheLobbyMidChainStopsItsWork) {
  SignIn();
  // Holds the score reply back for 300 ms, which leaves room to go away while it is pending.
  Script(kScores, 200, kScoreOk, 300);
  Start("gp.lobby");
  PumpUntil([&] { return !Paths().empty(); });
  GUI::BackScreen();  // back to the main menu while the score is on its way
  // Twice the reply's delay, so the answer has arrived by the time of the checks. A lobby still at
  // work would then have asked for the window, and the path list would hold a second entry.
  PumpFor(600ms);
  EXPECT_FALSE(Find("kills"));  // the lobby is gone
  EXPECT_EQ(Paths(), std::vector<std::string>{kScores});
}

TEST_F(OnlineScreens, SignInTakesACompleteTokenReplyAndGoesBackToTheLobby) {
  Script("/auth", 200, "<html><head><title>Success code=CODE-77&amp;authuser=0</title></head></html>");
  Script(
      "/token", 200,
      R"({"access_token":"ACCESS-NEW","refresh_token":"REFRESH-NEW","expires_in":3600,"token_type":"Bearer","id_token":"IDTOK"})");
  Start("gp.lobby");
  GUI::NavigateTo("gp.login");
  ASSERT_TRUE(Find("gp.login") && dynamic_cast<LoginScreen*>(Find("gp.login")));
  EXPECT_EQ(Status("gp.login"), Lang::GS("ggl.loading"));
  // The logout button appears in the signed-in lobby, so finding it shows that the token was taken
  // and the navigation is done.
  PumpUntil([] { return Find("logout") != nullptr; });
  EXPECT_TRUE(GooglePlay::SignedIn());
  EXPECT_TRUE(Find("gp.lobby"));
  EXPECT_FALSE(GMS::GOOGLE_PLAY->WebViewOpen());
  // Waits for the unlock as well, so the text collected next covers the lobby's whole exchange and
  // not just the sign-in.
  PumpUntil([] { return PlayerData::GACH.size() == 1; });
  std::string written = EverythingWritten();
  // None of these may stand in plain text in a saved file or a trace line. The list covers both
  // tokens, the id token, the one-time code and the client secret.
  for (const char* secret : {"ACCESS-NEW", "REFRESH-NEW", "IDTOK", "CODE-77", "SECRET-xyz"})
    EXPECT_EQ(written.find(secret), std::string::npos) << secret;
}

TEST_F(OnlineScreens, SignInFailuresShowTheErrorAndKeepThePlayerSignedOut) {
  const std::string page = "<title>Success code=C1</title>";
  // In the first case the page still carries a code in its title, so it is the 404 that has to
  // stop the sign-in. The next two replies each leave out one field of an otherwise full answer.
  // All four must end alike: error shown, signed out, web view closed.
  struct Case {
    const char* what;
    int pageStatus;
    std::string tokenReply;
  } cases[] = {
      {"page fails", 404, ""},
      {"no id_token", 200,
       R"({"access_token":"A","token_type":"Bearer","refresh_token":"R","expires_in":60})"},
      {"no token_type", 200, R"({"access_token":"A","id_token":"I","refresh_token":"R","expires_in":60})"},
      {"error reply", 200, R"({"error":"invalid_grant"})"},
  };
  Start("gp.lobby");
  for (const Case& c : cases) {
    Script("/auth", c.pageStatus, page);
    Script("/token", 200, c.tokenReply);
    GUI::NavigateTo("gp.login");
    PumpUntil([] { return Status("gp.login") == Lang::GS("ggl.error"); });
    EXPECT_EQ(Status("gp.login"), Lang::GS("ggl.error")) << c.what;
    EXPECT_FALSE(GooglePlay::SignedIn()) << c.what;
    EXPECT_FALSE(GMS::GOOGLE_PLAY->WebViewOpen()) << c.what;
  }
}

TEST_F(OnlineScreens, LeavingTheSignInWhileTheTokenIsOnItsWayDropsIt) {
  Script("/auth", 200, "<title>Success code=C1</title>");
  Script("/token", 200, R"({"access_token":"A","token_type":"B","id_token":"I","refresh_token":"R"})", 300);
  Start("gp.lobby");
  GUI::NavigateTo("gp.login");
  // Waits until the server has recorded the token request; the reply is then held for 300 ms, so
  // the step back falls between the two.
  PumpUntil([&] {
    auto p = Paths();
    return std::find(p.begin(), p.end(), "/token") != p.end();
  });
  GUI::BackScreen();
  ASSERT_TRUE(Find("gp.lobby"));
  // Runs past the delay, so a late reply has had its chance to sign the player in.
  PumpFor(600ms);
  EXPECT_FALSE(GooglePlay::SignedIn());
  EXPECT_FALSE(GMS::GOOGLE_PLAY->WebViewOpen());
}

TEST_F(OnlineScreens, ACardTakesItsPictureAndARemovedCardAbandonsTheFetch) {
  Start("gp.lobby");
  Script("/face.png", 200, engine::EncodePng(engine::Picture(4, 4, {1, 2, 3, 255})));
  Script("/slow.png", 200, engine::EncodePng(engine::Picture(4, 4)), 300);
  ProfileGP entry;
  entry.name = "Ann";
  entry.avatar = server_.Url("/face.png");
  auto card = std::make_shared<PlayerFacer>(entry);
  ASSERT_TRUE(card->Photo());
  const float w = card->Photo()->Width();
  // Kept for its address alone. Once the card has swapped its picture this pointer must not be
  // dereferenced.
  const engine::Image* placeholder = card->Photo();
  EXPECT_EQ(placeholder->color, GUI::BADCOLOR);
  PumpUntil([&] { return card->Photo() != placeholder; });
  ASSERT_NE(card->Photo(), placeholder);
  // The downloaded picture is 4 by 4 pixels, yet it must take up the same width as the placeholder
  // it replaces.
  EXPECT_FLOAT_EQ(card->Photo()->Width(), w);
  // White is the neutral tint: the placeholder's colour must not carry over to the photo.
  EXPECT_EQ(card->Photo()->color, 0xFFFFFFu);

  entry.avatar = server_.Url("/slow.png");
  auto slow = std::make_shared<PlayerFacer>(entry);
  EXPECT_TRUE(slow->Fetching());
  // Drops the last reference while the 300 ms reply is pending. The frames below let the reply
  // arrive with no card left to receive it.
  slow.reset();
  PumpFor(500ms);

  entry.avatar = "short";
  EXPECT_FALSE(PlayerFacer(entry).Fetching());
}

// The sign-in screen and the lobby (signed out, and signed in with its cards) at the three
// heights of the review, saved beside the build's data tree (online-<screen>-<height>.png) to
// look at: every control lies on the screen.
TEST_F(OnlineScreens, TheSignInAndTheLobbyFitTheScreenAtEveryHeight) {
  // A failing page brings the sign-in screen to rest on its error text, a steady state to take a
  // picture of.
  Script("/auth", 404, "");
  for (int height : {480, 720, 1080}) {
    // Integer arithmetic: 480 gives 853, 720 gives 1280 and 1080 gives 1920.
    const int width = height * 16 / 9;
    Main::STAGE->SetStageSize(static_cast<float>(width), static_cast<float>(height));
    GMS::screenX = width;
    GMS::screenY = height;
    auto renderer = engine::CreateSdlRenderer(nullptr, width, height);
    ASSERT_TRUE(renderer);
    // One picture to take: the part of the file name, whether to sign in first, and the condition
    // that tells when the screen has settled.
    struct Shot {
      const char* name;
      bool signedIn;
      std::function<bool()> ready;
    } shots[] = {
        {"lobby-out", false, [] { return Status("gp.lobby") == Lang::GS("ggl.loginneed"); }},
        {"lobby-in", true, [] { return Cards().size() == 3; }},
        {"login", false, [] { return Status("gp.login") == Lang::GS("ggl.error"); }},
    };
    for (const Shot& shot : shots) {
      if (shot.signedIn) SignIn();
      // A menu left from the shot before is taken down, so that Start builds the wanted screen
      // from nothing.
      if (GUI::Running()) GUI::Clean();
      // Comparing through std::string compares the characters; two plain char pointers would
      // compare addresses.
      Start(shot.name == std::string("login") ? "gp.login" : "gp.lobby");
      PumpUntil(shot.ready);
      // PumpUntil returns quietly on timeout, so the condition is tested again before the picture
      // is taken.
      ASSERT_TRUE(shot.ready()) << shot.name << " " << height << " " << Status("gp.login");
      RunFrames(2);
      engine::Picture picture;
      ASSERT_TRUE(renderer->Snapshot(*GUI::stage, picture));
      EXPECT_TRUE(engine::SavePng(
          engine::AppFolder() + "../online-" + shot.name + "-" + std::to_string(height) + ".png", picture));
      // Every drawn leaf inside the screen (a pixel of slack for the rounding of the zoom).
      std::function<void(engine::DisplayObject*)> inside = [&](engine::DisplayObject* o) {
        if (!o->visible || o->name == "redlight") return;  // the backdrop's light, drawn past the edges
        auto* sprite = dynamic_cast<engine::Sprite*>(o);
        if (sprite && sprite->NumChildren() > 0) {
          for (int i = 0; i < sprite->NumChildren(); ++i) inside(sprite->GetChildAt(i));
          return;
        }
        const engine::Rect r = o->Bounds(nullptr);
        // Objects without an area, such as empty containers, draw nothing and have no edges to
        // check.
        if (r.width <= 0 || r.height <= 0) return;
        EXPECT_GE(r.x, -1) << shot.name << " " << height << " " << o->name;
        EXPECT_GE(r.y, -1) << shot.name << " " << height << " " << o->name;
        EXPECT_LE(r.x + r.width, width + 1) << shot.name << " " << height << " " << o->name << " in "
                                            << (o->Parent() ? o->Parent()->name : "");
        EXPECT_LE(r.y + r.height, height + 1) << shot.name << " " << height << " " << o->name;
      };
      inside(GUI::stage.get());
      // Signs out again, so the sign-in made for one shot does not reach the next.
      PlayerData::GTOKEN.clear();
      PlayerData::GRTOKEN.clear();
    }
    // Done before the stage size changes, so the next height starts with no menu laid out for the
    // old one.
    GUI::Clean();
  }
}

}  // namespace
