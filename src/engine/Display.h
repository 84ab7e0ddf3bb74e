#pragma once
// The retained display tree: containers, coloured quads, images from texture regions,
// frame clips on a shared animation clock, buttons, bitmap-font text, native TTF text,
// tweens, touch events with phases and capture, and the stages that hold them.
//
// Objects are owned by shared_ptr through their parent. A handler that removes (even
// disposes) its own object is safe: dispatch holds a reference until it returns. Anything
// kept across events should hold a std::weak_ptr.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Loop.h"
#include "engine/Picture.h"

namespace engine {

class DisplayObject;
class Sprite;
class Stage;
class RenderBatch;
class Juggler;
using DisplayPtr = std::shared_ptr<DisplayObject>;

// ---------------------------------------------------------------- textures

// A picture on the GPU, or a rectangular region of one. The root keeps its CPU picture,
// so a renderer can upload it again after a lost context.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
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

 private:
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

// One texture plus named regions (the TextureAtlas / SubTexture region list).
class TextureAtlas {
 public:
  TextureAtlas(TexturePtr texture) : texture_(std::move(texture)) {}
  // Reads a region list: root TextureAtlas, SubTexture elements with name, x, y, width, height.
  static std::unique_ptr<TextureAtlas> FromXml(TexturePtr texture, const std::string& xml,
                                               std::string* error = nullptr);

  void AddRegion(const std::string& name, Rect region);
  TexturePtr GetTexture(const std::string& name) const;  // exact name; null when absent
  // Every region whose name starts with prefix, in byte order of the names.
  std::vector<TexturePtr> GetTextures(const std::string& prefix = "") const;
  std::vector<std::string> GetNames(const std::string& prefix = "") const;
  const TexturePtr& Texture() const { return texture_; }
  void Dispose();

 private:
  TexturePtr texture_;
  std::map<std::string, TexturePtr> regions_;  // std::map keeps byte order
};

// ---------------------------------------------------------------- events

enum class TouchPhase { Began, Moved, Hover, Ended };

// One finger (or the mouse, finger 0) on one target. Bubbles from the target up to the stage.
struct TouchEvent {
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  float stageX = 0, stageY = 0;
  DisplayObject* target = nullptr;         // the object that was hit (or captured the finger)
  DisplayObject* currentTarget = nullptr;  // the object whose handler runs
  bool stopped = false;
  // The touch position in the coordinates of `space` (the target when null).
  Point Location(const DisplayObject* space = nullptr) const;
  const std::string& TargetName() const;
};

// Other events by type: "added" and "removed" (the object only, heard while it is still in
// place), "addedToStage" and "removedFromStage" (the object and everything below it, parents
// first), "triggered" (a button; bubbles) and "complete" (a clip).
struct Event {
  std::string type;
  DisplayObject* target = nullptr;
  DisplayObject* currentTarget = nullptr;
  bool bubbles = false;
  bool stopped = false;
};

// ---------------------------------------------------------------- the tree

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;
  virtual ~DisplayObject();

  // The fields a frame reads come first, so drawing touches few cache lines an object.
  float x = 0, y = 0;
  float pivotX = 0, pivotY = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;  // radians
  float alpha = 1;
  bool visible = true;
  bool touchable = true;
  std::string name;

  Sprite* Parent() const { return parent_; }
  Stage* GetStage() const;
  DisplayObject* Root();
  void RemoveFromParent(bool dispose = false);

  // Local -> parent transform.
  Matrix TransformationMatrix() const {
    if (rotation == 0) return {scaleX, 0, 0, scaleY, x - pivotX * scaleX, y - pivotY * scaleY};
    return RotatedMatrix();
  }
  // parent * TransformationMatrix(), with less work for the common unrotated object.
  Matrix ConcatTo(const Matrix& parent) const {
    if (rotation != 0) [[unlikely]]
      return parent * RotatedMatrix();
    const float lx = x - pivotX * scaleX, ly = y - pivotY * scaleY;
    return {parent.a * scaleX,
            parent.b * scaleX,
            parent.c * scaleY,
            parent.d * scaleY,
            parent.a * lx + parent.c * ly + parent.tx,
            parent.b * lx + parent.d * ly + parent.ty};
  }
  // Local -> space (the stage when null).
  Matrix TransformationTo(const DisplayObject* space) const;
  Point LocalToGlobal(Point p) const;
  Point GlobalToLocal(Point p) const;

