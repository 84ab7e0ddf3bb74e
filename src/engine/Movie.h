#pragma once
// Asset movies: the game's animated pictures, in a format of our own.
//
// A movie is an XML manifest, "<name>.movie.xml", with the PNG files it uses beside it (paths in
// the manifest are relative to its folder and may not leave it):
//
//   <movie>
//     <bitmap id="knob" src="gui/knob.png"/>                        a whole PNG
//     <bitmap id="g1" src="font.png" x="0" y="0" width="5" height="8"/>   a rectangle of one
//     <bitmap id="run" src="run.png" frames="8"/>                    a strip of 8 equal cells
//     <clip id="head">                                                a clip symbol with its own frames
//       <frame label="cap"> ...children... </frame>
//     </clip>
//     <scene name="gui">                                              scenes in order, at least one
//       <frame label="arrows"> ...children... </frame>                frames in order; labels optional
//       <frame/>                                                      an empty frame
//     </scene>
//   </movie>
//
// Children of a frame, drawn in order (later ones on top). Each may carry name, x, y, alpha (0..1)
// and tint ("#RRGGBB": the colour is replaced, the alpha kept):
//   <image bitmap="run" frame="3"/>          a bitmap; frame picks a cell of a strip, from 1
//   <clip symbol="head" frame="2"/>          a nested clip at a frame (or label="cap")
//   <marker name="fp" width="4" height="2"/> a point or rectangle: never drawn, counted in bounds
//   <shape points="0,0 16,0 16,24" fill="#RRGGBB[AA]"/>   a polygon, filled even-odd without
//                                            anti-aliasing; <path points="..."/> children add paths
//
// Each frame lists its whole display list. A named child that code has changed (alpha, colour
// transform, a nested clip's frame) keeps the change on the following frames that hold a child
// of the same name and source, as long as no frame without it comes between.
//
// Bounds are measured from the movie's origin over every child of the current frame, markers and
// fully transparent children included, so an invisible marker rectangle fixes a frame's size; a
// nested clip whose frame holds nothing adds nothing.
// Drawing puts the origin at the picture's top-left corner; the picture is as wide and high as
// the bounds (fractions dropped). Content left of or above the origin is cut off, so drawings
// belong at and right of and below the origin.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Picture.h"

namespace engine {

class Loop;
struct MovieData;
struct MovieFrameDef;
struct MovieNodeDef;
struct MovieTimelineDef;

// A colour transform: each channel becomes channel * multiplier + offset (offsets in 0..255).
// Transforms inherit down the tree: a child's is applied first, then its parents'.
struct ColorTransform {
  float redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  float redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  // Sets the colour and keeps the alpha.
  static ColorTransform Tint(Rgb color);
  // This transform applied after `inner`.
  ColorTransform After(const ColorTransform& inner) const;
  Pixel Apply(Pixel p) const;
  bool operator==(const ColorTransform&) const = default;
};

enum class MovieNodeKind { Image, Clip, Marker, Shape };

class MovieClipNode;

// One child of a frame.
class MovieNode {
 public:
  virtual ~MovieNode() = default;
  MovieNode(const MovieNode&) = delete;
  MovieNode& operator=(const MovieNode&) = delete;

  MovieNodeKind Kind() const { return kind_; }
  bool IsClip() const { return kind_ == MovieNodeKind::Clip; }
  bool IsShape() const { return kind_ == MovieNodeKind::Shape; }
  bool IsMarker() const { return kind_ == MovieNodeKind::Marker; }
  MovieClipNode* AsClip();
  const MovieClipNode* AsClip() const;

  const std::string& Name() const { return name_; }
  // Position in the parent's frame.
  float X() const { return x_; }
  float Y() const { return y_; }
  // Size of the content bounds (a marker's rectangle; 0 x 0 for a point).
  float Width() const { return LocalBounds().width; }
  float Height() const { return LocalBounds().height; }
  // Bounds in the node's own frame, before its position; and in the parent's frame.
  virtual Rect LocalBounds() const;
  Rect Bounds() const;

  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  const ColorTransform& GetColorTransform() const { return color_; }
  void SetColorTransform(const ColorTransform& ct);

