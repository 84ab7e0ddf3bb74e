#include "menu/Atlaser.h"

#include <algorithm>
#include <charconv>

#include "shell/FontMaker.h"
#include "shell/RegionList.h"
#include "shell/ShelfPacker.h"

namespace {

// A counter with at least two digits ("07", "99", "100").
void AppendTwoDigits(std::string& out, int n) {
  if (n < 10) out += '0';
  char digits[12];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// One walk over every frame of every scene; `visit` gets the frame's region name and place in
// the movie. With `show` the playhead goes to each frame; without, the frames are only named
// (for a pristine movie, whose frames can be measured and drawn unshown) and the playhead ends
// on the last frame all the same.
template <class Visit>
void Walk(engine::Movie& menu, bool show, Visit&& visit) {
  int counter = 0;
  int lastScene = -1, lastFrame = 0;
  std::string lastLabel, name;
  for (int scene = 0; scene < menu.NumScenes(); ++scene) {
    const int frames = menu.SceneFrameCount(scene);
    for (int frame = 1; frame <= frames; ++frame) {
      if (show) menu.GotoFrameNumber(frame, scene);
      const std::string& own = menu.FrameLabelOf(frame, scene);
      if (scene != lastScene || (!own.empty() && own != lastLabel)) counter = 0;
      lastScene = scene;
      lastFrame = frame;
      if (!own.empty()) lastLabel = own;
      name = menu.SceneName(scene);
      if (frames != 1) {
        name += '-';
        name += lastLabel;
        name += '_';
        AppendTwoDigits(name, counter);
      }
      visit(name, frame, scene);
      ++counter;
    }
  }
  if (!show && lastFrame) menu.GotoFrameNumber(lastFrame, lastScene);
}

struct LaidFrame {
  int frame, scene;
  engine::IntRect at;
};

// Every frame that draws, shelf-packed from result.framesTop, and the region list. A pristine
// movie's frames are only laid out, to be drawn straight into the sheet (DrawFrames); any other
// movie's are drawn into pictures of their own as the walk goes.
struct Frames {
  shell::ShelfPacker packer;
  std::vector<LaidFrame> laid;
  std::vector<shell::PlacedPicture> placed;

  Frames(engine::Movie& menu, Atlaser::Result& result)
      : packer(shell::ShelfPacker::kAtlasLimit, shell::ShelfPacker::FirstPicture::Tested, result.framesTop) {
    shell::RegionList list;
    const bool unshown = menu.Pristine();
    Walk(menu, !unshown, [&](const std::string& name, int frame, int scene) {
      if (unshown) {
        engine::IntRect size = menu.FrameDrawnSize(frame, scene);
        if (size.width == 0) return;
        engine::IntRect r = packer.Place(size.width, size.height);
        list.Add(name, r);
        laid.push_back({frame, scene, r});
        return;
      }
      engine::Picture picture = menu.Draw();
      if (picture.Empty()) return;
      engine::IntRect r = packer.Place(picture.Width(), picture.Height());
      list.Add(name, r);
      placed.push_back({std::move(picture), r.x, r.y});
    });
    result.regionList = list.Text();
  }

  void Draw(const engine::Movie& menu, engine::Picture& sheet) const {
    for (const LaidFrame& f : laid) menu.DrawFrameInto(f.frame, f.scene, sheet, f.at);
  }
};

}  // namespace

std::vector<std::string> Atlaser::FrameNames(engine::Movie& menu) {
  std::vector<std::string> out;
  Walk(menu, true, [&](const std::string& name, int, int) {
    engine::Rect b = menu.LocalBounds();
    out.push_back(b.width >= 1 && b.height >= 1 ? name : "");
  });
  return out;
}

Atlaser::Result Atlaser::Build(engine::Movie& menu, engine::Movie& pixoClip, engine::Movie& gorbClip) {
  Result result;
  // Each font's glyphs are laid out as its own glyph sheet would be (rows of 1023), the first
  // sheet at the top and the second 1 pixel below it; the frames follow below both. Glyphs and
  // frames are drawn straight into the atlas once its size is known, without a picture each.
  shell::ShelfPacker pixoSheet(shell::ShelfPacker::kFontLimit);
  shell::FontMaker pixo = shell::FontMaker::LayOut(
      "pixomamoder", pixoClip, [&](int width, int height) { return pixoSheet.Place(width, height); });
  const int h1 = pixoSheet.Count() ? pixoSheet.Height() : 1;
  shell::ShelfPacker gorbSheet(shell::ShelfPacker::kFontLimit, shell::ShelfPacker::FirstPicture::Tested,
                               h1 + 1);
  shell::FontMaker gorb = shell::FontMaker::LayOut(
      "gorb", gorbClip, [&](int width, int height) { return gorbSheet.Place(width, height); });
  const int h2 = gorbSheet.Count() ? gorbSheet.Height() - (h1 + 1) : 1;
  result.pixoXml = std::move(pixo.FontXML);
  result.gorbXml = std::move(gorb.FontXML);

  result.framesTop = h1 + 1 + h2 + 1;
  Frames frames(menu, result);
  if (!frames.packer.Count() && !pixoSheet.Count() && !gorbSheet.Count()) {
    result.sheet = engine::Picture(1, 1);
    return result;
  }
  result.sheet = shell::ComposeSheet(
      frames.placed, std::max({pixoSheet.Width(), gorbSheet.Width(), frames.packer.Width()}),
      std::max({pixoSheet.Height(), gorbSheet.Height(), frames.packer.Height()}));
  frames.Draw(menu, result.sheet);
  pixo.DrawGlyphs(result.sheet);
  gorb.DrawGlyphs(result.sheet);
  return result;
}

Atlaser::Result Atlaser::FramesOnly(engine::Movie& menu) {
  Result result;
  Frames frames(menu, result);
  if (!frames.packer.Count()) {
    result.sheet = engine::Picture(1, 1);
    return result;
  }
  result.sheet = shell::ComposeSheet(frames.placed, frames.packer.Width(), frames.packer.Height());
  frames.Draw(menu, result.sheet);
  return result;
}
