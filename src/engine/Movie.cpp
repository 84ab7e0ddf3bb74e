// The movie runtime: playheads, the children of the current frame, bounds, loading.
#include "engine/Movie.h"

#include <algorithm>
#include <cmath>

#include "engine/Loop.h"
#include "engine/MovieData.h"
#include "engine/Trace.h"

namespace engine {

// ---------------------------------------------------------------- colour transforms

ColorTransform ColorTransform::Tint(Rgb color) {
  ColorTransform ct;
  // Zero multipliers wipe out the old colour and the offsets put the new one in its place:
  // 0xFF8000 gives offsets 255, 128 and 0. Alpha keeps multiplier 1 and offset 0.
  ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 0;
  ct.redOffset = static_cast<float>((color >> 16) & 0xFF);
  ct.greenOffset = static_cast<float>((color >> 8) & 0xFF);
  ct.blueOffset = static_cast<float>(color & 0xFF);
  return ct;
}

// Folds two transforms into one: (v * im + io) * m + o equals v * (im * m) + (io * m + o). With an
// inner 0.5 and +100 and an outer 0.5 and +10 the result is 0.25 and +60, so 200 becomes 110
// either way. The order matters, since the outer multiplier also scales the inner offset.
ColorTransform ColorTransform::After(const ColorTransform& in) const {
  ColorTransform o;
  o.redMultiplier = in.redMultiplier * redMultiplier;
  o.greenMultiplier = in.greenMultiplier * greenMultiplier;
  o.blueMultiplier = in.blueMultiplier * blueMultiplier;
  o.alphaMultiplier = in.alphaMultiplier * alphaMultiplier;
  o.redOffset = in.redOffset * redMultiplier + redOffset;
  o.greenOffset = in.greenOffset * greenMultiplier + greenOffset;
  o.blueOffset = in.blueOffset * blueMultiplier + blueOffset;
  o.alphaOffset = in.alphaOffset * alphaMultiplier + alphaOffset;
  return o;
}

Pixel ColorTransform::Apply(Pixel p) const {
  auto ch = [](uint8_t v, float mul, float off) {
    // Adding a half before the floor rounds to the nearest value: 101 * 0.5 = 50.5 gives 51. The
    // clamp has to come before the cast, because converting a float outside the range of uint8_t
    // is undefined.
    float r = std::floor(v * mul + off + 0.5f);
    return static_cast<uint8_t>(std::clamp(r, 0.0f, 255.0f));
  };
  return {ch(p.r, redMultiplier, redOffset), ch(p.g, greenMultiplier, greenOffset),
          ch(p.b, blueMultiplier, blueOffset), ch(p.a, alphaMultiplier, alphaOffset)};
}

// ---------------------------------------------------------------- nodes

namespace {
// Empty lists that outlive every call, so that Paths and Points can return a reference even when
// there is nothing to show.
const std::vector<std::vector<Point>> kNoPaths;
const std::vector<Point> kNoPoints;

std::unique_ptr<MovieNode> MakeNode(const std::shared_ptr<const MovieData>& data, const MovieNodeDef* def);
}  // namespace

MovieNode::MovieNode(std::shared_ptr<const MovieData> data, const MovieNodeDef* def)
    : data_(std::move(data)) {
  // Only the root of a movie has no definition; def_ then stays null, which SameSource and
  // LocalBounds check for.
  if (!def) {
    kind_ = MovieNodeKind::Clip;
    return;
  }
  kind_ = def->kind;
  name_ = def->name;
  MovieNode::Refresh(def);
}

// Position always follows the manifest, while alpha and colour do so only until code sets them.
// def_ moves to the new frame's definition, so the next SameSource compares with the frame shown
// last.
void MovieNode::Refresh(const MovieNodeDef* def) {
  def_ = def;
  x_ = def->x;
  y_ = def->y;
  if (!alphaSet_) alpha_ = def->alpha;
  if (!colorSet_) color_ = def->color.value_or(ColorTransform{});
}

void MovieNode::Renew(const MovieNodeDef* def) {
  kind_ = def->kind;
  name_ = def->name;
  // Cleared before Refresh, which would otherwise keep the alpha and colour set on the node's
  // former content.
  alphaSet_ = colorSet_ = false;
  MovieNode::Refresh(def);
}

// Position, alpha, a clip's starting frame and a shape's points are not compared, so a named child
// may move or change these between frames and still be the same instance. Only an image's bitmap
// and a clip's symbol must match besides kind and name.
bool MovieNode::SameSource(const MovieNodeDef* def) const {
  if (!def_ || def->kind != kind_ || def->name != name_) return false;
  if (kind_ == MovieNodeKind::Image) return def->bitmap == def_->bitmap;
  if (kind_ == MovieNodeKind::Clip) return def->symbol == def_->symbol;
  return true;
}

// The cast relies on each node of kind Clip being a MovieClipNode; MakeNode and the clip
// constructor keep that true.
MovieClipNode* MovieNode::AsClip() {
  return IsClip() ? static_cast<MovieClipNode*>(this) : nullptr;
}
const MovieClipNode* MovieNode::AsClip() const {
  return IsClip() ? static_cast<const MovieClipNode*>(this) : nullptr;
}

Rect LeafBounds(const MovieData& data, const MovieNodeDef& def) {
  switch (def.kind) {
    case MovieNodeKind::Image: {
      const MovieBitmapDef& b = data.bitmaps[def.bitmap];
      return {0, 0, static_cast<float>(b.rect.width), static_cast<float>(b.rect.height)};
    }
    case MovieNodeKind::Marker:
      return {0, 0, def.width, def.height};
    case MovieNodeKind::Shape: {
      // Starting from inverted infinities lets the first point set all four edges, so a shape away
      // from the origin is not stretched to it: points 4,2 and 10,8 give x 4, y 2, width 6, height
      // 6.
      float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
      for (const auto& path : def.paths)
        for (const Point& p : path) {
          x0 = std::min(x0, p.x);
          y0 = std::min(y0, p.y);
          x1 = std::max(x1, p.x);
          y1 = std::max(y1, p.y);
        }
      return {x0, y0, x1 - x0, y1 - y0};
    }
    // A clip has no size of its own here; it is measured through its children, by DefContentBounds
    // from the manifest or by ContentBounds from live nodes.
    case MovieNodeKind::Clip:
      break;
  }
  return {};
}

Rect MovieNode::LocalBounds() const {
  if (!def_) return {};
  return LeafBounds(*data_, *def_);
}

Rect MovieNode::Bounds() const {
  Rect r = LocalBounds();
  r.x += x_;
  r.y += y_;
  return r;
}

void MovieNode::SetAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
  // Set even when the value equals the manifest's: from now on Refresh leaves the alpha alone, and
  // Pristine is false for the clip that holds this node.
  alphaSet_ = true;
}

