#include "game/fzx/Fzx.h"

#include <chipmunk/chipmunk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LevelFixture.h"
#include "game/Bullet.h"
#include "game/fzx/CustomPolygon.h"

namespace game {
namespace {

using test::LevelTest;

struct Circle {
  double radius, x, y, friction;
};

std::vector<Circle> Circles(const cpBody* body) {
  std::vector<Circle> out;
  for (cpShape* s : Fzx::Link(body)->shapes) {
    const cpVect o = cpCircleShapeGetOffset(s);
    out.push_back({cpCircleShapeGetRadius(s), o.x, o.y, cpShapeGetFriction(s)});
  }
  return out;
}

class FzxTest : public LevelTest {};

TEST_F(FzxTest, TheDefaultShapeIsACapsuleCentredOnTheBody) {
  struct Case {
    double w, h;
    std::vector<Circle> circles;
  };
  const Case cases[] = {
      // Upright: the upper circle has no friction, so it slides along walls.
      {10, 14, {{5, 0, -2, 0}, {5, 0, 2, 0.4}}},
      {22, 29, {{11, 0, -3.5, 0}, {11, 0, 3.5, 0.4}}},
      {20, 10, {{5, -5, 0, 0.4}, {5, 5, 0, 0.4}}},
      {12, 12, {{6, 0, 0, 0.4}, {6, 0, 0, 0.4}}},
  };
  Fzx::Init();
  for (const Case& c : cases) {
    BodyPtr b = Make(100, 100, c.w, c.h);
    Fzx::CreateBody(b);
    auto got = Circles(b->fzx);
    ASSERT_EQ(got.size(), c.circles.size()) << c.w << "x" << c.h;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_DOUBLE_EQ(got[i].radius, c.circles[i].radius) << c.w << "x" << c.h << " #" << i;
      EXPECT_NEAR(got[i].x, c.circles[i].x, 1e-9) << c.w << "x" << c.h << " #" << i;
      EXPECT_NEAR(got[i].y, c.circles[i].y, 1e-9) << c.w << "x" << c.h << " #" << i;
      EXPECT_DOUBLE_EQ(got[i].friction, c.circles[i].friction) << c.w << "x" << c.h << " #" << i;
    }
    const cpVect p = cpBodyGetPosition(b->fzx);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 100);
  }
}

TEST_F(FzxTest, ShapesKindsAndGravity) {
  struct Case {
    const char* shape;
    const char* model;
    bool kinematicFlag;
    const char* gmode;
    bool kinematic;
    double factor;
  };
  const Case cases[] = {
      {"cir", "", false, "dynamic", false, 1},
      {"cirkin", "", false, "dynamic", true, 1},
      {"rec", "", false, "dynamic", false, 1},
      {"sqrkin", "", false, "dynamic", true, 1},
      {"regular", "elevator", false, "dynamic", true, 1},
      {"rec", "rotor", false, "dynamic", true, 1},
      {"cir", "", true, "dynamic", true, 1},
      {"regular", "", false, "fly", false, 0},
  };
  Fzx::Init();
  for (const Case& c : cases) {
    BodyPtr b = Make(50, 50, 16, 16, c.shape);
    b->model = c.model;
    b->fzx_kinematic = c.kinematicFlag;
    b->fzx_gmode = c.gmode;
    Fzx::CreateBody(b);
    EXPECT_EQ(Fzx::IsKinematic(b->fzx), c.kinematic) << c.shape << " " << c.model;
    EXPECT_EQ(Fzx::Link(b->fzx)->gravityFactor, c.factor) << c.shape;
    EXPECT_EQ(Fzx::GameBody(b->fzx), b);
  }
  // A box has its top-left corner at the origin, then is centred: bounds straddle the position.
  BodyPtr box = Make(50, 50, 16, 10, "rec");
  Fzx::CreateBody(box);
  const Rectangle r = Fzx::Bounds(box->fzx);
  EXPECT_NEAR(r.x, 42, 1e-9);
  EXPECT_NEAR(r.y, 45, 1e-9);
  EXPECT_NEAR(r.width, 16, 1e-9);
  EXPECT_NEAR(r.height, 10, 1e-9);

  // Gravity mass counts the shapes whatever the kind; a flying body has none.
  BodyPtr dyn = Make(0, 0, 16, 16, "rec"), kin = Make(100, 0, 16, 16, "sqrkin"),
          fly = Make(200, 0, 16, 16, "rec");
  fly->fzx_gmode = "fly";
  for (auto& b : {dyn, kin, fly}) Fzx::CreateBody(b);
  EXPECT_NEAR(Fzx::GravityMass(dyn->fzx), 256, 1e-9);
  EXPECT_NEAR(Fzx::GravityMass(kin->fzx), 256, 1e-9);
  EXPECT_EQ(Fzx::GravityMass(fly->fzx), 0);
  Steps(30);
  EXPECT_NEAR(cpBodyGetPosition(fly->fzx).y, 0, 1e-9);
  EXPECT_GT(cpBodyGetPosition(dyn->fzx).y, 10);
  EXPECT_EQ(cpBodyGetPosition(kin->fzx).y, 0);  // no gravity moves a kinematic body
}

