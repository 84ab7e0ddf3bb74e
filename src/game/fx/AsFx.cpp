/*
 * Turns an effect text and a place into something visible. Play parses the cue and sends sprite
 * names to AddSpriteFx and particle cues to FxChipper::PlaceChipSharp. AddSpriteFx looks the
 * effect up, traces it when asked, and passes it to the draw callback or, when that is unset, to
 * the game stage.
 */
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
    // The trace shows the name of the record found, so a replaced name appears as its substitute.
    TraceLine(effect->name + at);
  }
  if (draw)
    draw(*effect, x, y, scaleX, scaleY, rotation);
  else
    StGame::DrawFx(*effect, x, y, false, scaleX, scaleY, rotation);
}

void AsFx::Play(std::string_view cue, const Place& place) {
  const FxCue parsed = FxCue::Parse(cue);
  switch (parsed.form) {
    case FxCue::Form::None:
      if (!place.empty.empty())
        AddSpriteFx(place.empty, place.sprite.x, place.sprite.y, place.scaleX, place.scaleY);
      return;
    case FxCue::Form::Sprite:
      AddSpriteFx(parsed.name, place.sprite.x, place.sprite.y, place.scaleX, place.scaleY, place.rotation);
      return;
    case FxCue::Form::Burst:
    case FxCue::Form::Bad:
      // Bad cues come here as well, because PlaceChipSharp is what notes them. A rectangle takes
      // precedence over the point.
      if (place.rect)
        FxChipper::PlaceChipSharp(cue, std::nullopt, place.rect, place.count, place.hit);
      else
        FxChipper::PlaceChipSharp(cue, place.at, std::nullopt, place.count, place.hit);
      return;
    case FxCue::Form::Special:
      FxChipper::NoteBad(cue, "only a body's death plays it");
      return;
  }
}

}  // namespace game
