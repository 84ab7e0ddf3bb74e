#pragma once
// The menu atlas: both glyph sheets on top, then every frame of the menu movie in one walk over
// all its scenes, shelf-packed in rows of at most 2000 pixels.
//
// Region names: a scene of exactly one frame gives the scene's name; any other frame gives the
// scene, "-", the last label seen, "_" and a two-digit counter ("100" past 99). The counter
// restarts on a new scene and on a frame whose label differs from the last one seen; a frame
// without a label keeps the last label, also into a new scene. A frame that draws nothing gives
// no region, but the counter still advances.
#include <string>
#include <vector>

#include "engine/Movie.h"
#include "engine/Picture.h"

class Atlaser {
 public:
  struct Result {
    engine::Picture sheet;
    std::string regionList;  // the TextureAtlas text
    std::string pixoXml;     // the font descriptions, glyphs at their places on the sheet
    std::string gorbXml;
    int framesTop = 0;  // y of the first row of frames
  };
  // The playheads of all three move.
  static Result Build(engine::Movie& menu, engine::Movie& pixoClip, engine::Movie& gorbClip);
  // The same without the fonts: the frames from the top (to measure the walk alone).
  static Result FramesOnly(engine::Movie& menu);
  // The region name of every frame in walk order ("" for a frame that gives no region).
  static std::vector<std::string> FrameNames(engine::Movie& menu);
};
