// blast-author atlas: the region list that MagicMc makes of a movie, with content warnings.
#include <cstdio>
#include <map>

#include "AuthorCommands.h"
#include "engine/Movie.h"
#include "shell/MagicMc.h"

namespace author {
namespace {

// Frames that lose pixels and sequences too long for text order. A frame is drawn from the origin
// at the size of its content, so content left of or above the origin is cut off, and content that
// starts right of or below it loses as much on the far side.
void Check(engine::Movie& movie) {
  for (int s = 0; s < movie.NumScenes(); ++s) {
    std::map<std::string, int> perLabel;
    std::string label;  // in effect, followed frame by frame
    for (int f = 1; f <= movie.SceneFrameCount(s); ++f) {
      movie.GotoFrameNumber(f, s);
      if (std::string own = movie.CurrentFrameLabel(); !own.empty()) label = std::move(own);
      engine::Rect b = movie.LocalBounds();
      bool drawn = b.width >= 1 && b.height >= 1;
      if (drawn && (b.x < 0 || b.y < 0))
        std::fprintf(stderr, "warning: scene %s frame %d: content left of or above the origin is cut off\n",
                     movie.SceneName(s).c_str(), f);
      else if (drawn && (b.x > 0 || b.y > 0))
        std::fprintf(stderr,
                     "warning: scene %s frame %d: content starts right of or below the origin and loses as "
                     "much on the right or bottom (a marker at the origin keeps it whole)\n",
                     movie.SceneName(s).c_str(), f);
      if (!label.empty() && ++perLabel[label] == 101)
        std::fprintf(stderr,
                     "warning: scene %s label %s: more than 100 frames no longer sort in frame order\n",
                     movie.SceneName(s).c_str(), label.c_str());
    }
  }
}

}  // namespace

int Atlas(const Args& args) {
  Options o = ParseOptions(args, {"sheet"});
  if (!o.error.empty() || o.positional.size() != 1) {
    std::fprintf(stderr, "usage: blast-author atlas <movie> [--sheet out.png]%s%s\n",
                 o.error.empty() ? "" : "\n", o.error.c_str());
    return 2;
  }
  TraceToStderr traces;
  std::string error;
  std::shared_ptr<engine::Movie> movie = ReadMovieOrSay(o.positional[0]);
  if (!movie) return 1;
  Check(*movie);
  shell::MagicMc::Result result = shell::MagicMc::Convert(*movie);
  if (!result.undrawn.empty()) {
    for (const std::string& name : result.undrawn)
      std::fprintf(stderr, "error: region %s is too large to draw (at most %d pixels a side)\n", name.c_str(),
                   engine::MovieClipNode::kMaxDrawSide);
    std::fprintf(stderr, "atlas: %zu frame(s) could not be drawn; no atlas written\n", result.undrawn.size());
    return 1;
  }
  std::printf("%s\n", result.regionList.c_str());
  if (const std::string* sheet = o.Get("sheet")) {
    if (!engine::SavePng(*sheet, result.sheet, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace author
