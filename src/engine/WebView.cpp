/*
 * Loads a page and reports the outcome through onFinished or onFailed, in two ways. One view
 * fetches the page with the engine's web client and hands over its title. The other has the
 * platform open the address, then listens on a loopback socket, polled by a frame listener, for
 * the redirect that carries a code. Close is final for both: a later Load does nothing. Callbacks
 * run from local copies, because they may destroy the view that calls them.
 */
#include "engine/WebView.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "engine/Web.h"

namespace engine {
namespace {

// Built on first use, so a factory can be set even during static initialization. An empty one
// selects the title reader.
WebViewFactory& Factory() {
  static WebViewFactory factory;
  return factory;
}

std::string Lower(std::string s) {
  // The cast matters because tolower is undefined for negative char values. Each byte maps to one
  // byte, so offsets in the result also fit the original, which HtmlTitle relies on.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void AppendUtf8(std::string& out, unsigned long cp) {
  // These values write nothing, yet DecodeEntities still counts the entity as handled, so "&#0;"
  // vanishes from the text.
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Works in a single pass, so its output is not decoded again: "&amp;lt;" gives "&lt;". Unknown
// entities stay as text.
std::string DecodeEntities(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (s[i] != '&') {
      out += s[i++];
      continue;
    }
    size_t semi = s.find(';', i);
    // The limit leaves at most 9 characters for the name, so at most 8 digits reach stoul and it
    // cannot overflow.
    if (semi == std::string::npos || semi - i > 10) {
      out += s[i++];
      continue;
    }
    std::string name = s.substr(i + 1, semi - i - 1);
    static const std::pair<const char*, const char*> kNamed[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    bool done = false;
    for (auto [n, v] : kNamed)
      if (name == n) {
        out += v;
        done = true;
      }
    if (!done && name.size() > 1 && name[0] == '#') {
      bool hex = name[1] == 'x' || name[1] == 'X';
      std::string digits = name.substr(hex ? 2 : 1);
      bool ok = !digits.empty();
      for (char c : digits)
        ok = ok && (hex ? std::isxdigit(static_cast<unsigned char>(c))
                        : std::isdigit(static_cast<unsigned char>(c)));
      if (ok) {
        AppendUtf8(out, std::stoul(digits, nullptr, hex ? 16 : 10));
        done = true;
      }
    }
    if (!done) {
      // Copies only the ampersand and scans on right behind it, so in "&x &lt;" the second entity
      // is still decoded.
      out += s[i++];
      continue;
    }
    i = semi + 1;
  }
  return out;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A plus means a space, as in form encoding. A percent sign without two hex digits behind it
    // is kept, so "100%" comes through unchanged.
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() + 0 && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Eight draws of four bytes, two digits each, give 64 hex digits, which need no escaping in a URL.
std::string RandomState() {
  std::random_device device;
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 8; ++i) {
    unsigned v = device();
    for (int k = 0; k < 4; ++k) {
      out += kHex[(v >> (k * 8)) & 15];
      out += kHex[(v >> (k * 8 + 4)) & 15];
    }
  }
  return out;
}

// ---------------------------------------------------------------- title reader

class TitleReaderView : public WebView {
 public:
  explicit TitleReaderView(Rect r) { rectangle = r; }
  ~TitleReaderView() override { Close(); }

  void Load(const std::string& url) override {
    if (closed_) return;
    // A new Load replaces the one in flight, whose answer is then never delivered.
    Cancel();
    if (!Installed() || !Get().web) {
      Fail();
      return;
    }
    HttpRequest request;
    request.url = url;
    // Capturing the bare pointer relies on Close, which the destructor also runs, cancelling the
    // request before the view is gone.
    id_ = Get().web->Send(std::move(request), [this](const HttpResponse& reply) {
      // Cleared first, so a Load or Close made by the callback does not cancel a request that is
      // already done.
      id_ = 0;
      if (closed_) return;
      if (reply.Ok()) {
        if (onFinished) {
          auto finished = onFinished;  // the callback may close and drop the view
          finished(HtmlTitle(reply.body));
        }
      } else {
        Fail();
      }
    });
  }

  void Close() override {
    closed_ = true;
    Cancel();
  }

 private:
  void Cancel() {
    if (id_ != 0 && Installed() && Get().web) Get().web->Cancel(id_);
    id_ = 0;
  }
  void Fail() {
    if (!onFailed) return;
    // Without an engine there is no loop to post to, and the failure goes unreported.
    if (Installed()) {
      // Never inside Load: the caller has not finished setting the view up.
      Get().loop.Post([this, alive = std::weak_ptr<bool>(alive_)] {
        // The weak pointer expires with the view, so it must be tested before any member is
        // touched.
        if (alive.expired() || closed_ || !onFailed) return;
        auto failed = onFailed;
        failed();
      });
    }
  }
  RequestId id_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---------------------------------------------------------------- browser and loopback

class BrowserSignInView : public WebView {
 public:
  // Listening starts here rather than in Load, so RedirectUri is known before the page address is
  // built. If a step fails, listener_ stays -1 and Load reports the failure.
  BrowserSignInView(Rect r, double timeoutSeconds) : timeout_(timeoutSeconds), state_(RandomState()) {
    rectangle = r;
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back into addr.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      ::close(listener_);
      listener_ = -1;
      return;
    }
    port_ = ntohs(addr.sin_port);
  }
  ~BrowserSignInView() override { Close(); }

  std::string RedirectUri() const override {
    return port_ ? "http://127.0.0.1:" + std::to_string(port_) + "/" : "";
  }
  std::string State() const override { return state_; }
  int Port() const { return port_; }

  void Load(const std::string& url) override {
    if (closed_) return;
    if (listener_ < 0 || !Installed()) {
      FailLater();
      return;
    }
    // Each Load restarts the timeout, while a frame listener that is already active is kept.
    started_ = std::chrono::steady_clock::now();
    Get().platform->OpenUrl(url);
    if (!pump_.Active()) pump_ = Get().loop.AddFrameListener([this] { Pump(); });
  }

  // Can run repeatedly, as Finish and then the destructor do: the cleared list and the -1 keep a
  // descriptor from being closed twice.
  void Close() override {
    closed_ = true;
    pump_.Reset();
    for (auto& c : connections_) ::close(c.fd);
    connections_.clear();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
  }

 private:
  struct Connection {
    int fd;
    std::string data;
    std::chrono::steady_clock::time_point opened;
  };

  void FailLater() {
    if (!Installed()) return;
    Get().loop.Post([this, alive = std::weak_ptr<bool>(alive_)] {
      if (alive.expired() || closed_) return;
      Finish(false, "");
    });
  }

  // Stops listening, then answers; the answer may drop the view.
  void Finish(bool ok, const std::string& code) {
    auto finished = onFinished;
    auto failed = onFailed;
    Close();
    if (ok) {
      // code refers to a member of the view, so the message is built before the callback can
      // destroy it.
      if (finished) finished("Success code=" + code);
    } else if (failed) {
      failed();
    }
  }

  void Pump() {
    auto now = std::chrono::steady_clock::now();
    if (std::chrono::duration<double>(now - started_).count() > timeout_) {
      Trace("[SIGN-IN TIMED OUT]");
      // Finish may destroy the view, so Pump has to return at once without touching members.
      Finish(false, "");
      return;
    }
    for (;;) {
      int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) break;
      // Connections beyond 16 are closed straight away, and the loop goes on emptying the queue.
      if (connections_.size() >= 16) {
        ::close(fd);
        continue;
      }
      connections_.push_back({fd, {}, now});
    }
    // The index moves only when a connection stays, since erasing shifts the next one into its
    // slot.
    for (size_t i = 0; i < connections_.size();) {
      Connection& c = connections_[i];
      char buffer[2048];
      bool drop = false;
      for (;;) {
        ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
          c.data.append(buffer, static_cast<size_t>(n));
          if (c.data.size() > 16384) {
            drop = true;
            break;
          }
          continue;
        }
        // The peer has stopped sending. A complete request head is still answered, anything
        // shorter is dropped. When recv returns -1 instead, the connection waits for a later
        // frame.
        if (n == 0) drop = c.data.find("\r\n\r\n") == std::string::npos;
        break;
      }
      // The blank line ends the request head, and a body is not waited for.
      if (!drop && c.data.find("\r\n\r\n") != std::string::npos) {
        int outcome = Handle(c);  // 0 keep listening, 1 code, 2 error
        ::close(c.fd);
        connections_.erase(connections_.begin() + static_cast<long>(i));
        if (outcome != 0) {
          Finish(outcome == 1, code_);
          return;
        }
        continue;
      }
      // An incomplete request gets 5 seconds from its accept, so idle connections cannot hold the
      // 16 places.
      if (drop || std::chrono::duration<double>(now - c.opened).count() > 5) {
        ::close(c.fd);
        connections_.erase(connections_.begin() + static_cast<long>(i));
        continue;
      }
      ++i;
    }
  }

