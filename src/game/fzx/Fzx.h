#pragma once
// The level's physics world, in pixels and seconds, and the only place that builds physics
// objects: static bodies for the collision layer's cells, a body for every game body and every
// physical bullet, overlap queries, velocity pushes, removal and clearing.
//
// On top of the engine it adds: a gravity factor per body, a gravity mass counted from the shapes
// (kinematic bodies too), tight bounds, rolling friction as angular damping, and a speed cap,
// since the engine has no continuous collision and a faster body could pass through a cell.
#include <chipmunk/chipmunk.h>

#include <memory>
#include <vector>

#include "game/Body.h"
#include "game/Point.h"
#include "game/fzx/FzxLink.h"
#include "world/MapBit.h"

namespace game {

struct Bullet;

class Fzx {
 public:
  static constexpr double kStep = 1.0 / 60;
  // Above every speed the rules give; below what a step could carry a body through a cell.
  static constexpr double kMaxSpeed = 1500;
  // A body moving further than this in one step is swept against the cells first.
  static constexpr double kSweepStep = 4.5;
  // How deep a swept body lands in the cell it meets (less than half of the narrowest body).
  static constexpr double kLanding = 0.3;

  // The world's gravity at Init (pixels a second squared); the movement code pushes against it.
  static inline cpVect g = cpvzero;

  static void Init();
  static void Clean();
  static void Frame();
  static bool Exists() { return space_ != nullptr; }
  static cpSpace* World() { return space_; }

  static void PlaceMb(const world::MapBitPtr& cell);
  // Safe to call for a cell without a body, and twice.
  static void RemoveMb(const world::MapBitPtr& cell);

  // Called for every contact before it is solved: where a contact with a cell's box points out
  // through a side that a neighbouring solid cell covers (the seam between two cells of a floor
  // or a wall), its normal is turned to the open face, so bodies glide over seams.
  static void SmoothSeams(cpArbiter* arb);

  static void CreateBody(const BodyPtr& body);
  static void RemoveBody(Body& body);
  static void CreateBullet(Bullet& bullet);
  static void RemoveBullet(Bullet& bullet);

  // Queries: every physics body that a shape of overlaps the area (sensors and cells count),
  // each once, in the order the world gives them.
  static std::vector<cpBody*> BulletDot(double x, double y);
  static std::vector<cpBody*> GetInRect(const Rectangle& r);
  static std::vector<BodyPtr> GameBodysInRect(const Rectangle& r);
  static std::vector<cpBody*> BlowRange(double x, double y, double radius);
  static void Ambience(Body& body);
  static bool FlyAmbience(const Body& body);

  // A velocity push of strength x 30 pixels a second; the body's rotation when no angle is given.
  static void ApplyImpulse(cpBody* body, double strength);
  static void ApplyImpulse(cpBody* body, double strength, double angle);

  // Mirrors a body's shapes so that they face `facing` (1 right, -1 left).
  static void Face(cpBody* body, int facing);

  // Helpers every user of a physics body goes through; no NaN reaches the engine.
  static FzxLink* Link(const cpBody* body);
  static FzxLinkPtr SharedLink(const cpBody* body);
  static BodyPtr GameBody(const cpBody* body);
  static Rectangle Bounds(const cpBody* body);  // tight axis-aligned bounds of its shapes
  static void SetVelocity(cpBody* body, double vx, double vy);
  static void SetPosition(cpBody* body, double x, double y);
  static bool IsKinematic(const cpBody* body);
  static double GravityMass(const cpBody* body);

  // Builds the shapes of a link's specs into its body (replacing any it had).
  static void BuildShapes(FzxLink& link);
  // The shape specs moved so that their centre of mass lies at the origin.
  static void Centre(std::vector<ShapeSpec>& specs);
  // A number from a file made safe for the engine: NaN gives `fallback`.
  static double Safe(double v, double fallback = 0);

  static void Reset();

 private:
  static cpBody* AddLinkedBody(cpBody* body, FzxLinkPtr link);
  static void Drop(cpBody* body);

  static inline cpSpace* space_ = nullptr;
};

}  // namespace game
