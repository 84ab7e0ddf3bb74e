/*
 * Measures, draws and reads markers from movie clips as they stand at the current frame.
 * ReadMarker hides what it finds, so it has to run before DrawFrame or the marker ends up in the
 * picture.
 */
#include "game/atlas/MovieMarkers.h"

#include <cmath>

namespace game::atlas {

CanvasSize SizeOf(const engine::MovieClipNode& clip) {
  engine::Rect b = clip.LocalBounds();
  auto side = [](float v) {
    // A side below 1, above kMaxDrawSide or NaN becomes 0, which DrawFrame answers with an empty
    // picture; 12.7 becomes 12.
    return v >= 1 && v <= engine::MovieClipNode::kMaxDrawSide ? static_cast<int>(std::floor(v)) : 0;
  };
  return {side(b.width), side(b.height)};
}

engine::Picture DrawFrame(const engine::MovieClipNode& clip, CanvasSize size) {
  if (size.w <= 0 || size.h <= 0) return {};
  engine::Picture out(size.w, size.h);
  clip.DrawInto(out, 0, 0);
  return out;
}

std::string TwoDigits(int n) {
  std::string digits = std::to_string(n);
  // 7 gives "07"; 12, 123 and negative numbers stay as they are.
  if (n >= 0 && n < 10) digits.insert(digits.begin(), '0');
  return digits;
}

bool ReadMarker(engine::MovieClipNode& clip, const std::string& name, Point& at) {
  engine::MovieNode* node = clip.ChildByName(name);
  // When the child is missing, the caller's point keeps its old value.
  if (!node) return false;
  at = {node->X(), node->Y()};
  node->SetAlpha(0);
  return true;
}

bool ReadMarker(engine::MovieClipNode& clip, const std::string& name, Rectangle& box) {
  engine::MovieNode* node = clip.ChildByName(name);
  if (!node) return false;
  box = {node->X(), node->Y(), node->Width(), node->Height()};
  node->SetAlpha(0);
  return true;
}

engine::MovieClipNode* FirstClip(const engine::MovieClipNode& clip) {
  if (clip.NumChildren() == 0) return nullptr;
  engine::MovieNode* first = clip.ChildAt(0);
  return first && first->IsClip() ? first->AsClip() : nullptr;
}

}  // namespace game::atlas
