/*
 * Plays a weapon's effect fields at the bullet or strike point. Shots and melee strikes go
 * straight to AsFx::AddSpriteFx, while flight and end cues go through AsFx::Play and may be
 * particles or sprites.
 */
#include "game/fx/FxBullets.h"

#include "game/fx/AsFx.h"
#include "game/fx/FxBit.h"

namespace game {

void FxBullets::BulletShoot(const Bullet& bullet, const Weapon& weapon) {
  if (weapon.fx_shoot.empty()) return;
  AsFx::AddSpriteFx(weapon.fx_shoot, bullet.x, bullet.y, 1, 1, bullet.force.angle);
}

void FxBullets::BulletFly(const Bullet& bullet, const Weapon& weapon) {
  AsFx::Place place;
  place.at = place.sprite = {bullet.x, bullet.y};
  // The count stays 1, so a particle cue throws one particle for each call.
  place.hit = bullet.force;
  place.scaleX = FacingOf(bullet);
  AsFx::Play(weapon.fx_fly, place);
}

void FxBullets::BulletHit(const Bullet& bullet, const Weapon& weapon) {
  Force f = bullet.force;
  AsFx::Place place;
  // No hit force is set, so chips and blood scatter in all directions here.
  place.at = {bullet.x - f.x(), bullet.y - f.y()};
  place.sprite = {bullet.x, bullet.y};
  place.scaleX = FacingOf(bullet);
  AsFx::Play(weapon.fx_bullet_hit, place);
}

void FxBullets::MeleeStrike(const Weapon& weapon, double x, double y, int facing) {
  AsFx::AddSpriteFx(weapon.fx_shoot.empty() ? "ops" : weapon.fx_shoot, x, y, facing < 0 ? -1 : 1);
}

}  // namespace game
