// The libcurl multi client: transfers advance only in Pump(), on the main thread, so no
// callback ever runs on another thread or inside Send.
#include <curl/curl.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "engine/Engine.h"
#include "engine/Web.h"

namespace engine {
namespace {

constexpr long kConnectSeconds = 10;

using Done = std::function<void(const HttpResponse&)>;

struct Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string post;
  std::string reply;
  size_t maxBytes = 0;
  bool tooLarge = false;
  char errors[CURL_ERROR_SIZE] = {};
  Done done;

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

// Answers that have left curl but whose callback has not run. Posted completions hold it
// too, so a Cancel, or the client's end, still stops them.
struct Waiting {
  std::set<RequestId> ids;
};

// Rides with a posted answer: a completion the loop drops unrun (Loop::Clear) stops counting.
struct Ticket {
  Ticket(std::shared_ptr<Waiting> w, RequestId i) : waiting(std::move(w)), id(i) {}
  Ticket(const Ticket&) = delete;
  Ticket& operator=(const Ticket&) = delete;
  ~Ticket() { waiting->ids.erase(id); }
  std::shared_ptr<Waiting> waiting;
  RequestId id;
};

struct Finished {
  RequestId id;
  Done done;
  HttpResponse response;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->reply.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // anything but n stops the transfer
  }
  t->reply.append(data, n);
  return n;
}

bool HeaderTextSafe(const std::string& s) {
  return s.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

class CurlWeb : public Web {
 public:
  CurlWeb() : multi_(curl_multi_init()), waiting_(std::make_shared<Waiting>()) {}

  ~CurlWeb() override {
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(multi_, t->easy);
    transfers_.clear();
    curl_multi_cleanup(multi_);
    waiting_->ids.clear();  // answers already posted to the loop are dropped
  }

  RequestId Send(HttpRequest request, Done done) override {
    RequestId id = next_++;
    Start(id, request, std::move(done));
    return id;
  }

  void Cancel(RequestId id) override {
    if (auto it = transfers_.find(id); it != transfers_.end()) {
      curl_multi_remove_handle(multi_, it->second->easy);
      transfers_.erase(it);
      return;
    }
    for (auto it = ready_.begin(); it != ready_.end(); ++it)
      if (it->id == id) {
        ready_.erase(it);
        return;
      }
    waiting_->ids.erase(id);
  }

  void Pump() override {
    if (!transfers_.empty()) {
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        CURLcode result = msg->data.result;
        Transfer* t = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        Finish(*t, result);
        curl_multi_remove_handle(multi_, easy);
        transfers_.erase(t->id);
      }
    }
    Deliver();
  }

  size_t Pending() const override { return transfers_.size() + ready_.size() + waiting_->ids.size(); }

 private:
  // Sets a transfer going; a request that cannot start is answered with an error at the next Pump.
  void Start(RequestId id, const HttpRequest& request, Done done) {
    auto fail = [&](const std::string& why) {
      HttpResponse r;
      r.error = why;
      ready_.push_back({id, std::move(done), std::move(r)});
    };
    if (request.method != "GET" && request.method != "POST")
      return fail("unsupported method " + request.method);
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->maxBytes = request.maxReplyBytes;
    t->easy = curl_easy_init();
    if (!t->easy || !multi_) return fail("cannot start a transfer");
    for (const auto& [name, value] : request.headers) {
      // A line break in a header would let a value (a token from a reply) add headers of its own.
      if (name.empty() || !HeaderTextSafe(name) || !HeaderTextSafe(value)) return fail("bad request header");
      // "Name:" alone tells curl to drop the header; "Name;" sends it empty.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      t->headers = curl_slist_append(t->headers, line.c_str());
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    long total = request.timeoutSeconds > 0 ? request.timeoutSeconds : 0;
    curl_easy_setopt(e, CURLOPT_TIMEOUT, total);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT,
                     total > 0 && total < kConnectSeconds ? total : kConnectSeconds);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errors);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Blastmire");
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (request.method == "POST") {
      t->post = !request.body.empty() ? request.body : FormEncode(request.form);
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->post.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->post.c_str());
    }
    t->done = std::move(done);
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
      done = std::move(t->done);
      return fail("cannot start a transfer");
    }
    transfers_.emplace(id, std::move(t));
  }

  void Finish(Transfer& t, CURLcode result) {
    HttpResponse r;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      r.error = "reply larger than " + std::to_string(t.maxBytes) + " bytes";
    } else if (result != CURLE_OK) {
      r.error = curl_easy_strerror(result);
      if (t.errors[0]) r.error += std::string(": ") + t.errors;
    } else {
      r.body = std::move(t.reply);
    }
    ready_.push_back({t.id, std::move(t.done), std::move(r)});
  }

  // Hands finished answers over. Only locals are used once the first callback may have run:
  // a callback is free to cancel other requests or to destroy this client.
  void Deliver() {
    if (ready_.empty()) return;
    std::vector<Finished> batch;
    batch.swap(ready_);
    std::shared_ptr<Waiting> waiting = waiting_;
    for (auto& f : batch) waiting->ids.insert(f.id);
    if (Installed()) {
      for (auto& f : batch)
        Get().loop.Post([ticket = std::make_shared<Ticket>(waiting, f.id), f = std::move(f)] {
          if (ticket->waiting->ids.erase(f.id) && f.done) f.done(f.response);
        });
      return;
    }
    for (auto& f : batch)
      if (waiting->ids.erase(f.id) && f.done) f.done(f.response);
  }

  CURLM* multi_;
  std::shared_ptr<Waiting> waiting_;
  RequestId next_ = 1;
  std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
  std::vector<Finished> ready_;
};

}  // namespace

std::unique_ptr<Web> CreateCurlWeb() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  return std::make_unique<CurlWeb>();
}

}  // namespace engine