void MovieNode::SetColorTransform(const ColorTransform& ct) {
  color_ = ct;
  colorSet_ = true;
}

const std::vector<std::vector<Point>>& MovieNode::Paths() const {
  return kind_ == MovieNodeKind::Shape && def_ ? def_->paths : kNoPaths;
}

const std::vector<Point>& MovieNode::Points() const {
  const auto& paths = Paths();
  return paths.empty() ? kNoPoints : paths.front();
}

// ---------------------------------------------------------------- clips

MovieClipNode::MovieClipNode(std::shared_ptr<const MovieData> data, const MovieNodeDef* def,
                             const MovieTimelineDef* timeline)
    : MovieNode(std::move(data), def), timeline_(timeline) {
  kind_ = MovieNodeKind::Clip;
  int frame = 1;
  // A label takes precedence over the frame number. The first frame with that label wins, and an
  // unknown label leaves the clip on frame 1.
  if (def && !def->label.empty()) {
    for (const FrameLabel& l : SceneLabels(0))
      if (l.name == def->label) {
        frame = l.frameNumber;
        break;
      }
  } else if (def) {
    frame = def->frame;
  }
  // Calls Show directly, not GotoFrameNumber, so playheadSet_ stays false and the manifest may
  // still move this clip. Show creates the children, whose constructors do the same, so the whole
  // nested tree is built here.
  Show(0, frame);
}

const std::vector<MovieNodeDef>& StartFrameChildren(const MovieData& data, const MovieNodeDef& clip) {
  const MovieSceneDef& scene = data.symbols[clip.symbol].scenes[0];
  // As a fresh clip starts: on its label's first frame (the first frame when no frame has it),
  // else on its frame number.
  int frame = clip.frame;
  if (!clip.label.empty()) {
    frame = 1;
    for (size_t i = 0; i < scene.frames.size(); ++i)
      if (scene.frames[i].label == clip.label) {
        frame = static_cast<int>(i) + 1;
        break;
      }
  }
  return scene.frames[frame - 1].children;
}

// Measures a frame from its definitions alone, creating no nodes, and recurses into the starting
// frames of nested clips. When nothing has content it returns false and leaves `out` untouched.
bool DefContentBounds(const MovieData& data, const std::vector<MovieNodeDef>& children, Rect& out) {
  bool any = false;
  Rect all;  // gathered here and written out once
  for (const MovieNodeDef& def : children) {
    Rect b;
    if (def.kind == MovieNodeKind::Clip) {
      if (!DefContentBounds(data, StartFrameChildren(data, def), b)) continue;
    } else {
      b = LeafBounds(data, def);
    }
    b.x += def.x;
    b.y += def.y;
    // The first bounds are taken as they are, so the default rectangle at the origin never enters
    // the union.
    all = any ? Union(all, b) : b;
    any = true;
  }
  if (any) out = all;
  return any;
}

