// Reading movie manifests (the format is described in Movie.h).
// The reader is strict: an unknown element or attribute, a reference to a missing bitmap, clip
// or label, a number that does not parse or a PNG that cannot be read makes the whole movie fail
// with a message naming the manifest line, so that a typo in content shows at once.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <set>

#include "engine/Files.h"
#include "engine/MovieData.h"

namespace engine {
namespace {

// No coordinate, size or frame number of a manifest lies further out than this.
constexpr long kLargest = 1000000;

// A PNG path from a manifest stays inside the manifest's folder.
bool SafeRelativePath(const std::string& p) {
  // An empty path is refused here, and so is an absolute one. The loop then takes the path apart
  // at each slash: "art/hero.png" gives "art" and "hero.png", while "../hero.png", "art//hero.png"
  // and "art/" fail on a part that is "..", or empty.
  if (p.empty() || p[0] == '/') return false;
  size_t start = 0;
  while (true) {
    size_t slash = p.find('/', start);
    std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (unsigned char c : part)
      if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// Positions and sizes stay within a million pixels either way, as whole numbers do: larger ones
// only come from a broken manifest, and would ask for pictures that no memory holds.
constexpr float kMostPixels = 1000000;
// The text of kMostPixels for error messages; the two must be changed together.
constexpr const char* kPixelRange = "-1000000..1000000";

// Turns one manifest into a MovieData, for a single call of Read(). Each step returns false as
// soon as something is wrong, with the message already in error_ through Fail, and the callers
// pass that false straight up. data_ is filled in place along the way, so it may be half built
// after a failure; Read() hands it out only when every check has passed.
class Reader {
 public:
  // The folder must be empty or end with a slash, since a bitmap's src is appended to it as it
  // stands. The label is what error messages begin with.
  Reader(const std::string& xml, std::string folder, std::string label)
      : xml_(xml), folder_(std::move(folder)), label_(std::move(label)) {}

  // Returns null on failure, with the reason in Error().
  std::shared_ptr<MovieData> Read() {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml_.data(), xml_.size());
    if (!parsed) {
      // The parser's byte offset goes to the overload of Fail that counts out the line, as there
      // is no node to point at yet.
      Fail(static_cast<long>(parsed.offset), std::string("not well-formed XML: ") + parsed.description());
      return nullptr;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "movie") {
      Fail(root, "the root element must be <movie>");
      return nullptr;
    }
    data_ = std::make_shared<MovieData>();
    // The order matters: ReadBody looks names up in the indexes that Declare fills, and
    // CheckCycles reads the one scene of each symbol that ReadBody puts there.
    if (!Attributes(root, {}) || !Declare(root) || !ReadBody(root) || !CheckCycles()) return nullptr;
    // Clip symbols alone do not make a movie: they are kept apart from the root timeline, which
    // only <scene> elements fill.
    if (data_->root.scenes.empty()) {
      Fail(root, "a movie needs at least one <scene>");
      return nullptr;
    }
    return data_;
  }

  const std::string& Error() const { return error_; }

 private:
  // Bitmaps and clip symbols first, so that frames may refer to symbols declared after them.
  bool Declare(pugi::xml_node root) {
    for (pugi::xml_node n : root.children()) {
      if (n.type() != pugi::node_element) continue;
      std::string tag = n.name();
      if (tag == "bitmap") {
        if (!ReadBitmap(n)) return false;
      } else if (tag == "clip") {
        std::string id = n.attribute("id").value();
        if (id.empty()) return Fail(n, "a <clip> symbol needs an id");
        if (symbolIndex_.count(id)) return Fail(n, "clip \"" + id + "\" is declared twice");
        // The symbol gets its index and an empty timeline now, and ReadBody fills that timeline
        // later. An instance can therefore store the index of a symbol whose frames are still
        // unread.
        symbolIndex_[id] = static_cast<int>(data_->symbols.size());
        data_->symbols.emplace_back();
      } else if (tag != "scene") {
        return Fail(n, "unknown element <" + tag + "> in <movie>");
      }
    }
    return true;
  }

  // Second pass over the same elements. Bitmaps are done, and Declare has already refused unknown
  // tags, so anything else is skipped without a message.
  bool ReadBody(pugi::xml_node root) {
    std::set<std::string> sceneNames;
    for (pugi::xml_node n : root.children()) {
      if (n.type() != pugi::node_element) continue;
      std::string tag = n.name();
      if (tag == "clip") {
        if (!Attributes(n, {"id"})) return false;
        MovieSceneDef scene;
        scene.name = n.attribute("id").value();
        if (!ReadFrames(n, scene)) return false;
        // The id is known to be in the index and to be declared once, so this neither adds an
        // entry nor gives a symbol a second scene. The later checks rely on that when they use
        // scenes[0].
        data_->symbols[symbolIndex_[scene.name]].scenes.push_back(std::move(scene));
      } else if (tag == "scene") {
        if (!Attributes(n, {"name"})) return false;
        MovieSceneDef scene;
        scene.name = n.attribute("name").value();
        // A scene without a name counts as named "", so a movie can have one such scene but not
        // two.
        if (!sceneNames.insert(scene.name).second)
          return Fail(n, "scene \"" + scene.name + "\" appears twice");
        if (!ReadFrames(n, scene)) return false;
        data_->root.scenes.push_back(std::move(scene));
      }
    }
    return true;
  }

  // Reads one <bitmap>: a rectangle of a PNG, split across its width into equal cells.
  bool ReadBitmap(pugi::xml_node n) {
    if (!Attributes(n, {"id", "src", "x", "y", "width", "height", "frames"})) return false;
    MovieBitmapDef b;
    b.id = n.attribute("id").value();
    if (b.id.empty()) return Fail(n, "a <bitmap> needs an id");
    if (bitmapIndex_.count(b.id)) return Fail(n, "bitmap \"" + b.id + "\" is declared twice");
    std::string src = n.attribute("src").value();
    if (!SafeRelativePath(src))
      return Fail(n, "bitmap \"" + b.id + "\": src \"" + src + "\" is not a path inside the movie's folder");
    // A PNG named by several bitmaps is loaded once and shared. The reference points into the map,
    // so storing the loaded picture below also fills the cache for the next bitmap with the same
    // src.
    auto& picture = pictures_[src];
    if (!picture) {
      Picture loaded;
      std::string why;
      if (!LoadPng(folder_ + src, loaded, &why)) return Fail(n, "bitmap \"" + b.id + "\": " + why);
      picture = std::make_shared<const Picture>(std::move(loaded));
    }
    b.picture = picture;
    // Attributes left out keep these values: the whole picture as a single cell.
    int x = 0, y = 0, w = picture->Width(), h = picture->Height(), frames = 1;
    if (!Int(n, "x", x) || !Int(n, "y", y) || !Int(n, "width", w) || !Int(n, "height", h) ||
        !Int(n, "frames", frames))
      return false;
    // The sums cannot overflow an int, because Int() lets through nothing beyond a million either
    // way. Cells inside this rectangle are inside the picture too, so drawing can read a cell
    // without checking it again.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > picture->Width() || y + h > picture->Height())
      return Fail(n, "bitmap \"" + b.id + "\": the rectangle lies outside " + src);
    // The frames < 1 test has to come first, as it keeps the remainder from dividing by zero.
    if (frames < 1 || w % frames != 0)
      return Fail(n, "bitmap \"" + b.id + "\": " + std::to_string(w) + " pixels do not split into " +
                         std::to_string(frames) + " equal frames");
    // Only the first cell is stored. A strip 96 wide with 4 frames gives cells of 24, and cell 2
    // is later found 48 pixels to the right of x.
    b.rect = {x, y, w / frames, h};
    b.cells = frames;
    // Measured over the whole strip, not just the first cell, because the flag chooses the blend
    // for whichever cell is drawn.
    b.hardAlpha = picture->HardAlpha({x, y, w, h});
    bitmapIndex_[b.id] = static_cast<int>(data_->bitmaps.size());
    data_->bitmaps.push_back(std::move(b));
    return true;
  }

  // Reads the frames of a scene or of a clip symbol, which share one form. Each frame lists all
  // its children itself; nothing carries over from the frame before.
  bool ReadFrames(pugi::xml_node parent, MovieSceneDef& scene) {
    for (pugi::xml_node f : parent.children()) {
      if (f.type() != pugi::node_element) continue;
      if (std::string(f.name()) != "frame")
        return Fail(f, "unknown element <" + std::string(f.name()) + "> among frames");
      if (!Attributes(f, {"label"})) return false;
      MovieFrameDef frame;
      frame.label = f.attribute("label").value();
      for (pugi::xml_node c : f.children()) {
        if (c.type() != pugi::node_element) continue;
        MovieNodeDef def;
        if (!ReadNode(c, def)) return false;
        frame.children.push_back(std::move(def));
      }
      scene.frames.push_back(std::move(frame));
    }
    // With this check every scene and symbol has a frame 1, the frame a clip instance shows by
    // default.
    if (scene.frames.empty()) return Fail(parent, "\"" + scene.name + "\" has no <frame>");
    return true;
  }

  // Reads one child of a frame: first what belongs to its kind, then the position, alpha and tint
  // that all kinds share. Attributes left out keep the defaults of MovieNodeDef.
  bool ReadNode(pugi::xml_node c, MovieNodeDef& def) {
    std::string tag = c.name();
    def.name = c.attribute("name").value();
    if (tag == "image") {
      def.kind = MovieNodeKind::Image;
      if (!Attributes(c, {"name", "x", "y", "alpha", "tint", "bitmap", "frame"})) return false;
      auto it = bitmapIndex_.find(c.attribute("bitmap").value());
      if (it == bitmapIndex_.end())
        return Fail(c, "unknown bitmap \"" + std::string(c.attribute("bitmap").value()) + "\"");
      def.bitmap = it->second;
      int frame = 1;
      if (!Int(c, "frame", frame)) return false;
      // Frames count from 1 in the manifest and cells from 0 in the data, so frame 3 becomes cell
      // 2. Bitmaps are complete by now, which is why this can be checked at once, unlike the frame
      // of a clip.
      if (frame < 1 || frame > data_->bitmaps[def.bitmap].cells)
        return Fail(c,
                    "bitmap \"" + data_->bitmaps[def.bitmap].id + "\" has no frame " + std::to_string(frame));
      def.cell = frame - 1;
    } else if (tag == "clip") {
      def.kind = MovieNodeKind::Clip;
      if (!Attributes(c, {"name", "x", "y", "alpha", "tint", "symbol", "frame", "label"})) return false;
      auto it = symbolIndex_.find(c.attribute("symbol").value());
      if (it == symbolIndex_.end())
        return Fail(c, "unknown clip \"" + std::string(c.attribute("symbol").value()) + "\"");
      def.symbol = it->second;
      def.label = c.attribute("label").value();
      if (!Int(c, "frame", def.frame)) return false;
      // The symbol may be declared further down, or be the very one being read, so its frames
      // cannot be counted yet. CheckCycles looks at the instance later.
      pending_.push_back({def.symbol, def.frame, def.label, static_cast<long>(c.offset_debug())});
    } else if (tag == "marker") {
      def.kind = MovieNodeKind::Marker;
      if (!Attributes(c, {"name", "x", "y", "alpha", "tint", "width", "height"})) return false;
      if (!Float(c, "width", def.width) || !Float(c, "height", def.height)) return false;
      if (def.width < 0 || def.height < 0) return Fail(c, "a marker's size cannot be negative");
    } else if (tag == "shape") {
      def.kind = MovieNodeKind::Shape;
      if (!Attributes(c, {"name", "x", "y", "alpha", "tint", "points", "fill"})) return false;
      // A points attribute and <path> children may be used together; each adds one outline to the
      // same shape.
      if (c.attribute("points") && !Path(c, def)) return false;
      for (pugi::xml_node p : c.children()) {
        if (p.type() != pugi::node_element) continue;
        if (std::string(p.name()) != "path") return Fail(p, "a <shape> holds only <path> elements");
        if (!Attributes(p, {"points"}) || !Path(p, def)) return false;
      }
      if (def.paths.empty()) return Fail(c, "a <shape> needs points");
      if (c.attribute("fill") && !Colour(c, "fill", def.fill, true)) return false;
    } else {
      return Fail(c, "unknown element <" + tag + "> in a frame");
    }
    // Shapes are left out because their children were checked above. For the other kinds a nested
    // element is an error, while stray text is ignored.
    if (tag != "shape" && !c.first_child().empty()) {
      for (pugi::xml_node k : c.children())
        if (k.type() == pugi::node_element) return Fail(k, "<" + tag + "> holds no elements");
    }
    if (!Float(c, "x", def.x) || !Float(c, "y", def.y) || !Float(c, "alpha", def.alpha)) return false;
    if (def.alpha < 0 || def.alpha > 1) return Fail(c, "alpha must lie between 0 and 1");
    if (c.attribute("tint")) {
      Pixel p;
      if (!Colour(c, "tint", p, false)) return false;
      // Packs the colour as 0xRRGGBB. The alpha that Colour() fills in is dropped, and
      // transparency comes from the alpha attribute alone.
      def.color = ColorTransform::Tint((Rgb(p.r) << 16) | (Rgb(p.g) << 8) | p.b);
    }
    return true;
  }

  // Reads a list such as "0,0 10,0 10,10" into three points. Commas and white space are
  // interchangeable, so how the numbers are grouped in the text does not matter.
  bool Path(pugi::xml_node n, MovieNodeDef& def) {
    std::string text = n.attribute("points").value();
    std::vector<float> numbers;
    const char* s = text.c_str();
    while (true) {
      while (*s == ' ' || *s == ',' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
      if (!*s) break;
      char* end = nullptr;
      float v = std::strtof(s, &end);
      // When strtof finds no number it leaves end at s; without this test the loop would never
      // move on.
      if (end == s || !std::isfinite(v) || std::fabs(v) > kMostPixels)
        return Fail(n, "points: \"" + text + "\" is not a list of numbers within " + kPixelRange);
      numbers.push_back(v);
      s = end;
    }
    if (numbers.size() % 2 != 0) return Fail(n, "points: an x without its y");
    // The outline needs no closing point, since the fill joins the last point to the first.
    if (numbers.size() < 6) return Fail(n, "points: a path needs at least three points");
    std::vector<Point> path;
    for (size_t i = 0; i < numbers.size(); i += 2) path.push_back({numbers[i], numbers[i + 1]});
    def.paths.push_back(std::move(path));
    return true;
  }

  // Frame numbers and labels of clip instances are checked once every symbol is read.
  bool CheckCycles() {
    for (const Pending& p : pending_) {
      const MovieSceneDef& s = data_->symbols[p.symbol].scenes[0];
      // A label decides alone: when one is given, the frame number is not checked.
      if (!p.label.empty()) {
        bool found = false;
        for (const MovieFrameDef& f : s.frames) found = found || f.label == p.label;
        if (!found) return Fail(p.offset, "clip \"" + s.name + "\" has no label \"" + p.label + "\"");
      } else if (p.frame < 1 || p.frame > static_cast<int>(s.frames.size())) {
        return Fail(p.offset, "clip \"" + s.name + "\" has no frame " + std::to_string(p.frame));
      }
    }
    // 0 unvisited, 1 on the current path, 2 done. `levels` counts the clips nested in a symbol,
    // itself included; `depth` those on the current path. Both stay within kMostLevels, so the
    // walks over clips (here, in showing and in drawing) never go deeper than that.
    std::vector<int> state(data_->symbols.size(), 0), levels(data_->symbols.size(), 0);
    // Depth-first walk over the symbols, with `depth` counting from 1 at the symbol it starts
    // from. Meeting a symbol in state 1 means that the path has come back to it.
    std::function<bool(int, int)> visit = [&](int i, int depth) {
      const std::string& name = data_->symbols[i].scenes[0].name;
      if (state[i] == 1) return Fail(-1, "clip \"" + name + "\" contains itself");
      if (state[i] == 0) {
        // Stops the recursion itself on a long chain, before levels[i] is known.
        if (depth > kMostLevels)
          return Fail(-1, "clips nest more than " + std::to_string(kMostLevels) + " deep");
        state[i] = 1;
        levels[i] = 1;
        for (const MovieFrameDef& f : data_->symbols[i].scenes[0].frames)
          for (const MovieNodeDef& d : f.children) {
            if (d.kind != MovieNodeKind::Clip) continue;
            if (!visit(d.symbol, depth + 1)) return false;
            // Valid only after the visit, which sets levels[d.symbol]. If A holds B and B holds C,
            // then C gets 1, B gets 2 and A gets 3.
            levels[i] = std::max(levels[i], 1 + levels[d.symbol]);
          }
        state[i] = 2;
      }
      // Also catches symbols finished earlier, whose children are not walked again. One with 3
      // levels met at depth 99 would reach 98 + 3 = 101 and fails; with 2 levels it reaches 100
      // and passes.
      if (depth - 1 + levels[i] > kMostLevels)
        return Fail(-1, "clips nest more than " + std::to_string(kMostLevels) + " deep");
      return true;
    };
    // Starts from every symbol, so a cycle among clips that no scene uses is refused as well.
    for (size_t i = 0; i < state.size(); ++i)
      if (!visit(static_cast<int>(i), 1)) return false;
    // Must come last: the count follows clips into their symbols and would not end on a cycle.
    return CheckFrameSizes();
  }

  // Nested clips multiply: ten clips of ten clips of ten ... would make a small manifest show
  // frames of millions of nodes. A frame counts its children and, for each clip among them, the
  // largest frame of that clip's symbol (the clips are known to hold no cycle by now).
  static constexpr long kMostNodes = 100000;
  static constexpr int kMostLevels = 100;
  bool CheckFrameSizes() {
    // Per symbol, the node count of its largest frame, or -1 while not yet counted. Each symbol is
    // counted once, however many instances it has; otherwise the count would itself take as long
    // as the nesting multiplies.
    std::vector<long> largest(data_->symbols.size(), -1);
    std::function<long(const MovieTimelineDef&)> frameNodes = [&](const MovieTimelineDef& timeline) {
      long most = 0;
      for (const MovieSceneDef& scene : timeline.scenes)
        for (const MovieFrameDef& f : scene.frames) {
          long n = 0;
          for (const MovieNodeDef& d : f.children) {
            n += 1;
            if (d.kind == MovieNodeKind::Clip) {
              if (largest[d.symbol] < 0) largest[d.symbol] = frameNodes(data_->symbols[d.symbol]);
              // Ten instances of a clip whose largest frame has ten images count as 10 * (1 + 10)
              // = 110.
              n += largest[d.symbol];
            }
            // Capped one above the limit: still recognisably too many, yet small enough that sums
            // over deep nesting cannot overflow.
            n = std::min(n, kMostNodes + 1);
          }
          most = std::max(most, n);
        }
      return most;
    };
    // Starts at the root scenes, so a symbol is counted only if a scene reaches it, directly or
    // through other clips.
    if (frameNodes(data_->root) > kMostNodes)
      return Fail(
          -1, "a frame would hold more than " + std::to_string(kMostNodes) + " nodes, nested clips included");
    return true;
  }

  // Checks names only, not values. An empty list allows no attributes at all.
  bool Attributes(pugi::xml_node n, std::initializer_list<const char*> allowed) {
    for (pugi::xml_attribute a : n.attributes()) {
      bool ok = false;
      for (const char* name : allowed) ok = ok || std::string(a.name()) == name;
      if (!ok) return Fail(n, "<" + std::string(n.name()) + "> has no attribute \"" + a.name() + "\"");
    }
    return true;
  }

  // A missing attribute is not an error and leaves `out` alone, so callers set the default
  // beforehand. On failure `out` is untouched too.
  bool Float(pugi::xml_node n, const char* attr, float& out) {
    pugi::xml_attribute a = n.attribute(attr);
    if (!a) return true;
    const char* s = a.value();
    char* end = nullptr;
    float v = std::strtof(s, &end);
    // The whole value must be used up, so "12px" and an empty value fail. strtof also accepts
    // "inf" and "nan", which isfinite turns away.
    if (end == s || *end || !std::isfinite(v))
      return Fail(n, std::string(attr) + ": \"" + s + "\" is not a number");
    if (std::fabs(v) > kMostPixels)
      return Fail(n, std::string(attr) + ": \"" + s + "\" lies outside " + kPixelRange);
    out = v;
    return true;
  }

  // Works like Float() for whole numbers: a missing attribute keeps the default, and "2.5" fails
  // because reading stops at the point.
  bool Int(pugi::xml_node n, const char* attr, int& out) {
    pugi::xml_attribute a = n.attribute(attr);
    if (!a) return true;
    const char* s = a.value();
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    // A number too large for a long comes back from strtol as the largest or smallest long, which
    // this range test refuses as well.
    if (end == s || *end || v < -kLargest || v > kLargest)
      return Fail(n, std::string(attr) + ": \"" + s + "\" is not a whole number");
    out = static_cast<int>(v);
    return true;
  }

  // Unlike Float() and Int(), this fails on a missing attribute, so callers test for it first.
  bool Colour(pugi::xml_node n, const char* attr, Pixel& out, bool allowAlpha) {
    std::string s = n.attribute(attr).value();
    bool ok = s.size() > 1 && s[0] == '#' && (s.size() == 7 || (allowAlpha && s.size() == 9));
    // Every digit is checked because strtoul would also take a sign, leading spaces or a "0x".
    for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i]));
    if (!ok)
      return Fail(n, std::string(attr) + ": \"" + s + "\" is not a colour (#RRGGBB" +
                         (allowAlpha ? "[AA]" : "") + ")");
    unsigned long v = std::strtoul(s.c_str() + 1, nullptr, 16);
    // Brings both forms to RRGGBBAA: #FF8000 becomes 0xFF8000FF, that is red 255, green 128, blue
    // 0 and fully opaque.
    if (s.size() == 7) v = (v << 8) | 0xFF;
    out = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    return true;
  }