  // Bounds in the local frame, before this object's own transform.
  virtual Rect LocalBounds() const { return {}; }
  Rect Bounds(const DisplayObject* space) const;  // in space's frame (parent's when null)
  float Width() const;                            // in the parent's frame
  float Height() const;
  void SetWidth(float w);  // by scaling
  void SetHeight(float h);

  // The deepest touchable, visible object under a point in local coordinates, or null.
  // Alpha does not matter: fully transparent objects are hit.
  virtual DisplayObject* HitTest(Point local);

  ListenerId OnTouch(std::function<void(TouchEvent&)> fn);
  ListenerId AddEventListener(const std::string& type, std::function<void(Event&)> fn);
  void RemoveEventListener(ListenerId id);
  void RemoveEventListeners();
  bool HasTouchListeners() const { return listeners_ && !listeners_->touch.empty(); }
  void DispatchEvent(Event& e);  // bubbles when e.bubbles
  void DispatchEventType(const std::string& type, bool bubbles = false);
  void DispatchTouch(TouchEvent& e);  // bubbles to the root

  // Releases listeners (and children, textures stay shared); the object draws nothing afterwards.
  virtual void Dispose();
  bool Disposed() const { return disposed_; }

  // Adds this object's quads to the batch; m is the parent's transform to the screen.
  virtual void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const;

 protected:
  friend class Sprite;
  // The axis-aligned box around this object's content transformed by m (local -> some space).
  virtual Rect BoundsWith(const Matrix& m) const;
  Sprite* parent_ = nullptr;
  bool disposed_ = false;

 private:
  // Most objects never get a listener: the lists live apart until one is added.
  struct Listeners {
    std::map<ListenerId, std::function<void(TouchEvent&)>> touch;
    std::map<ListenerId, std::pair<std::string, std::function<void(Event&)>>> events;
  };
  Matrix RotatedMatrix() const;
  bool HasEventListeners() const { return listeners_ && !listeners_->events.empty(); }
  void RunEventHandlers(Event& e, ListenerId limit);
  void RunTouchHandlers(TouchEvent& e, ListenerId limit);
  // Sends an event of `type` to top and every object below it that is still on a stage.
  static void BroadcastOnStage(const DisplayPtr& top, const std::string& type);
  std::unique_ptr<Listeners> listeners_;
};

// A container.
class Sprite : public DisplayObject {
 public:
  static std::shared_ptr<Sprite> Create() { return std::make_shared<Sprite>(); }
  ~Sprite() override;

  DisplayObject* AddChild(DisplayPtr child);
  DisplayObject* AddChildAt(DisplayPtr child, int index);
  DisplayPtr RemoveChild(DisplayObject* child, bool dispose = false);
  DisplayPtr RemoveChildAt(int index, bool dispose = false);
  void RemoveChildren(bool dispose = false);
  int NumChildren() const { return static_cast<int>(children_.size()); }
  DisplayObject* GetChildAt(int index) const;
  DisplayPtr ChildPtr(int index) const;
  DisplayObject* GetChildByName(const std::string& name) const;
  int GetChildIndex(const DisplayObject* child) const;
  void SetChildIndex(DisplayObject* child, int index);
  bool Contains(const DisplayObject* child) const;  // itself or any descendant
  const std::vector<DisplayPtr>& Children() const { return children_; }

  Rect LocalBounds() const override { return BoundsWith(Matrix{}); }  // around every child
  DisplayObject* HitTest(Point local) override;
  void Dispose() override;
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;

 protected:
  Rect BoundsWith(const Matrix& m) const override;
  void RenderChildren(RenderBatch& batch, const Matrix& full, float alpha) const;

 private:
  std::vector<DisplayPtr> children_;
};

// A filled rectangle.
class Quad : public DisplayObject {
 public:
  Quad(float width, float height, Rgb color = 0xFFFFFF) : width_(width), height_(height), color(color) {}
  static std::shared_ptr<Quad> Create(float w, float h, Rgb color = 0xFFFFFF) {
    return std::make_shared<Quad>(w, h, color);
  }
  void SetSize(float w, float h) {
    width_ = w;
    height_ = h;
  }
  Rect LocalBounds() const override { return {0, 0, width_, height_}; }
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;

