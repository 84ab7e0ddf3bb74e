#pragma once
// A page shown for the player over the stage: the sign-in page of the online service.
// Two forms: a title reader (the headless engine, tests) that fetches the address through the
// engine's web and reports the page's title, and the desktop form that opens the page in the
// player's own browser and waits for the browser to come back to a one-shot listener on
// 127.0.0.1, the way native applications sign in (RFC 8252). No browser engine is embedded.
#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {

class WebView {
 public:
  virtual ~WebView() = default;
  // A page finished loading; its title (the browser form hands on what its listener got,
  // in the words a provider's success page would use: "Success code=...").
  std::function<void(const std::string& title)> onFinished;
  // The page could not be loaded (or the sign-in timed out, or was refused).
  std::function<void()> onFailed;

  // Where the view sits on the stage, in screen pixels.
  Rect rectangle;

  virtual void Load(const std::string& url) = 0;
  // The address a sign-in page is to return to; "" for the out-of-band form (the code in the
  // page title).
  virtual std::string RedirectUri() const { return ""; }
  // A value that the reply to the sign-in must carry back; "" when the view has none.
  virtual std::string State() const { return ""; }
  // Stops every transfer and listener; no callback runs after it. Safe inside a callback:
  // the owner destroys the view later (CloseLater).
  virtual void Close() = 0;
  bool Closed() const { return closed_; }

 protected:
  bool closed_ = false;
};

using WebViewFactory = std::function<std::unique_ptr<WebView>(Rect)>;

// The form in use: the one set, else the title reader.
std::unique_ptr<WebView> CreateWebView(Rect rectangle);
void SetWebViewFactory(WebViewFactory factory);

// Fetches the address with the engine's web (GET, no redirects) and reports the <title> of a
// successful reply; anything else fails.
std::unique_ptr<WebView> CreateTitleReaderView(Rect rectangle);

// Opens the address in the system's browser (through Platform::OpenUrl, which checks it) and
// listens on 127.0.0.1 at a port of its own for one reply that carries the expected state
// value. A reply with a code finishes with "Success code=<code>"; one with an error, a wrong
// listener start or no reply within `timeoutSeconds` fails. Other requests (a wrong state, a
// favicon) get a 400 and change nothing.
std::unique_ptr<WebView> CreateBrowserSignInView(Rect rectangle, double timeoutSeconds = 300);

// Closes the view now and destroys it at the next frame, so that it can be dropped from inside
// one of its own callbacks.
void CloseLater(std::unique_ptr<WebView> view);

// The text between the first <title> and </title> (any case), with the five XML entities
// and numeric character references decoded and surrounding blanks trimmed; "" when none.
std::string HtmlTitle(const std::string& page);

}  // namespace engine
