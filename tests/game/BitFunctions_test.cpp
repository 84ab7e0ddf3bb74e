/*
 * Exercises the words held in a tile type's load, hit and death fields, from splitting the text to
 * its effect on bodies, score, gravity and map cells. Most tests build types, publish them, put
 * them into cells and then set them off: load words by flushing the map, hit words by stepping
 * physics or calling the handler, death words by destroying the cell. Results are read from static
 * state in Logic, Map and MapSettings, so a test must set its values before the call that reads
 * them. A cell is 16 pixels wide, so the centre of column 2 is x 40.
 */
#include "game/logic/bitfunctions/BitFunctions.h"

#include <chipmunk/chipmunk.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/logic/Force.h"
#include "game/logic/LogicPlayer.h"
#include "game/logic/xgers/XGersLogic.h"
#include "world/Bits.h"
#include "world/Map.h"

namespace game {
namespace {

using test::LevelTest;

// A text with n underscores gives n + 1 parts, so "_" gives two empty parts and the empty text
// gives one. A minus sign is no separator: "body_health_-10" keeps "-10" whole as its third part.
TEST(BitFnSplit, EveryUnderscoreSplitsAndEmptyPartsStay) {
  const struct {
    std::string text;
    std::vector<std::string> parts;
  } cases[] = {
      {"me_blow_2_2", {"me", "blow", "2", "2"}},
      {"body_health_-10", {"body", "health", "-10"}},
      {"place__x", {"place", "", "x"}},
      {"placenear", {"placenear"}},
      {"_", {"", ""}},
      {"", {""}},
  };
  for (const auto& c : cases) {
    const FnParts p = SplitFn(c.text);
    // This has to be an ASSERT, because the loop below runs to p.count and would index past the
    // end of c.parts if the count came out too high.
    ASSERT_EQ(p.count, static_cast<int>(c.parts.size())) << c.text;
    for (int i = 0; i < p.count; ++i) EXPECT_EQ(p[i], c.parts[i]) << c.text;
    EXPECT_EQ(p[p.count], "");  // missing parts read empty
  }
}

// A level whose floor is row 10, so its top lies at y 160 and a body standing on it overlaps the
// cells of row 9. That is why the tests that step physics put their hit tiles in row 9.
class BitFnTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    LevelScripts::Install();
    world::Map::fzx_destroy = Fzx::RemoveMb;
    Floor(0, 30, 10);
  }
  world::BitPtr Typed(const std::string& name, const std::string& load, const std::string& hitFn = "",
                      const std::string& death = "") {
    world::BitPtr b = Tile(name);
    b->fn_load = load;
    b->fn_hit = hitFn;
    b->fn_death = death;
    return b;
  }
  // Adds the fixture's own ground, ladder and hit types to each list, so a test names just its
  // extra types and the floor's type stays published with them.
  void Publish(std::vector<world::BitPtr> more) {
    more.insert(more.end(), {ground, ladder, hit});
    world::test::Publish(more);
  }
  // A player standing on the floor at pixel x.
  BodyPtr Player(double x) {
    // The start point has to be written before CreatePlayer, which takes the player's position
    // from it. The physics body comes next, and 20 steps let the player come to rest from y 150.
    world::MapSettings::POINT_PLAYER = {x, 150};
    LogicBodys::CreatePlayer(false, true, true);
    Fzx::CreateBody(Logic::PLAYER);
    Steps(20, {Logic::PLAYER});
    return Logic::PLAYER;
  }
};