 protected:
  float width_, height_;

 public:
  Rgb color;  // multiplies the texture of an Image
};

// A texture region drawn at its size (nearest sampling, always).
class Image : public Quad {
 public:
  explicit Image(TexturePtr texture);
  static std::shared_ptr<Image> Create(TexturePtr t) { return std::make_shared<Image>(std::move(t)); }
  const TexturePtr& GetTexture() const { return texture_; }
  void SetTexture(TexturePtr t);  // keeps the current size
  void ReadjustSize();            // back to the texture's size
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;

 protected:
  TexturePtr texture_;
};

// Something the animation clock advances.
class Animatable {
 public:
  virtual ~Animatable() = default;
  virtual void AdvanceTime(double seconds) = 0;
  virtual bool Finished() const { return false; }
};

// Frames of textures played at a rate on the animation clock.
class MovieClip : public Image, public Animatable {
 public:
  MovieClip(std::vector<TexturePtr> frames, double fps = 12);
  static std::shared_ptr<MovieClip> Create(std::vector<TexturePtr> frames, double fps = 12) {
    return std::make_shared<MovieClip>(std::move(frames), fps);
  }
  void Play();  // a finished clip that does not loop starts again from the first frame
  void Pause() { playing_ = false; }
  void Stop();  // pause on the first frame
  bool IsPlaying() const { return playing_; }
  bool loop = true;
  double fps;
  int NumFrames() const { return static_cast<int>(frames_.size()); }
  int CurrentFrame() const { return current_; }
  void SetCurrentFrame(int frame);
  void AddFrame(TexturePtr frame);
  // Runs when the last frame has shown its time (every lap when looping), followed by the
  // event "complete". A clip that does not loop then stays on its last frame, paused.
  std::function<void()> onComplete;
  void AdvanceTime(double seconds) override;

 private:
  friend class Juggler;
  void ShowFrame(int frame);
  const Juggler* juggler_ = nullptr;  // the clock that advances it (adding is O(1) for big layers)
  std::vector<TexturePtr> frames_;
  int current_ = 0;
  double elapsed_ = 0;
  bool playing_ = true;
  bool finished_ = false;
};

// The easing functions of tweens.
enum class Ease {
  Linear,
  EaseIn,
  EaseOut,
  EaseInOut,
  EaseOutBack,
  EaseInBack,
  EaseOutBounce,
  EaseOutElastic
};
double ApplyEase(Ease e, double t);

// Animates numeric properties of one object (held weakly) over a duration in seconds.
class Tween : public Animatable {
 public:
  Tween(const DisplayPtr& target, double seconds, Ease ease = Ease::Linear);
  static std::shared_ptr<Tween> Create(const DisplayPtr& target, double seconds, Ease ease = Ease::Linear) {
    return std::make_shared<Tween>(target, seconds, ease);
  }
  // Properties: "x", "y", "alpha", "scaleX", "scaleY", "rotation", "pivotX", "pivotY".
  Tween& Animate(const std::string& property, float to);
  Tween& MoveTo(float x, float y) { return Animate("x", x).Animate("y", y); }
  Tween& FadeTo(float a) { return Animate("alpha", a); }
  Tween& ScaleTo(float s) { return Animate("scaleX", s).Animate("scaleY", s); }
  double delay = 0;
  // A tween whose target has been released keeps its time and calls these as usual; only
  // the writes to the target stop. onComplete runs exactly once.
  std::function<void()> onStart, onUpdate, onComplete;
  void AdvanceTime(double seconds) override;
  bool Finished() const override { return finished_; }
  double Progress() const;
  DisplayObject* Target() const { return target_.lock().get(); }
  bool Targets(const DisplayObject* o) const;

 private:
  struct Prop {
    float* field = nullptr;
    std::string name;
    float from = 0, to = 0;
  };
  float* Field(const std::string& name);
  std::weak_ptr<DisplayObject> target_;
  double total_, elapsed_ = 0;
  Ease ease_;
  std::vector<Prop> props_;
  bool started_ = false, finished_ = false;
};

