/*
 * Turns one body template into atlas pictures and fills in the template's measures from the same
 * art. The movie is chosen and put on the stand frame, size and points are measured there, and
 * then each kind is walked and drawn on a canvas of the stand frame's size. Drawer sets the
 * variant or the dress before a drawing, since both change what the movie shows. The movie's
 * current frame is shared state that passes from step to step, so moving it early changes what the
 * later steps read.
 */
#include "game/atlas/BodyFromModel.h"

#include <array>
#include <string_view>

#include "engine/Trace.h"
#include "game/Weapon.h"
#include "game/atlas/FlashSprite.h"
#include "game/atlas/MovieMarkers.h"

namespace game {
namespace {

using atlas::CanvasSize;
using engine::MovieClipNode;

// Bodies whose collision size is the size of their picture.
bool SizeFromArt(const Body& b) {
  static constexpr std::array<std::string_view, 4> shapes{"cir", "cirkin", "sqrkin", "rec"};
  static constexpr std::array<std::string_view, 8> models{"turrel",  "stuff", "hoverbike", "mine",
                                                          "flymine", "rotor", "deadbody",  "drone"};
  // Bosses take their size from the art whatever their shape or model.
  if (b.boss) return true;
  for (auto s : shapes)
    if (b.fzx_shape == s) return true;
  for (auto m : models)
    if (b.model == m) return true;
  return false;
}

// The clip whose frames are a kind's frames when its first child is the "deepframe" marker.
MovieClipNode* DeepFrames(const MovieClipNode& frame) {
  // The result is the holder of the marker, because its timeline is the one the caller steps
  // through.
  MovieClipNode* first = atlas::FirstClip(frame);
  if (!first || first->NumChildren() == 0 || first->ChildAt(0)->Name() != "deepframe") return nullptr;
  return first;
}

// Which worn item a part clip shows.
const std::string* WearFor(const Body& b, const std::string& part) {
  static constexpr std::array<std::string_view, 5> bodyParts{"body", "lr", "rr", "lh", "rh"};
  static constexpr std::array<std::string_view, 3> legParts{"blt", "lleg", "rleg"};
  if (part == "hea") return &b.myHead;
  for (auto p : bodyParts)
    if (part == p) return &b.myBody;
  for (auto p : legParts)
    if (part == p) return &b.myLegs;
  // Null means the part has no worn item; Dress then colours its skin and leaves the wear clip as
  // it is.
  return nullptr;
}

// Readies a movie frame for drawing. It changes the clips in place and keeps references to the
// sheet and the body, so it must not outlive either.
class Drawer {
 public:
  Drawer(FlashSprite& sheet, Body& body, std::string movieKey, bool shipped)
      : sheet_(sheet), body_(body), key_(std::move(movieKey)), shipped_(shipped) {
    if (body.my) {
      // A custom hero's weapon type is looked up once here, because Dress needs it for every
      // frame; an unknown weapon counts as not melee.
      WeaponPtr w = Weapon::GetWeapon(body.weapon_name);
      melee_ = w && (w->type == "kick" || w->type == "kickextra");
    }
  }

  // Variants and dressing of everything the holder's frame shows, before it is drawn.
  void Prepare(MovieClipNode& frame, MovieClipNode* deep) {
    if (shipped_) {
      // The holder is skipped in the outer pass, as turning it to mframe would lose the animation
      // frame the caller has set; its own parts are turned in the second pass.
      TurnParts(frame, deep);
      if (deep) TurnParts(*deep, nullptr);
    }
    if (body_.my) {
      Dress(frame);
      if (deep) Dress(*deep);
    }
  }

 private:
  // Part clips go to the variant's frame; the deepframe holder keeps its own timeline.
  void TurnParts(MovieClipNode& frame, const MovieClipNode* skip) {
    for (int i = 0; i < frame.NumChildren(); ++i) {
      MovieClipNode* c = frame.ChildAt(i)->AsClip();
      // Children that are not clips have no timeline to turn.
      if (!c || c == skip || c->Name() == "deepframe") continue;
      if (!c->GotoFrameNumber(body_.mframe))
        sheet_.Missing(key_ + ": frame " + std::to_string(body_.mframe) + " of part " + c->Name());
    }
  }

