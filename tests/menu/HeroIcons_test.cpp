// The hero face icon, the team's face strip and the first start's language screen.
#include <algorithm>
#include <set>

#include "MenuFixture.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/SmallHeroIcon.h"
#include "menu/screens/BigLangSelectScreen.h"

namespace {

using menutest::MenuTest;

class HeroIconTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Start("menu.main");
    ASSERT_GE(GUI::HERO_NAMES.size(), 6u);
  }
  static game::BodyPtr Hero(const std::string& name) { return game::BodyMaker::GetBody(name, false); }
  static void SetTeam(std::vector<std::string> names) {
    *PlayerData::GAME_heroes = std::move(names);
    PlayerData::GAME_quickheroes = PlayerData::GAME_heroes;
  }
  std::vector<std::string> clicks;
  SmallHeroIcon::Click Note() {
    return [this](const std::string& h) { clicks.push_back(h); };
  }
};

TEST_F(HeroIconTest, AMissingFaceIsDerivedOnceFromTheHeroPicture) {
  auto body = std::make_shared<game::Body>();
  body->name = "black";  // a picture, but no face, in the hero art
  ASSERT_FALSE(StGUI::bodys->GetTexture("bighead-black_00"));
  engine::TexturePtr picture = StGUI::bodys->GetTexture("heroes-black_00");
  ASSERT_TRUE(picture);
  auto icon = SmallHeroIcon::Create(body);
  engine::TexturePtr face = StGUI::bodys->GetTexture("bighead-black_00");
  ASSERT_TRUE(face);
  EXPECT_EQ(face->Frame().x, picture->Frame().x + 1);
  EXPECT_EQ(face->Frame().y, picture->Frame().y + 4);
  EXPECT_EQ(face->Frame().width, 30);
  EXPECT_EQ(face->Frame().height, 30);
  EXPECT_EQ(SmallHeroIcon::FaceParts(*body), std::vector<engine::TexturePtr>{face})
      << "the next icon finds it";
  EXPECT_EQ(icon->Frame()->name, "black");
  EXPECT_EQ(icon->Frame()->UpName(), "button-herbut_00");

  // A shipped face is used as it is; a hero without any picture gets the frame alone.
  auto solder = Hero(GUI::HERO_NAMES[0]);
  EXPECT_EQ(SmallHeroIcon::FaceParts(*solder),
            std::vector<engine::TexturePtr>{StGUI::bodys->GetTexture("bighead-" + solder->name + "_00")});
  auto nobody = std::make_shared<game::Body>();
  nobody->name = "nosuchhero";
  EXPECT_TRUE(SmallHeroIcon::FaceParts(*nobody).empty());
  EXPECT_NO_FATAL_FAILURE(SmallHeroIcon::Create(nobody));
}

// The hero pictures of the models differ in width, so a face cut at one fixed column from all of
// them shows a sliver of the narrower ones at its left edge.
TEST_F(HeroIconTest, EveryShippedHerosFaceFillsItsIconAcrossTheMiddle) {
  ASSERT_EQ(GUI::HERO_NAMES.size(), 24u);
  for (const std::string& name : GUI::HERO_NAMES) {
    std::vector<engine::TexturePtr> parts = SmallHeroIcon::FaceParts(*Hero(name));
    ASSERT_EQ(parts.size(), 1u) << name;
    ASSERT_TRUE(parts[0]) << name;
    const engine::Rect f = parts[0]->Frame();
    const engine::Picture& sheet = parts[0]->RootPicture();
    ASSERT_FALSE(sheet.Empty()) << name;
    ASSERT_EQ(f.width, SmallHeroIcon::SIZE) << name;
    ASSERT_EQ(f.height, SmallHeroIcon::SIZE) << name;
    for (int row = 12; row <= 18; row += 3) {
      int left = -1, right = -1;
      for (int x = 0; x < static_cast<int>(f.width); ++x)
        if (sheet.At(static_cast<int>(f.x) + x, static_cast<int>(f.y) + row).a > 0) {
          if (left < 0) left = x;
          right = x;
        }
      EXPECT_TRUE(left >= 0 && left <= 8 && right >= 21)
          << name << " row " << row << ": " << left << ".." << right;
    }
  }
}