  // The paths of a shape as points in the node's frame (empty for other kinds).
  const std::vector<std::vector<Point>>& Paths() const;
  // The first path, the outline that most users want.
  const std::vector<Point>& Points() const;

 protected:
  MovieNode(std::shared_ptr<const MovieData> data, const MovieNodeDef* def);
  friend class MovieClipNode;
  friend struct MovieRaster;
  // Takes the manifest's values for everything code has not changed.
  virtual void Refresh(const MovieNodeDef* def);
  // True when the node shows the same source as def (a persisting instance).
  bool SameSource(const MovieNodeDef* def) const;
  // Makes a leaf what a fresh leaf of def would be, nothing kept from what it showed before.
  void Renew(const MovieNodeDef* def);

  std::shared_ptr<const MovieData> data_;
  const MovieNodeDef* def_ = nullptr;
  MovieNodeKind kind_ = MovieNodeKind::Marker;
  std::string name_;
  float x_ = 0, y_ = 0;
  float alpha_ = 1;
  ColorTransform color_;
  bool alphaSet_ = false, colorSet_ = false;
};

struct FrameLabel {
  std::string name;
  int frameNumber = 1;  // from 1, within its scene
};

// A clip: a timeline of scenes of frames with a playhead, showing the children of its frame.
// The movie itself is one; a nested clip has one scene named after its symbol.
class MovieClipNode : public MovieNode {
 public:
  int NumScenes() const;
  const std::string& SceneName(int scene) const;
  int SceneIndex(const std::string& name) const;  // -1 when absent
  int SceneFrameCount(int scene) const;
  // The scene's frame labels in frame order.
  std::vector<FrameLabel> SceneLabels(int scene) const;
  int TotalFrames() const;  // over all scenes

  int CurrentScene() const { return scene_; }
  const std::string& CurrentSceneName() const { return SceneName(scene_); }
  int CurrentFrameNumber() const { return frame_; }  // from 1, within the current scene
  // The label in effect: the latest label at or before the current frame in its scene ("" none).
  std::string CurrentLabel() const;
  // The label placed on the current frame itself ("" none).
  std::string CurrentFrameLabel() const;
  // The label placed on a frame of a scene ("" none, or no such frame).
  const std::string& FrameLabelOf(int frameNumber, int sceneIndex) const;

  // Each returns false and leaves the playhead where it was when the target does not exist.
  // Frames are numbered from 1 in their scene, scenes indexed from 0 (a FrameClip of the display
  // tree counts its frames by index, from 0).
  bool GotoFrameNumber(int frameNumber);  // in the current scene
  bool GotoFrameNumber(int frameNumber, int sceneIndex);
  bool GotoFrameNumber(int frameNumber, const std::string& scene);
  bool GotoLabel(const std::string& label);  // in the current scene
  bool GotoLabel(const std::string& label, const std::string& scene);
  // One frame on, into the next scene after a scene's last frame; false at the very end.
  bool NextFrame();

  // The children of the current frame. A pointer to one lasts until this clip shows another frame
  // (a named child carried over to that frame keeps its address).
  int NumChildren() const { return static_cast<int>(children_.size()); }
  MovieNode* ChildAt(int index) const;
  MovieNode* ChildByName(const std::string& name) const;  // the first of that name

  Rect LocalBounds() const override;
  // The current frame drawn from the origin into a transparent picture of the bounds' size;
  // empty when the bounds have no width or no height, and empty with a trace line when they are
  // larger than kMaxDrawSide on a side (no texture could hold the picture).
  static constexpr int kMaxDrawSide = 8192;
  Picture Draw() const;
  // The size of the picture Draw gives, as 0, 0, width, height: 0 x 0 when Draw gives an empty
  // picture (with Draw's trace line when the frame is too large).
  IntRect DrawnSize() const;
  // Draws the current frame with its origin at (x, y) of an existing picture.
  void DrawInto(Picture& target, float x, float y) const;

