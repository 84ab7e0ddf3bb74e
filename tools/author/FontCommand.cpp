// blast-author font: the font XML that FontMaker makes of a font clip.
#include <cstdio>

#include "AuthorCommands.h"
#include "engine/Movie.h"
#include "shell/FontMaker.h"

namespace author {

int Font(const Args& args) {
  Options o = ParseOptions(args, {"face", "sheet"});
  if (!o.error.empty() || o.positional.size() != 1) {
    std::fprintf(stderr, "usage: blast-author font <font movie> [--face name] [--sheet out.png]%s%s\n",
                 o.error.empty() ? "" : "\n", o.error.c_str());
    return 2;
  }
  TraceToStderr traces;
  std::string error;
  std::shared_ptr<engine::Movie> clip = ReadMovieOrSay(o.positional[0]);
  if (!clip) return 1;
  // Every glyph frame should be as tall as the line, or text would not share one top.
  clip->GotoFrameNumber(1, 0);
  float line = clip->LocalBounds().height;
  for (const engine::FrameLabel& l : clip->SceneLabels(0)) {
    clip->GotoFrameNumber(l.frameNumber, 0);
    if (clip->LocalBounds().height < line)
      std::fprintf(stderr, "warning: glyph \"%s\" is shorter than the line\n", l.name.c_str());
  }
  const std::string* face = o.Get("face");
  shell::FontMaker font(face ? *face : engine::MovieKey(o.positional[0]), *clip);
  std::printf("%s\n", font.FontXML.c_str());
  if (const std::string* sheet = o.Get("sheet")) {
    if (!engine::SavePng(*sheet, *font.FontBitmapData, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace author