TEST_F(FzxTest, CellsGetTheirBodiesOnlyAtInit) {
  world::BitPtr solidHit = Tile("bblogic-spikes", true);
  solidHit->fn_hit = "body_health_-10";
  world::BitPtr ladderHit = Tile("ladders-hot");
  ladderHit->ladder = true;
  ladderHit->fn_hit = "x";
  world::BitPtr deco = Tile("house-window");
  auto plain = Put(0, 0, ground), lad = Put(1, 0, ladder), sh = Put(2, 0, solidHit), h = Put(3, 0, hit),
       lh = Put(4, 0, ladderHit), d = Put(5, 0, deco);
  Fzx::Init();
  struct Case {
    world::MapBitPtr cell;
    size_t shapes;
    int sensors;
    uint32_t categories;
  };
  const Case cases[] = {
      {plain, 1, 0, 0},
      {lad, 1, 1, Callbacks::MB_LADDERS},
      {sh, 2, 1, Callbacks::MB_HITTERS},
      {h, 1, 1, Callbacks::MB_HITTERS},
      {lh, 1, 0, 0},
  };
  for (const Case& c : cases) {
    auto* body = static_cast<cpBody*>(c.cell->fBody);
    ASSERT_NE(body, nullptr) << c.cell->bit->name;
    const FzxLink* link = Fzx::Link(body);
    EXPECT_EQ(link->shapes.size(), c.shapes) << c.cell->bit->name;
    int sensors = 0;
    for (cpShape* s : link->shapes) sensors += cpShapeGetSensor(s);
    EXPECT_EQ(sensors, c.sensors) << c.cell->bit->name;
    EXPECT_EQ(link->categories, c.categories) << c.cell->bit->name;
  }
  EXPECT_EQ(d->fBody, nullptr);
  // A ladder's sensor covers the middle half of the cell.
  const Rectangle r = Fzx::Bounds(static_cast<cpBody*>(lad->fBody));
  EXPECT_DOUBLE_EQ(r.x, 16 + 4);
  EXPECT_DOUBLE_EQ(r.width, 8);
  EXPECT_DOUBLE_EQ(r.height, 16);

  // A solid tile placed during play has no collision.
  auto late = Put(0, 3, ground);
  EXPECT_EQ(late->fBody, nullptr);
  auto lines = engine::TakeTraceLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[G: 9.8; MB: 6]"), lines.end());

  // RemoveMb clears the cell at once and is safe twice.
  Fzx::RemoveMb(plain);
  EXPECT_EQ(plain->fBody, nullptr);
  Fzx::RemoveMb(plain);
  EXPECT_TRUE(Fzx::BulletDot(8, 8).empty());
}

