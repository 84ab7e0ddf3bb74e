/*
 * Checks the static drawing interface of StGame against a headless engine, with an atlas of small
 * flat pictures made for the purpose. The fixture fills StGame::flashAtlas, and Start turns it
 * into StGame::atlas and the numbered layers, so pictures and start hooks have to be in place
 * before Start is called. After that a test draws cells, bodies, bullets or effects, looks at the
 * children of the layers, and moves time by hand through the stage's juggler. The atlas, the hooks
 * and the screen settings are static state shared by the tests.
 */
#include "game/stage/StGame.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "game/GameTestSupport.h"
#include "game/atlas/BodyMc.h"
#include "shell/GMS.h"
#include "world/MapSettings.h"

namespace game {
namespace {

using engine::Picture;

// A font movie with one scene and one glyph, labelled "a", 3 by 5 pixels. A parse error is
// reported here with the parser's own text.
std::shared_ptr<engine::Movie> Glyphs() {
  std::string error;
  auto m = engine::ParseMovie(
      "<movie><scene name='f'><frame label='a'><shape points='0,0 3,0 3,5 0,5'/></frame></scene></movie>", "",
      "font", &error);
  EXPECT_TRUE(m) << error;
  return m;
}

class StGameTest : public test::GameTest {
 protected:
  // Builds the sheet first and the stage after it, but stops short of Start, so that a test can
  // still add pictures or hooks.
  void SetUp() override {
    test::GameTest::SetUp();
    ::GMS::screenX = 1280;
    ::GMS::screenY = 720;
    ::GMS::GAME_SCALE = 4;
    world::MapSettings::BACKGROUND_TYPE = "normal";
    AtlasSources sources;
    sources.gorb = Glyphs();
    sources.pixomamoder = Glyphs();
    StGame::flashAtlas = std::make_unique<FlashSprite>(false, sources);
    auto& sheet = *StGame::flashAtlas;
    gorb = Glyphs();
    // The callback puts each glyph picture it is given on this same sheet. It holds the sheet by
    // reference, so it may run only while flashAtlas still exists.
    sheet.fF.emplace("gorb", *gorb, 0, [&sheet](Picture glyph) { return sheet.CharPlace(std::move(glyph)); });
    sheet.Place(Picture(1024, 8, {9, 9, 9, 255}), "backstage");
    // The names are chosen for what must not be mixed up: "bl_bulletbig_" beside "bl_bullet_", and
    // "fx_boom_big_00" beside "fx_boom_00". There is no "ground-rock" and no "duckrun" picture,
    // which the tests of absent art rely on. Each is 16 by 16, the size of one map cell.
    for (const char* name :
         {"ground-dirt_0", "ground-dirt_2", "ground-dirt_tl", "water-flow_00", "water-flow_01",
          "b-human-a_stand_00", "b-human-a_run_00", "b-human-a_run_01", "b-human-a_kick_00",
          "b-human-a_kick_01", "bl_bullet_00", "bl_bulletbig_00", "bl_bulletbig_01", "fx_boom_00",
          "fx_boom_01", "fx_boom_big_00", "pt_spark1", "coin_00"})
      sheet.Place(Picture(16, 16, {200, 100, 50, 255}), name);
    stage = engine::Stage::Create(1280, 720);
    root = StGame::Create();
    stage->AddChild(root);
  }
  // The screen size, scale and background type written in SetUp are static, so without the resets
  // they would carry over into the next test.
  void TearDown() override {
    test::GameTest::TearDown();
    ::GMS::Reset();
    world::MapSettings::Reset();
  }
  void Start() { root->Start(); }
  // Drives the juggler directly and runs no engine frame, so a test picks the exact time that
  // passes for the clips.
  void Advance(double seconds) { stage->juggler.AdvanceTime(seconds); }

