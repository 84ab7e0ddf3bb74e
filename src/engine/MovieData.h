#pragma once
// The parsed form of a movie manifest, shared read-only by every playhead on it.
// Internal to the movie runtime (Movie.cpp, MovieReader.cpp, MovieRaster.cpp).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Movie.h"

namespace engine {

struct MovieBitmapDef {
  std::string id;
  std::shared_ptr<const Picture> picture;  // the whole PNG, shared by the bitmaps cut from it
  IntRect rect;                            // the first cell
  int cells = 1;                           // cells of a strip, side by side
  bool hardAlpha = false;                  // every pixel of its cells fully clear or fully opaque
};

struct MovieNodeDef {
  MovieNodeKind kind = MovieNodeKind::Marker;
  std::string name;
  float x = 0, y = 0;
  float alpha = 1;
  std::optional<ColorTransform> color;
  // Image: the bitmap and its cell (0-based).
  int bitmap = -1, cell = 0;
  // Clip: the symbol and the frame or label it shows.
  int symbol = -1, frame = 1;
  std::string label;
  // Marker.
  float width = 0, height = 0;
  // Shape.
  std::vector<std::vector<Point>> paths;
  Pixel fill{0, 0, 0, 255};
};

struct MovieFrameDef {
  std::string label;
  std::vector<MovieNodeDef> children;
};

struct MovieSceneDef {
  std::string name;
  std::vector<MovieFrameDef> frames;
};

struct MovieTimelineDef {
  std::vector<MovieSceneDef> scenes;
};

struct MovieData {
  std::string name, path;
  std::vector<MovieBitmapDef> bitmaps;
  std::vector<MovieTimelineDef> symbols;  // clip symbols: one scene each, named by the symbol's id
  MovieTimelineDef root;
};

inline const MovieFrameDef* MovieClipNode::FrameDef(int frame, int scene) const {
  if (scene < 0 || static_cast<size_t>(scene) >= timeline_->scenes.size()) return nullptr;
  const auto& frames = timeline_->scenes[scene].frames;
  if (frame < 1 || static_cast<size_t>(frame) > frames.size()) return nullptr;
  return &frames[frame - 1];
}

// What a fresh node of a definition shows, straight from the manifest: a leaf's bounds in its
// own frame, the children of the frame a nested clip starts on, and the bounds of a frame's
// children (false when they hold nothing), measured as the nodes measure themselves.
Rect LeafBounds(const MovieData& data, const MovieNodeDef& def);
const std::vector<MovieNodeDef>& StartFrameChildren(const MovieData& data, const MovieNodeDef& clip);
bool DefContentBounds(const MovieData& data, const std::vector<MovieNodeDef>& children, Rect& out);

}  // namespace engine