  // The text goes into the HTML unescaped, so callers pass fixed strings, not parts of the
  // request.
  static void Reply(int fd, int status, const std::string& text) {
    std::string body =
        "<!doctype html><html><head><meta charset=\"utf-8\"><title>Blastmire</title></head><body><p>" + text +
        "</p></body></html>";
    std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Bad Request") +
                       "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: "
                       "close\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n\r\n";
    std::string all = head + body;
    // Without MSG_NOSIGNAL, writing to a connection the browser has closed would raise SIGPIPE and
    // end the process.
    ssize_t sent = ::send(fd, all.data(), all.size(), MSG_NOSIGNAL);
    (void)sent;
  }

  // Stray requests, such as one for an icon, get a 400 and the view keeps listening. Only a reply
  // with the right state ends the wait here.
  int Handle(const Connection& c) {
    // "GET /?state=...&code=... HTTP/1.1"
    size_t lineEnd = c.data.find("\r\n");
    std::string line = c.data.substr(0, lineEnd);
    if (line.rfind("GET ", 0) != 0) {
      Reply(c.fd, 400, "Not a sign-in reply.");
      return 0;
    }
    size_t sp = line.find(' ', 4);
    std::string target = line.substr(4, sp == std::string::npos ? std::string::npos : sp - 4);
    size_t q = target.find('?');
    if (target.substr(0, q) != "/" || q == std::string::npos) {
      Reply(c.fd, 400, "Not a sign-in reply.");
      return 0;
    }
    std::string state, code, error;
    bool haveState = false;
    std::string query = target.substr(q + 1);
    size_t at = 0;
    // The "<=" lets a trailing "&" yield one last empty pair, which matches no key. A repeated key
    // keeps its last value.
    while (at <= query.size()) {
      size_t amp = query.find('&', at);
      std::string pair = query.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
      size_t eq = pair.find('=');
      // Split first and decoded afterwards, so an encoded "&" or "=" stays inside its value:
      // "code=a%26b" gives "a&b".
      std::string key = PercentDecode(pair.substr(0, eq));
      std::string value = eq == std::string::npos ? "" : PercentDecode(pair.substr(eq + 1));
      if (key == "state") {
        state = value;
        haveState = true;
      } else if (key == "code") {
        code = value;
      } else if (key == "error") {
        // An empty error value gets a placeholder, because the test below recognizes an error by
        // its non-empty text.
        error = value.empty() ? "error" : value;
      }
      if (amp == std::string::npos) break;
      at = amp + 1;
    }
    // Checked before code and error, so a request that does not know this view's random state can
    // neither complete nor fail the sign-in.
    if (!haveState || state != state_) {
      Reply(c.fd, 400, "This reply does not belong to the game's sign-in.");
      return 0;
    }
    if (!error.empty() || code.empty()) {
      Reply(c.fd, 200, "Sign-in did not complete. You can close this tab and return to the game.");
      return 2;
    }
    code_ = code;
    Reply(c.fd, 200, "Signed in. You can close this tab and return to the game.");
    return 1;
  }