TEST_F(HeroIconTest, AnOwnHerosFaceIsLayeredFromItsSkinAndItems) {
  auto body = std::make_shared<game::Body>();
  body->name = "my bob";
  body->my = true;
  body->mySkin = 0x123456;
  body->myHead = "beret";
  body->myBody = "tshirt";
  auto icon = SmallHeroIcon::Create(body);
  std::vector<engine::TexturePtr> parts = SmallHeroIcon::FaceParts(*body);
  ASSERT_EQ(parts.size(), 4u);
  for (const auto& p : parts) ASSERT_TRUE(p);
  EXPECT_EQ(parts[0], StGUI::bodys->GetTexture("skinbackcolor-001"));
  EXPECT_EQ(parts[1], StGUI::bodys->GetTexture("skinbackcolor-002"));
  EXPECT_EQ(parts[2], StGUI::bodys->GetTexture("body-tshirt_TECH"));
  EXPECT_EQ(parts[3], StGUI::bodys->GetTexture("head-beret_TECH"));
  EXPECT_LE(parts[2]->Height(), 4);
  EXPECT_LE(parts[2]->Width(), 30);
  EXPECT_LE(parts[3]->Height(), 30);
  EXPECT_EQ(parts[0]->Frame().y, StGUI::bodys->GetTexture("bparts-skin_00")->Frame().y + 4);
  // The pieces share the figure's canvas: each is cut where the face stands, so the skin square
  // and the head fill the icon across its middle rather than its empty left edge.
  for (size_t i : {size_t{0}, size_t{3}}) {
    const engine::Rect f = parts[i]->Frame();
    const engine::Picture& sheet = parts[i]->RootPicture();
    int opaque = 0;
    for (int x = 0; x < static_cast<int>(f.width); ++x)
      opaque += sheet.At(static_cast<int>(f.x) + x, static_cast<int>(f.y) + (i == 0 ? 15 : 4)).a > 0;
    EXPECT_GE(opaque, 15) << "part " << i;
  }
  // Bottom to top, the skin tinted, the body strip 27 units down.
  auto* face = dynamic_cast<engine::Sprite*>(icon->GetChildAt(0));
  ASSERT_TRUE(face);
  ASSERT_EQ(face->NumChildren(), 4);
  EXPECT_EQ(dynamic_cast<engine::Image*>(face->GetChildAt(0))->color, 0x123456u);
  EXPECT_EQ(face->GetChildAt(2)->y, 27);
}

TEST_F(HeroIconTest, ChoiceStepsWrapPastTheTeamAndAreSaved) {
  const auto& names = GUI::HERO_NAMES;
  const size_t n = names.size();
  SetTeam({names[0], names[1], names[n - 1]});
  auto icon = SmallHeroIcon::Create(Hero(names[0]), Note(), true);
  StGUI::STAGE->AddChild(icon);
  // Left from the first hero wraps to the end, passing over the team member there.
  icon->KAinput("left");
  EXPECT_EQ(icon->Hero(), names[n - 2]);
  EXPECT_EQ(icon->Frame()->name, names[n - 2]);
  EXPECT_EQ(*PlayerData::GAME_quickheroes, (std::vector<std::string>{names[n - 2], names[1], names[n - 1]}));
  // Right passes over the team members too, and wraps to the start.
  icon->KAinput("right");
  EXPECT_EQ(icon->Hero(), names[0]);
  icon->KAinput("right");
  EXPECT_EQ(icon->Hero(), names[2]);
  icon->KAinput("enter");
  EXPECT_TRUE(clicks.empty()) << "a choice icon takes no Enter";
  TapOn(icon->Frame());
  EXPECT_EQ(clicks, std::vector<std::string>{names[2]}) << "its frame still clicks";

  // The step reached the profile.
  PlayerData::Reset();
  PlayerData::Load();
  EXPECT_EQ(*PlayerData::GAME_heroes, (std::vector<std::string>{names[2], names[1], names[n - 1]}));

  // With every other hero in the team nothing changes.
  GUI::HERO_NAMES = {names[0], names[1], names[2]};
  SetTeam({names[0], names[1], names[2]});
  auto stuck = SmallHeroIcon::Create(Hero(names[1]), nullptr, true);
  stuck->KAinput("left");
  stuck->KAinput("right");
  EXPECT_EQ(stuck->Hero(), names[1]);
  EXPECT_EQ(*PlayerData::GAME_quickheroes, (std::vector<std::string>{names[0], names[1], names[2]}));
}