// The number after the underscore is in hundredths and loses its fraction: 980 gives 9, not 9.8,
// and the world then pulls at 900. Text that is no number gives 0, which is a real setting and not
// a refusal. The per-frame force follows too: 9 / 60 is 0.15.
TEST_F(BitFnTest, SetgravityTruncatesAndReachesTheWorldButNotItsFixedVector) {
  const struct {
    std::string fn;
    double g;
  } cases[] = {{"setgravity_980", 9}, {"setgravity_350", 3}, {"setgravity_2400", 24}, {"setgravity_abc", 0}};
  for (const auto& c : cases) {
    world::BitPtr zzz = Typed("zzzgravi98", c.fn);
    Publish({zzz});
    Put(3, 3, zzz);
    // Starting each case from 9.8 keeps the previous case's gravity out of it, and a word that
    // wrote nothing would leave 9.8 and fail.
    world::MapSettings::GRAVITY = 9.8;
    Logic::SetLogic();
    LevelScripts::FlushMap();
    EXPECT_EQ(world::Map::GetMapBit(3, 3, 3), nullptr) << c.fn;
    // The space is created after the flush, so it starts with the gravity the tile has just
    // chosen.
    Fzx::Init();
    EXPECT_EQ(world::MapSettings::GRAVITY, c.g) << c.fn;
    EXPECT_EQ(cpSpaceGetGravity(Fzx::World()).y, c.g * 100) << c.fn;
    EXPECT_NEAR(Force::GRAVITY.power, c.g / 60, 1e-12) << c.fn;
    Logic::StopLevel();
  }
  // Once the world exists its gravity follows, while the fixed vector stays.
  world::MapSettings::GRAVITY = 9.8;
  Fzx::Init();
  SetGravity(3);
  EXPECT_EQ(cpSpaceGetGravity(Fzx::World()).y, 300);
  EXPECT_DOUBLE_EQ(Fzx::g.y, 980);
}

// Each load word sits in a column of its own in row 2, so one flush runs them all and each result
// can be traced back to its cell. The cells must be empty afterwards, even those whose word is
// unknown or names no body.
TEST_F(BitFnTest, LoadFunctionsPlaceStartAddAndChangeTiles) {
  world::BitPtr grass = Tile("top-grass");
  world::BitPtr place = Typed("bblogic-place", "place_grunt"), empty = Typed("bblogic-none", "place_");
  world::BitPtr start = Typed("bblogic-start", "startingposition");
  // A carriage return parts the word and its target from the script lines. Without a second line
  // there is no script, so the next tile makes no trigger and is traced as unknown instead.
  world::BitPtr trig = Typed("bblogic-trig", "trigger_target logic\r#killemall");
  world::BitPtr oneLine = Typed("bblogic-one", "trigger_target logic");
  world::BitPtr top = Typed("bblogic-top", "globalbit_top_top-grass");
  world::BitPtr hard = Typed("bblogic-hard", "globalbit_hardness_0");
  world::BitPtr odd = Typed("bblogic-odd", "dance_now");
  // A value other than 0, so that the 0 expected after the flush can only come from the
  // globalbit_hardness word.
  ground->hardness = 4;
  Publish({grass, place, empty, start, trig, oneLine, top, hard, odd});
  Put(2, 2, place);
  Put(3, 2, empty);
  Put(4, 2, start);
  Put(5, 2, trig);
  Put(6, 2, oneLine);
  Put(7, 2, top);
  Put(8, 2, hard);
  Put(9, 2, odd);
  Logic::SetLogic();
  // The player exists before the flush, so the starting tile must move the living player as well
  // as the stored start point. Cell (4, 2) has its centre at 4 * 16 + 8 = 72 and 2 * 16 + 8 = 40.
  LogicBodys::CreatePlayer(false, true, true);
  // Empties the trace, so the count of unknown words below covers this flush alone.
  engine::TakeTraceLines();
  LevelScripts::FlushMap();
  for (int x = 2; x <= 9; ++x) EXPECT_EQ(world::Map::GetMapBit(x, 2, 3), nullptr) << x;
  ASSERT_EQ(Logic::BODYS.front()->name, "grunt");  // at the front, with its behaviour
  EXPECT_TRUE(Logic::BODYS.front()->ai);
  EXPECT_EQ(Logic::BODYS.front()->x, 2 * 16 + 8);
  EXPECT_EQ(Logic::BODYS.size(), 2u);  // the player and the grunt: "place_" places nothing
  EXPECT_EQ(world::MapSettings::POINT_PLAYER, (world::RealPoint{72, 40}));
  EXPECT_EQ(Logic::PLAYER->x, 72);
  ASSERT_EQ(XGersLogic::list.size(), 1u);  // the one-line script gives none
  // The zone starts at the cell's left edge, 5 * 16 = 80, while placed bodies and the start point
  // use the cell's centre.
  EXPECT_EQ(XGersLogic::list[0]->zone.x, 80);
  EXPECT_EQ(XGersLogic::list[0]->target, "logic");
  EXPECT_EQ(ground->bitTop.lock(), grass);
  EXPECT_EQ(ground->hardness, 0);
  EXPECT_EQ(hit->hardness, 0);             // not solid: untouched
  EXPECT_EQ(Count("[BIT FN UNKNOWN"), 2);  // the odd word and the one-line script, once each

  // A top decoration the registry lacks clears every solid type's.
  world::BitPtr none = Typed("bblogic-notop", "globalbit_top_no-such");
  Publish({grass, none});
  Put(1, 1, none);
  LevelScripts::FlushMap();
  EXPECT_EQ(ground->bitTop.lock(), nullptr);
}

