// The special weapons by name, in a level with a real physics world and recorded effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "ActorFixture.h"
#include "game/weapons/TechFireRound.h"

namespace game::test {
namespace {

// Adds breakable cells to the actor fixture. Gone compares the cell now in the map with the one
// that was put there, so a cell replaced by another counts as gone just like an emptied one.
class SpecialWeaponsTest : public ActorTest {
 protected:
  world::BitPtr Breakable(const std::string& name, int hardness) {
    world::BitPtr t = Tile(name, true);
    t->hardness = hardness;
    return t;
  }
  static bool Gone(int x, int y, const world::MapBitPtr& was) {
    return world::Map::GetMapBit(x, y, world::MapSettings::CHEK_LAYER) != was;
  }
};

// Seven enemies stand in a row from x 200 to 320 and only the first five made are struck. The boss
// and the civilian are closer to the player than all of them and the last body is off screen, so
// each exclusion would show as a wrong health.
TEST_F(SpecialWeaponsTest, ZeusKillsTheFirstFiveEnemiesAndBreaksTheSoftCellsAround) {
  BodyPtr player = Player(104, 104);
  std::vector<BodyPtr> enemies;
  for (int i = 0; i < 7; ++i) enemies.push_back(Actor(200 + 20 * i, 104));
  BodyPtr boss = Actor(150, 104);
  boss->boss = true;
  BodyPtr civilian = Actor(160, 104, TEAM_CIVILIAN);
  BodyPtr offscreen = Actor(200, 104);
  offscreen->x = 5000;                                                  // outside the live zone
  // The player at 104, 104 is in cell 6, 6, so both walls are direct neighbours and differ only in
  // hardness: 50 breaks, 110 holds.
  const world::MapBitPtr soft = Put(7, 6, Breakable("softwall", 50));   // right of the player
  const world::MapBitPtr hard = Put(5, 6, Breakable("hardwall", 110));  // left of the player
  WeaponSpecial::Shoot("zeus", enemies[0]);  // whoever fires it, it acts from the player
  for (int i = 0; i < 7; ++i) EXPECT_EQ(enemies[i]->health, i < 5 ? 0 : 100) << "enemy " << i;
  EXPECT_EQ(boss->health, 100);
  EXPECT_EQ(civilian->health, 100);
  EXPECT_EQ(offscreen->health, 100);
  EXPECT_EQ(CountPlayed("zeuspoint"), 6) << "five ray ends and one at the player";
  EXPECT_TRUE(Gone(7, 6, soft));
  EXPECT_FALSE(Gone(5, 6, hard));

  // The weapon acts from the player, so without one even a living enemy as the shooter changes
  // nothing.
  Logic::PLAYER = nullptr;
  WeaponSpecial::Shoot("zeus", enemies[5]);
  EXPECT_EQ(enemies[5]->health, 100) << "no player, nothing";
}

TEST_F(SpecialWeaponsTest, NearestChoicesKeepAWholeNumberDistance) {
  BodyPtr player = Player(100, 100);
  // The distances are 10.6 and 10.2. The first is kept as 10, and 10.2 is not less than 10, so the
  // earlier body stays chosen though the second is really closer. The boss at distance 1 is passed
  // over.
  BodyPtr first = Actor(110.6, 100), second = Actor(110.2, 100), boss = Actor(101, 100);
  boss->boss = true;
  WeaponSpecial::Shoot("zeusgun", player);
  EXPECT_EQ(first->health, 0) << "10.2 is not below the kept 10";
  EXPECT_EQ(second->health, 100);
  EXPECT_EQ(boss->health, 100);
  EXPECT_EQ(CountPlayed("zeusredpoint"), 2);

  // The sniper's follow-up aims from the ending bullet at the nearest body of another team.
  Bullet ending(Weapon::GetWeapon("turrelsmart"), 100, 60, 0, 1);
  // The bullet is given the enemies' team, which leaves the player as its target. It ends at 100,
  // 60 and the player is at 100, 100, so the heading is 90 with y growing downwards.
  ending.team = TEAM_ENEMY;
  WeaponSpecial::Shoot("cwwsnipernext", nullptr, &ending);
  ASSERT_EQ(Logic::BULLETS.size(), 1u);
  const Bullet& shot = *Logic::BULLETS[0];
  EXPECT_EQ(shot.weapon->name, "svd");
  EXPECT_NEAR(shot.force.DeegreAngle(), 90, 1e-9) << "straight down at the player";
  EXPECT_EQ(shot.lifeTime, 60);
  EXPECT_EQ(shot.team, TEAM_ENEMY);
}

TEST_F(SpecialWeaponsTest, TeslaHurtsEverythingNearButBossesAndBreaksTheCellAhead) {
  BodyPtr player = Player(104, 104);
  player->firePointY = -2;
  BodyPtr civilian = Actor(120, 104, TEAM_CIVILIAN);
  BodyPtr guard = Actor(90, 104);
  // The guard takes the same 30 damage as the civilian, but the two proof flags keep it from being
  // stunned, from letting go of the fire button and from being thrown upwards.
  guard->shokproof = true;
  guard->kinetickproof = true;
  guard->fireButtonDown = true;
  BodyPtr boss = Actor(110, 104);
  boss->boss = true;
  // This body is 96 pixels from the player and out of reach; the struck ones are 16 and 14 away.
  BodyPtr far = Actor(200, 104);
  // The cell covers x 112 to 128, the column next to the player's.
  const world::MapBitPtr wall = Put(7, 6, Breakable("softwall", 5));
  WeaponSpecial::Shoot("teslagun", player);
  EXPECT_EQ(civilian->health, 70);
  EXPECT_EQ(civilian->body_in_shok, 20);
  EXPECT_NEAR(Vy(civilian), -50, 1e-9);
  EXPECT_EQ(guard->health, 70);
  EXPECT_EQ(guard->body_in_shok, 0);
  EXPECT_TRUE(guard->fireButtonDown);
  EXPECT_NEAR(Vy(guard), 0, 1e-9);
  EXPECT_EQ(boss->health, 100);
  EXPECT_EQ(far->health, 100);
  EXPECT_EQ(player->health, 300);
  EXPECT_TRUE(Gone(7, 6, wall));
  // Two arcs between the struck bodies and the fire point (ends and starts), the muzzle, and the
  // cell's arc end.
  EXPECT_EQ(CountPlayed("electro"), 2 * 2 + 1 + 1);
}

TEST_F(SpecialWeaponsTest, FakeTeslaOnlyDraws) {
  BodyPtr player = Player(120, 100);
  BodyPtr turret = Actor(100, 100);
  std::vector<BodyPtr> near;
  // The civilians stand at x 110 to 150, so one of them shares the player's place at 120. They are
  // there to show that the arcs do no harm and cause no stun.
  for (int i = 0; i < 5; ++i) near.push_back(Actor(110 + 10 * i, 100, TEAM_CIVILIAN));
  WeaponSpecial::Shoot("faketesla", turret);
  EXPECT_EQ(player->health, 300);
  for (const BodyPtr& b : near) {
    EXPECT_EQ(b->health, 100);
    EXPECT_EQ(b->body_in_shok, 0);
  }
  // The player, then the player again as a body of the list, then two more: four arcs.
  EXPECT_EQ(CountPlayed("electro"), 4 * 2 + 1);
}

// The beam starts near x 46 and ends at the wall's face at 160, so it is about 114 long. Bullets
// up to about that distance from the hero are slowed to power 1, whatever their team or direction,
// which is why the one 100 away slows and the one 140 away keeps its 10.
TEST_F(SpecialWeaponsTest, BeamAtAWallBreaksItAndSlowsEveryNearBullet) {
  BodyPtr hero = Player(40, 100);
  hero->firePointX = 6;
  hero->fn_onframe.clear();
  const world::MapBitPtr wall = Put(10, 6, Breakable("softwall", 5));  // x 160 to 176
  // Put only fills the map; PlaceMb gives the cell its shape in the physics world, where the beam
  // can strike it.
  Fzx::PlaceMb(wall);
  BulletPtr own = LogicBullets::CustomShoot("pistol", 0, 60, 100, 30, TEAM_PLAYER);
  BulletPtr enemy = LogicBullets::CustomShoot("pistol", 180, 40, 200, 30, TEAM_ENEMY);   // 100 away, above
  BulletPtr beyond = LogicBullets::CustomShoot("pistol", 180, 40, 240, 30, TEAM_ENEMY);  // 140 away
  BulletPtr ball = LogicBullets::CustomShoot("ball", 180, 40, 150, 30, TEAM_ENEMY);
  LogicBullets::BulletsFrame();  // the ball gets its physics body; every bullet moves once
  ASSERT_TRUE(ball->fzx);
  // Read after the bullets' frame, so the 60 frames gained below come from the beam alone.
  const int ownLife = own->lifeTime;
  WeaponSpecial::Shoot("cwwvorn", hero);
  EXPECT_TRUE(Gone(10, 6, wall));
  EXPECT_NEAR(own->force.power, 1, 1e-9) << "its own team's bullets too";
  EXPECT_EQ(own->lifeTime, ownLife + 60);
  EXPECT_NEAR(enemy->force.power, 1, 1e-9);
  EXPECT_NEAR(beyond->force.power, 10, 1e-9) << "farther than the beam's length";
  // This bullet's speed is held by its physics body, where 60 matches the power of 1 left to the
  // plain bullets. The sign is dropped because only the slowing matters.
  EXPECT_NEAR(std::fabs(cpBodyGetVelocity(ball->fzx).x), 60, 1e-6) << "a physical bullet slows in the world";
  // One small effect for each slowed bullet: the hero's own, the near enemy one and the ball.
  EXPECT_EQ(CountPlayed("vornshootsmall"), 3);
  // An assertion rather than an expectation, because the search below is dereferenced and needs a
  // match.
  ASSERT_EQ(CountPlayed("vornshoot"), 2);
  const auto end =
      std::find_if(played.begin(), played.end(), [](const Played& p) { return p.name == "vornshoot"; });
  EXPECT_NEAR(end->x, 160, 1e-6) << "the beam ends where it struck the wall";
  EXPECT_NEAR(end->y, 100, 1e-6);
}

// The beam breaks what touches the 8-pixel circle where it lands, nothing along its way: fired by
// a hero whose centre is 7 pixels above the ground, that takes the two floor cells at the foot
// of the wall; from higher up the floor stays. Zeus breaks the soft cells all around the player,
// the floor under it included.
TEST_F(SpecialWeaponsTest, TheBeamAndZeusBreakTheCellsTheyReachNotThoseOnTheWay) {
  struct Case {
    double heroY;
    std::vector<int> floorGone;  // columns of row 7 (y 112 to 128)
  };
  // The beam lands at x 160 at the hero's height. From y 105 the circle reaches 113, past the
  // floor's top at 112, and there it spans about x 156 to 164, which touches columns 9 and 10.
  // From y 100 it reaches only 108 and misses the floor.
  const Case cases[] = {{105, {9, 10}}, {100, {}}};
  for (const Case& c : cases) {
    std::map<int, world::MapBitPtr> floor;
    for (int x = 2; x <= 12; ++x) Fzx::PlaceMb(floor[x] = Put(x, 7, Breakable("soil", 40)));
    const world::MapBitPtr wall = Put(10, 6, Breakable("softwall", 40));  // x 160 to 176
    Fzx::PlaceMb(wall);
    BodyPtr hero = Player(40, c.heroY);
    WeaponSpecial::Shoot("cwwvorn", hero);
    EXPECT_TRUE(Gone(10, 6, wall)) << c.heroY;
    for (const auto& [x, cell] : floor) {
      const bool gone = std::count(c.floorGone.begin(), c.floorGone.end(), x) > 0;
      EXPECT_EQ(Gone(x, 7, cell), gone) << "hero at y " << c.heroY << ", floor column " << x;
    }
    // The hero and the floor cells are taken out of the physics world by hand, or they would still
    // be there when the next case puts its own in the same places.
    Fzx::RemoveBody(*hero);
    for (const auto& [x, cell] : floor) Fzx::RemoveMb(cell);
  }

  std::map<int, world::MapBitPtr> floor;
  for (int x = 2; x <= 12; ++x) Fzx::PlaceMb(floor[x] = Put(x, 7, Breakable("soil", 40)));
  // The player is in row 6, so row 7 is directly underneath and the cells around him in it are
  // columns 5 to 7.
  BodyPtr player = Player(104, 105);  // over column 6
  WeaponSpecial::Shoot("zeus", player);
  for (const auto& [x, cell] : floor) EXPECT_EQ(Gone(x, 7, cell), x >= 5 && x <= 7) << "floor column " << x;
}

TEST_F(SpecialWeaponsTest, BeamDoomsTheBodiesWhereItLandsAndIgnoresLadders) {
  BodyPtr hero = Player(40, 104);
  // The ladder cell covers x 80 to 96 and y 96 to 112, right across the beam's path at y 104, yet
  // the enemy behind it is hit and the ladder stays.
  const world::MapBitPtr rungs = Put(5, 6, ladder);
  Fzx::PlaceMb(rungs);
  BodyPtr enemy = Actor(150, 104);
  enemy->ai = true;
  enemy->iq = 5;
  BodyPtr behind = Actor(152, 104);  // within 8 pixels of where the beam lands
  BodyPtr boss = Actor(150.5, 104);
  boss->boss = true;
  WeaponSpecial::Shoot("cwwvorn", hero);
  // The beam does not take health from an ordinary body: it hands the body to the "vorndeath"
  // frame function and switches its own behaviour off.
  EXPECT_EQ(enemy->fn_onframe, "vorndeath");
  EXPECT_FALSE(enemy->ai);
  EXPECT_EQ(enemy->iq, 0);
  EXPECT_EQ(behind->fn_onframe, "vorndeath");
  // A boss is not given the frame function but loses 500 health at once, from 100 to -400.
  EXPECT_EQ(boss->health, -400);
  EXPECT_TRUE(boss->fn_onframe.empty());
  EXPECT_FALSE(Gone(5, 6, rungs));

  // Into empty sky: nothing drawn, nothing changed.
  played.clear();
  // Turned to the left, the hero has nothing to hit. The bullet only 10 pixels away keeps its
  // power, so the slowing too depends on the beam striking something.
  hero->frame_scale = -1;
  BulletPtr near = LogicBullets::CustomShoot("pistol", 0, 50, 104, 30, TEAM_ENEMY);
  WeaponSpecial::Shoot("cwwvorn", hero);
  EXPECT_TRUE(played.empty());
  EXPECT_NEAR(near->force.power, 10, 1e-9);
}

TEST_F(SpecialWeaponsTest, FiringRoundsSpreadAboutTheEndingBulletsHeading) {
  struct Case {
    const char* name;
    const char* weapon;
    std::vector<double> headings;
  };
  // With the ending bullet heading 10, the first name starts 30 degrees above that and steps down
  // by 12: 40, 28, 16, 4, -8. The second starts 45 above and steps by 18: 55, 37, 19, 1, -17.
  const Case cases[] = {
      {"salut", "miniguncutted", {40, 28, 16, 4, -8}},
      {"techfireround", "firegun", {55, 37, 19, 1, -17}},
  };
  for (const Case& c : cases) {
    Logic::BULLETS.clear();
    Bullet ending(Weapon::GetWeapon("pistol"), 50, 60, 10, 1);
    // A team number no default would give, so a match shows that the shots take it from the ending
    // bullet.
    ending.team = 7;
    WeaponSpecial::Shoot(c.name, nullptr, &ending);
    ASSERT_EQ(Logic::BULLETS.size(), c.headings.size()) << c.name;
    for (size_t i = 0; i < c.headings.size(); ++i) {
      const Bullet& b = *Logic::BULLETS[i];
      EXPECT_EQ(b.weapon->name, c.weapon);
      EXPECT_NEAR(b.force.DeegreAngle(), c.headings[i], 1e-9) << c.name << " shot " << i;
      EXPECT_EQ(b.lifeTime, 30);
      EXPECT_EQ(b.team, 7);
      EXPECT_EQ(b.x, 50);
    }
  }
}

TEST_F(SpecialWeaponsTest, BodyWeapons) {
  BodyPtr mine = Actor(100, 100);
  mine->weapon_name = "pistol";
  // The weapon works only while it is the body's current one, so the same call does nothing here
  // and kills after the name is changed.
  WeaponSpecial::Shoot("selfkiller", mine);
  EXPECT_EQ(mine->health, 100) << "its own weapon is another one";
  mine->weapon_name = "selfkiller";
  WeaponSpecial::Shoot("selfkiller", mine);
  EXPECT_EQ(mine->health, 0);

  BodyPtr cannon = Actor(200, 100);
  cannon->firePointX = 5;
  cannon->firePointY = -10;
  // The body faces left, so the fire point's x offset is mirrored: 200 - 5 is 195. The y offset is
  // not, and 100 - 10 gives 90.
  cannon->frame_scale = -1;
  WeaponSpecial::Shoot("bigcannonboss", cannon);
  ASSERT_EQ(Logic::BULLETS.size(), 1u) << "no player: only the upward shot";
  const Bullet& up = *Logic::BULLETS[0];
  EXPECT_EQ(up.weapon->name, "airstrikefake");
  EXPECT_NEAR(up.force.DeegreAngle(), -90, 1e-9);
  EXPECT_EQ(up.x, 195);
  EXPECT_EQ(up.y, 90);
  EXPECT_EQ(up.team, TEAM_ENEMY);
  BodyPtr player = Player(300, 100);
  WeaponSpecial::Shoot("bigcannonboss", cannon);
  // The second firing adds two shots to the one already listed, the upward one again and then the
  // bomb, so the bomb is at index 2.
  ASSERT_EQ(Logic::BULLETS.size(), 3u);
  const Bullet& bomb = *Logic::BULLETS[2];
  EXPECT_EQ(bomb.weapon->name, "airstrike");
  EXPECT_EQ(bomb.x, 300);
  EXPECT_EQ(bomb.y, 90 - 500) << "above the player, from the cannon's height";
  EXPECT_NEAR(bomb.force.DeegreAngle(), 90, 1e-9);
  EXPECT_TRUE(bomb.live);
  EXPECT_EQ(bomb.team, TEAM_ENEMY);

  Logic::BULLETS.clear();
  WeaponSpecial::Shoot("railjungun", cannon);
  ASSERT_EQ(Logic::BULLETS.size(), 1u);
  // The shot aims from the fire point at 195, 90 to the player at 300, 100, which is 105 across
  // and 10 down, about 5.4 degrees.
  EXPECT_NEAR(Logic::BULLETS[0]->force.DeegreAngle(), std::atan2(10, 105) * 180 / std::numbers::pi, 1e-9);

  Logic::BULLETS.clear();
  WeaponSpecial::Shoot("cwwair", cannon);
  ASSERT_EQ(Logic::BULLETS.size(), 3u);
  EXPECT_EQ(Logic::BULLETS[0]->weapon->name, "minigun");
  // The second and third shots start one pixel below and one above the fire point's y of 90.
  EXPECT_EQ(Logic::BULLETS[1]->y, 91);
  EXPECT_EQ(Logic::BULLETS[2]->y, 89);
  EXPECT_EQ(Logic::BULLETS[2]->lifeTime, 30);
}

TEST_F(SpecialWeaponsTest, ChickenGunTurnsOneEnemyIntoAGoose) {
  BodyPtr player = Player(100, 100);
  // The boss is nearer than both enemies, so it would be taken first if bosses counted.
  BodyPtr boss = Actor(120, 100);
  boss->boss = true;
  BodyPtr first = Actor(140, 100), second = Actor(160, 100);
  WeaponSpecial::Shoot("chikengun", player);
  EXPECT_EQ(boss->health, 100);
  EXPECT_EQ(first->health, 0);
  EXPECT_EQ(second->health, 100);
  // The goose is put at the front of the body list and takes over the victim's x. The assertion
  // guards the read on the next line.
  ASSERT_EQ(Logic::BODYS.front()->name, "goose");
  EXPECT_EQ(Logic::BODYS.front()->x, 140);
}

TEST_F(SpecialWeaponsTest, MissingNeedsAndUnknownNamesDoNothing) {
  BodyPtr body = Actor(100, 100);
  Bullet ending(Weapon::GetWeapon("pistol"), 50, 60, 10, 1);
  WeaponSpecial::Shoot("salut", body);                // needs a bullet
  WeaponSpecial::Shoot("cwwvorn", nullptr, &ending);  // needs a body
  WeaponSpecial::Shoot("bigcannonboss", nullptr, &ending);
  WeaponSpecial::Shoot("teslagun", body);  // needs a player
  EXPECT_TRUE(Logic::BULLETS.empty());
  EXPECT_TRUE(played.empty());
  // Each unknown name is reported once per user however often it is fired. The user is named in
  // the line, by the body's name or by the bullet's weapon, so the two kinds of call give two
  // lines.
  for (int i = 0; i < 3; ++i) {
    WeaponSpecial::Shoot("nosuchgun", body);
    WeaponSpecial::Shoot("nosuchgun", nullptr, &ending);
  }
  EXPECT_EQ(body->health, 100);
  const std::vector<std::string> lines = engine::TakeTraceLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[SPECIAL WEAPON DNE nosuchgun thing]"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[SPECIAL WEAPON DNE nosuchgun pistol]"), 1);
}

}  // namespace
}  // namespace game::test
