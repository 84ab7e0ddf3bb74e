#pragma once
// A picture on the GPU, or a rectangular region of one. The root keeps its CPU picture,
// so a renderer can upload it again after a lost context.
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/Geometry.h"
#include "engine/Picture.h"

namespace engine {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  Texture() = default;
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  static std::shared_ptr<Texture> FromPicture(Picture picture);
  // A region of parent, in parent's pixels; cut to the root picture.
  static std::shared_ptr<Texture> Region(const std::shared_ptr<Texture>& parent, Rect frame);

  float Width() const { return frame_.width; }
  float Height() const { return frame_.height; }
  const Rect& Frame() const { return frame_; }  // in the root's pixels
  Texture* Root() { return root_ ? root_.get() : this; }
  const Texture* Root() const { return root_ ? root_.get() : this; }
  const Picture& RootPicture() const { return Root()->picture_; }
  // Changes of the CPU picture bump the version; renderers re-upload on a new version.
  uint64_t Version() const { return Root()->version_; }
  void ReplacePicture(Picture picture);
  // Frees the CPU picture of a root; regions of it draw nothing afterwards.
  void Dispose();
  bool Disposed() const { return Root()->disposed_; }
  uint64_t Uid() const { return Root()->uid_; }
  // 1 / the root picture's width and height (0 for an empty picture): root pixels to UVs.
  float InvWidth() const { return Root()->invWidth_; }
  float InvHeight() const { return Root()->invHeight_; }
  // Root textures that exist and hold a picture (not disposed): what a screen that leaks its
  // pictures makes grow.
  static long LiveRoots() { return liveRoots_.load(); }

 private:
  void Count(bool on);
  static inline std::atomic<long> liveRoots_{0};
  bool counted_ = false;
  void SetPicture(Picture picture);
  Picture picture_;
  float invWidth_ = 0, invHeight_ = 0;
  std::shared_ptr<Texture> root_;
  Rect frame_;
  uint64_t version_ = 1;
  uint64_t uid_ = 0;
  bool disposed_ = false;
};
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