// The first tile has ground above and below but is free on both sides, and the goose lands at
// column 4, so left is tried before right. The second tile is closed in on all four sides and
// places nothing. Unlike the place word, this one takes the body's name from toload and leaves its
// tile on the map.
TEST_F(BitFnTest, PlacenearTakesTheFirstFreeNeighbourAndStays) {
  world::BitPtr near = Typed("bblogic-spike", "placenear");
  near->toload = "goose";
  Publish({near});
  Put(5, 5, near);
  Put(5, 4, ground);
  Put(5, 6, ground);
  Put(12, 5, near);
  Put(12, 4, ground);
  Put(12, 6, ground);
  Put(11, 5, ground);
  Put(13, 5, ground);  // no free neighbour
  Logic::SetLogic();
  LevelScripts::FlushMap();
  EXPECT_TRUE(world::Map::GetMapBit(5, 5, 3));
  EXPECT_TRUE(world::Map::GetMapBit(12, 5, 3));
  ASSERT_EQ(Logic::BODYS.size(), 1u);
  EXPECT_EQ(Logic::BODYS[0]->name, "goose");
  EXPECT_EQ(Logic::BODYS[0]->x, 4 * 16 + 8);
  EXPECT_EQ(Logic::BODYS[0]->y, 5 * 16 + 8);
}

TEST_F(BitFnTest, StandingOnAHurtingCellForASecondCosts600) {
  Put(5, 9, hit);
  Fzx::Init();
  int effects = 0;
  GameHooks::bitHitFxOnBody = [&](const BodyPtr&, const world::MapBitPtr& c) { effects += c->x == 5; };
  BodyPtr b = Make(5 * 16 + 8, 153);
  // Far more than the test can take away, so the body outlives the whole second.
  b->health = 10000;
  Fzx::CreateBody(b);
  Steps(1, {b});
  // Health is read after one settling step, so the difference covers exactly 60 steps at 10 health
  // each. The effect hook has counted that first step too, hence 61 effects.
  const int before = b->health;
  Steps(60, {b});
  EXPECT_EQ(before - b->health, 600);
  EXPECT_EQ(effects, 61);
}

// The player stays on the spot for 25 steps, yet score, sound and pop-up come once, because the
// touched cell leaves the map. The new start point is the cell's lower right corner: cell (5, 9)
// gives (96, 160) and cell (15, 9) gives (256, 160).
TEST_F(BitFnTest, ACheckpointTouchedTwiceCountsOnce) {
  world::BitPtr chek = Typed("bblogic-chek", "", "player_chekpoint");
  world::BitPtr fake = Typed("bblogic-fake", "", "player_chekpointfake");
  Publish({chek, fake});
  Put(5, 9, chek);
  Put(15, 9, fake);
  Fzx::Init();
  Logic::SetLogic();
  std::vector<std::string> sounds;
  GameHooks::sound = [&](const std::string& n, double, double, double v) {
    sounds.push_back(n + " " + std::to_string(v).substr(0, 3));
  };
  world::MapSettings::POINT_PLAYER = {5 * 16 + 8, 150};
  LogicBodys::CreatePlayer(false, true, true);
  BodyPtr p = Logic::PLAYER;
  Fzx::CreateBody(p);
  // Nearly dead on arrival, so the full health checked below must have come from the checkpoint.
  p->health = 1;
  Steps(25, {p});
  EXPECT_EQ(Logic::SCOREREAL, 50);
  EXPECT_EQ(p->health, LogicPlayer::maxHealth);
  EXPECT_EQ(world::MapSettings::POINT_PLAYER, (world::RealPoint{96, 160}));
  EXPECT_EQ(sounds, (std::vector<std::string>{"chekpoint 0.5"}));
  EXPECT_EQ(world::Map::GetMapBit(5, 9, 3), nullptr);
  EXPECT_EQ(LogicPopUp::Pending(), 1);
  // Another body on the fake one changes nothing; the player gets no points there.
  BodyPtr other = Make(15 * 16 + 8, 150);
  Fzx::CreateBody(other);
  Steps(20, {other});
  EXPECT_TRUE(world::Map::GetMapBit(15, 9, 3));
  Fzx::SetPosition(p->fzx, 15 * 16 + 8, 150);
  Steps(20, {p, other});
  EXPECT_EQ(Logic::SCOREREAL, 50);
  EXPECT_EQ(world::MapSettings::POINT_PLAYER, (world::RealPoint{256, 160}));
  EXPECT_EQ(world::Map::GetMapBit(15, 9, 3), nullptr);
}

