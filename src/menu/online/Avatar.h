#pragma once
// A leaderboard player's picture, fetched for the player card. Only addresses longer than 20
// characters are fetched, only from https (or http to 127.0.0.1); the reply must be a PNG of at
// most 256 x 256 pixels, which is checked in its header before anything is decoded. Destroying
// the fetch (removing the card) abandons it: no callback runs afterwards.
#include <functional>
#include <memory>
#include <string>

#include "engine/Picture.h"
#include "engine/Web.h"

namespace online {

class AvatarFetch {
 public:
  static constexpr int kMaxSide = 256;
  static constexpr size_t kMaxBytes = size_t{1} << 20;

  // `arrived` gets the decoded picture; a failure calls nothing (the card keeps its placeholder).
  AvatarFetch(const std::string& url, std::function<void(engine::Picture picture)> arrived);
  ~AvatarFetch();
  AvatarFetch(const AvatarFetch&) = delete;
  AvatarFetch& operator=(const AvatarFetch&) = delete;

  bool Started() const { return started_; }
  bool Pending() const { return id_ != 0; }

  static bool ShouldFetch(const std::string& url);
  // The width and height of a PNG's header, both 1..maxSide; false for anything else.
  static bool PngSizeWithin(const std::string& bytes, int maxSide);

 private:
  engine::RequestId id_ = 0;
  bool started_ = false;
};

}  // namespace online
