/*
 * Checks the URL and form encoders on tables of text, and the curl client against a real HTTP
 * server on this machine. The fixture registers the routes and starts the server; a test then
 * sends a request and keeps calling Pump until its callback has run. Without an installed engine
 * the callback runs inside Pump; with one, Pump posts the answer to the engine's loop and RunFrame
 * delivers it. The later tests pin down what happens between those steps when a request is
 * cancelled, the loop is cleared or the client is destroyed.
 */
#include "engine/Web.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/Engine.h"
#include "support/StandInServer.h"

namespace {

using engine::Fields;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

// The routes the client is checked against.
class WebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& http = server_.Http();
    http.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
      // Counted before the reply is sent, so a raised count does not yet mean that the client has
      // the answer.
      ++hellos_;
      res.set_content("hello there; X-Test=" + req.get_header_value("X-Test"), "text/plain");
    });
    http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    http.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_param_value("q"), "text/plain");
    });
    // Each form field as "name=value\n", decoded by the server, then the content type.
    http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      std::string out;
      for (const auto& [name, value] : req.params) out += name + "=" + value + "\n";
      out += "type=" + req.get_header_value("Content-Type") + "\n";
      out += "auth=" + req.get_header_value("Authorization") + "\n";
      res.set_content(out, "text/plain");
    });
    http.Post("/raw", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("[" + req.body + "] " + req.get_header_value("Content-Type") + " " +
                          req.get_header_value("Content-Length"),
                      "text/plain");
    });
    http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'b'), "text/plain");
    });
    http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Waits up to 300 x 10 ms = 3 s, well past the one-second timeout used against this route,
      // but leaves early once teardown sets the flag.
      for (int i = 0; i < 300 && !stopping_; ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server_.Start());
  }
  void TearDown() override {
    // Set before Stop, so that a /slow handler still waiting can leave its loop.
    stopping_ = true;
    server_.Stop();
    engine::Uninstall();
  }

  // Pumps the client (and the loop, when an engine is installed) until the answer comes.
  static std::optional<HttpResponse> Fetch(engine::Web& web, HttpRequest request) {
    // Stays empty if no answer came within the limit, which lets callers tell silence from an
    // answer that carries an error.
    std::optional<HttpResponse> answer;
    web.Send(std::move(request), [&](const HttpResponse& r) { answer = r; });
    PumpUntil(web, [&] { return answer.has_value(); });
    return answer;
  }
  template <class Done>
  static void PumpUntil(engine::Web& web, Done done) {
    auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      // With an engine installed, pumping the client alone would never run the callback.
      if (engine::Installed()) engine::Get().loop.RunFrame();
      web.Pump();
      std::this_thread::sleep_for(1ms);
    }
  }
  static HttpRequest Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
  }
  static HttpRequest Post(std::string url) {
    HttpRequest r = Get(std::move(url));
    r.method = "POST";
    return r;
  }

  testsupport::StandInServer server_;
  // Atomic because the server runs its handlers on other threads than the test's.
  std::atomic<bool> stopping_{false};
  std::atomic<int> hellos_{0};
};

// A port that nothing listens on: bound once by us, then let go.
int ClosedPort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which asks the system to pick a free one; getsockname
  // then reads back which it was.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(s);
  return ntohs(a.sin_port);
}