// The first touch empties the hit word on the type, which both cells share, so the second cell has
// nothing left to run. That is why one of the two may still be on the map. The separate type at
// column 7 keeps its word, and there the won flag has to prevent a second reward.
TEST_F(BitFnTest, TwoWinTilesWinOnce) {
  world::BitPtr win = Typed("bblogic-win", "", "player_win");
  world::BitPtr other = Typed("bblogic-win2", "", "player_winfake");
  Publish({win, other});
  Put(5, 9, win);
  Put(6, 9, win);
  Put(7, 9, other);
  Fzx::Init();
  Logic::SetLogic();
  BodyPtr p = Player(6 * 16);  // over two cells of one type at once
  Steps(3, {p});
  EXPECT_TRUE(Logic::won);
  EXPECT_TRUE(win->fn_hit.empty());
  EXPECT_EQ(LogicPopUp::Pending(), 1);
  EXPECT_TRUE(world::Map::GetMapBit(5, 9, 3) == nullptr || world::Map::GetMapBit(6, 9, 3) == nullptr);
  const int coins = PlayerData::SCORE;
  Fzx::SetPosition(p->fzx, 7 * 16 + 8, 150);
  Steps(20, {p});
  EXPECT_EQ(world::Map::GetMapBit(7, 9, 3), nullptr);  // the other type still acts
  EXPECT_EQ(PlayerData::SCORE, coins);                 // but the level is not won again
  EXPECT_EQ(LogicPopUp::Pending(), 1);
}

TEST_F(BitFnTest, HitFunctionsOnOneBody) {
  world::BitPtr cellBit = Tile("bblogic-x");
  Publish({cellBit});
  Weapon::List["grenade"] = std::make_shared<Weapon>();
  Weapon::List["grenade"]->name = "grenade";
  Fzx::Init();
  BodyPtr b = Make(100, 100);
  Fzx::CreateBody(b);
  // The player_ words act for the player alone, so the one body has to take that role before they
  // run.
  Logic::PLAYER = b;
  int sounds = 0, rays = 0;
  GameHooks::sound = [&](const std::string&, double, double, double) { ++sounds; };
  GameHooks::ray = [&](double, double, double length, const std::string& ray, const std::string& end) {
    EXPECT_EQ(length, -(2 * 16 + 8));
    EXPECT_EQ(ray, "zeusredlaser");
    EXPECT_EQ(end, "zeusredpoint");
    ++rays;
  };
  // Swaps the word on one shared type and calls the handler directly. No physics step runs between
  // calls, so positions and velocities show the word's effect without gravity mixed in.
  auto run = [&](const std::string& fn) {
    cellBit->fn_hit = fn;
    OnHit::BodyHitBit(b, Put(3, 3, cellBit));
  };
  run("body_slide_-1.5");
  EXPECT_DOUBLE_EQ(cpBodyGetPosition(b->fzx).x, 98.5);
  // Facing left turns the jump around: two cells plus half a cell is 40 pixels, so x goes from
  // 98.5 to 58.5, and the ray's length carries the same minus sign.
  b->frame_scale = -1;
  run("body_vport_2");
  EXPECT_DOUBLE_EQ(cpBodyGetPosition(b->fzx).x, 98.5 - 40);
  EXPECT_EQ(rays, 1);
  run("body_inflame_30");
  run("body_inflame_30");
  EXPECT_EQ(b->body_in_fire, 60);
  // With nothing underfoot the velocity must not become -460, the upward speed the bare word gives
  // once mb_buttom is a floor cell. That jump also clears both landing flags.
  b->mb_buttom = nullptr;
  run("body_powerjump_6");
  EXPECT_NE(cpBodyGetVelocity(b->fzx).y, -460);
  b->mb_buttom = world::Map::GetMapBit(0, 10, 3);
  b->land_solid = b->land_hang = true;
  run("body_powerjump");
  EXPECT_EQ(cpBodyGetVelocity(b->fzx).y, -460);
  EXPECT_FALSE(b->land_solid || b->land_hang);
  Fzx::SetVelocity(b->fzx, 0, 0);
  // Holding up gives a lift of 980 / 80 = 12.25, negative because y grows downward. With the jump
  // button down as well, the second call leaves the velocity as it is.
  b->move_up = true;
  run("body_antigravy");
  EXPECT_NEAR(cpBodyGetVelocity(b->fzx).y, -980.0 / 80, 1e-9);
  b->jumpButtonDown = true;
  run("body_antigravy");
  EXPECT_NEAR(cpBodyGetVelocity(b->fzx).y, -980.0 / 80, 1e-9);
  run("player_setweapon_nothing");
  EXPECT_EQ(sounds, 0);
  run("player_setweapon_grenade");
  EXPECT_EQ(b->weapon->name, "grenade");
  EXPECT_EQ(sounds, 1);
  run("player_setweapon_grenade");  // already in hand
  EXPECT_EQ(sounds, 1);
  run("body_ballwin");  // not the ball
  EXPECT_FALSE(Logic::won);
  // No table knows this word, so the health of 0 is the work of body_dieany after it.
  run("body_melt");
  run("body_dieany");
  EXPECT_EQ(b->health, 0);
  EXPECT_FALSE(Logic::won);
}

