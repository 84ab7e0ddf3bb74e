// Drawing a movie's current frame on the CPU: bitmap copies with source-over blending and
// polygon fills without anti-aliasing, with alpha and colour transforms inherited down the tree.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/MovieData.h"
#include "engine/Trace.h"

namespace engine {
namespace {

// A pixel position as an int; far-off content (clips nested deep, each moved a long way) stays
// far off instead of overflowing.
int ToPixel(float v) {
  constexpr float kFar = 1e9f;
  if (!(v > -kFar)) return -static_cast<int>(kFar);  // NaN too
  if (v > kFar) return static_cast<int>(kFar);
  return static_cast<int>(v);
}

}  // namespace

struct MovieRaster {
  // The node's own transform: its colour transform, then its alpha.
  static ColorTransform Own(const MovieNode& n) {
    ColorTransform ct = n.color_;
    ct.alphaMultiplier *= n.alpha_;
    ct.alphaOffset *= n.alpha_;
    return ct;
  }

  static bool Invisible(const ColorTransform& ct) { return ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0; }

  static void Children(const MovieClipNode& clip, Picture& target, float ox, float oy,
                       const ColorTransform& ct) {
    for (const auto& child : clip.children_) Node(*child, target, ox + child->x_, oy + child->y_, ct);
  }

  static void Node(const MovieNode& n, Picture& target, float ox, float oy, const ColorTransform& parent) {
    ColorTransform ct = parent.After(Own(n));
    if (Invisible(ct)) return;
    switch (n.kind_) {
      case MovieNodeKind::Image:
        Image(n, target, ox, oy, ct);
        break;
      case MovieNodeKind::Shape:
        Shape(n, target, ox, oy, ct);
        break;
      case MovieNodeKind::Clip:
        Children(static_cast<const MovieClipNode&>(n), target, ox, oy, ct);
        break;
      case MovieNodeKind::Marker:
        break;
    }
  }

  static void Image(const MovieNode& n, Picture& target, float ox, float oy, const ColorTransform& ct) {
    const MovieBitmapDef& b = n.data_->bitmaps[n.def_->bitmap];
    IntRect from = b.rect;
    from.x += n.def_->cell * from.width;
    int dx = ToPixel(std::floor(ox + 0.5f)), dy = ToPixel(std::floor(oy + 0.5f));
    if (ct == ColorTransform{}) {
      target.Blend(*b.picture, from, dx, dy);
      return;
    }
    int x0 = std::max(0, -dx), y0 = std::max(0, -dy);
    int x1 = std::min(from.width, target.Width() - dx), y1 = std::min(from.height, target.Height() - dy);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Pixel s = b.picture->At(from.x + x, from.y + y);
        if (s.a == 0 && ct.alphaOffset <= 0) continue;
        target.Set(dx + x, dy + y, BlendPixel(target.At(dx + x, dy + y), ct.Apply(s)));
      }
  }

  // Even-odd fill over all paths; a pixel is inside when its centre is.
  static void Shape(const MovieNode& n, Picture& target, float ox, float oy, const ColorTransform& ct) {
    Pixel colour = ct.Apply(n.def_->fill);
    if (colour.a == 0) return;
    float minY = INFINITY, maxY = -INFINITY;
    for (const auto& path : n.def_->paths)
      for (const Point& p : path) {
        minY = std::min(minY, p.y + oy);
        maxY = std::max(maxY, p.y + oy);
      }
    int row0 = std::max(0, ToPixel(std::floor(minY)));
    int row1 = std::min(target.Height(), ToPixel(std::ceil(maxY)));
    std::vector<float> xs;
    for (int py = row0; py < row1; ++py) {
      float yc = py + 0.5f;
      xs.clear();
      for (const auto& path : n.def_->paths)
        for (size_t i = 0; i < path.size(); ++i) {
          Point a = path[i], b = path[(i + 1) % path.size()];
          float ay = a.y + oy, by = b.y + oy;
          if ((ay <= yc && yc < by) || (by <= yc && yc < ay))
            xs.push_back(a.x + ox + (yc - ay) * (b.x - a.x) / (by - ay));
        }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        int px0 = std::max(0, ToPixel(std::ceil(xs[i] - 0.5f)));
        int px1 = std::min(target.Width(), ToPixel(std::ceil(xs[i + 1] - 0.5f)));
        for (int px = px0; px < px1; ++px) target.Set(px, py, BlendPixel(target.At(px, py), colour));
      }
    }
  }
};

Picture MovieClipNode::Draw() const {
  Rect b = LocalBounds();
  float fw = std::floor(b.width), fh = std::floor(b.height);
  if (!(fw >= 1 && fh >= 1)) return Picture();
  if (fw > kMaxDrawSide || fh > kMaxDrawSide) {
    char size[64];
    std::snprintf(size, sizeof size, "%g x %g", b.width, b.height);
    Trace("[MOVIE " + data_->name + ": frame " + std::to_string(frame_) + " of " + CurrentSceneName() +
          " is too large to draw (" + size + ")]");
    return Picture();
  }
  int w = static_cast<int>(fw), h = static_cast<int>(fh);
  Picture out(w, h);
  DrawInto(out, 0, 0);
  return out;
}

void MovieClipNode::DrawInto(Picture& target, float x, float y) const {
  ColorTransform ct = MovieRaster::Own(*this);
  if (MovieRaster::Invisible(ct)) return;
  MovieRaster::Children(*this, target, x, y, ct);
}

}  // namespace engine