  // True when nothing the clip shows carries a change made by code (an alpha, a colour, a
  // nested clip's playhead): every frame it goes to then shows just what the manifest says, and
  // can be measured and drawn without being shown. FrameDrawnSize and DrawFrameInto give what
  // GotoFrameNumber(frameNumber, sceneIndex) and then DrawnSize or DrawInto would (nothing for a
  // frame that does not exist), and leave the playhead where it is; on a clip that is not
  // pristine they still draw the manifest's frame, which is not what showing it would give.
  bool Pristine() const;
  IntRect FrameDrawnSize(int frameNumber, int sceneIndex) const;
  void DrawFrameInto(int frameNumber, int sceneIndex, Picture& target, const IntRect& at) const;
  // Draws the current frame into a rectangle of an existing picture as Draw draws it into a
  // picture of the rectangle's size (origin at the rectangle's corner, content cut to the
  // rectangle), blended over what is there; nothing outside the rectangle changes. Over a
  // transparent rectangle of the bounds' size the pixels are exactly Draw's.
  void DrawInto(Picture& target, const IntRect& at) const;

 protected:
  MovieClipNode(std::shared_ptr<const MovieData> data, const MovieNodeDef* def,
                const MovieTimelineDef* timeline);
  friend struct MovieRaster;
  void Refresh(const MovieNodeDef* def) override;
  void Show(int scene, int frame);
  // The bounds of what the current frame holds; false when it holds nothing.
  bool ContentBounds(Rect& out) const;
  // The definition of a frame; null when there is no such frame.
  const MovieFrameDef* FrameDef(int frameNumber, int sceneIndex) const;

  const MovieTimelineDef* timeline_ = nullptr;
  int scene_ = 0, frame_ = 1;
  bool playheadSet_ = false;
  std::vector<std::unique_ptr<MovieNode>> children_;
  std::vector<std::unique_ptr<MovieNode>> leaving_;  // empty between frames; keeps its buffer
};

// A loaded movie: its timeline, with the playhead on frame 1 of the first scene.
class Movie : public MovieClipNode {
 public:
  // The file name without the ".movie.xml" ending ("pixomamoder", "mg.sdjgame").
  const std::string& MovieName() const;
  // The manifest's file ("" for a movie parsed from memory).
  const std::string& Path() const;
  // A fresh movie on the same data with its own playhead.
  std::shared_ptr<Movie> Clone() const;

  explicit Movie(std::shared_ptr<const MovieData> data);
};

// The manifest's file: `path` as it is when it ends in ".xml", else path + ".movie.xml".
std::string MovieFile(const std::string& path);
// The key that the font clips are stored under: the file name up to its first ".".
std::string MovieKey(const std::string& path);

// Reads a movie now. On failure: null, and `error` says what is wrong and where.
std::shared_ptr<Movie> ReadMovie(const std::string& path, std::string* error = nullptr);
// Parses a manifest held in memory; PNG paths are relative to `folder`.
std::shared_ptr<Movie> ParseMovie(const std::string& xml, const std::string& folder, const std::string& name,
                                  std::string* error = nullptr);

// Loading with a completion. The movie is read at once and `done` runs at the next pump of the
// loop: with the movie, or with null and the reason after the trace line
// "[MOVIE NOT LOADED <path>: <reason>]", so that a caller's chain always goes on.
using MovieLoaded = std::function<void(std::shared_ptr<Movie> movie, const std::string& error)>;
void LoadMovie(const std::string& path, MovieLoaded done, Loop& loop);
// The same on the installed engine's loop; without an engine (tools) `done` runs at once.
void LoadMovie(const std::string& path, MovieLoaded done);

}  // namespace engine