// The shared animation clock. Holds animatables strongly; removal during a pass is safe.
class Juggler {
 public:
  Juggler() = default;
  Juggler(const Juggler&) = delete;
  Juggler& operator=(const Juggler&) = delete;
  ~Juggler();
  void Add(std::shared_ptr<Animatable> a);
  void Remove(const Animatable* a);
  void RemoveTweensOf(const DisplayObject* target);
  bool Contains(const Animatable* a) const;
  // Clips are held weakly: they stop when their object is released.
  void AddClip(const std::shared_ptr<MovieClip>& clip);
  void AdvanceTime(double seconds);
  void Clear();
  size_t Size() const;
  // A one-shot call after a delay on the animation clock; Remove() cancels it.
  std::shared_ptr<Animatable> DelayCall(double seconds, std::function<void()> fn);

 private:
  void Compact();
  // Entries are nulled, not erased, while a pass runs: each entry present when the pass
  // starts is advanced once, entries added during it wait for the next pass.
  std::vector<std::shared_ptr<Animatable>> items_;
  std::vector<std::weak_ptr<MovieClip>> clips_;
  int passes_ = 0;
};

// ---------------------------------------------------------------- text

// A bitmap font from a font XML (font/info/common/pages/chars/char) and its glyph sheet.
class BitmapFont {
 public:
  struct Glyph {
    TexturePtr texture;
    float xOffset = 0, yOffset = 0, xAdvance = 0;
  };
  static std::shared_ptr<BitmapFont> FromXml(TexturePtr sheet, const std::string& xml,
                                             std::string* error = nullptr);
  const Glyph* Find(uint32_t codepoint) const;
  float size = 0, lineHeight = 0, base = 0;
  std::string name;
  std::map<uint32_t, Glyph> glyphs;
};

void RegisterBitmapFont(const std::string& name, std::shared_ptr<BitmapFont> font);
void UnregisterBitmapFont(const std::string& name);
std::shared_ptr<BitmapFont> GetBitmapFont(const std::string& name);

enum class Align { Left, Center, Right, Top, Bottom };

// Text in a registered bitmap font, laid out in a box, with word wrap on spaces and "\n"
// breaks. Glyphs are scaled by fontSize / the font's size (a fontSize of 0 or less: the font's
// own size). Lines below the box are dropped, the first line always shows.
class TextField : public DisplayObject {
 public:
  TextField(float width, float height, std::string text, std::string font, float fontSize, Rgb color);
  static std::shared_ptr<TextField> Create(float w, float h, std::string text, std::string font, float size,
                                           Rgb color = 0xFFFFFF) {
    return std::make_shared<TextField>(w, h, std::move(text), std::move(font), size, color);
  }
  void SetText(std::string t);
  const std::string& Text() const { return text_; }
  std::string fontName;
  float fontSize;
  Rgb color;
  Align hAlign = Align::Center, vAlign = Align::Center;
  bool autoSize = false;  // the box becomes the text's size (no wrapping)
  void SetSize(float w, float h);
  Rect TextBounds() const;  // where the glyphs fall
  Rect LocalBounds() const override;
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;

  struct Placed {
    TexturePtr texture;
    Rect where;  // in the field's frame
    uint32_t codepoint = 0;
  };
  const std::vector<Placed>& PlacedGlyphs() const;
  int NumLines() const;

 private:
  struct LaidWith {
    std::weak_ptr<BitmapFont> font;
    std::string fontName;
    float fontSize = 0, width = 0, height = 0;
    Align hAlign = Align::Left, vAlign = Align::Top;
    bool autoSize = false;
  };
  void Layout() const;
  bool NeedsLayout() const;
  std::string text_;
  mutable float width_, height_;
  mutable std::vector<Placed> glyphs_;
  mutable Rect textBounds_;
  mutable int lines_ = 0;
  mutable bool dirty_ = true;
  mutable LaidWith laid_;
};

// Text drawn by the system's TrueType font (the error screen), on an optional background.
class NativeText : public DisplayObject {
 public:
  NativeText(float width, float height, std::string text, float fontSize, Rgb color);
  void SetText(std::string t);
  const std::string& Text() const { return text_; }
  bool background = false;
  Rgb backgroundColor = 0;
  Rgb color;
  float fontSize;
  void SetSize(float w, float h);
  Rect LocalBounds() const override { return {0, 0, width_, height_}; }
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;
  // The picture of the text (rendered on demand), cut to the box.
  const TexturePtr& Rendered() const;

 private:
  std::string text_;
  float width_, height_;
  mutable TexturePtr rendered_;
  mutable float renderedSize_ = 0;
  mutable bool dirty_ = true;
};