  void Dress(MovieClipNode& frame) {
    for (int i = 0; i < frame.NumChildren(); ++i) {
      MovieClipNode* c = frame.ChildAt(i)->AsClip();
      if (!c) continue;
      if (c->Name() == "weapon") {
        // The two weapon clips are opposites: one shows the weapon and the other goes to "none",
        // so a hero never holds both.
        Show(*c, melee_ ? std::string("none") : body_.myWeapon);
      } else if (c->Name() == "coldweapon") {
        // A child named "skin" is what marks a clip as a body part; other clips are left alone.
        Show(*c, melee_ ? body_.myWeapon : std::string("none"));
      } else if (engine::MovieNode* skin = c->ChildByName("skin")) {
        skin->SetColorTransform(engine::ColorTransform::Tint(body_.mySkin));
        engine::MovieNode* wear = c->ChildByName("wear");
        const std::string* item = WearFor(body_, c->Name());
        if (wear && wear->IsClip() && item) Show(*wear->AsClip(), *item);
      }
    }
  }

  // A missing item keeps the part on its first frame.
  void Show(MovieClipNode& part, const std::string& label) {
    if (part.GotoLabel(label)) return;
    sheet_.Missing(key_ + ": label " + label + " of " + part.Name());
    part.GotoFrameNumber(1);
  }

