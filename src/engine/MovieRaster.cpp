// Drawing a movie's current frame on the CPU: bitmap copies with source-over blending and
// polygon fills without anti-aliasing, with alpha and colour transforms inherited down the tree.
#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Where a drawing lands. Drawing works in the coordinates of a rectangle (its corner at 0, 0),
// cut to [x0, x1) x [y0, y1) of them, and moves each pixel by the rectangle's corner only as it
// is written: a frame comes out the same, pixel for pixel, wherever its rectangle lies.
struct RasterTarget {
  Picture& picture;
  int x = 0, y = 0;  // the rectangle's corner on the picture
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct MovieRaster {
  // The node's own transform: its colour transform, then its alpha.
  static ColorTransform Own(const MovieNode& n) {
    ColorTransform ct = n.color_;
    ct.alphaMultiplier *= n.alpha_;
    ct.alphaOffset *= n.alpha_;
    return ct;
  }

  static bool Invisible(const ColorTransform& ct) { return ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0; }

  static void Children(const MovieClipNode& clip, const RasterTarget& target, float ox, float oy,
                       const ColorTransform& ct) {
    for (const auto& child : clip.children_) Node(*child, target, ox + child->x_, oy + child->y_, ct);
  }

  static void Node(const MovieNode& n, const RasterTarget& target, float ox, float oy,
                   const ColorTransform& parent) {
    ColorTransform ct = parent.After(Own(n));
    if (Invisible(ct)) return;
    switch (n.kind_) {
      case MovieNodeKind::Image:
        Image(*n.data_, *n.def_, target, ox, oy, ct);
        break;
      case MovieNodeKind::Shape:
        Shape(*n.def_, target, ox, oy, ct);
        break;
      case MovieNodeKind::Clip:
        Children(static_cast<const MovieClipNode&>(n), target, ox, oy, ct);
        break;
      case MovieNodeKind::Marker:
        break;
    }
  }

  // The same from the manifest, for children as fresh nodes of their definitions would be.
  static ColorTransform Own(const MovieNodeDef& def) {
    ColorTransform ct = def.color.value_or(ColorTransform{});
    ct.alphaMultiplier *= def.alpha;
    ct.alphaOffset *= def.alpha;
    return ct;
  }

  static void Children(const MovieData& data, const std::vector<MovieNodeDef>& children,
                       const RasterTarget& target, float ox, float oy, const ColorTransform& ct) {
    for (const MovieNodeDef& def : children) Node(data, def, target, ox + def.x, oy + def.y, ct);
  }

  static void Node(const MovieData& data, const MovieNodeDef& def, const RasterTarget& target, float ox,
                   float oy, const ColorTransform& parent) {
    if (def.kind == MovieNodeKind::Marker) return;  // never drawn
    // A child without alpha or colour of its own takes the parent's transform as it is (what
    // composing with the identity gives, exactly).
    ColorTransform ct = def.alpha == 1 && !def.color ? parent : parent.After(Own(def));
    if (Invisible(ct)) return;
    switch (def.kind) {
      case MovieNodeKind::Image:
        Image(data, def, target, ox, oy, ct);
        break;
      case MovieNodeKind::Shape:
        Shape(def, target, ox, oy, ct);
        break;
      case MovieNodeKind::Clip:
        Children(data, StartFrameChildren(data, def), target, ox, oy, ct);
        break;
      case MovieNodeKind::Marker:
        break;
    }
  }

  static void Image(const MovieData& data, const MovieNodeDef& def, const RasterTarget& target, float ox,
                    float oy, const ColorTransform& ct) {
    const MovieBitmapDef& b = data.bitmaps[def.bitmap];
    IntRect from = b.rect;
    from.x += def.cell * from.width;
    int dx = ToPixel(std::floor(ox + 0.5f)), dy = ToPixel(std::floor(oy + 0.5f));
    if (ct == ColorTransform{}) {
      // Cut to the rectangle here; the picture's own blend then cuts to the source.
      if (dx < target.x0) {
        from.x += target.x0 - dx;
        from.width -= target.x0 - dx;
        dx = target.x0;
      }
      if (dy < target.y0) {
        from.y += target.y0 - dy;
        from.height -= target.y0 - dy;
        dy = target.y0;
      }
      from.width = std::min(from.width, target.x1 - dx);
      from.height = std::min(from.height, target.y1 - dy);
      if (from.width <= 0 || from.height <= 0) return;
      if (b.hardAlpha)
        target.picture.BlendHardAlpha(*b.picture, from, target.x + dx, target.y + dy);
      else
        target.picture.Blend(*b.picture, from, target.x + dx, target.y + dy);
      return;
    }
    int x0 = std::max(0, target.x0 - dx), y0 = std::max(0, target.y0 - dy);
    int x1 = std::min(from.width, target.x1 - dx), y1 = std::min(from.height, target.y1 - dy);
    Picture& out = target.picture;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Pixel s = b.picture->At(from.x + x, from.y + y);
        if (s.a == 0 && ct.alphaOffset <= 0) continue;
        const int tx = target.x + dx + x, ty = target.y + dy + y;
        out.Set(tx, ty, BlendPixel(out.At(tx, ty), ct.Apply(s)));
      }
  }