// Renders UTF-8 text with the TrueType font into a picture wrapped at `width` (0: only at
// "\n"); used by NativeText. An empty picture when the text is empty or no font was found.
Picture RenderTrueTypeText(const std::string& text, float fontSize, Rgb color, int width);
// The TrueType font file in use (empty when none was found).
const std::string& TrueTypeFontPath();

// A button: an up and a down picture, a label; "triggered" (bubbling) when a touch that began
// on it ends over it. The button itself is the touch target, never its parts.
class Button : public Sprite {
 public:
  Button(TexturePtr up, std::string label = "", TexturePtr down = nullptr);
  static std::shared_ptr<Button> Create(TexturePtr up, std::string label = "", TexturePtr down = nullptr) {
    return std::make_shared<Button>(std::move(up), std::move(label), std::move(down));
  }
  // The font of new labels (registered name; size 0 = the font's own size).
  static inline std::string defaultFontName;
  static inline float defaultFontSize = 0;
  bool enabled = true;
  float scaleWhenDown = 0.9f;
  TextField* Label() const { return label_.get(); }
  Image* Background() const { return background_.get(); }
  void SetUpState(TexturePtr t);
  void SetDownState(TexturePtr t);
  bool IsDown() const { return pressed_; }
  DisplayObject* HitTest(Point local) override;
  // While held down (and over it) the button is drawn scaled about its centre.
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;

 private:
  void HandleTouch(TouchEvent& e);
  void ShowState(bool down);
  Rect Box() const;
  std::shared_ptr<Image> background_;
  std::shared_ptr<TextField> label_;
  TexturePtr up_, down_;
  bool pressed_ = false, shownDown_ = false;
};

// ---------------------------------------------------------------- stages

// A stage: the root of one display tree with its colour, size, animation clock and touch routing.
// Its own position, scale and rotation are not used: stage coordinates are screen pixels.
class Stage : public Sprite {
 public:
  Stage(float width, float height, Rgb stageColor = 0) : color(stageColor), width_(width), height_(height) {}
  static std::shared_ptr<Stage> Create(float w, float h, Rgb color = 0) {
    return std::make_shared<Stage>(w, h, color);
  }
  float StageWidth() const { return width_; }
  float StageHeight() const { return height_; }
  void SetStageSize(float w, float h) {
    width_ = w;
    height_ = h;
  }
  Rgb color;
  bool showStats = false;
  // Off: only one finger at a time (a second finger's touches are ignored until the first ends).
  bool multitouch = true;
  Juggler juggler;

  // Routes one finger's phase: a finger that began on an object stays with it until it ends.
  // Returns true when something was hit (or had the finger captured).
  bool HandleTouch(int finger, TouchPhase phase, float stageX, float stageY);
  virtual void CancelTouches();
  // The deepest object under the point, else the stage itself inside its area.
  DisplayObject* HitTest(Point local) override;
  void Dispose() override;
  // Fills the stage's area with its colour, then draws its children.
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;

 private:
  float width_, height_;
  std::map<int, std::weak_ptr<DisplayObject>> captured_;
};

// The native stage (the window): GPU stages drawn in order, native objects on top of them.
class NativeStage : public Stage {
 public:
  NativeStage(float w, float h) : Stage(w, h, 0) {}
  void AddGpuStage(std::shared_ptr<Stage> stage);
  void RemoveGpuStage(Stage* stage);
  const std::vector<std::shared_ptr<Stage>>& GpuStages() const { return gpu_; }
  // Touches go to native objects first, then to the GPU stages from the top. Moved and ended
  // go to the stage that took the finger's began.
  bool RouteTouch(int finger, TouchPhase phase, float x, float y);
  void CancelTouches() override;
  void AdvanceTime(double seconds);  // every stage's animation clock
  // The native stage's colour is the clear colour: it draws no area of its own.
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;
  // Only native children are hit (never the native stage itself).
  DisplayObject* HitTest(Point local) override;

 private:
  std::vector<std::shared_ptr<Stage>> gpu_;
  struct Owner {
    bool native = false;
    std::weak_ptr<Stage> stage;  // a GPU stage when not native
  };
  std::map<int, Owner> owners_;  // finger -> the stage that took its began
};

}  // namespace engine
