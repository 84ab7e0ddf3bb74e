/*
 * Downloads one picture and hands it on decoded, checking the address before sending and the PNG
 * header before decoding. The callback uses this object, so the destructor cancels a request that
 * id_ still shows as pending.
 */
#include "menu/online/Avatar.h"

#include <cstring>

#include "engine/Engine.h"
#include "menu/online/OnlineSettings.h"

namespace online {

bool AvatarFetch::ShouldFetch(const std::string& url) {
  return url.size() > 20 && IsAllowedOnlineAddress(url);
}

bool AvatarFetch::PngSizeWithin(const std::string& bytes, int maxSide) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return false;
  // PNG numbers are big-endian, and reading through unsigned char keeps bytes from 0x80 up from
  // sign-extending. With a maxSide of 256, 00 00 01 00 reads as 256 and passes, 00 00 01 01 as 257
  // and fails.
  auto word = [&](size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
  };
  uint32_t w = word(16), h = word(20);
  return w >= 1 && h >= 1 && w <= static_cast<uint32_t>(maxSide) && h <= static_cast<uint32_t>(maxSide);
}

AvatarFetch::AvatarFetch(const std::string& url, std::function<void(engine::Picture)> arrived) {
  if (!ShouldFetch(url) || !engine::Installed() || !engine::Get().web) return;
  engine::HttpRequest request;
  request.url = url;
  request.maxReplyBytes = kMaxBytes;
  request.timeoutSeconds = 30;
  started_ = true;
  id_ = engine::Get().web->Send(std::move(request), [this, arrived](const engine::HttpResponse& reply) {
    // Cleared first, so a destructor run from inside arrived does not cancel a finished request.
    id_ = 0;
    if (!reply.Ok() || !PngSizeWithin(reply.body, kMaxSide)) return;
    engine::Picture picture;
    if (!engine::DecodePng(reply.body, picture)) return;
    if (arrived) arrived(std::move(picture));
  });
}

AvatarFetch::~AvatarFetch() {
  if (id_ != 0 && engine::Installed() && engine::Get().web) engine::Get().web->Cancel(id_);
}

}  // namespace online