  // A map cell as the stage reads it: x and y count cells of 16 pixels and z is the layer. The
  // picture's suffix is the mask, or the edge when one is given: mask 2 gives "ground-dirt_2",
  // edge "tl" gives "ground-dirt_tl". Only "water-flow" gets a frame rate here, and it is the one
  // tile expected to animate.
  static world::MapBitPtr Cell(const std::string& tile, int x, int y, int z, int mask = 0,
                               std::string edge = "") {
    auto bit = std::make_shared<world::Bit>();
    bit->name = tile;
    bit->edge = !edge.empty();
    if (tile == "water-flow") {
      bit->sw = 16;
      bit->fps = 10;
    }
    auto cell = std::make_shared<world::MapBit>();
    cell->bit = bit;
    cell->x = x;
    cell->y = y;
    cell->z = z;
    cell->mask = mask;
    cell->edge = edge;
    return cell;
  }
  // A body whose numbers can be recognised on its clip: frame_wide 8 and frame_hight 12 come back
  // as the pivot, and the frame_scale of -1 as a mirrored scaleX. The kind picks the frames, so
  // "run" shows "b-human-a_run_00" and "_01".
  static BodyPtr Hero(const std::string& kind) {
    auto b = std::make_shared<Body>();
    b->sprite = "b-human-a";
    b->frame = kind;
    b->fps = 10;
    b->x = 40;
    b->y = 50;
    b->frame_wide = 8;
    b->frame_hight = 12;
    b->frame_scale = -1;
    return b;
  }

