#pragma once
// MagicMc: a whole asset movie turned into one sheet and its region list.
//
// Every frame of every scene that draws something becomes one region, packed with a row-width
// limit of 2045. Its name: the scene's name (only when the movie has more than one scene), then
// "-" and the label in effect, or, with no label in effect, "_" and the frame's index in the
// scene from 0; then, under a label, "_" and a counter that starts at 00 on each new label.
// Numbers have two digits ("00" to "99", then three). A frame that draws nothing gives no region
// but still counts, so its sequence has a gap.
#include <functional>
#include <string>
#include <vector>

#include "engine/Movie.h"
#include "engine/Picture.h"

namespace shell {

class MagicMc {
 public:
  struct Result {
    bool ok = false;
    std::string error;       // why the movie could not be read
    engine::Picture sheet;   // the packed frames (1 x 1 and transparent when none drew anything)
    std::string regionList;  // the TextureAtlas text
    // The regions of frames with content too large to draw (left out of the sheet and the list).
    std::vector<std::string> undrawn;
  };
  using OnLoad = std::function<void(Result result)>;

  // Loads the movie in `file` and calls `onload` with the result at the next pump of the engine's
  // loop (at once when no engine is installed, as in tools); when the movie cannot be read,
  // `onload` still runs, with ok false and the reason.
  MagicMc(const std::string& file, OnLoad onload);

  // The conversion itself, of a movie already loaded (its playhead moves).
  static Result Convert(engine::Movie& movie);
};

}  // namespace shell