// Looks at the children and, through nested clips, at everything below them. This clip's own
// alpha, colour and playhead do not count, so stepping through frames does not by itself make it
// false.
bool MovieClipNode::Pristine() const {
  for (const auto& c : children_) {
    if (c->alphaSet_ || c->colorSet_) return false;
    if (const MovieClipNode* clip = c->AsClip(); clip && (clip->playheadSet_ || !clip->Pristine()))
      return false;
  }
  return true;
}

void MovieClipNode::Refresh(const MovieNodeDef* def) {
  MovieNode::Refresh(def);
  // Once code has moved this clip's playhead, a parent changing frames no longer moves it.
  if (playheadSet_) return;
  int frame = def->frame;
  if (!def->label.empty())
    for (const FrameLabel& l : SceneLabels(0))
      if (l.name == def->label) {
        frame = l.frameNumber;
        break;
      }
  // Showing the same frame again would rebuild the unnamed children and lose changes made to them.
  if (frame != frame_) Show(0, frame);
}

int MovieClipNode::NumScenes() const {
  return static_cast<int>(timeline_->scenes.size());
}

const std::string& MovieClipNode::SceneName(int scene) const {
  return timeline_->scenes.at(scene).name;
}

int MovieClipNode::SceneIndex(const std::string& name) const {
  for (int i = 0; i < NumScenes(); ++i)
    if (timeline_->scenes[i].name == name) return i;
  return -1;
}

int MovieClipNode::SceneFrameCount(int scene) const {
  return static_cast<int>(timeline_->scenes.at(scene).frames.size());
}

std::vector<FrameLabel> MovieClipNode::SceneLabels(int scene) const {
  std::vector<FrameLabel> out;
  const auto& frames = timeline_->scenes.at(scene).frames;
  out.reserve(frames.size());
  for (size_t i = 0; i < frames.size(); ++i)
    if (!frames[i].label.empty()) out.push_back({frames[i].label, static_cast<int>(i) + 1});
  return out;
}

int MovieClipNode::TotalFrames() const {
  int n = 0;
  for (const auto& s : timeline_->scenes) n += static_cast<int>(s.frames.size());
  return n;
}

std::string MovieClipNode::CurrentLabel() const {
  const auto& frames = timeline_->scenes[scene_].frames;
  // Walks back from the current frame to the nearest label. With labels on frames 1 and 4, frame 3
  // gives the first and frame 6 the second; labels of earlier scenes are not searched.
  for (int i = frame_ - 1; i >= 0; --i)
    if (!frames[i].label.empty()) return frames[i].label;
  return "";
}

std::string MovieClipNode::CurrentFrameLabel() const {
  return timeline_->scenes[scene_].frames[frame_ - 1].label;
}

const std::string& MovieClipNode::FrameLabelOf(int frame, int scene) const {
  static const std::string kNone;
  const MovieFrameDef* def = FrameDef(frame, scene);
  return def ? def->label : kNone;
}

bool MovieClipNode::GotoFrameNumber(int frame) {
  return GotoFrameNumber(frame, scene_);
}

bool MovieClipNode::GotoFrameNumber(int frame, int scene) {
  // The one range check for all the Goto methods, made before anything changes; Show itself checks
  // nothing. It also rejects the -1 that SceneIndex returns for an unknown scene name.
  if (scene < 0 || scene >= NumScenes() || frame < 1 || frame > SceneFrameCount(scene)) return false;
  playheadSet_ = true;
  Show(scene, frame);
  return true;
}

bool MovieClipNode::GotoFrameNumber(int frame, const std::string& scene) {
  return GotoFrameNumber(frame, SceneIndex(scene));
}

bool MovieClipNode::GotoLabel(const std::string& label) {
  if (label.empty()) return false;
  for (const FrameLabel& l : SceneLabels(scene_))
    if (l.name == label) return GotoFrameNumber(l.frameNumber, scene_);
  return false;
}

bool MovieClipNode::GotoLabel(const std::string& label, const std::string& scene) {
  int s = SceneIndex(scene);
  if (s < 0 || label.empty()) return false;
  for (const FrameLabel& l : SceneLabels(s))
    if (l.name == label) return GotoFrameNumber(l.frameNumber, s);
  return false;
}

// With scenes of 3 and 2 frames the steps run 1, 2, 3, then 1, 2 of the next scene, then false.
// Each step counts as a move made by code, as it goes through GotoFrameNumber.
bool MovieClipNode::NextFrame() {
  if (frame_ < SceneFrameCount(scene_)) return GotoFrameNumber(frame_ + 1, scene_);
  if (scene_ + 1 < NumScenes()) return GotoFrameNumber(1, scene_ + 1);
  return false;
}

