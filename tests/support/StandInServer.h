#pragma once
// A web server on 127.0.0.1 and a free port, run on its own thread for the life of the object.
// Add the routes to `http` before Start().
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace testsupport {

class StandInServer {
 public:
  httplib::Server http;

  ~StandInServer() { Stop(); }

  bool Start() {
    http.set_keep_alive_timeout(1);
    port_ = http.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { http.listen_after_bind(); });
    // stop() only works once the accept loop runs.
    for (int i = 0; i < 5000 && !http.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return http.is_running();
  }

  void Stop() {
    if (!thread_.joinable()) return;
    http.stop();
    thread_.join();
  }

  int Port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int port_ = 0;
  std::thread thread_;
};

}  // namespace testsupport
