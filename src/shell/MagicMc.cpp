/*
 * Plays a movie through scene by scene, draws each frame, and gathers the pictures into one sheet
 * plus a text list of named regions. The constructor only adds the loading and hands the result to
 * the callback; Convert does the work on a movie already in memory. The packer fixes a picture's
 * place as it arrives, and the sheet is composed once, after the last frame.
 */
#include "shell/MagicMc.h"

#include <cmath>
#include <set>

#include "engine/Trace.h"
#include "shell/RegionList.h"
#include "shell/ShelfPacker.h"

namespace shell {
namespace {

std::string TwoDigits(int n) {
  std::string digits = std::to_string(n);
  if (n >= 0 && n < 10) digits.insert(digits.begin(), '0');
  return digits;
}

}  // namespace

MagicMc::MagicMc(const std::string& file, OnLoad onload) {
  // The callback captures only onload, not this, so the MagicMc object may be gone by the time the
  // movie arrives.
  engine::LoadMovie(
      file, [onload = std::move(onload)](std::shared_ptr<engine::Movie> movie, const std::string& error) {
        if (!movie) {
          Result failed;
          failed.error = error;
          onload(std::move(failed));
          return;
        }
        onload(Convert(*movie));
      });
}

MagicMc::Result MagicMc::Convert(engine::Movie& movie) {
  Result result;
  RegionList list;
  ShelfPacker packer(ShelfPacker::kMovieLimit, ShelfPacker::FirstPicture::Untested);
  std::vector<PlacedPicture> placed;
  std::set<std::string> names;
  bool severalScenes = movie.NumScenes() > 1;
  for (int scene = 0; scene < movie.NumScenes(); ++scene) {
    std::string running;
    std::string inEffect;  // the label in effect, followed frame by frame (a lookback would be quadratic)
    int counter = 0;
    for (int frame = 1; frame <= movie.SceneFrameCount(scene); ++frame) {
      movie.GotoFrameNumber(frame, scene);
      // A frame without a label of its own keeps the previous one: with "run" set on frame 2
      // alone, frames 1 to 3 become "_00", "-run_00" and "-run_01".
      if (std::string own = movie.CurrentFrameLabel(); !own.empty()) inEffect = std::move(own);
      const std::string& label = inEffect;
      if (label.empty()) {
        counter = -1;
        running.clear();
      } else if (label != running) {
        counter = 0;
        running = label;
      } else {
        ++counter;
      }
      std::string name = severalScenes ? movie.SceneName(scene) : "";
      if (running.empty()) {
        name += '_';
        name += TwoDigits(frame - 1);
      } else {
        name += '-';
        name += running;
      }
      if (counter >= 0) {
        name += '_';
        name += TwoDigits(counter);
      }

      engine::Picture picture = movie.Draw();
      if (picture.Empty()) {
        engine::Rect b = movie.LocalBounds();
        float w = std::floor(b.width), h = std::floor(b.height);
        // Bounds under one whole pixel either way, such as 0.9 wide, count as nothing drawn and
        // are not reported.
        if (w >= 1 && h >= 1) result.undrawn.push_back(name);  // content, but too large to draw
        continue;
      }
      // A repeated name is only traced; both pictures still go into the sheet and the list.
      if (!names.insert(name).second)
        engine::Trace("[MagicMc " + movie.MovieName() + ": region " + name +
                      " twice (label repeated in scene " + movie.SceneName(scene) + ")]");
      engine::IntRect r = packer.Place(picture.Width(), picture.Height());
      list.Add(name, r);
      placed.push_back({std::move(picture), r.x, r.y});
    }
  }
  result.ok = true;
  result.regionList = list.Text();
  result.sheet = placed.empty() ? engine::Picture(1, 1) : ComposeSheet(placed);
  return result;
}

}  // namespace shell