TEST_F(HeroIconTest, WithoutChoiceEnterClicksAndWithoutAFunctionNothingHappens) {
  auto icon = SmallHeroIcon::Create(Hero(GUI::HERO_NAMES[3]), Note());
  StGUI::STAGE->AddChild(icon);
  icon->KAinput("left");
  EXPECT_EQ(icon->Hero(), GUI::HERO_NAMES[3]);
  icon->KAinput("enter");
  EXPECT_EQ(clicks, std::vector<std::string>{GUI::HERO_NAMES[3]});

  auto plain = SmallHeroIcon::Create(Hero(GUI::HERO_NAMES[3]));
  StGUI::STAGE->AddChild(plain);
  const std::string screen = GUI::screen;
  plain->KAinput("enter");
  TapOn(plain->Frame());
  EXPECT_EQ(GUI::screen, screen);
}

TEST_F(HeroIconTest, TheStripShowsTheTeamInOrderAndARefillDrawsThreeNewDistinctHeroes) {
  SetTeam({GUI::HERO_NAMES[4]});
  auto strip = ThreeSmallHeroIconsForPlayMenu::Create(Note());
  ASSERT_EQ(strip->Icons().size(), 3u) << "topped up to three";
  EXPECT_EQ(strip->Icons()[0]->Hero(), GUI::HERO_NAMES[4]);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(strip->Icons()[i]->Hero(), (*PlayerData::GAME_quickheroes)[i]);
    if (i)
      EXPECT_NEAR(strip->Icons()[i]->x, strip->Icons()[i - 1]->x + strip->Icons()[i - 1]->Width() + 1, 0.01);
  }
  for (int round = 0; round < 5; ++round) {
    strip->Redraw(true);
    std::set<std::string> distinct;
    for (const auto& icon : strip->Icons()) distinct.insert(icon->Hero());
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(strip->NumChildren(), 3);
    EXPECT_EQ(PlayerData::GAME_quickheroes, PlayerData::GAME_heroes);
  }
}

class LanguageScreenTest : public MenuTest {};

TEST_F(LanguageScreenTest, AChoiceIsStoredSavedAndLeadsOnToTheDisclaimer) {
  for (const char* language : {"ru", "en"}) {
    PlayerData::LANGUAGE = language == std::string("ru") ? "en" : "ru";
    Start("settings.lang");
    ASSERT_EQ(GUI::screen, "settings.lang");
    EXPECT_EQ(GUI::stage->color, 0x000000u);
    EXPECT_FALSE(Find("redlight"));
    auto* ru = dynamic_cast<ButtonGUI*>(Find("ru"));
    auto* en = dynamic_cast<ButtonGUI*>(Find("en"));
    ASSERT_TRUE(ru && en);
    EXPECT_LT(ru->y, en->y) << "stacked";
    for (ButtonGUI* b : {ru, en}) {
      EXPECT_NEAR(b->x + b->Width() / 2, GMS::screenX / 2.0, 0.5);
      EXPECT_EQ(b->Label()->color, 0xFFFFFFu);
    }
    TapOn(language == std::string("ru") ? ru : en);
    EXPECT_EQ(PlayerData::LANGUAGE, language);
    EXPECT_EQ(GUI::screen, "settings.gamegui");
    TapOn(Find("ok"));  // the layout editor's "ok" goes on to its return route
    EXPECT_EQ(GUI::screen, "disclaimer");
    PlayerData::Reset();
    PlayerData::Load();
    EXPECT_EQ(PlayerData::LANGUAGE, language);
    GUI::Clean();
  }
  // With a return route the layout editor's "ok" goes back there.
  Start("menu.main");
  GUI::NavigateTo("settings.gamegui", "settings.cntrl");
  TapOn(Find("ok"));
  EXPECT_EQ(GUI::screen, "settings.cntrl");
}

}  // namespace
