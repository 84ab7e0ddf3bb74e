// Reading a leaderboard window reply costs little beyond parsing its JSON: ProfileGPreader on a
// 1 MiB reply beside a bare json::parse of the same text, interleaved, best of many runs each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "menu/online/GooglePlay.h"

namespace {

// Builds a reply of exactly `bytes` bytes. `bytes` must be at least 400, because the unsigned
// subtraction in the loop condition would otherwise wrap to a huge limit.
std::string WindowReply(size_t bytes) {
  std::string text =
      R"({"kind":"games#leaderboardScores","numScores":"5000","playerScore":{"kind":"games#leaderboardEntry",)"
      R"("scoreValue":"0","player":{"displayName":"me","playerId":"p-own"}},"items":[)";
  // An entry is under 400 bytes, so the last one and the closing brackets still fit. Ranks rise as
  // scores fall: i = 2 gives rank 3, score 999998 and id p15838.
  for (int i = 0; text.size() < bytes - 400; ++i) {
    if (i) text += ",";
    text += R"({"kind":"games#leaderboardEntry","player":{"kind":"games#player","displayName":"player )" +
            std::to_string(i) + R"(","playerId":"p)" + std::to_string(i * 7919) +
            R"(","avatarImageUrl":"https://images.example/avatar/)" + std::to_string(i) +
            R"(.png","title":"rookie"},"scoreRank":")" + std::to_string(i + 1) + R"(","scoreValue":")" +
            std::to_string(1000000 - i) + R"(","timeSpan":"ALL_TIME"})";
  }
  text += "]}";
  // JSON allows trailing whitespace, so the padding reaches the exact size and the text still
  // parses.
  text += std::string(bytes > text.size() ? bytes - text.size() : 0, ' ');
  return text;
}

template <class Fn>
double Seconds(Fn&& fn) {
  auto a = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

}  // namespace

int main() {
  const std::string reply = WindowReply(size_t{1} << 20);
  GooglePlay client(std::make_shared<online::OnlineSettings>());
  double bare = 1e9, reader = 1e9;
  size_t sink = 0;
  for (int run = 0; run < 25; ++run) {
    bare = std::min(bare, Seconds([&] {
                      // With false, malformed text yields a discarded value instead of an
                      // exception. j is destroyed inside the lambda, so freeing the tree is timed
                      // too.
                      auto j = nlohmann::json::parse(reply, nullptr, false);
                      sink += j.size();
                    }));
    reader = std::min(reader, Seconds([&] {
                        client.ProfileGPreader(reply);
                        sink += client.TOPSCORES.size();
                      }));
  }
  // Printing sink keeps both results in use, so the timed work can't be dropped as dead code.
  std::printf("reply %zu bytes, entries kept %zu, sink %zu\n", reply.size(), client.TOPSCORES.size(), sink);
  std::printf("bare json::parse %.3f ms, ProfileGPreader %.3f ms\n", bare * 1e3, reader * 1e3);
  std::printf("online_window_reader ratio %.2f (target <= 1.5)\n", reader / bare);
  return 0;
}