TEST(UrlEncode, KeepsOnlyUnreservedCharacters) {
  struct Case {
    std::string text, url;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"4/ABC", "4%2FABC"},
      {"urn:ietf:wg:oauth:2.0:oob:auto", "urn%3Aietf%3Awg%3Aoauth%3A2.0%3Aoob%3Aauto"},
      {"a&b=c+d?e#f%", "a%26b%3Dc%2Bd%3Fe%23f%25"},
      {"Привет", "%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82"},
      {std::string("\0\n\xff", 3), "%00%0A%FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::UrlEncode(c.text), c.url) << c.text;
}

TEST(FormEncode, JoinsFieldsWithSpacesAsPlus) {
  EXPECT_EQ(engine::FormEncode({}), "");
  EXPECT_EQ(
      engine::FormEncode({{"code", "4/ABC"},
                          {"redirect_uri", "urn:ietf:wg:oauth:2.0:oob:auto"},
                          {"grant_type", "authorization_code"}}),
      "code=4%2FABC&redirect_uri=urn%3Aietf%3Awg%3Aoauth%3A2.0%3Aoob%3Aauto&grant_type=authorization_code");
  // A space turns into "+", so a real plus has to become %2B; a field with an empty value keeps
  // its "=".
  EXPECT_EQ(engine::FormEncode({{"a name", "a b+c"}, {"empty", ""}}), "a+name=a+b%2Bc&empty=");
}

TEST_F(WebTest, GetGivesStatusAndBodyAndSendsHeaders) {
  auto web = engine::CreateCurlWeb();
  HttpRequest r = Get(server_.Url("/hello"));
  r.headers = {{"X-Test", "yes please"}};
  auto answer = Fetch(*web, r);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "hello there; X-Test=yes please");
  EXPECT_EQ(answer->error, "");
  EXPECT_TRUE(answer->Ok());
  EXPECT_EQ(web->Pending(), 0u);

  // Unescaped, the "&" would end the value of q and the server would see a second parameter.
  answer = Fetch(*web, Get(server_.Url("/query?q=" + engine::UrlEncode("a b&c=Ж"))));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, "a b&c=Ж");
}

TEST_F(WebTest, PostedFormFieldsArriveDecoded) {
  auto web = engine::CreateCurlWeb();
  HttpRequest r = Post(server_.Url("/echo"));
  r.headers = {{"Authorization", "Bearer A1"}};
  // The odd value holds the form syntax's own separators, so it comes back whole only if each was
  // escaped.
  r.form = {{"name", "Вася Пупкин"}, {"odd", "a&b=c+d %"}, {"redirect_uri", "urn:x:y"}};
  auto answer = Fetch(*web, r);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  // The server lists fields by name.
  EXPECT_EQ(answer->body,
            "name=Вася Пупкин\nodd=a&b=c+d %\nredirect_uri=urn:x:y\n"
            "type=application/x-www-form-urlencoded\nauth=Bearer A1\n");
}

TEST_F(WebTest, PostSendsARawBodyOrNothing) {
  auto web = engine::CreateCurlWeb();
  HttpRequest r = Post(server_.Url("/raw"));
  r.headers = {{"Content-Type", "application/json"}};
  r.body = R"({"a":1})";
  // A raw body wins over form fields: the server must see just the 7 bytes of {"a":1} and the
  // content type set above.
  r.form = {{"ignored", "x"}};
  auto answer = Fetch(*web, r);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, R"([{"a":1}] application/json 7)");

  // With neither body nor form the request must still go out as a POST with Content-Length 0.
  answer = Fetch(*web, Post(server_.Url("/raw")));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body.substr(0, 3), "[] ");
  EXPECT_EQ(answer->body.substr(answer->body.size() - 2), " 0");
}

TEST_F(WebTest, AnErrorStatusKeepsItsBodyButIsNotOk) {
  auto web = engine::CreateCurlWeb();
  auto answer = Fetch(*web, Get(server_.Url("/missing")));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 404);
  EXPECT_EQ(answer->body, "no such page");
  // The error text is for requests that got no usable reply. A 404 is a complete reply, so only
  // Ok() and the status tell of it.
  EXPECT_EQ(answer->error, "");
  EXPECT_FALSE(answer->Ok());
}

