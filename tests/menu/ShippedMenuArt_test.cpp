// The shipped menu art has every region the menu's screens look up.
#include "MenuFixture.h"
#include "engine/Movie.h"
#include "shell/FontMaker.h"

namespace {

using menutest::MenuTest;

// Gathers the region names as the screens build them, prefix, name and "_00", and looks each one
// up in the two atlases. The name is printed on failure, so one run lists everything that is
// absent.
TEST_F(MenuTest, TheShippedMenuAtlasesHoldEveryRegionTheScreensNeed) {
  Start("menu.main");
  std::vector<std::string> menu = {"colorblink", "blastmirelogo", "tamsulogo", "bcos-off_00",
                                   "achvs-NOFOTO_00"};
  for (const char* b : {"regular", "close", "ok", "left", "right", "copy", "epi", "ask", "ranhero", "logout",
                        "plus", "minus", "small", "midb", "herbut", "custset", "edher", "filter", "res"}) {
    // These buttons have two pictures, the normal one and one with OFF in its name.
    menu.push_back(std::string("button-") + b + "_00");
    menu.push_back(std::string("button-") + b + "OFF_00");
  }
  // These three have only the normal picture, so no OFF name is asked for.
  for (const char* b : {"gPlay", "gLogin", "color"}) menu.push_back(std::string("button-") + b + "_00");
  for (const char* i :
       {"switcherON", "switcherOFF", "sliderBar", "Xhealth", "Xspeed", "Xjump", "Xfly", "Xfire", "Xsk"})
    menu.push_back(std::string("icon-") + i + "_00");
  for (const char* s : {"vk", "facebook", "steam", "insta", "tumblr"})
    menu.push_back(std::string("bsoc-") + s + "_00");
  for (const char* a : {"achievement_the_first", "achievement_recruit", "achievement_badguyminator",
                        "achievement_engineer", "achievement_maximal_gorb"})
    menu.push_back(std::string("achvs-") + a + "_00");
  for (const char* u : {"pause", "arrows", "fire", "jump", "hs"})
    menu.push_back(std::string("buiscale-") + u + "_00");
  for (const std::string& name : menu) EXPECT_TRUE(StGUI::atlas->GetTexture(name)) << name;
  // An unknown name gives null, which shows that the lookups above can fail.
  EXPECT_FALSE(StGUI::atlas->GetTexture("button-gPlayOFF_00"));

  std::vector<std::string> bodys = {"heroes-black_00", "bparts-skin_00", "bparts-shadow_00"};
  for (const std::string& hero : GUI::HERO_NAMES) bodys.push_back("heroes-" + hero + "_00");
  for (const auto* slot :
       {&game::HeroWear::head, &game::HeroWear::body, &game::HeroWear::leg, &game::HeroWear::weapon})
    for (const auto& item : *slot) {
      // The lists are told apart by address, and each has its own prefix in the atlas.
      const std::string prefix = slot == &game::HeroWear::head   ? "head-"
                                 : slot == &game::HeroWear::body ? "body-"
                                 : slot == &game::HeroWear::leg  ? "leg-"
                                                                 : "weapon-";
      // An item whose name equals its type is left out: no region is asked for it.
      if (item->name != item->type) bodys.push_back(prefix + item->name + "_00");
    }
  for (const std::string& name : bodys) EXPECT_TRUE(StGUI::bodys->GetTexture(name)) << name;
}

}  // namespace

namespace {

// The menu's font, drawn from the menu atlas, looks exactly as the same font drawn from its own
// glyph sheet: no glyph may slip by a column on the shared texture.
TEST_F(MenuTest, TextFromTheMenuAtlasDrawsLikeTheFontsOwnSheet) {
  // Starting the menu makes the font "pixo" available, drawn from the shared atlas.
  Start("menu.main");
  // Made without a window; the picture is read back by Snapshot.
  auto renderer = engine::CreateSdlRenderer(nullptr, 320, 40);
  ASSERT_TRUE(renderer);
  // Each call builds a new stage with the same text, so only the font can differ. The text mixes
  // Latin, digits and Cyrillic to cover more of the glyphs.
  auto draw = [&](const std::string& font) {
    auto stage = engine::Stage::Create(320, 40, 0);
    auto text = engine::TextField::Create(300, 10, "settings jet pack 0123 жёлтый", font, 8, 0xFFFFFF);
    text->hAlign = engine::Align::Left;
    text->scaleX = text->scaleY = 2;
    stage->AddChild(text);
    engine::Picture shot;
    EXPECT_TRUE(renderer->Snapshot(*stage, shot));
    return shot;
  };
  auto clip = engine::ReadMovie(engine::AppFolder() + "Data/Font/pixomamoder");
  ASSERT_TRUE(clip);
  shell::FontMaker own("pixomamoder", *clip);
  // The second font is built from the movie's own glyph sheet and registered under another name,
  // so both exist side by side.
  engine::RegisterBitmapFont(
      "own", engine::BitmapFont::FromXml(engine::Texture::FromPicture(*own.FontBitmapData), own.FontXML));
  engine::Picture a = draw("pixo"), b = draw("own");
  // Removed before the ASSERT, which could leave the test early and let the extra font stay
  // registered for later tests.
  engine::UnregisterBitmapFont("own");
  // The loops below use the first picture's size for both, so the sizes must match first.
  ASSERT_EQ(a.Width(), b.Width());
  int differ = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) differ += !(a.At(x, y) == b.At(x, y));
  // Counts differing pixels with no tolerance: a glyph cut one column off would show here.
  EXPECT_EQ(differ, 0);
}

}  // namespace
