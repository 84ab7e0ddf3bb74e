/*
 * Parses effect cues and throws particle bursts. A burst needs three things: a known kind from the
 * table, at least one picture registered under its name through AddParticalType, and LogicParticle
 * being ready. PlaceChipSharp checks these, makes the particles with a force, mass and lifetime
 * set by their kind, and pushes each to LogicParticle. Picture counts and noted cues are static
 * and last until Set, so pictures must be registered after Set and before the first burst.
 */
#include "game/fx/FxChipper.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/Trace.h"
#include "game/fx/AsFx.h"
#include "game/logic/LogicParticle.h"
#include "shell/Rnd.h"

namespace game {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

// Several cue kinds may share one particle type and differ just in chance, as "#FLY" and "#BFLY"
// do.
struct KindRow {
  std::string_view kind, prt_type;
  double chance;
};
constexpr KindRow kKinds[] = {
    {"#CHP", "chip", 1},    {"#FLSH", "fleash", 1},  {"#LIQ", "blood", 1},
    {"#PLNT", "plant", 1},  {"#FLY", "chipFly", 1},  {"#BFLY", "chipFly", 0.4},
    {"#SPARK", "spark", 1}, {"#RSPARK", "spark", 1}, {"#BSPARK", "spark", 0.1},
};

double Between(double lo, double hi) {
  return lo + (hi - lo) * shell::Rnd();
}

}  // namespace

FxCue FxCue::Parse(std::string_view cue) {
  FxCue out;
  if (cue.empty()) return out;
  if (cue.front() == '$') {
    out.form = cue == "$HUMANPOP" ? Form::Special : Form::Bad;
    out.name = cue;
    return out;
  }
  if (cue.front() != '#') {
    out.form = Form::Sprite;
    out.name = cue;
    return out;
  }
  // With no underscore the whole cue is the kind. "#FLSH_flesh-org" gives kind "#FLSH" and name
  // "flesh-org".
  const size_t cut = cue.find('_');
  out.kind = cue.substr(0, cut);
  out.form = Form::Bad;
  for (const KindRow& row : kKinds) {
    if (row.kind != out.kind) continue;
    out.form = Form::Burst;
    out.prt_type = row.prt_type;
    out.chance = row.chance;
  }
  if (out.form != Form::Burst) return out;
  // The name is the effect text less the first "kind_"; "#SPARK" always throws sparks.
  std::string name(cue);
  const std::string head = out.kind + "_";
  if (size_t at = name.find(head); at != std::string::npos) name.erase(at, head.size());
  // "#RSPARK" and "#BSPARK" keep their own names, so they can have other pictures.
  out.name = out.kind == "#SPARK" ? "spark" : name;
  return out;
}

void FxChipper::Set() {
  types_.clear();
  noted_.clear();
}

void FxChipper::Reset() {
  Set();
}

void FxChipper::AddParticalType(const std::string& name) {
  ++types_[name];
}

int FxChipper::PartsOf(std::string_view name) {
  auto it = types_.find(name);
  return it == types_.end() ? 0 : it->second;
}

void FxChipper::NoteBad(std::string_view cue, std::string_view why) {
  // emplace reports whether the cue is new, so a cue repeated every frame traces once. A second
  // reason for the same cue is not traced.
  if (noted_.emplace(cue).second)
    engine::Trace("[FX BAD CUE " + std::string(cue) + ": " + std::string(why) + "]");
}

void FxChipper::PlaceChipSharp(std::string_view cue, std::optional<Point> point,
                               std::optional<Rectangle> rect, int count, std::optional<Force> hitForce) {
  const FxCue parsed = FxCue::Parse(cue);
  // The draw precedes the checks, so a burst that is dropped still uses one random number.
  const double burst = shell::Rnd();  // one draw decides a chance burst whole
  if (!LogicParticle::Ready) return;
  if (parsed.form != FxCue::Form::Burst) {
    if (parsed.form == FxCue::Form::Bad) NoteBad(cue, "no particle kind");
    return;
  }
  const int parts = PartsOf(parsed.name);
  if (parts == 0) {
    NoteBad(cue, "no particle pictures");
    return;
  }
  // For "#BFLY", with chance 0.4, a draw of 0.55 throws nothing and 0.3 throws the full count.
  if (burst >= parsed.chance) return;
  // A hit power of 3.2 gives 4 particles. A negative count is left alone and throws none.
  if (count == 0 && hitForce) count = static_cast<int>(std::ceil(hitForce->power));
  if (!point && !rect) return;
  const std::string& kind = parsed.prt_type;
  for (int i = 0; i < count; ++i) {
    // This one draw sets both heading and lifetime, so they are linked: a spark with s 0.5 heads
    // at pi and lives 90.
    const double s = shell::Rnd();
    auto p = std::make_shared<Particle>();
    p->prt_type = kind;
    if (rect) {
      p->x = rect->x + shell::Rnd() * rect->width;
      p->y = rect->y + shell::Rnd() * rect->height;
    } else {
      p->x = point->x;
      p->y = point->y;
    }
    if (parts == 1) {
      p->sprite = parsed.name;
    } else {
      // Pictures are numbered from 1: with 4 parts a draw of 0.5 picks 3. The min keeps a draw of
      // 1 from naming picture 5.
      const int k = std::min(parts, 1 + static_cast<int>(shell::Rnd() * parts));
      p->sprite = parsed.name + std::to_string(k);
    }
    p->size(1);
    if (kind == "spark") {
      p->force = Force(2 * kPi * s, Between(0, 2), true);
      p->mass = Between(-0.3, -0.1);
      p->time = static_cast<int>(60 * s + 60);
    } else if (kind == "chipFly") {
      p->force = Force(2 * kPi * s, Between(2, 12), true);
      p->mass = Between(0.05, 0.1);
      p->time = static_cast<int>(parsed.kind == "#BFLY" ? 60 * s + 20 : 300 * s + 10);
    } else if (kind == "blood") {
      if (hitForce)
        p->force = Force(hitForce->angle + Between(-45, 45) * kDeg, hitForce->power, true);
      else
        p->force = Force(2 * kPi * s, Between(2, 5), true);
      p->mass = Between(0.9, 1);
      p->time = static_cast<int>(100 * s + 80);
    } else if (kind == "plant") {
      p->force = Force(2 * kPi * s, Between(2, 5), true, s);
      p->mass = Between(0.05, 0.15);
      p->time = static_cast<int>(60 * s + 40);
    } else if (kind == "fleash") {
      p->force = Force(360 * s, Between(4, 5));
      p->mass = Between(0.9, 1);
      p->time = 300;
    } else {  // chip
      if (hitForce)
        p->force =
            Force(hitForce->angle + Between(-45, 45) * kDeg, -shell::Rnd() * hitForce->power / 2, true);
      else
        p->force = Force(2 * kPi * s, Between(0, 3), true);
      p->mass = 1;
      p->time = static_cast<int>(60 * s + 60);
    }
    LogicParticle::PushPartical(p);
  }
  if (AsFx::trace) AsFx::TraceLine("BURST " + std::string(cue) + " " + std::to_string(std::max(count, 0)));
}

}  // namespace game