TEST_F(WebTest, TransportFailuresGiveAnErrorText) {
  struct Case {
    const char* what;
    HttpRequest request;
  };
  HttpRequest slow = Get(server_.Url("/slow"));
  slow.timeoutSeconds = 1;
  HttpRequest big = Get(server_.Url("/big"));
  // The route sends 5000 bytes, five times this limit.
  big.maxReplyBytes = 1000;
  HttpRequest badHeader = Get(server_.Url("/hello"));
  // Sent as it stands, the line break would end X-Test and start a second header, so the request
  // must fail instead.
  badHeader.headers = {{"X-Test", "a\r\nX-Injected: 1"}};
  HttpRequest put = Get(server_.Url("/hello"));
  put.method = "PUT";
  Case cases[] = {
      {"refused", Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/")},
      {"not a web address", Get("file:///etc/hostname")},
      {"malformed", Get("http://")},
      {"timeout", slow},
      {"too large", big},
      {"line break in a header", badHeader},
      {"unknown method", put},
  };
  // One client serves all the cases, so a failed request must not spoil the next.
  auto web = engine::CreateCurlWeb();
  for (auto& c : cases) {
    auto answer = Fetch(*web, c.request);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_NE(answer->error, "") << c.what;
    EXPECT_FALSE(answer->Ok()) << c.what;
    // Holds for the oversized reply too: no partial body is passed on.
    EXPECT_EQ(answer->body, "") << c.what;
  }
}

TEST(WebTls, AServerWhoseCertificateIsNotTrustedIsRefused) {
  testsupport::StandInServer server(testsupport::StandInServer::Kind::SelfSignedTls);
  // Counts requests that reach the handler. Zero at the end shows that the client gave up during
  // the handshake, before it sent the Authorization header.
  std::atomic<int> served{0};
  server.Http().Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
    ++served;
    res.set_content("secret reply", "text/plain");
  });
  ASSERT_TRUE(server.Start());
  auto web = engine::CreateCurlWeb();
  std::optional<HttpResponse> answer;
  HttpRequest r;
  r.url = server.Url("/hello");
  r.headers = {{"Authorization", "Bearer A1"}};
  web->Send(r, [&](const HttpResponse& a) { answer = a; });
  auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (!answer && std::chrono::steady_clock::now() < giveUp) {
    web->Pump();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(answer);
  EXPECT_NE(answer->error.find("certificate"), std::string::npos) << answer->error;
  EXPECT_EQ(answer->status, 0);
  EXPECT_EQ(answer->body, "");
  EXPECT_EQ(served, 0);
}

TEST_F(WebTest, AnswersNeverArriveInsideSend) {
  auto web = engine::CreateCurlWeb();
  HttpRequest bad = Get(server_.Url("/hello"));
  // An unsupported method fails without any network traffic, which makes it the likeliest case to
  // be answered too early, from within Send.
  bad.method = "DELETE";
  int calls = 0;
  web->Send(bad, [&](const HttpResponse&) { ++calls; });
  EXPECT_EQ(calls, 0);
  // A request that has already failed counts as pending until its callback has run.
  EXPECT_EQ(web->Pending(), 1u);
  web->Pump();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(web->Pending(), 0u);
}

