#include "menu/Atlaser.h"

#include <algorithm>

#include "shell/FontMaker.h"
#include "shell/RegionList.h"
#include "shell/ShelfPacker.h"

namespace {

std::string TwoDigits(int n) {
  std::string digits = std::to_string(n);
  if (n < 10) digits.insert(digits.begin(), '0');
  return digits;
}

// One walk over every frame of every scene; `visit` gets the frame's region name.
template <class Visit>
void Walk(engine::Movie& menu, Visit&& visit) {
  int counter = 0;
  int lastScene = -1;
  std::string lastLabel;
  for (int scene = 0; scene < menu.NumScenes(); ++scene) {
    const int frames = menu.SceneFrameCount(scene);
    for (int frame = 1; frame <= frames; ++frame) {
      menu.GotoFrameNumber(frame, scene);
      std::string own = menu.CurrentFrameLabel();
      if (scene != lastScene || (!own.empty() && own != lastLabel)) counter = 0;
      lastScene = scene;
      if (!own.empty()) lastLabel = std::move(own);
      std::string name = frames == 1 ? menu.SceneName(scene)
                                     : menu.SceneName(scene) + "-" + lastLabel + "_" + TwoDigits(counter);
      visit(name);
      ++counter;
    }
  }
}

// Every frame that draws, shelf-packed from result.framesTop, and the region list.
void PackFrames(engine::Movie& menu, Atlaser::Result& result, std::vector<shell::PlacedPicture>& placed) {
  shell::ShelfPacker packer(shell::ShelfPacker::kAtlasLimit, shell::ShelfPacker::FirstPicture::Tested,
                            result.framesTop);
  shell::RegionList list;
  Walk(menu, [&](const std::string& name) {
    engine::Picture picture = menu.Draw();
    if (picture.Empty()) return;
    engine::IntRect r = packer.Place(picture.Width(), picture.Height());
    list.Add(name, r);
    placed.push_back({std::move(picture), r.x, r.y});
  });
  result.regionList = list.Text();
}

}  // namespace

std::vector<std::string> Atlaser::FrameNames(engine::Movie& menu) {
  std::vector<std::string> out;
  Walk(menu, [&](const std::string& name) {
    engine::Rect b = menu.LocalBounds();
    out.push_back(b.width >= 1 && b.height >= 1 ? name : "");
  });
  return out;
}

Atlaser::Result Atlaser::Build(engine::Movie& menu, engine::Movie& pixoClip, engine::Movie& gorbClip) {
  Result result;
  // Each font's glyphs are laid out as its own glyph sheet would be (rows of 1023), the first
  // sheet at the top and the second 1 pixel below it, and drawn straight into the atlas once it
  // exists, without a picture each.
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
  std::vector<shell::PlacedPicture> placed;
  PackFrames(menu, result, placed);
  if (placed.empty() && !pixoSheet.Count() && !gorbSheet.Count()) {
    result.sheet = engine::Picture(1, 1);
    return result;
  }
  result.sheet = shell::ComposeSheet(placed, std::max(pixoSheet.Width(), gorbSheet.Width()),
                                     std::max(pixoSheet.Height(), gorbSheet.Height()));
  pixo.DrawGlyphs(result.sheet);
  gorb.DrawGlyphs(result.sheet);
  return result;
}

Atlaser::Result Atlaser::FramesOnly(engine::Movie& menu) {
  Result result;
  std::vector<shell::PlacedPicture> placed;
  PackFrames(menu, result, placed);
  result.sheet = placed.empty() ? engine::Picture(1, 1) : shell::ComposeSheet(placed);
  return result;
}