TEST_F(FzxTest, FacingLeftMirrorsTheShapes) {
  // A triangle pointing right, larger than the filler box.
  auto outline = std::make_shared<std::vector<Point>>(std::vector<Point>{{-10, -10}, {20, 0}, {-10, 10}});
  Fzx::Init();
  BodyPtr right = Make(0, 0, 4, 4), left = Make(0, 0, 4, 4);
  right->fzx_csvector = left->fzx_csvector = outline;
  left->frame_scale = -1;
  Fzx::CreateBody(right);
  Fzx::CreateBody(left);
  const Rectangle rr = Fzx::Bounds(right->fzx), rl = Fzx::Bounds(left->fzx);
  EXPECT_NEAR(rl.x, -(rr.x + rr.width), 1e-6);
  EXPECT_NEAR(rl.width, rr.width, 1e-6);
  EXPECT_NEAR(rr.width, 30, 1e-6);
  // Turning round later mirrors them too, and back again.
  Fzx::Face(right->fzx, -1);
  EXPECT_NEAR(Fzx::Bounds(right->fzx).x, rl.x, 1e-6);
  Fzx::Face(right->fzx, 1);
  EXPECT_NEAR(Fzx::Bounds(right->fzx).x, rr.x, 1e-6);
  // The filler box is centred and interacts with nothing; it only gives mass and extent.
  const FzxLink* link = Fzx::Link(right->fzx);
  ASSERT_GE(link->shapes.size(), 2u);
  EXPECT_EQ(cpShapeGetFilter(link->shapes[0]).categories, 0u);
  EXPECT_EQ(cpShapeGetFilter(link->shapes[0]).mask, 0u);
  BodyPtr bare = Make(300, 0, 10, 6);
  bare->fzx_csvector = std::make_shared<std::vector<Point>>();
  Fzx::CreateBody(bare);
  const Rectangle fb = Fzx::Bounds(bare->fzx);
  EXPECT_NEAR(fb.x, 295, 1e-9);
  EXPECT_NEAR(fb.y, -3, 1e-9);
  EXPECT_TRUE(CustomPolygon::Pieces({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(CustomPolygon::Pieces({{0, 0}, {1, 1}, {2, 2}}).empty());
  // An L-shaped outline splits into convex pieces.
  EXPECT_GE(CustomPolygon::Pieces({{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 20}, {0, 20}}).size(), 2u);
}

TEST_F(FzxTest, HoldingAgainstGravityCancelsOneStepExactly) {
  Fzx::Init();
  BodyPtr b = Make(0, 0);
  Fzx::CreateBody(b);
  for (int i = 0; i < 5; ++i) {
    Fzx::SetVelocity(b->fzx, 0, -Fzx::g.y / 60);
    Fzx::Frame();
    EXPECT_EQ(cpBodyGetVelocity(b->fzx).y, 0);
  }
  EXPECT_EQ(cpBodyGetPosition(b->fzx).y, 0);
}

TEST_F(FzxTest, BadNumbersNeverReachTheEngine) {
  Fzx::Init();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  BodyPtr b = Make(nan, 5, 0, nan);
  b->mass = nan;
  b->friction = nan;
  b->name = "broken";
  Fzx::CreateBody(b);
  EXPECT_EQ(Count("[FZX SIZE broken"), 2);
  Fzx::SetVelocity(b->fzx, nan, 1e9);
  Steps(3);
  const cpVect p = cpBodyGetPosition(b->fzx), v = cpBodyGetVelocity(b->fzx);
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  EXPECT_LE(cpvlength(v), Fzx::kMaxSpeed + 1e-9);
}

TEST_F(FzxTest, AFastFallStopsOnAOneCellFloor) {
  Floor(-2, 2, 10);
  Fzx::Init();
  struct Case {
    double w, h;
  };
  for (Case c : {Case{10, 14}, Case{6, 6}, Case{16, 16}}) {
    BodyPtr b = Make(8, -2000, c.w, c.h, "cir");
    Fzx::CreateBody(b);
    Fzx::SetVelocity(b->fzx, 0, 1e6);
    Steps(180);
    EXPECT_LT(cpBodyGetPosition(b->fzx).y, 160) << c.w;
    EXPECT_NEAR(cpBodyGetVelocity(b->fzx).y, 0, 1) << c.w << ": landed, not hovering";
    Fzx::RemoveBody(*b);
  }
}

TEST_F(FzxTest, NarrowBoxesRestOnTheSeamBetweenTwoCells) {
  Floor(-2, 8, 10);
  Fzx::Init();
  struct Case {
    double w, h, dropFrom;
  };
  const Case cases[] = {{1, 1, 100}, {1, 1, 150}, {2, 6, 0}, {4, 4, 130}, {10, 14, 60}};
  double x = 16;
  for (const Case& c : cases) {
    BodyPtr b = Make(x, c.dropFrom, c.w, c.h, "rec");
    Fzx::CreateBody(b);
    Steps(240);
    const Rectangle r = Fzx::Bounds(b->fzx);
    EXPECT_NEAR(r.y + r.height, 160, 0.5) << c.w << "x" << c.h << " from " << c.dropFrom;
    EXPECT_NEAR(cpBodyGetPosition(b->fzx).x, x, 0.01);
    x += 32;
  }
}

// A body pressed into a floor of single cells meets the corner of the next cell at every seam;
// that corner lies inside a flat surface and must not lift or stop the body.
TEST_F(FzxTest, BodiesGlideOverTheSeamsBetweenCells) {
  Floor(0, 30, 10);                                 // the floor's top at y 160
  for (int y = 0; y <= 9; ++y) Put(31, y, ground);  // a wall from y 0 down to the floor
  Put(28, 9, ground);                               // a step up at x 448
  Fzx::Init();
  struct Case {
    const char* shape;
    double w, h, vx;
  };
  const Case cases[] = {{"regular", 10, 14, 120}, {"regular", 10, 14, -120}, {"regular", 22, 29, 90},
                        {"cir", 10, 10, 120},     {"rec", 10, 14, 120},      {"rec", 10, 14, -60}};
  for (const Case& c : cases) {
    const double start = c.vx > 0 ? 40 : 440;
    BodyPtr b = Make(start, 160 - c.h / 2, c.w, c.h, c.shape);
    Fzx::CreateBody(b);
    Steps(10, {b});
    double walkY = 0, worstVy = 0, worstDy = 0;
    // Held at the walking speed every step, as the movement does, across 20 cells; a held body
    // settles a little deeper than a resting one within a few steps.
    const int steps = static_cast<int>(20 * 16 / std::fabs(c.vx) * 60);
    for (int i = 0; i < steps; ++i) {
      Fzx::SetVelocity(b->fzx, c.vx, cpBodyGetVelocity(b->fzx).y);
      Steps(1, {b});
      if (i == 5) walkY = cpBodyGetPosition(b->fzx).y;
      if (i < 5) continue;
      worstVy = std::max(worstVy, std::fabs(cpBodyGetVelocity(b->fzx).y));
      worstDy = std::max(worstDy, std::fabs(cpBodyGetPosition(b->fzx).y - walkY));
    }
    const std::string what = std::string(c.shape) + " " + std::to_string(c.vx);
    EXPECT_LT(worstVy, 1e-6) << what;
    EXPECT_LT(worstDy, 0.01) << what;
    EXPECT_NEAR(cpBodyGetPosition(b->fzx).x, start + c.vx * steps / 60, 1) << what << ": never caught";
    Fzx::RemoveBody(*b);
  }
  // Falling along the wall, a body is neither pushed off it nor held at a seam.
  BodyPtr faller = Make(496 - 5 + 0.3, 8, 10, 14);
  Fzx::CreateBody(faller);
  double worstVx = 0;
  for (int i = 0; i < 30; ++i) {
    Steps(1, {faller});
    worstVx = std::max(worstVx, std::fabs(cpBodyGetVelocity(faller->fzx).x));
  }
  EXPECT_LT(worstVx, 1e-6);
  EXPECT_GT(cpBodyGetPosition(faller->fzx).y, 100);
  // A step up is a real corner: the walker stops against it (pressed a little into its face).
  BodyPtr walker = Make(400, 153, 10, 14);
  Fzx::CreateBody(walker);
  for (int i = 0; i < 60; ++i) {
    Fzx::SetVelocity(walker->fzx, 120, cpBodyGetVelocity(walker->fzx).y);
    Steps(1, {walker});
  }
  EXPECT_LT(cpBodyGetPosition(walker->fzx).x, 448);
  EXPECT_NEAR(cpBodyGetPosition(walker->fzx).y, 153, 1);
}

TEST_F(FzxTest, QueriesSeeSensorsCellsAndPartlyOverlappingShapes) {
  Floor(0, 4, 10);
  Put(6, 9, hit);
  Fzx::Init();
  BodyPtr b = Make(40, 140, 10, 14, "rec");  // 13 pixels above the floor's top at 160
  Fzx::CreateBody(b);
  EXPECT_EQ(Fzx::BulletDot(6 * 16 + 8, 9 * 16 + 8).size(), 1u);  // the hit tile's sensor
  EXPECT_TRUE(Fzx::BulletDot(5 * 16 + 8, 9 * 16 + 8).empty());
  // A rectangle over the body's edge and the floor: both count, only the body is a game body.
  const Rectangle r{44, 140, 2, 30};
  EXPECT_EQ(Fzx::GetInRect(r).size(), 2u);
  ASSERT_EQ(Fzx::GameBodysInRect(r).size(), 1u);
  EXPECT_EQ(Fzx::GameBodysInRect(r)[0], b);
  EXPECT_EQ(Fzx::BlowRange(40, 138, 10).size(), 1u);
  EXPECT_TRUE(Fzx::BlowRange(40, 120, 10).empty());

  // Standing: the lower half and a pixel under it reach the floor only once it has landed.
  Fzx::Ambience(*b);
  EXPECT_FALSE(b->land_solid);
  Steps(30);
  Fzx::Ambience(*b);
  EXPECT_TRUE(b->land_solid);
  // Free air around a flyer, none beside a wall.
  BodyPtr flyer = Make(40, 40, 10, 10, "cir");
  flyer->fzx_gmode = "fly";
  Fzx::CreateBody(flyer);
  EXPECT_TRUE(Fzx::FlyAmbience(*flyer));
  EXPECT_FALSE(Fzx::FlyAmbience(*b));
}

TEST_F(FzxTest, ImpulsesBulletsAndClearing) {
  Fzx::Init();
  Fzx::ApplyImpulse(nullptr, 5);
  BodyPtr b = Make(0, 0);
  b->fzx_velStart = Point{10, 0};
  Fzx::CreateBody(b);
  EXPECT_FALSE(b->fzx_velStart);
  Fzx::ApplyImpulse(b->fzx, 2, 0);
  EXPECT_DOUBLE_EQ(cpBodyGetVelocity(b->fzx).x, 70);

  Bullet bullet;
  bullet.x = 100;
  bullet.y = 50;
  bullet.force = Force(0, 5);
  Fzx::CreateBullet(bullet);
  ASSERT_NE(bullet.fzx, nullptr);
  EXPECT_EQ(cpBodyGetPosition(bullet.fzx).x, 105);
  EXPECT_DOUBLE_EQ(cpBodyGetVelocity(bullet.fzx).x, 300);

  Put(0, 5, ground);
  auto cell = world::Map::GetMapBit(0, 5, 3);
  Fzx::Clean();
  Fzx::Init();  // the cell placed meanwhile gets its body now
  EXPECT_NE(cell->fBody, nullptr);
  Fzx::Clean();
  EXPECT_FALSE(Fzx::Exists());
  EXPECT_EQ(cell->fBody, nullptr);
  Fzx::RemoveMb(cell);
  Fzx::RemoveBody(*b);
}

}  // namespace
}  // namespace game