TEST_F(WebTest, WithAnEngineAnswersComeThroughTheLoop) {
  engine::Install(std::make_unique<engine::Engine>());
  auto web = engine::CreateCurlWeb();
  // The pumping flag is true only around Pump, and the callback copies it, so insidePump shows
  // which of the two calls delivered the answer.
  bool answered = false, insidePump = false, pumping = false;
  web->Send(Get(server_.Url("/hello")), [&](const HttpResponse& r) {
    answered = r.Ok();
    insidePump = pumping;
  });
  auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (!answered && std::chrono::steady_clock::now() < giveUp) {
    engine::Get().loop.RunFrame();
    pumping = true;
    web->Pump();
    pumping = false;
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_TRUE(answered);
  EXPECT_FALSE(insidePump);
}

TEST_F(WebTest, ACancelledRequestNeverCallsBack) {
  auto web = engine::CreateCurlWeb();
  int cancelledCalls = 0;
  bool other = false;
  engine::RequestId first =
      web->Send(Get(server_.Url("/hello")), [&](const HttpResponse&) { ++cancelledCalls; });
  web->Send(Get(server_.Url("/hello")), [&](const HttpResponse&) { other = true; });
  EXPECT_NE(first, 0u);
  web->Cancel(first);
  // Cancel lowers the count at once, without waiting for a Pump.
  EXPECT_EQ(web->Pending(), 1u);
  PumpUntil(*web, [&] { return other; });
  EXPECT_TRUE(other);
  // Gives a late answer to the cancelled request twenty more chances to show up.
  for (int i = 0; i < 20; ++i) web->Pump();
  EXPECT_EQ(cancelledCalls, 0);
  web->Cancel(first);  // again, and an id that never was: both harmless
  web->Cancel(12345);
}

// An answer that has already been handed to the loop is still stopped by Cancel, and by the
// client's end.
TEST_F(WebTest, AnswersPostedToTheLoopAreDroppedByCancelAndByTheClientsEnd) {
  engine::Install(std::make_unique<engine::Engine>());
  int calls = 0;
  auto count = [&](const HttpResponse&) { ++calls; };
  // Pumps the client alone, never the loop, until the server has answered `n` times in all and
  // the answers are surely out of curl and posted.
  auto pumpClientUntilPosted = [&](engine::Web& web, int n) {
    auto giveUp = std::chrono::steady_clock::now() + 10s;
    // The handler counts a request before its reply travels back, so 200 more rounds of at least 1
    // ms follow once the count is right. The deadline ends the wait if it never is.
    for (int after = 0; after < 200 && std::chrono::steady_clock::now() < giveUp;) {
      web.Pump();
      std::this_thread::sleep_for(1ms);
      if (hellos_ == n) ++after;
    }
    return hellos_ == n;
  };

  auto web = engine::CreateCurlWeb();
  engine::RequestId a = web->Send(Get(server_.Url("/hello")), count);
  web->Send(Get(server_.Url("/hello")), count);
  ASSERT_TRUE(pumpClientUntilPosted(*web, 2));
  // Posted answers still count as pending, since their callbacks have not run.
  EXPECT_EQ(web->Pending(), 2u);
  web->Cancel(a);
  EXPECT_EQ(web->Pending(), 1u);
  // Two answers wait in the loop here: one was cancelled, and the other must be dropped because
  // its client is gone. The frames below would run either callback if it were still live.
  web.reset();
  for (int i = 0; i < 5; ++i) engine::Get().loop.RunFrame();
  EXPECT_EQ(calls, 0);

  // A posted answer the loop drops unrun no longer counts as pending.
  web = engine::CreateCurlWeb();
  web->Send(Get(server_.Url("/hello")), count);
  // The count covers the whole test, so this third request waits for 3, not 1.
  ASSERT_TRUE(pumpClientUntilPosted(*web, 3));
  EXPECT_EQ(web->Pending(), 1u);
  engine::Get().loop.Clear();
  EXPECT_EQ(web->Pending(), 0u);
  EXPECT_EQ(calls, 0);
}

TEST_F(WebTest, DestroyingTheClientWithRequestsInFlightCallsNothing) {
  int calls = 0;
  {
    auto web = engine::CreateCurlWeb();
    web->Send(Get(server_.Url("/slow")), [&](const HttpResponse&) { ++calls; });
    web->Send(Get(server_.Url("/hello")), [&](const HttpResponse&) { ++calls; });
    web->Pump();
    HttpRequest bad = Get("");
    bad.method = "PATCH";
    web->Send(bad, [&](const HttpResponse&) { ++calls; });  // answered at the next Pump, which never comes
  }
  EXPECT_EQ(calls, 0);
}

TEST_F(WebTest, ACallbackMayCancelOthersAndDestroyTheClient) {
  auto web = engine::CreateCurlWeb();
  int calls = 0;
  // Declared ahead of the first callback, which captures it by reference. The id is filled in
  // after that Send returns, which works because Send itself never calls back.
  engine::RequestId second = 0;
  HttpRequest bad = Get("");
  bad.method = "PATCH";  // both fail at once and are answered by the same Pump
  web->Send(bad, [&](const HttpResponse&) {
    ++calls;
    web->Cancel(second);
  });
  second = web->Send(bad, [&](const HttpResponse&) { ++calls; });
  web->Send(bad, [&](const HttpResponse&) {
    ++calls;
    // This destroys the client from inside its own Pump, so Pump must not touch the client once
    // the callback returns, and the fourth request must go unanswered.
    web.reset();
  });
  web->Send(bad, [&](const HttpResponse&) { ++calls; });
  web->Pump();
  // The first and third callbacks ran; the second was cancelled by the first, and the fourth went
  // with the client.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(web, nullptr);
}

}  // namespace