  // Lines count from 1; -1 means that the parser has no position for the node. This scans the text
  // from its start, which is affordable because it runs only for a failure.
  long Line(pugi::xml_node n) const {
    long offset = static_cast<long>(n.offset_debug());
    if (offset < 0) return -1;
    long line = 1;
    for (long i = 0; i < offset && i < static_cast<long>(xml_.size()); ++i) line += xml_[i] == '\n';
    return line;
  }

  bool Fail(pugi::xml_node n, const std::string& message) { return FailAt(Line(n), message); }
  // For places kept as byte offsets. A negative offset gives a message without a line, as for
  // cycles and sizes, which belong to no single element.
  bool Fail(long offset, const std::string& message) {
    if (offset < 0) return FailAt(-1, message);
    long line = 1;
    for (long i = 0; i < offset && i < static_cast<long>(xml_.size()); ++i) line += xml_[i] == '\n';
    return FailAt(line, message);
  }
  // Always returns false, so that a check can report and give up in one return statement.
  bool FailAt(long line, const std::string& message) {
    error_ = label_ + (line > 0 ? " line " + std::to_string(line) : "") + ": " + message;
    return false;
  }

  // The place of the instance as a byte offset: its line is only counted out when it is wrong.
  struct Pending {
    int symbol, frame;
    std::string label;
    long offset;
  };

