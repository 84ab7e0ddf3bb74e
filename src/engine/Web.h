#pragma once
// HTTP GET and POST. Replies arrive through the loop's completions, pumped once per frame.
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
  Fields form;       // POST form fields, sent url-encoded (ignored when body is set)
  std::string body;  // raw POST body
  long timeoutSeconds = 30;
};

struct HttpResponse {
  int status = 0;     // 0 when no reply came
  std::string body;
  std::string error;  // transport failure, empty on a reply
  bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

using RequestId = unsigned long;

class Web {
 public:
  virtual ~Web() = default;
  virtual RequestId Send(HttpRequest request, std::function<void(const HttpResponse&)> done) = 0;
  // Drops a request: its answer is never delivered.
  virtual void Cancel(RequestId id) = 0;
  virtual void Pump() = 0;
  virtual size_t Pending() const = 0;
};

std::string UrlEncode(const std::string& text);
std::string FormEncode(const Fields& fields);

std::unique_ptr<Web> CreateCurlWeb();

}  // namespace engine