  // Declared first, so the engine is there before the stage and the root are made and is destroyed
  // after them.
  testsupport::ScopedEngine engine_{engine::CreateHeadlessEngine("pc", {1280, 720})};
  std::shared_ptr<engine::Stage> stage;
  std::shared_ptr<StGame> root;
  std::shared_ptr<engine::Movie> gorb;
};

TEST_F(StGameTest, StartBuildsTheStageInOrder) {
  bool released = false, ran = false;
  auto gui = engine::Sprite::Create(), controls = engine::Sprite::Create();
  // Set before Start, which calls them: the two sprites returned here must turn up as the root's
  // third and fourth children.
  StGame::hooks.releaseContent = [&] { released = true; };
  StGame::hooks.runGame = [&] { ran = true; };
  StGame::hooks.makeGui = [&] { return gui; };
  StGame::hooks.makeController = [&] { return controls; };
  Start();
  ASSERT_EQ(root->NumChildren(), 4);
  EXPECT_EQ(root->GetChildAt(0), StGame::_background.get());
  EXPECT_EQ(root->GetChildAt(1), StGame::_game.get());
  EXPECT_EQ(root->GetChildAt(2), gui.get());
  EXPECT_EQ(root->GetChildAt(3), controls.get());
  EXPECT_FALSE(gui->touchable);
  EXPECT_TRUE(controls->touchable);
  EXPECT_FALSE(StGame::_game->touchable);
  EXPECT_EQ(StGame::_game->scaleX, 4);
  EXPECT_EQ(StGame::_game->NumChildren(), StGame::kLayers);
  EXPECT_EQ(StGame::Layer(5)->y, 8);
  EXPECT_EQ(StGame::Layer(4)->y, 0);
  // The offsets are half the screen, 1280 / 2 and 720 / 2.
  EXPECT_EQ(StGame::fieldOffsetX, 640);
  EXPECT_EQ(StGame::fieldOffsetY, 360);
  EXPECT_TRUE(engine::GetBitmapFont("pixo"));
  EXPECT_TRUE(engine::GetBitmapFont("gorb"));
  EXPECT_TRUE(released);
  // Start gives up the sheet once the atlas is built, so nothing can be placed on it from here on.
  EXPECT_FALSE(StGame::flashAtlas);
  EXPECT_TRUE(StGame::atlas->GetTexture("backstage_front") || StGame::atlas->GetTexture("backstage"));
  for (int i = 0; i < 5 && !ran; ++i) engine::Get().loop.RunFrame();
  EXPECT_FALSE(ran);  // 100 ms: the sixth frame
  // Two more frames are allowed, so a run that begins on the sixth or the seventh frame passes.
  for (int i = 0; i < 2 && !ran; ++i) engine::Get().loop.RunFrame();
  EXPECT_TRUE(ran);

  // The game sprite moves against the given point, from the middle of the screen: 640 - 100 = 540
  // and 360 + 20 = 380. The zoom of 4 does not enter, so the point is in screen pixels.
  StGame::FrameUpdate(100, -20);
  EXPECT_EQ(StGame::_game->x, 540);
  EXPECT_EQ(StGame::_game->y, 380);

  // Clean has to undo what Start registered outside the root too: both bitmap fonts and the static
  // atlas.
  root->Clean();
  EXPECT_EQ(root->NumChildren(), 0);
  EXPECT_FALSE(engine::GetBitmapFont("pixo"));
  EXPECT_FALSE(engine::GetBitmapFont("gorb"));
  EXPECT_FALSE(StGame::atlas);
}

TEST_F(StGameTest, CellsByNameAndTheirPictures) {
  Start();
  struct Case {
    world::MapBitPtr cell;
    const char* texture;  // "" for none
    bool animated;
  };
  const std::vector<Case> cases{
      {Cell("ground-dirt", 2, 3, 3, 2), "ground-dirt_2", false},
      {Cell("ground-dirt", 4, 3, 3, 0, "tl"), "ground-dirt_tl", false},
      {Cell("water-flow", 5, 3, 1), "water-flow_00", true},
      {Cell("ground-rock", 6, 3, 3), "", false},  // no picture: an empty clip keeps its place
  };
  for (const Case& c : cases) {
    StGame::DrawMapBit(c.cell);
    StGame::DrawMapBit(c.cell);  // redrawn: replaced, not doubled
    engine::Sprite* layer = StGame::Layer(c.cell->z);
    int named = 0;
    // Each match adds one, so a redraw that left the old picture in the layer would give 2.
    for (const auto& child : layer->Children()) named += child->name == c.cell->Name();
    EXPECT_EQ(named, 1) << c.cell->bit->name;
    auto* picture = dynamic_cast<engine::Image*>(StGame::CellPicture(c.cell->z, c.cell->Name()));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(c.cell->active);
    EXPECT_EQ(picture->x, c.cell->x * 16);
    // Every case lies in row 3, and 3 * 16 = 48.
    EXPECT_EQ(picture->y, 48);
    if (*c.texture)
      EXPECT_EQ(picture->GetTexture(), StGame::atlas->GetTexture(c.texture)) << c.texture;
    else
      EXPECT_FALSE(picture->GetTexture());
    // The cast gives null for a plain image, and the && then counts it as not animated without
    // asking the juggler.
    auto* clip = dynamic_cast<engine::FrameClip*>(picture);
    EXPECT_EQ(clip && stage->juggler.Contains(clip), c.animated);
    // Deleting must clear three things together: the cell's active flag, the lookup by layer and
    // name, and the child in the layer.
    StGame::DeleteMapBit(c.cell);
    EXPECT_FALSE(c.cell->active);
    EXPECT_FALSE(StGame::CellPicture(c.cell->z, c.cell->Name()));
    EXPECT_FALSE(layer->GetChildByName(c.cell->Name()));
  }
  // Layer 5 stands 8 game pixels lower: 32 screen pixels at zoom 4.
  auto top = Cell("ground-dirt", 0, 0, 5);
  StGame::DrawMapBit(top);
  EXPECT_EQ(StGame::CellPicture(5, top->Name())->Bounds(stage.get()).y, 32);
}

TEST_F(StGameTest, RunningBodiesStepAndChangingKindReplacesTheClip) {
  Start();
  int steps = 0;
  // Counts the step effect, which is due once when a running clip reaches the stage and once more
  // for each lap.
  StGame::hooks.stepFx = [&](engine::FrameClip&) { ++steps; };
  BodyPtr body = Hero("run");
  StGame::DrawBody(body);
  ASSERT_TRUE(body->mc);
  EXPECT_EQ(steps, 1);  // added to the stage
  EXPECT_EQ(body->mc->NumFrames(), 2);
  EXPECT_EQ(body->mc->pivotX, 8);
  EXPECT_EQ(body->mc->pivotY, 12);
  EXPECT_EQ(body->mc->scaleX, -1);
  EXPECT_EQ(body->mc->x, 40);
  Advance(0.2);  // one lap of two frames at 10 fps
  EXPECT_EQ(steps, 2);
  // Holding the old clip keeps its address in use, so the clip drawn next cannot compare equal to
  // it by chance.
  auto running = body->mc;
  StGame::RemoveBody(body);
  EXPECT_FALSE(body->mc);
  EXPECT_FALSE(running->Parent());
  body->frame = "stand";
  StGame::DrawBody(body);
  EXPECT_NE(body->mc, running);
  // Ten frame times pass, yet a standing body makes no step.
  Advance(1);
  EXPECT_EQ(steps, 2);
  // A kind the art lacks shows "stand".
  StGame::RemoveBody(body);
  body->frame = "duckrun";
  StGame::DrawBody(body);
  EXPECT_EQ(body->mc->GetTexture(), StGame::atlas->GetTexture("b-human-a_stand_00"));
}

// AnimationWait shows the kick in the body's place and keeps freeFrames false until it is over.
// Then the kick clip is disposed, and the body is drawn again with its current frame, but only if
// it was not removed meanwhile and isInPlay still holds.
TEST_F(StGameTest, KickPlaysOnceThenTheBodyIsDrawnAgain) {
  Start();
  struct Case {
    const char* what;
    bool removedEarly, dead;
    bool redrawn;
    bool shownBefore = false;  // its running picture still up when the kick starts
  };
  for (Case c : {Case{"completes", false, false, true}, Case{"removed while kicking", true, false, false},
                 Case{"completes after death", false, true, false},
                 Case{"started over a shown picture", false, false, true, true}}) {
    BodyPtr body = Hero("kick");
    if (c.shownBefore) {
      body->frame = "run";
      StGame::DrawBody(body);
      body->frame = "kick";
    }
    body->freeFrames = false;
    StGame::hooks.isInPlay = [&](const Body&) { return !c.dead; };
    StGame::AnimationWait(body);
    auto kick = std::dynamic_pointer_cast<BodyMc>(body->mc);
    ASSERT_TRUE(kick) << c.what;
    EXPECT_EQ(kick->NumFrames(), 2);
    EXPECT_FALSE(body->freeFrames) << c.what;
    EXPECT_EQ(StGame::Layer(4)->NumChildren(), 1) << c.what;
    if (c.removedEarly) StGame::RemoveBody(body);
    // Changed while the kick runs, so the redraw must read the frame at the end and show "stand",
    // not the kick again.
    body->frame = "stand";
    // Two kick frames at 10 fps last 0.2 s, so 0.25 s goes just past the end.
    Advance(0.25);
    EXPECT_TRUE(body->freeFrames) << c.what;
    EXPECT_TRUE(kick->Disposed()) << c.what;
    EXPECT_EQ(body->mc != nullptr, c.redrawn) << c.what;
    if (c.redrawn) EXPECT_EQ(body->mc->GetTexture(), StGame::atlas->GetTexture("b-human-a_stand_00"));
    int inLayer = 0;
    // Counts live children only, so a kick clip left behind undisposed beside the new picture
    // would show up as 2.
    for (const auto& child : StGame::Layer(4)->Children()) inLayer += !child->Disposed();
    EXPECT_EQ(inLayer, c.redrawn ? 1 : 0) << c.what;
    // Empties the layer for the next case, which expects to find exactly one child in it.
    StGame::RemoveBody(body);
  }
}

TEST_F(StGameTest, SequencesEndWithAnUnderscore) {
  Start();
  Weapon gun;
  gun.bullet_sprite = "bullet";
  gun.pX = 5;
  gun.pY = 1;
  auto clip = StGame::DrawBullet(gun, -1, 1.5);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->NumFrames(), 1);  // not the frames of "bulletbig"
  EXPECT_FLOAT_EQ(clip->rotation, 1.5f);
  EXPECT_EQ(clip->pivotX, 5);
  // The -1 handed to DrawBullet does not mirror the clip.
  EXPECT_EQ(clip->scaleX, 1);
  // DeleteBullet also clears the caller's pointer, as the next check shows.
  StGame::DeleteBullet(clip);
  EXPECT_FALSE(clip);
  EXPECT_EQ(StGame::Layer(6)->NumChildren(), 0);
  // "fx_boom_big_00" also begins with "fx_boom_", so matching the name plus an underscore is not
  // enough to keep it out.
  EXPECT_EQ(StGame::Frames("fx_boom").size(), 2u);  // not "fx_boom_big_00"
  EXPECT_EQ(StGame::Frames("coin").size(), 1u);
  EXPECT_TRUE(StGame::Frames("nothing").empty());
}

TEST_F(StGameTest, EffectsPlayOnceAndTurn) {
  Start();
  // The one scripted number, 0.25, becomes a quarter turn for the effect that rotates and is given
  // no angle.
  test::ScriptedRandom random({0.25});
  Fx boom;
  boom.name = "boom";
  boom.fps = 10;
  boom.pX = 3;
  boom.pY = 4;
  boom.rotation = true;
  // Positions are rounded to whole pixels: 10.4 becomes 10 and 20.6 becomes 21.
  StGame::DrawFx(boom, 10.4, 20.6, true, -1);
  StGame::DrawFx(boom, 0, 0, false, 1, 1, 0.5);
  boom.rotation = false;
  StGame::DrawFx(boom, 0, 0, false, 2, 2);
  engine::Sprite* fx = StGame::Layer(6);
  ASSERT_EQ(fx->NumChildren(), 3);
  auto* first = fx->GetChildAt(0);
  EXPECT_EQ(first->x, 10);
  EXPECT_EQ(first->y, 21);
  EXPECT_EQ(first->scaleX, -1);
  EXPECT_EQ(first->pivotX, 3);
  EXPECT_FLOAT_EQ(first->rotation, static_cast<float>(0.25 * 2 * 3.14159265358979));
  EXPECT_FLOAT_EQ(fx->GetChildAt(1)->rotation, 0.5f);
  EXPECT_EQ(fx->GetChildAt(2)->rotation, 0);
  // Two frames at 10 fps last 0.2 s: at 0.15 s all three effects are still up, and at 0.25 s they
  // have removed themselves.
  Advance(0.15);
  EXPECT_EQ(fx->NumChildren(), 3);
  Advance(0.1);
  EXPECT_EQ(fx->NumChildren(), 0);
  // An effect the atlas lacks plays nothing.
  Fx none;
  none.name = "none";
  StGame::DrawFx(none, 0, 0, false, 1);
  EXPECT_EQ(fx->NumChildren(), 0);
}

TEST_F(StGameTest, PauseStopsEveryClipOfTheLayersAndOnlyThose) {
  Start();
  auto water = Cell("water-flow", 1, 1, 1);
  StGame::DrawMapBit(water);
  BodyPtr still = Hero("stand");
  // With frame_CSN the sprite is the full name of one picture, and the clip does not play.
  still->frame_CSN = true;
  still->sprite = "b-human-a_run_00";
  StGame::DrawBody(still);
  EXPECT_FALSE(still->mc->IsPlaying());
  auto coin = StGame::DrawMC("coin", 12, 6, 8.5, 2.5);
  auto particle = StGame::DrawPartical("spark1", "spark", 5, 5, 1);
  ASSERT_TRUE(particle);
  EXPECT_EQ(particle->pivotX, 8);
  EXPECT_FLOAT_EQ(particle->rotation, 1);
  auto* flow = dynamic_cast<engine::FrameClip*>(StGame::CellPicture(1, water->Name()));
  StGame::SetPause(true);
  EXPECT_FALSE(flow->IsPlaying());
  EXPECT_FALSE(coin->IsPlaying());
  // Resuming must restart only what was playing before, or the still body would begin to move.
  StGame::SetPause(false);
  EXPECT_TRUE(flow->IsPlaying());
  EXPECT_TRUE(coin->IsPlaying());
  EXPECT_FALSE(still->mc->IsPlaying());  // a still picture stays on its frame
  StGame::DeleteMC_manual(coin);
  StGame::RemovePartical(particle);
  EXPECT_EQ(StGame::Layer(6)->NumChildren(), 0);
}

// The whole play area comes from the one atlas: the stage's colour and one batch of quads.
TEST_F(StGameTest, OneTextureForAFrameOfPlay) {
  Start();
  for (int x = 0; x < 20; ++x) {
    StGame::DrawMapBit(Cell("ground-dirt", x, 5, 3));
    StGame::DrawMapBit(Cell("water-flow", x, 4, 1));
  }
  StGame::DrawBody(Hero("run"));
  engine::RenderBatch batch;
  stage->Render(batch, {}, 1);
  EXPECT_LE(batch.commands.size(), 2u);
  // 20 ground cells, 20 water cells and one body make 41 quads, so none of them may be left out of
  // the batch.
  EXPECT_GT(batch.quads, 40);
}

// A sheet no texture can hold is refused with its size; the stage still stands, drawing nothing.
TEST_F(StGameTest, SheetTooLargeIsReportedAndTheStageStillStands) {
  // Placed before Start, because Start is what turns the sheet into textures and reports the
  // failure through onError.
  StGame::flashAtlas->Place(Picture(FlashSprite::kMaxSheetSide + 8, 1), "huge");
  std::string shown;
  StGame::hooks.onError = [&](const std::string& text) { shown = text; };
  Start();
  EXPECT_NE(shown.find(std::to_string(FlashSprite::kMaxSheetSide + 8) + " x "), std::string::npos) << shown;
  ASSERT_TRUE(StGame::atlas);
  EXPECT_FALSE(StGame::atlas->GetTexture("ground-dirt_0"));
  auto cell = Cell("ground-dirt", 1, 1, 3);
  StGame::DrawMapBit(cell);
  StGame::DrawBody(Hero("run"));
  // Without textures the cell and the body still get their places in the layers, so drawing calls
  // need no special case after the error.
  EXPECT_EQ(StGame::Layer(3)->NumChildren(), 1);
  EXPECT_EQ(StGame::Layer(4)->NumChildren(), 1);
}

}  // namespace
}  // namespace game