// Each death puts the tile at cell (2, 3) and destroys it, so everything it brings in belongs at
// the cell's centre, (40, 56). Six drop words leave three drops, the last with an empty type. A
// body name without a template still places something: the basic body, with its behaviour.
TEST_F(BitFnTest, DeathFunctionsDropBlowAndPlace) {
  std::vector<std::string> drops;
  GameHooks::dropPickUp = [&](double x, double y, const std::string& type) {
    drops.push_back(type + "@" + std::to_string(int(x)) + "," + std::to_string(int(y)));
  };
  world::BitPtr t = Tile("bblogic-d");
  t->solid = true;
  t->hardness = 1;
  Publish({t});
  auto die = [&](const std::string& fn) {
    t->fn_death = fn;
    Logic::DestroyMapBit(Put(2, 3, t));
  };
  die("add_ammo");
  die("add_health");
  die("add_coin");
  die("chance_ammo");
  // Chance words draw a random number, so the source is fixed before each of these two deaths to
  // make the outcome repeatable.
  shell::SetRndSource([] { return 0.05; });
  die("chance_coin");
  shell::SetRndSource([] { return 0.5; });
  die("chance_coin");
  EXPECT_EQ(drops, (std::vector<std::string>{"Weapon@40,56", "Health@40,56", "@40,56"}));
  die("place_grunt");
  ASSERT_EQ(Logic::BODYS.size(), 1u);
  EXPECT_TRUE(Logic::BODYS.back()->ai);
  EXPECT_EQ(Logic::BODYS.back()->x, 40);
  die("place_nobody");  // the basic body
  EXPECT_EQ(Logic::BODYS.back()->name, Logic::BASICBODY);
  EXPECT_TRUE(Logic::BODYS.back()->ai);
  int blows = 0;
  GameHooks::sound = [&](const std::string& n, double x, double y, double) {
    // Counts explosion sounds at the cell's centre alone, so a blast in the wrong place would
    // leave the count at 0.
    blows += n == "explosion" && x == 40 && y == 56;
  };
  die("boom");
  EXPECT_EQ(blows, 1);
}

// The check goes through the published types, so no cell of either type has to be on the map. The
// hit word is reported before the death word, and a type whose words are all known adds no line.
TEST_F(BitFnTest, UnknownWordsAreTracedOncePerTileType) {
  world::BitPtr lava = Typed("lava", "", "body_melt", "explode_loud");
  world::BitPtr fine = Typed("fine", "place_goose", "body_health_-2", "boom");
  Publish({lava, fine});
  engine::TakeTraceLines();
  BitFunctions::TraceTileProblems();
  std::vector<std::string> lines;
  for (const std::string& l : engine::TakeTraceLines())
    if (l.rfind("[BIT FN", 0) == 0) lines.push_back(l);
  EXPECT_EQ(lines, (std::vector<std::string>{"[BIT FN UNKNOWN lava: body_melt]",
                                             "[BIT FN UNKNOWN lava: explode_loud]"}));
}

}  // namespace
}  // namespace game