  // Even-odd fill over all paths; a pixel is inside when its centre is.
  static void Shape(const MovieNodeDef& def, const RasterTarget& target, float ox, float oy,
                    const ColorTransform& ct) {
    Pixel colour = ct.Apply(def.fill);
    if (colour.a == 0) return;
    float minY = INFINITY, maxY = -INFINITY;
    for (const auto& path : def.paths)
      for (const Point& p : path) {
        minY = std::min(minY, p.y + oy);
        maxY = std::max(maxY, p.y + oy);
      }
    int row0 = std::max(target.y0, ToPixel(std::floor(minY)));
    int row1 = std::min(target.y1, ToPixel(std::ceil(maxY)));
    Picture& out = target.picture;
    std::vector<float> xs;
    for (int py = row0; py < row1; ++py) {
      float yc = py + 0.5f;
      xs.clear();
      for (const auto& path : def.paths)
        for (size_t i = 0; i < path.size(); ++i) {
          Point a = path[i], b = path[(i + 1) % path.size()];
          float ay = a.y + oy, by = b.y + oy;
          if ((ay <= yc && yc < by) || (by <= yc && yc < ay))
            xs.push_back(a.x + ox + (yc - ay) * (b.x - a.x) / (by - ay));
        }
      std::sort(xs.begin(), xs.end());
      const int ty = target.y + py;
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        int px0 = std::max(target.x0, ToPixel(std::ceil(xs[i] - 0.5f)));
        int px1 = std::min(target.x1, ToPixel(std::ceil(xs[i + 1] - 0.5f)));
        for (int px = px0; px < px1; ++px) {
          const int tx = target.x + px;
          out.Set(tx, ty, BlendPixel(out.At(tx, ty), colour));
        }
      }
    }
  }
};

namespace {
// The size of the picture a frame of these bounds draws into; 0 x 0 when it has no width or
// height, or with a trace line when it is too large.
IntRect SizeToDraw(const Rect& b, const std::string& movie, int frame, const std::string& scene) {
  float fw = std::floor(b.width), fh = std::floor(b.height);
  if (!(fw >= 1 && fh >= 1)) return {};
  if (fw > MovieClipNode::kMaxDrawSide || fh > MovieClipNode::kMaxDrawSide) {
    char size[64];
    std::snprintf(size, sizeof size, "%g x %g", b.width, b.height);
    Trace("[MOVIE " + movie + ": frame " + std::to_string(frame) + " of " + scene +
          " is too large to draw (" + size + ")]");
    return {};
  }
  return {0, 0, static_cast<int>(fw), static_cast<int>(fh)};
}

// The rectangle `at`, cut to the picture, as a target in the rectangle's own coordinates; false
// when nothing of it is left.
bool TargetFor(Picture& target, const IntRect& at, RasterTarget& into) {
  into.x = at.x;
  into.y = at.y;
  into.x0 = std::max(0, -at.x);
  into.y0 = std::max(0, -at.y);
  into.x1 = static_cast<int>(std::min<int64_t>(at.width, int64_t{target.Width()} - at.x));
  into.y1 = static_cast<int>(std::min<int64_t>(at.height, int64_t{target.Height()} - at.y));
  return into.x0 < into.x1 && into.y0 < into.y1;
}
}  // namespace

IntRect MovieClipNode::DrawnSize() const {
  return SizeToDraw(LocalBounds(), data_->name, frame_, CurrentSceneName());
}

IntRect MovieClipNode::FrameDrawnSize(int frame, int scene) const {
  const MovieFrameDef* def = FrameDef(frame, scene);
  if (!def) return {};
  Rect b;
  DefContentBounds(*data_, def->children, b);
  return SizeToDraw(b, data_->name, frame, SceneName(scene));
}

void MovieClipNode::DrawFrameInto(int frame, int scene, Picture& target, const IntRect& at) const {
  const MovieFrameDef* def = FrameDef(frame, scene);
  if (!def) return;
  ColorTransform ct = MovieRaster::Own(*this);
  RasterTarget into{target};
  if (MovieRaster::Invisible(ct) || !TargetFor(target, at, into)) return;
  MovieRaster::Children(*data_, def->children, into, 0, 0, ct);
}

Picture MovieClipNode::Draw() const {
  IntRect size = DrawnSize();
  if (size.width == 0) return Picture();
  Picture out(size.width, size.height);
  DrawInto(out, size);
  return out;
}

void MovieClipNode::DrawInto(Picture& target, float x, float y) const {
  ColorTransform ct = MovieRaster::Own(*this);
  if (MovieRaster::Invisible(ct)) return;
  MovieRaster::Children(*this, {target, 0, 0, 0, 0, target.Width(), target.Height()}, x, y, ct);
}

void MovieClipNode::DrawInto(Picture& target, const IntRect& at) const {
  ColorTransform ct = MovieRaster::Own(*this);
  RasterTarget into{target};
  if (MovieRaster::Invisible(ct) || !TargetFor(target, at, into)) return;
  MovieRaster::Children(*this, into, 0, 0, ct);
}

}  // namespace engine
