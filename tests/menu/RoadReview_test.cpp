// The road's review sheet, for the eyes of whoever changes these screens or their art: every
// screen and pop-up from the disclaimer to the episode picker, in English and in Russian, at 480,
// 720 and 1080 pixels high, drawn by the real renderer and laid out in one picture per height.
//
//     BLAST_REVIEW_SHEET=/tmp/road build/debug/tests/test_menu --gtest_filter='RoadReview.*'
//
// writes /tmp/road-480.png, /tmp/road-720.png and /tmp/road-1080.png. Without the variable the
// test is skipped.
#include <cstdlib>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/Picture.h"
#include "engine/Renderer.h"
#include "menu/controls/MultiSlider.h"
#include "menu/screens/Play.h"
#include "menu/screens/Seasons.h"

namespace menutest {
namespace {

class RoadReview : public MenuTest {
 protected:
  // Draws the stage as it stands, scaled down by `shrink`.
  engine::Picture Shot(int shrink) {
    engine::Engine& e = engine::Get();
    e.renderer->Render(*e.stage);
    engine::Picture full;
    EXPECT_TRUE(e.renderer->ReadPixels(full));
    engine::Picture small(full.Width() / shrink, full.Height() / shrink);
    for (int y = 0; y < small.Height(); ++y)
      for (int x = 0; x < small.Width(); ++x) small.Set(x, y, full.At(x * shrink, y * shrink));
    return small;
  }
  template <class T>
  static T* Screen() {
    for (int i = 0; StGUI::STAGE && i < StGUI::STAGE->NumChildren(); ++i)
      if (auto* s = dynamic_cast<T*>(StGUI::STAGE->GetChildAt(i))) return s;
    return nullptr;
  }
  void Settle(int frames = 30) {
    for (int i = 0; i < frames || Main::STAGE->GetChildByName(FlashLoad::NAME); ++i) {
      RunFrames(1);
      if (i > 300) break;
    }
  }
};

TEST_F(RoadReview, Sheet) {
  const char* out = std::getenv("BLAST_REVIEW_SHEET");
  if (!out || !*out) GTEST_SKIP() << "set BLAST_REVIEW_SHEET to a path prefix to write the sheet";
  struct Height {
    int w, h, shrink;
  } heights[] = {{854, 480, 1}, {1280, 720, 2}, {1920, 1080, 3}};
  for (const Height& size : heights) {
    std::vector<engine::Picture> shots;
    for (const char* lang : {"en", "ru"}) {
      engine::Get().renderer = engine::CreateSdlRenderer(nullptr, size.w, size.h);
      ASSERT_TRUE(engine::Get().renderer) << "no offscreen renderer";
      Main::STAGE->SetStageSize(static_cast<float>(size.w), static_cast<float>(size.h));
      GMS::screenX = size.w;
      GMS::screenY = size.h;
      PlayerData::LANGUAGE = lang;
      PlayerData::FIRSTRUN = false;
      Start("disclaimer");
      Settle();
      shots.push_back(Shot(size.shrink));
      GUI::NavigateTo("disclaimer");
      Key(83);
      Key(70);  // the maker's logo
      RunFrames(2);
      shots.push_back(Shot(size.shrink));
      PlayerData::FIRSTRUN = true;  // the main menu with the controls question
      GUI::NavigateTo("menu.main");
      Settle(5);
      shots.push_back(Shot(size.shrink));
      GUI::NavigateTo("menu.main");
      Settle(5);
      shots.push_back(Shot(size.shrink));
      GUI::NavigateTo("menu.play");
      Settle(5);
      shots.push_back(Shot(size.shrink));
      Screen<Play>()->OnFace(PlayerData::GAME_quickheroes->front());
      Settle(5);
      shots.push_back(Shot(size.shrink));
      GUI::NavigateTo("menu.seasons");
      Settle(90);
      shots.push_back(Shot(size.shrink));
      if (Seasons* seasons = Screen<Seasons>(); seasons && seasons->Carousel()) seasons->OnClik("herocon");
      Settle(5);
      shots.push_back(Shot(size.shrink));
      for (const char* route : {"menu.generate", "menu.aboutgame", "dev.mainscreen"}) {
        GUI::NavigateTo(route);
        Settle(5);
        shots.push_back(Shot(size.shrink));
      }
      GUI::Clean();
    }
    // Four shots a row, the English ones first, a gap of 8 pixels around every shot.
    const int cols = 4, per = static_cast<int>(shots.size()) / 2, rowsPer = (per + cols - 1) / cols;
    const int sw = shots[0].Width(), sh = shots[0].Height();
    engine::Picture sheet(8 + cols * (sw + 8), 8 + 2 * rowsPer * (sh + 8), engine::Pixel{40, 36, 48, 255});
    for (int i = 0; i < static_cast<int>(shots.size()); ++i) {
      const int lang = i / per, k = i % per;
      sheet.Copy(shots[i], {0, 0, sw, sh}, 8 + (k % cols) * (sw + 8),
                 8 + (lang * rowsPer + k / cols) * (sh + 8));
    }
    std::string error;
    const std::string path = std::string(out) + "-" + std::to_string(size.h) + ".png";
    EXPECT_TRUE(engine::SavePng(path, sheet, &error)) << error;
  }
}

}  // namespace
}  // namespace menutest