MovieNode* MovieClipNode::ChildAt(int index) const {
  return index >= 0 && index < NumChildren() ? children_[index].get() : nullptr;
}

MovieNode* MovieClipNode::ChildByName(const std::string& name) const {
  for (const auto& c : children_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

void MovieClipNode::Show(int scene, int frame) {
  scene_ = scene;
  frame_ = frame;
  // The old children go to leaving_ and the list keeps its buffer, so that stepping through
  // frames allocates nothing once the lists have grown.
  leaving_.swap(children_);
  children_.clear();
  const std::vector<MovieNodeDef>& defs = timeline_->scenes[scene].frames[frame - 1].children;
  // Null marks a slot still to be filled; the second pass relies on it to skip the children
  // carried over by the first.
  children_.resize(defs.size());
  // First the named children that carry over, each to the first old child of its name and
  // source; then fresh nodes for the rest.
  for (size_t i = 0; i < defs.size(); ++i) {
    const MovieNodeDef& def = defs[i];
    if (def.name.empty()) continue;
    for (auto& o : leaving_)
      if (o && o->SameSource(&def)) {
        children_[i] = std::move(o);
        children_[i]->Refresh(&def);
        break;
      }
  }
  // A leaf that does not carry over is made fresh again for a new leaf (a leaf is nothing but
  // its fields); clips are always new.
  size_t spare = 0;
  for (size_t i = 0; i < defs.size(); ++i) {
    if (children_[i]) continue;
    const MovieNodeDef& def = defs[i];
    if (def.kind != MovieNodeKind::Clip) {
      while (spare < leaving_.size() && !(leaving_[spare] && !leaving_[spare]->IsClip())) ++spare;
      if (spare < leaving_.size()) {
        children_[i] = std::move(leaving_[spare++]);
        children_[i]->Renew(&def);
        continue;
      }
    }
    children_[i] = MakeNode(data_, &def);
  }
  // Destroys the old nodes that found no place, which ends the life of pointers to them, but keeps
  // the capacity for the next swap.
  leaving_.clear();
}

// A nested clip that shows nothing on its frame has no content and adds nothing; every other
// child counts, markers and points included.
bool MovieClipNode::ContentBounds(Rect& out) const {
  bool any = false;
  for (const auto& c : children_) {
    Rect b;
    if (const MovieClipNode* clip = c->AsClip()) {
      // ContentBounds is asked instead of Bounds because LocalBounds turns "nothing" into an empty
      // rectangle, which could not be told from a point marker that does count.
      if (!clip->ContentBounds(b)) continue;
      b.x += clip->X();
      b.y += clip->Y();
    } else {
      b = c->Bounds();
    }
    out = any ? Union(out, b) : b;
    any = true;
  }
  return any;
}

Rect MovieClipNode::LocalBounds() const {
  Rect r;
  ContentBounds(r);
  return r;
}

namespace {
std::unique_ptr<MovieNode> MakeNode(const std::shared_ptr<const MovieData>& data, const MovieNodeDef* def) {
  // The constructors of MovieClipNode and MovieNode are protected, so these local types open them
  // to make_unique. The timeline pointer leads into the shared data, which the node keeps alive
  // through data_.
  struct Clip : MovieClipNode {
    Clip(const std::shared_ptr<const MovieData>& d, const MovieNodeDef* n)
        : MovieClipNode(d, n, &d->symbols[n->symbol]) {}
  };
  struct Leaf : MovieNode {
    Leaf(const std::shared_ptr<const MovieData>& d, const MovieNodeDef* n) : MovieNode(d, n) {}
  };
  if (def->kind == MovieNodeKind::Clip) return std::make_unique<Clip>(data, def);
  return std::make_unique<Leaf>(data, def);
}
}  // namespace

// ---------------------------------------------------------------- movies

Movie::Movie(std::shared_ptr<const MovieData> data) : MovieClipNode(data, nullptr, &data->root) {}

const std::string& Movie::MovieName() const {
  return data_->name;
}
const std::string& Movie::Path() const {
  return data_->path;
}

std::shared_ptr<Movie> Movie::Clone() const {
  // Only the immutable data is shared. The copy starts on frame 1 of the first scene and takes
  // over neither the playhead nor changes made to children.
  return std::make_shared<Movie>(data_);
}

void LoadMovie(const std::string& path, MovieLoaded done, Loop& loop) {
  std::string error;
  std::shared_ptr<Movie> movie = ReadMovie(path, &error);
  if (!movie) Trace("[MOVIE NOT LOADED " + path + ": " + error + "]");
  // Posted on success and failure alike, so `done` runs once in a later completion step and never
  // before LoadMovie returns. The lambda owns the movie until then; after a failure it passes null
  // with the reason.
  loop.Post([done = std::move(done), movie = std::move(movie), error] { done(movie, error); });
}

}  // namespace engine