  // Held by reference: the text must outlive the reader, as error lines are counted in it.
  const std::string& xml_;
  std::string folder_, label_, error_;
  std::shared_ptr<MovieData> data_;
  // From an id to its position in data_->bitmaps and data_->symbols, the same numbers the node
  // definitions store.
  std::map<std::string, int> bitmapIndex_, symbolIndex_;
  std::map<std::string, std::shared_ptr<const Picture>> pictures_;
  std::vector<Pending> pending_;
};

// Keeps the slash, so a file name can be appended directly: "ui/menu.movie.xml" gives "ui/", and a
// bare file name gives "".
std::string Folder(const std::string& file) {
  size_t slash = file.rfind('/');
  return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

std::string FileName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The common end of ReadMovie and ParseMovie. Without a path, error messages start with the
// movie's name instead.
std::shared_ptr<Movie> Parse(const std::string& xml, const std::string& folder, const std::string& name,
                             const std::string& path, std::string* error) {
  // An empty folder stays empty; adding a slash would turn relative PNG paths into absolute ones.
  std::string folderWithSlash = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  Reader reader(xml, folderWithSlash, path.empty() ? name : path);
  std::shared_ptr<MovieData> data = reader.Read();
  if (!data) {
    if (error) *error = reader.Error();
    return nullptr;
  }
  // The names are filled in while the data is still held here alone, before the Movie takes it
  // over.
  data->name = name;
  data->path = path;
  return std::make_shared<Movie>(std::move(data));
}

}  // namespace

// "ui/menu" becomes "ui/menu.movie.xml", while a path that already ends in ".xml" is kept as it
// is.
std::string MovieFile(const std::string& path) {
  return path.ends_with(".xml") ? path : path + ".movie.xml";
}

// Drops the folder and everything from the first dot, so "ui/menu" and "ui/menu.movie.xml" both
// give "menu". Movies of the same name in different folders share a key.
std::string MovieKey(const std::string& path) {
  std::string name = FileName(path);
  return name.substr(0, name.find('.'));
}

std::shared_ptr<Movie> ReadMovie(const std::string& path, std::string* error) {
  std::string file = MovieFile(path);
  std::optional<std::string> xml = ReadFile(file);
  if (!xml) {
    if (error) *error = "cannot read " + file;
    return nullptr;
  }
  std::string name = FileName(file);
  // Takes off ".movie.xml" (10 characters) or ".xml" (4); MovieFile makes sure that one of them is
  // there. Other dots stay, so "menu.v2.movie.xml" is named "menu.v2", although its MovieKey is
  // "menu".
  name = name.substr(0, name.size() - (name.ends_with(".movie.xml") ? 10 : 4));
  return Parse(*xml, Folder(file), name, file, error);
}

std::shared_ptr<Movie> ParseMovie(const std::string& xml, const std::string& folder, const std::string& name,
                                  std::string* error) {
  // The movie's path stays empty, as its text came from the caller; the folder serves only to find
  // the PNGs.
  return Parse(xml, folder, name, "", error);
}

}  // namespace engine
