/*
 * Lays out the HUD and keeps it current. The constructor works as a chain: the hero strip is
 * centred first, the bar length comes from the space to its left, and the score row is placed by
 * the edges of what already stands. The fly bar and weapon row are built on demand and removed
 * again. Clean leaves the child pointers null, which the update methods test before touching
 * anything.
 */
#include "game/gui/GuiSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Trace.h"
#include "game/Weapon.h"
#include "game/gui/GuiArt.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"
#include "shell/GMS.h"

namespace game {
namespace {

// Edges of what a child draws, in the HUD's pixels.
float Bottom(const engine::DisplayObject& o) {
  return o.Bounds(nullptr).Bottom();
}
float Right(const engine::DisplayObject& o) {
  const engine::Rect b = o.Bounds(nullptr);
  return b.width > 0 ? b.Right() : o.x;  // an empty picture ends where it stands
}

}  // namespace

std::string GuiSprite::ScoreText(int i) {
  // The argument is shown only when neither mode is on or both are; kill-all alone shows LAST_E
  // and the timer alone shows the time left.
  if (Logic::GAME_KILLEMALL && !Logic::GAME_TIMER)
    return LogicBodys::LAST_E == 0 ? "---" : std::to_string(LogicBodys::LAST_E);
  char buf[32];
  if (Logic::GAME_TIMER && !Logic::GAME_KILLEMALL) {
    // Clamped so that running past WINTIME shows 0:00. A WINTIME of 200 with 75 gone leaves 125,
    // shown as 2:05.
    const long long r = std::max(0LL, static_cast<long long>(Logic::WINTIME) - Logic::WINTIME_CURRENT);
    std::snprintf(buf, sizeof buf, "%lld:%02lld", r / 60, r % 60);
    return buf;
  }
  // 42 becomes 00042; a number longer than five digits is shown in full.
  std::snprintf(buf, sizeof buf, "%05d", i);
  return buf;
}

GuiSprite::GuiSprite() {
  touchable = false;
  const double z = GuiZoom();
  const float zf = static_cast<float>(z);
  const double sw = ::GMS::screenX;

  heroes = HeroSelectSprite::Create();
  heroes->scaleX = heroes->scaleY = zf;
  heroes->x = static_cast<float>(std::floor(sw / 2 - heroes->Width() / 2));
  heroes->y = zf;
  AddChild(heroes);

  // Half the space left of the strip, in unzoomed pixels, because ShowFlyTime sets a second bar of
  // the same length beside the first. With heroes->x 200 and z 2 this is 50 - 1 = 49; the max
  // stops a wide strip from making it negative.
  w = std::max(0, static_cast<int>(std::floor(heroes->x / z / 2)) - 1);
  healthBar = Unibar::Create("health", w);
  healthBar->scaleX = healthBar->scaleY = zf;
  healthBar->x = healthBar->y = zf;
  AddChild(healthBar);

  scoreIcon = GuiImage("icon_coins", z);
  scoreIcon->x = zf;
  scoreIcon->y = Bottom(*healthBar);
  AddChild(scoreIcon);

  scoreText = Text("-----");
  scoreText->x = Right(*scoreIcon);
  scoreText->y = zf + Bottom(*healthBar);
  AddChild(scoreText);

  const engine::Rect strip = heroes->Bounds(this);
  engine::Trace("[HUD z " + std::to_string(static_cast<int>(z)) + " bars " + std::to_string(w) + " strip " +
                std::to_string(std::lround(heroes->x)) + "," + std::to_string(std::lround(heroes->y)) + "," +
                std::to_string(std::lround(strip.width)) + "x" + std::to_string(std::lround(strip.height)) +
                "]");
}

std::shared_ptr<engine::TextField> GuiSprite::Text(const std::string& text) const {
  const float z = static_cast<float>(GuiZoom());
  // The zoom goes into the font size and the height, so the field itself is not scaled as the
  // pictures are.
  auto field = engine::TextField::Create(static_cast<float>(::GMS::screenX * 0.5), 10 * z, text, "pixo",
                                         10 * z, 0xFFFFFF);
  field->hAlign = engine::Align::Left;
  field->vAlign = engine::Align::Top;
  field->pixelSnap = true;
  field->touchable = false;
  return field;
}

void GuiSprite::ShowFlyTime(double p) {
  if (!healthBar) return;  // cleaned
  // Built on the first call only; later calls just move the percentage.
  if (!flyBar) {
    const float z = static_cast<float>(GuiZoom());
    flyBar = Unibar::Create("fly", w);
    flyBar->scaleX = flyBar->scaleY = z;
    flyBar->x = Right(*healthBar) + z;
    flyBar->y = healthBar->y;
    AddChild(flyBar);
  }
  flyBar->SetPercent(p);
}

void GuiSprite::HideFlyTimer() {
  if (flyBar) flyBar->RemoveFromParent(true);
  // Must become null, since ShowFlyTime takes a set pointer to mean that the bar is on the HUD.
  flyBar.reset();
}

void GuiSprite::SetHero(int i) {
  if (heroes) heroes->SetHero(i);
}

void GuiSprite::SetWeaponField(const std::string& ammo) {
  CleanWeaponField();
  if (!scoreText) return;
  const double z = GuiZoom();
  // Set after CleanWeaponField, which clears it. The weapon hook compares this name with the
  // player's weapon to choose between SetAmmo and a full rebuild.
  weaponName = Logic::PLAYER && Logic::PLAYER->weapon ? Logic::PLAYER->weapon->name : "";
  weaponIcon = GuiImage("icon_bullets-" + weaponName, z);
  weaponIcon->x = static_cast<float>(z);
  weaponIcon->y = Bottom(*scoreText);
  AddChild(weaponIcon);
  ammoText = Text(ammo);
  // When the icon is missing, Right returns its x, so the number moves into the icon's place.
  ammoText->x = Right(*weaponIcon);
  ammoText->y = weaponIcon->y;
  AddChild(ammoText);
}

void GuiSprite::SetAmmo(int n) {
  if (ammoText) ammoText->SetText(std::to_string(n));
}

void GuiSprite::CleanWeaponField() {
  if (weaponIcon) weaponIcon->RemoveFromParent(true);
  if (ammoText) ammoText->RemoveFromParent(true);
  weaponIcon.reset();
  ammoText.reset();
  weaponName.clear();
}

void GuiSprite::health(double fraction) {
  if (healthBar) healthBar->SetPercent(fraction);
}

void GuiSprite::SetIcon(const std::string& type) {
  if (!scoreText) return;
  // Read before the old icon is removed, so the new one takes the same depth among the children.
  const int at = GetChildIndex(scoreIcon.get());
  auto icon = GuiImage(type == "killemall" ? "icon_kem" : "icon_time", GuiZoom());
  icon->x = scoreIcon->x;
  icon->y = scoreIcon->y;
  scoreIcon->RemoveFromParent(true);
  scoreIcon = icon;
  AddChildAt(scoreIcon, std::max(0, at));
  scoreText->SetText("---");
  // The new icon may differ in width, so the text is set against its edge again.
  scoreText->x = Right(*scoreIcon);
}

void GuiSprite::score(int i) {
  if (scoreText) scoreText->SetText(ScoreText(i));
}

void GuiSprite::Clean() {
  RemoveChildren(true);
  // RemoveChildren does not clear these members; left set, they would keep the parts alive and
  // later updates would write to them.
  heroes.reset();
  healthBar.reset();
  flyBar.reset();
  scoreIcon.reset();
  weaponIcon.reset();
  scoreText.reset();
  ammoText.reset();
  weaponName.clear();
}

}  // namespace game