  double timeout_;
  std::string state_;
  std::string code_;
  int listener_ = -1;
  int port_ = 0;
  FrameHandle pump_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::vector<Connection> connections_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<WebView> CreateWebView(Rect rectangle) {
  // An installed factory replaces the title reader for every caller; the browser view is made only
  // by its own function.
  if (Factory()) return Factory()(rectangle);
  return CreateTitleReaderView(rectangle);
}

void SetWebViewFactory(WebViewFactory factory) {
  Factory() = std::move(factory);
}

std::unique_ptr<WebView> CreateTitleReaderView(Rect rectangle) {
  return std::make_unique<TitleReaderView>(rectangle);
}

std::unique_ptr<WebView> CreateBrowserSignInView(Rect rectangle, double timeoutSeconds) {
  return std::make_unique<BrowserSignInView>(rectangle, timeoutSeconds);
}

// Closes at once but destroys the view from the loop, so a view can be dropped inside its own
// callback. Without an engine it is destroyed on return.
void CloseLater(std::unique_ptr<WebView> view) {
  if (!view) return;
  view->Close();
  if (!Installed()) return;
  std::shared_ptr<WebView> held(std::move(view));
  Get().loop.Post([held] {});
}

std::string HtmlTitle(const std::string& page) {
  std::string lower = Lower(page.substr(0, std::min<size_t>(page.size(), 1 << 20)));
  size_t open = lower.find("<title");
  if (open == std::string::npos) return "";
  // Looks for the bracket separately to skip attributes, as in <title lang="en">.
  size_t start = lower.find('>', open);
  if (start == std::string::npos) return "";
  size_t end = lower.find("</title", start);
  if (end == std::string::npos) return "";
  // Cut from the original page to keep its case: in "<title>Hi</title>" start is 6 and end 9, so 2
  // characters. Trimming after decoding also removes spaces written as entities.
  return Trim(DecodeEntities(page.substr(start + 1, end - start - 1)));
}

}  // namespace engine
