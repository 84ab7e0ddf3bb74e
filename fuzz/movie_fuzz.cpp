// Asset-movie manifests, read beside a folder with a few pictures (a.png 8 x 4, strip/run.png
// four cells of 8 x 8); then every frame of every scene shown, measured and, when small, drawn,
// with the nested clips walked too.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/Movie.h"
#include "engine/Picture.h"

namespace {

std::string Folder() {
  return fuzzsupport::Scratch::Get().Path() + "movie/";
}

engine::Picture Gradient(int w, int h) {
  engine::Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p.Set(x, y,
            {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 60), 90, static_cast<uint8_t>(255 - x)});
  return p;
}

bool Drawable(const engine::Rect& r) {
  return std::isfinite(r.width) && std::isfinite(r.height) && r.width * r.height <= 65536 &&
         r.width <= 4096 && r.height <= 4096;
}

// Every node a clip shows now, nested clips included.
long Nodes(const engine::MovieClipNode& clip) {
  long n = 0;
  for (int i = 0; i < clip.NumChildren(); ++i) {
    const engine::MovieNode* child = clip.ChildAt(i);
    n += 1 + (child->AsClip() ? Nodes(*child->AsClip()) : 0);
  }
  return n;
}

// Shows each frame of each scene of a clip (nested clips to `depth` levels) while the budget of
// nodes shown lasts, so that large but lawful manifests stay quick.
void Walk(engine::MovieClipNode& clip, int depth, long& budget) {
  for (int scene = 0; scene < clip.NumScenes(); ++scene) {
    clip.SceneLabels(scene);
    for (int frame = 1; frame <= clip.SceneFrameCount(scene) && budget > 0; ++frame) {
      clip.GotoFrameNumber(frame, scene);
      budget -= 1 + Nodes(clip);
      clip.CurrentLabel();
      if (Drawable(clip.LocalBounds())) clip.Draw();
      for (int i = 0; i < clip.NumChildren(); ++i) {
        engine::MovieNode* child = clip.ChildAt(i);
        child->Bounds();
        child->Points();
        child->SetAlpha(0.5f);
        if (engine::MovieClipNode* nested = child->AsClip(); nested && depth > 0)
          Walk(*nested, depth - 1, budget);
      }
      if (Drawable(clip.LocalBounds())) clip.Draw();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  engine::SavePng(Folder() + "a.png", Gradient(8, 4));
  engine::SavePng(Folder() + "strip/run.png", Gradient(32, 8));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::shared_ptr<engine::Movie> movie =
      engine::ParseMovie(fuzzsupport::Text(data, size), Folder(), "fuzz", &error);
  if (!movie) return 0;
  long budget = 300000;
  Walk(*movie, 3, budget);
  std::shared_ptr<engine::Movie> clone = movie->Clone();
  for (int frames = 0; frames < 256 && budget > 0 && clone->NextFrame(); ++frames)
    budget -= 1 + Nodes(*clone);
  return 0;
}
