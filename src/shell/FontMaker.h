#pragma once
// FontMaker: a bitmap font built from a font clip.
//
// In the clip's first scene every frame label names one character: the label itself, or "@"
// followed by the character for characters that cannot begin a label ("@5", "@ ", "@@"). The
// labelled frame shows the glyph; the clip's height at its first frame is the font's size and
// line height. The description is the XML form of the AngelCode bitmap-font format:
//   <font>
//   <info face="pixomamoder" size="8"/>
//   <common lineHeight='8'/>
//   <pages>
//   <page id='0'/>
//   </pages>
//   <chars>
//   <char id='65' x='0' y='0' width='5' height='8' xoffset='0' yoffset='0' xadvance='6' page='0'/>
//   </chars>
//   </font>
// with xadvance = width + 1 and no kerning.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Movie.h"
#include "engine/Picture.h"

namespace shell {

class FontMaker {
 public:
  // Takes a glyph picture into the caller's sheet and returns where it went.
  using PlaceFunction = std::function<engine::IntRect(engine::Picture glyph)>;
  // Takes a glyph's size and returns its place on the caller's sheet.
  using PlaceSize = std::function<engine::IntRect(int width, int height)>;

  // Without a place function the glyphs are packed into the maker's own sheet (row-width limit
  // 1023) and `fromY` is added to every glyph's y; with one, each glyph goes to the function and
  // its char takes the returned position. The clip's playhead moves.
  FontMaker(const std::string& face, engine::Movie& clip, int fromY = 0,
            PlaceFunction placeFunction = nullptr);

  // The glyphs laid out on the caller's sheet without being drawn: `place` gets each glyph's
  // size (in label order) and its char takes the returned position. DrawGlyphs then draws them
  // there, so that no glyph needs a picture of its own. The clip must live until then.
  static FontMaker LayOut(const std::string& face, engine::Movie& clip, const PlaceSize& place);
  // Draws every glyph laid out by LayOut at its place, pixel for pixel as the glyph's own
  // picture would hold it, over a sheet that is transparent there. The playhead moves and ends
  // where LayOut left it.
  void DrawGlyphs(engine::Picture& sheet) const;

  std::string FontXML;                            // the description
  std::optional<engine::Picture> FontBitmapData;  // the own glyph sheet; none with a place function

  // Releases the glyph sheet and the description.
  void Clean();

 private:
  struct LaidGlyph {
    int frameNumber;
    engine::IntRect at;
  };
  FontMaker() = default;
  // Walks the labels, writes the description and hands every glyph that draws to `glyph`
  // (frame number, width, height), which returns its place (before fromY).
  template <class Glyph>
  void Walk(const std::string& face, engine::Movie& clip, int fromY, Glyph&& glyph);

  engine::Movie* clip_ = nullptr;
  std::vector<LaidGlyph> laid_;
  int lastFrame_ = 0;     // the frame LayOut ended on
  bool unshown_ = false;  // the glyphs measured without showing their frames (a pristine clip)
};

}  // namespace shell
