#pragma once
// HTTP GET and POST, non-blocking, pumped once per frame on the main thread.
// A finished request's callback is posted to engine::Get().loop when an engine is installed
// (it runs at the next frame's completions); without one it runs from inside Pump().
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  Fields headers;
  Fields form;                     // POST form fields, sent url-encoded (ignored when body is set)
  std::string body;                // raw POST body
  long timeoutSeconds = 30;        // whole request; connecting gets at most 10 s of it
  size_t maxReplyBytes = 1 << 20;  // a longer reply ends as a transport error
};

struct HttpResponse {
  int status = 0;  // 0 when no reply came
  std::string body;
  std::string error;  // transport failure, empty on a reply
  bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

using RequestId = unsigned long;

class Web {
 public:
  virtual ~Web() = default;
  // Ids start at 1. The callback always runs later, never inside Send.
  virtual RequestId Send(HttpRequest request, std::function<void(const HttpResponse&)> done) = 0;
  // Drops a request: its answer is never delivered, even when it has already been posted.
  virtual void Cancel(RequestId id) = 0;
  virtual void Pump() = 0;
  // Requests whose callback has not run yet.
  virtual size_t Pending() const = 0;
};

// Percent-encodes every byte but the unreserved A-Z a-z 0-9 - . _ ~ (a space is "%20"):
// safe for a query value and for a path segment.
std::string UrlEncode(const std::string& text);
// application/x-www-form-urlencoded: "name=value&...", a space as "+", the rest as UrlEncode.
std::string FormEncode(const Fields& fields);

std::unique_ptr<Web> CreateCurlWeb();

}  // namespace engine