  FlashSprite& sheet_;
  Body& body_;
  std::string key_;
  bool shipped_;
  bool melee_ = false;
};

}  // namespace

const std::vector<std::string>& BodyFromModel::frameList() {
  static const std::vector<std::string> kinds{"stand", "duckstand", "run",  "up",
                                              "down",  "stick",     "kick", "duckrun"};
  return kinds;
}

// Gives a body its own outline if the art has one. Having no such label is normal and goes
// unreported, while a label without a shape is noted as missing; in both cases the outline the
// body had stays.
ReadShape::ReadShape(FlashSprite& sheet, Body& body) {
  engine::Movie* movie = sheet.Model("bodymodels");
  if (!movie || !movie->GotoLabel("shape_" + body.name, "shapes")) return;
  engine::Trace("[CUSTOM SHAPE " + body.name + "]");
  engine::MovieNode* shape = movie->NumChildren() > 0 ? movie->ChildAt(0) : nullptr;
  if (!shape || !shape->IsShape()) {
    sheet.Missing("bodymodels: shape of shape_" + body.name);
    return;
  }
  auto outline = std::make_shared<std::vector<Point>>();
  for (const engine::Point& p : shape->Points()) outline->push_back({p.x, p.y});
  // Set only after all points are copied, so the template never holds half an outline.
  body.fzx_csvector = std::move(outline);
}

// Measures first and draws second. An early return for a missing movie, scene or label leaves the
// template's frames list as it was.
BodyFromModel::BodyFromModel(FlashSprite& sheet, Body& body) {
  // This moves the "bodymodels" movie, so it has to come before the stand frame is sought.
  if (!body.my) ReadShape(sheet, body);

  // A custom hero whose items did not resolve keeps a shipped model: it draws from "bodymodels".
  std::string key = "bodymodels";
  if (body.my) {
    engine::Movie* player = sheet.Model("playermodel");
    if (player && player->SceneIndex(body.model) >= 0) key = "playermodel";
  }
  engine::Movie* movie = sheet.Model(key);
  if (!movie) return;
  const std::string& model = body.model;
  // Scene and label are checked apart so that the note tells which of them the art lacks.
  if (movie->SceneIndex(model) < 0) {
    sheet.Missing(key + ": scene " + model);
    return;
  }
  if (!movie->GotoLabel(model + "_stand", model)) {
    sheet.Missing(key + ": label " + model + "_stand");
    return;
  }
  const int scene = movie->CurrentScene();
  const bool shipped = key == "bodymodels";
  Drawer drawer(sheet, body, key, shipped);

  // Points read from the art are shared by the copies of this template only.
  auto extra = std::make_shared<StaticAdditional>(*body.static_additional);
  body.static_additional = extra;

  // The helpers below capture this and the body by reference, so they follow the later changes of
  // size, width and height.
  CanvasSize size = atlas::SizeOf(*movie);
  // A point relative to the body's centre, the picture standing on its bottom edge.
  auto fromCentre = [&](Point m) {
    // With a picture of 60 x 50 and a body 40 high, a marker at (50, 20) gives x = 50 - 30 = 20
    // and y = 20 - 10 - 20 = -10, ten pixels above the centre.
    return Point{m.x - size.w / 2.0, m.y - (size.h - body.height) - body.height / 2};
  };
  // A box is measured from the body's top left corner: for a body of 40 x 20, a corner at (10, 30)
  // becomes (-10, 20). Boss4000heli adds the result to the body's position.
  auto fromBox = [&](Rectangle k) {
    return Rectangle{k.x - body.width / 2, k.y - body.height / 2, k.width, k.height};
  };
  Point p;
  Rectangle box;
  // "fp", then "$firepoint": the later one wins.
  auto readFirePoint = [&] {
    for (const char* name : {"fp", "$firepoint"})
      if (atlas::ReadMarker(*movie, name, p)) {
        Point fire = fromCentre(p);
        body.firePointX = fire.x;
        body.firePointY = fire.y;
      }
  };
  readFirePoint();
  if (atlas::ReadMarker(*movie, "$sp1", p)) extra->sp1 = fromCentre(p);
  if (atlas::ReadMarker(*movie, "$fx1", p)) extra->fx1 = fromCentre(p);

  MovieClipNode* deep = DeepFrames(*movie);
  drawer.Prepare(*movie, deep);
  // Measured again because turning or dressing the parts can change the extent of the picture.
  size = atlas::SizeOf(*movie);
  // Must come before the inner markers are read, as their conversion uses the body's width and
  // height.
  if (SizeFromArt(body)) {
    body.width = size.w;
    body.height = size.h;
  }
  if (MovieClipNode* inner = atlas::FirstClip(*movie)) {
    // This marker is taken from the corner of the body's box, whereas "$firepoint" below goes
    // through the picture's size.
    if (atlas::ReadMarker(*inner, "fp", p)) {
      body.firePointX = p.x - body.width / 2;
      body.firePointY = p.y - body.height / 2;
    }
    if (atlas::ReadMarker(*inner, "$firepoint", p)) {
      Point fire = fromCentre(p);
      body.firePointX = fire.x;
      body.firePointY = fire.y;
    }
    if (atlas::ReadMarker(*inner, "$sp1", p)) extra->sp1 = fromCentre(p);
    if (atlas::ReadMarker(*inner, "$killzone", box)) extra->killzone = fromBox(box);
  }

  // Every picture of this body has the stand frame's size.
  const CanvasSize canvas = size;
  auto kinds = std::make_shared<std::vector<std::string>>();
  auto place = [&](const std::string& kind, int n) {
    body.frame_wide = canvas.w / 2.0;
    // The distance from the picture's top to the body's centre when both stand on the same bottom
    // edge: a canvas 50 high and a body 40 high give 50 - 20 = 30.
    body.frame_hight = canvas.h - body.height / 2;
    sheet.Place(atlas::DrawFrame(*movie, canvas), body.sprite + "_" + kind + "_" + atlas::TwoDigits(n));
  };
  auto tooMany = [&](const std::string& kind) {
    engine::Trace("[ATLAS " + body.sprite + "_" + kind + ": more than " + std::to_string(kMaxFrames) +
                  " frames, the rest left out]");
  };
  for (const std::string& kind : frameList()) {
    const std::string label = model + "_" + kind;
    // Kinds the art lacks are skipped without a note and stay out of the body's frames.
    if (!movie->GotoLabel(label, model)) continue;
    kinds->push_back(kind);
    if (shipped) drawer.Prepare(*movie, DeepFrames(*movie));
    // The body has one fire point, so a later kind with a marker replaces what the earlier ones
    // set.
    readFirePoint();
    if (atlas::ReadMarker(*movie, "$killzone", box)) extra->killzone = fromBox(box);

    if (MovieClipNode* frames = DeepFrames(*movie)) {
      const int count = frames->SceneFrameCount(0);
      for (int f = 1; f <= count; ++f) {
        if (f > kMaxFrames) {
          tooMany(kind);
          break;
        }
        // Only the inner clip moves here; the outer movie stays on the labelled frame.
        frames->GotoFrameNumber(f);
        drawer.Prepare(*movie, frames);
        place(kind, f - 1);
      }
      continue;
    }
    for (int n = 0;; ++n) {
      if (n == kMaxFrames) {
        tooMany(kind);
        break;
      }
      drawer.Prepare(*movie, nullptr);
      place(kind, n);
      // The kind ends at the end of the movie, at another scene or at a different label.
      // Unlabelled frames belong to the kind before them: "_stand" on frame 1 and the next label
      // on frame 4 give pictures 00 to 02.
      if (!movie->NextFrame() || movie->CurrentScene() != scene) break;
      const std::string next = movie->CurrentFrameLabel();
      if (!next.empty() && next != label) break;
    }
  }
  body.frames = kinds;

  if (!movie->GotoLabel(model + "_face", model)) {
    sheet.Missing(key + ": label " + model + "_face");
    return;
  }
  drawer.Prepare(*movie, DeepFrames(*movie));
  // The face has a fixed canvas and is named after the body, while the pictures above carry its
  // sprite name.
  sheet.Place(atlas::DrawFrame(*movie, {16, 16}), "herocustomface-" + body.name);
}

}  // namespace game
