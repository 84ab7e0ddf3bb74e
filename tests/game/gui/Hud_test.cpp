// The HUD and the touch-control layer: geometry at the interface zoom, the score's forms, the
// fill bars, the layout of the controls with the player's places, and missing art.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "game/Weapon.h"
#include "game/gui/ControllerLayer.h"
#include "game/gui/GuiSprite.h"
#include "game/gui/Unibar.h"

namespace game {
namespace {

using test::GuiTest;

TEST_F(GuiTest, TheHudLaysOutLeftOfTheCentredStrip) {
  struct Case {
    double sw;
    int z;
    HeroList team;
    float stripX;
    int w;
  } cases[] = {
      // One hero: no strip, so the bars take a quarter of the screen each.
      {1280, 6, {"solder"}, 640, 52},
      // Three 18-px icons a pixel apart make a 56-px strip.
      {1280, 6, {"solder", "medic", "scout"}, 472, 38},
      {800, 4, {"solder", "medic"}, 326, 39},
      {1920, 2, {"solder", "medic", "scout"}, 904, 225},
      // Too narrow a screen leaves no bar, never a negative one.
      {80, 6, {"solder", "medic", "scout"}, -128, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sw << " z " << c.z << " team " << c.team.size());
    Screen(c.sw, 720, c.z, 6);
    PlayerData::GAME_quickheroes = std::make_shared<HeroList>(c.team);
    auto hud = GuiSprite::Create();
    const float z = float(c.z);
    EXPECT_EQ(hud->heroes->x, c.stripX);
    EXPECT_EQ(hud->heroes->y, z);
    EXPECT_EQ(hud->heroes->NumChildren(), c.team.size() > 1 ? int(c.team.size()) : 0);
    EXPECT_EQ(hud->w, c.w);
    EXPECT_EQ(Box(hud->healthBar.get()).x, z);
    EXPECT_EQ(hud->healthBar->y, z);
    // The coin icon under the bar (its 8-px icon stands a pixel out of the 6-px tube), the score
    // right of it a zoom step lower.
    EXPECT_EQ(hud->scoreIcon->x, z);
    EXPECT_EQ(hud->scoreIcon->y, 8 * z);
    EXPECT_EQ(hud->scoreText->x, z + 8 * z);
    EXPECT_EQ(hud->scoreText->y, 9 * z);
    EXPECT_EQ(hud->scoreText->Text(), "-----");
    EXPECT_EQ(hud->scoreText->fontSize, 10 * z);

    // The jet-pack bar, made once beside the health bar, goes when hidden.
    hud->ShowFlyTime(0.5);
    hud->ShowFlyTime(0.25);
    ASSERT_TRUE(hud->flyBar);
    if (c.w >= 8) {  // a bar narrower than its icon is as wide as the icon
      EXPECT_EQ(hud->healthBar->Width(), c.w * z);
      EXPECT_EQ(hud->flyBar->x, z + c.w * z + z);
    }
    EXPECT_EQ(hud->flyBar->y, z);
    EXPECT_NEAR(hud->flyBar->LineWidth(), std::floor(c.w * 0.25 * 10 + 0.5) * 0.1, 1e-4);
    const int children = hud->NumChildren();
    hud->HideFlyTimer();
    EXPECT_FALSE(hud->flyBar);
    EXPECT_EQ(hud->NumChildren(), children - 1);
  }
}

TEST_F(GuiTest, TheScoreTakesTheFormOfTheLevelsRule) {
  struct Case {
    bool killAll, timer;
    int lastE, winTime, current, score;
    const char* shows;
  } cases[] = {
      {false, false, 0, 0, 0, 7, "00007"},
      {false, false, 0, 0, 0, 123456, "123456"},
      {false, false, 0, 0, 0, 0, "00000"},
      {true, false, 3, 0, 0, 500, "3"},
      {true, false, 0, 0, 0, 500, "---"},
      {false, true, 0, 100, 35, 500, "1:05"},
      {false, true, 0, 30, 30, 500, "0:00"},
      {false, true, 0, 30, 45, 500, "0:00"},  // run out: never below
      {false, true, 0, 600, 0, 500, "10:00"},
      {true, true, 4, 60, 10, 42, "00042"},  // both rules at once: the plain score
  };
  auto hud = GuiSprite::Create();
  for (const Case& c : cases) {
    Logic::GAME_KILLEMALL = c.killAll;
    Logic::GAME_TIMER = c.timer;
    LogicBodys::LAST_E = c.lastE;
    Logic::WINTIME = c.winTime;
    Logic::WINTIME_CURRENT = c.current;
    hud->score(c.score);
    EXPECT_EQ(hud->scoreText->Text(), c.shows) << c.score;
  }
}

TEST_F(GuiTest, SetIconSwapsThePictureAndMovesTheText) {
  Atlas([] {
    auto s = test::ShippedGuiSizes();
    s["icon_kem"] = {12, 8};
    return s;
  }());
  auto hud = GuiSprite::Create();
  hud->score(120);
  hud->SetIcon("killemall");
  EXPECT_EQ(hud->scoreIcon->GetTexture(), StGame::atlas->GetTexture("icon_kem"));
  EXPECT_EQ(hud->scoreText->Text(), "---");
  EXPECT_EQ(hud->scoreText->x, 6 + 12 * 6);
  hud->SetIcon("killtime");
  EXPECT_EQ(hud->scoreIcon->GetTexture(), StGame::atlas->GetTexture("icon_time"));
  EXPECT_EQ(hud->scoreText->x, 6 + 8 * 6);
  EXPECT_EQ(hud->GetChildIndex(hud->scoreIcon.get()), 2) << "the icon keeps its place among the children";
}

TEST_F(GuiTest, SetPercentClampsAndRoundsToATenth) {
  struct Case {
    int w;
    double p, line;
  } cases[] = {
      {50, 0.333, 16.7}, {50, 1.5, 50}, {50, -0.2, 0},  {50, NAN, 0},
      {50, 1, 50},       {7, 0.5, 3.5}, {3, 0.05, 0.2},  // 1.5 tenths rounds up
      {0, 0.7, 0},
  };
  for (const Case& c : cases) {
    auto bar = Unibar::Create("health", c.w);
    bar->SetPercent(c.p);
    EXPECT_NEAR(bar->LineWidth(), c.line, 1e-4) << c.w << " " << c.p;
    // The back spans w, the right cap stands in its last pixel, the icon in its middle.
    EXPECT_EQ(bar->GetChildAt(0)->Width(), float(c.w));
    EXPECT_EQ(bar->GetChildAt(4)->x, float(c.w - 1));
    EXPECT_EQ(bar->GetChildAt(2)->x, std::floor((c.w - 8) / 2.f));
  }
  EXPECT_EQ(Unibar::Create("fly", 10)->GetChildAt(1)->name, "jetpackline-line");
  EXPECT_EQ(Unibar::Create("health", 10)->GetChildAt(1)->name, "health-line");
}

TEST_F(GuiTest, TheStripLightsTheHeroInPlay) {
  auto hud = GuiSprite::Create();
  ASSERT_EQ(hud->heroes->NumChildren(), 3);
  EXPECT_EQ(hud->heroes->GetChildAt(1)->x, 19);
  EXPECT_EQ(hud->heroes->GetChildAt(2)->x, 38);
  hud->SetHero(1);
  auto back = [&](int i) {
    auto* icon = static_cast<engine::Sprite*>(hud->heroes->GetChildAt(i));
    return static_cast<engine::Image*>(icon->GetChildAt(0))->GetTexture();
  };
  EXPECT_EQ(back(0), StGame::atlas->GetTexture("herobackunact"));
  EXPECT_EQ(back(1), StGame::atlas->GetTexture("heroback"));
  EXPECT_EQ(back(2), StGame::atlas->GetTexture("herobackunact"));
  auto* face = static_cast<engine::Sprite*>(hud->heroes->GetChildAt(2))->GetChildAt(1);
  EXPECT_EQ(face->x, 1);
  EXPECT_EQ(face->y, 1);
}

TEST_F(GuiTest, TheWeaponFieldIsReplacedNotStacked) {
  test::Docs weapons;
  weapons.Add(R"(<weapons><weapon name="grenade"><ammo value="5"/></weapon>
      <weapon name="zeus"><ammo value="9"/></weapon></weapons>)");
  Weapon::SetWeapon(weapons.List());
  LogicBodys::CreatePlayer(false, true, true);
  BuildOverlays();
  auto hud = GameGui::Hud();
  ASSERT_TRUE(hud);
  const int bare = hud->NumChildren();
  Logic::PLAYER->weapon = Weapon::GetWeapon("grenade");
  GameHooks::weaponField("5");
  GameHooks::weaponField("4");  // a shot: the same icon, the ammo counts down
  EXPECT_EQ(hud->NumChildren(), bare + 2);
  EXPECT_EQ(hud->ammoText->Text(), "4");
  EXPECT_EQ(hud->weaponIcon->y, hud->scoreText->y + hud->scoreText->Height());
  EXPECT_EQ(hud->ammoText->x, 6 + 18 * 6);

  // Another weapon without an icon: nothing shows but its ammo, and a trace names the region.
  engine::TakeTraceLines();
  Logic::PLAYER->weapon = Weapon::GetWeapon("zeus");
  GameHooks::weaponField("9");
  EXPECT_EQ(hud->NumChildren(), bare + 2);
  EXPECT_EQ(hud->weaponIcon->Width(), 0);
  EXPECT_EQ(hud->ammoText->x, 6);
  EXPECT_EQ(Count("[GUI MISSING icon_bullets-zeus]"), 1);
  GameHooks::weaponField("");
  EXPECT_EQ(hud->NumChildren(), bare);
  EXPECT_FALSE(hud->weaponIcon);
}

TEST_F(GuiTest, AHeroWithoutAFaceShowsAnEmptyFrame) {
  PlayerData::GAME_quickheroes = std::make_shared<HeroList>(HeroList{"solder", "nobody"});
  engine::TakeTraceLines();
  auto hud = GuiSprite::Create();
  ASSERT_EQ(hud->heroes->NumChildren(), 2);
  auto* icon = static_cast<engine::Sprite*>(hud->heroes->GetChildAt(1));
  EXPECT_EQ(icon->GetChildAt(1)->Width(), 0);
  EXPECT_EQ(icon->Width(), 18) << "the frame still stands";
  EXPECT_EQ(Count("[GUI MISSING herocustomface-nobody]"), 1);
}

// ---------------------------------------------------------------- the touch-control layer

struct Control {
  const char* name;
  engine::Rect box;
};

TEST_F(GuiTest, TheControlsByPlatformTouchAndType) {
  const engine::Rect none{-1, -1, -1, -1};
  struct Case {
    const char* what;
    const char* platform;
    bool touch;
    const char* type;
    std::vector<int> place;
    std::vector<Control> expect;
  } cases[] = {
      {"defaults",
       "android",
       true,
       "regular",
       {},
       {{"arrows", {12, 324, 384, 384}},
        {"jump", {1124, 408, 144, 144}},
        {"fire", {1124, 564, 144, 144}},
        {"heroswitch", {1196, 276, 72, 120}},  // half the jump's width: flush with it
        {"pause", {1178, 6, 96, 90}},
        {"touchfield", none}}},
      {"no touch screen: only pause",
       "android",
       false,
       "regular",
       {},
       {{"arrows", none},
        {"jump", none},
        {"fire", none},
        {"heroswitch", none},
        {"pause", {1178, 6, 96, 90}}}},
      {"the player's places: 50 puts fire's left edge mid-screen, 0 keeps a default",
       "android",
       true,
       "regular",
       {10, 20, 50, 0, 0, 0, 0, 30},
       {{"arrows", {128, 144, 384, 384}},
        {"fire", {640, 564, 144, 144}},
        {"jump", {1124, 408, 144, 144}},
        {"heroswitch", {1196, 216, 72, 120}}}},
      {"places count nowhere on pc",
       "pc",
       true,
       "regular",
       {10, 20, 50, 0, 0, 0, 0, 30},
       {{"arrows", {12, 324, 384, 384}}, {"fire", {1124, 564, 144, 144}}}},
      {"a place beyond the edge ends inside the screen",
       "android",
       true,
       "regular",
       {0, 99, 95, 0, 0, 100, 0, 0},
       {{"arrows", {12, 336, 384, 384}}, {"fire", {1136, 564, 144, 144}}, {"jump", {1124, 576, 144, 144}}}},
      {"the stick: a field over the screen, its own place ignored",
       "android",
       true,
       "touch",
       {10, 20, 50, 0},
       {{"arrows", none}, {"touchfield", {0, 0, 1280, 720}}, {"fire", {640, 564, 144, 144}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::GMS::PLATFORM = c.platform;
    PlayerData::TOUCHSCREEN = c.touch;
    PlayerData::CONTROLLER_TYPE = c.type;
    PlayerData::GUIPLACE = std::vector<int>(9, 0);
    for (size_t i = 0; i < c.place.size(); ++i) PlayerData::GUIPLACE[i] = c.place[i];
    auto layer = ControllerLayer::Create();
    for (const Control& e : c.expect) {
      const engine::Rect got = Box(layer->Control(e.name));
      EXPECT_EQ(got.x, e.box.x) << e.name;
      EXPECT_EQ(got.y, e.box.y) << e.name;
      EXPECT_EQ(got.width, e.box.width) << e.name;
      EXPECT_EQ(got.height, e.box.height) << e.name;
    }
  }
}

TEST_F(GuiTest, ADefaultPlaceOffScreenMovesInsideAndOnlyThatOne) {
  // A hero switch as wide as the jump button would stand half off the right edge.
  Atlas([] {
    auto s = test::ShippedGuiSizes();
    s["heroswitch"] = {24, 24};
    return s;
  }());
  ::GMS::PLATFORM = "android";
  PlayerData::TOUCHSCREEN = true;
  auto layer = ControllerLayer::Create();
  const engine::Rect hero = Box(layer->Control("heroswitch"));
  EXPECT_EQ(hero.x, 1280 - 144);
  EXPECT_EQ(hero.y, 408 - 12 - 144);
  EXPECT_EQ(Box(layer->Control("jump")).x, 1124);
  for (const auto& child : layer->Children()) {
    if (!child->touchable) continue;  // the rings wait above the screen
    const engine::Rect b = child->Bounds(layer.get());
    EXPECT_GE(b.x, 0) << child->name;
    EXPECT_GE(b.y, 0) << child->name;
    EXPECT_LE(b.Right(), 1280) << child->name;
    EXPECT_LE(b.Bottom(), 720) << child->name;
  }
}

TEST_F(GuiTest, TheStickRingsWaitOffScreenAndFollowTheFinger) {
  ::GMS::PLATFORM = "android";
  PlayerData::TOUCHSCREEN = true;
  PlayerData::CONTROLLER_TYPE = "touch";
  BuildOverlays();
  auto layer = GameGui::Controls();
  ASSERT_TRUE(layer && layer->ring && layer->knob);
  // Behind the field, centred on their point, and above the screen until a finger comes.
  EXPECT_LT(layer->GetChildIndex(layer->ring.get()), layer->GetChildIndex(layer->Control("touchfield")));
  EXPECT_LT(layer->GetChildIndex(layer->knob.get()), layer->GetChildIndex(layer->Control("touchfield")));
  EXPECT_LE(layer->ring->Bounds(layer.get()).Bottom(), 0);
  EXPECT_LE(layer->knob->Bounds(layer.get()).Bottom(), 0);

  Controller::anchorRing(Point{300, 400});
  Controller::nowTouch(Point{330, 380});
  EXPECT_EQ(layer->ring->Bounds(layer.get()).x, 300 - 12 * 6);
  EXPECT_EQ(layer->ring->Bounds(layer.get()).y, 400 - 12 * 6);
  EXPECT_EQ(layer->knob->x, 330);
  Controller::offTouch();
  EXPECT_EQ(layer->ring->y, ControllerLayer::kRingsAway);
  EXPECT_EQ(layer->knob->y, ControllerLayer::kRingsAway);
  EXPECT_EQ(layer->ring->x, 300) << "only the height changes";
}

}  // namespace
}  // namespace game
