#include "game/fx/AsFx.h"

#include <cstdio>

#include "engine/Trace.h"
#include "game/fx/FxChipper.h"
#include "game/logic/Logic.h"
#include "game/stage/StGame.h"

namespace game {

void AsFx::TraceLine(const std::string& what) {
  engine::Trace("[FX " + std::to_string(Logic::TIME) + " " + what + "]");
}

void AsFx::AddSpriteFx(std::string_view name, double x, double y, double scaleX, double scaleY,
                       std::optional<double> rotation) {
  FxPtr effect = Fx::GetFx(name);
  if (trace) {
    char at[64];
    std::snprintf(at, sizeof at, " %.2f %.2f", x, y);
    TraceLine(effect->name + at);
  }
  if (draw)
    draw(*effect, x, y, scaleX, scaleY, rotation);
  else
    StGame::DrawFx(*effect, x, y, false, scaleX, scaleY, rotation);
}

void AsFx::Play(std::string_view spec, const Place& place) {
  const FxSpec parsed = FxSpec::Parse(spec);
  switch (parsed.form) {
    case FxSpec::Form::None:
      if (!place.empty.empty())
        AddSpriteFx(place.empty, place.sprite.x, place.sprite.y, place.scaleX, place.scaleY);
      return;
    case FxSpec::Form::Sprite:
      AddSpriteFx(parsed.name, place.sprite.x, place.sprite.y, place.scaleX, place.scaleY, place.rotation);
      return;
    case FxSpec::Form::Burst:
    case FxSpec::Form::Bad:
      if (place.rect)
        FxChipper::PlaceChipSharp(spec, std::nullopt, place.rect, place.count, place.hit);
      else
        FxChipper::PlaceChipSharp(spec, place.at, std::nullopt, place.count, place.hit);
      return;
    case FxSpec::Form::Special:
      FxChipper::NoteBad(spec, "only a body's death plays it");
      return;
  }
}

}  // namespace game
