#include "menu/controls/SmallHeroIcon.h"

#include <algorithm>
#include <cmath>

#include "game/bodys/BodyMaker.h"
#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "shell/PlayerData.h"

namespace {

// A region of the hero art, derived from another one when it is missing (and then kept in the
// atlas under its own name, so the next icon finds it).
engine::TexturePtr Derived(const std::string& name, const std::string& from, float dx, float dy, float maxW,
                           float maxH) {
  engine::TextureAtlas* atlas = StGUI::bodys.get();
  if (!atlas) return nullptr;
  if (engine::TexturePtr have = atlas->GetTexture(name)) return have;
  engine::TexturePtr source = atlas->GetTexture(from);
  if (!source) return nullptr;
  const engine::Rect f = source->Frame();
  // A negative dx cuts the window around the middle of the source: the pieces of an own hero
  // are drawn on the whole figure's canvas, with the face in its middle.
  if (dx < 0) dx = std::max(0.0f, std::floor((f.width - maxW) / 2));
  const float w = std::min(maxW, f.width - dx), h = std::min(maxH, f.height - dy);
  if (w <= 0 || h <= 0) return nullptr;
  atlas->AddRegion(name, {f.x + dx, f.y + dy, w, h});
  return atlas->GetTexture(name);
}

bool InTeam(const std::string& name) {
  const auto& team = PlayerData::GAME_quickheroes;
  return team && std::find(team->begin(), team->end(), name) != team->end();
}

}  // namespace

std::vector<engine::TexturePtr> SmallHeroIcon::FaceParts(const game::Body& body) {
  std::vector<engine::TexturePtr> parts;
  if (!body.my) {
    if (engine::TexturePtr face =
            Derived("bighead-" + body.name + "_00", "heroes-" + body.name + "_00", 1, 4, SIZE, SIZE))
      parts.push_back(face);
    return parts;
  }
  // Our pieces share the figure's canvas, so each is cut where the face stands, across the middle.
  constexpr float kMiddle = -1;
  parts.push_back(Derived("skinbackcolor-001", "bparts-skin_00", kMiddle, 4, SIZE, SIZE));
  parts.push_back(Derived("skinbackcolor-002", "bparts-shadow_00", kMiddle, 4, SIZE, SIZE));
  parts.push_back(
      Derived("body-" + body.myBody + "_TECH", "body-" + body.myBody + "_00", kMiddle, 0, SIZE, 4));
  parts.push_back(
      Derived("head-" + body.myHead + "_TECH", "head-" + body.myHead + "_00", kMiddle, 4, SIZE, SIZE));
  return parts;
}

SmallHeroIcon::SmallHeroIcon(game::BodyPtr body, Click onclick, bool choice)
    : onclick_(std::move(onclick)), choice_(choice) {
  Draw(body);
}

void SmallHeroIcon::Draw(const game::BodyPtr& body) {
  RemoveChildren(true);
  hero_ = body ? body->name : "";
  name = hero_;
  face_ = engine::Sprite::Create();
  face_->touchable = false;
  if (body) {
    std::vector<engine::TexturePtr> parts = FaceParts(*body);
    for (size_t i = 0; i < parts.size(); ++i) {
      if (!parts[i]) continue;
      auto image = engine::Image::Create(parts[i]);
      if (body->my && i == 0) image->color = body->mySkin;
      if (body->my && i == 2) image->y = 27;
      face_->AddChild(image);
    }
  }
  AddChild(face_);
  ButtonGUI::Click click;
  if (onclick_) {
    click = [this](const std::string& hero) {
      if (!pickable) return;
      Click fn = onclick_;  // the click may dispose this icon
      fn(hero);
    };
  }
  frame_ = ButtonGUI::Create(hero_, "", "button-herbut_00", "CLICK", 0, click);
  // The frame sits centred over the 30-unit face.
  frame_->x = SIZE / 2 - frame_->Width() / 2;
  frame_->y = SIZE / 2 - frame_->Height() / 2;
  AddChild(frame_);
}

void SmallHeroIcon::KAinput(const std::string& action) {
  if (choice_) {
    if (action == "left") StepTo(-1);
    if (action == "right") StepTo(1);
    return;
  }
  if (action == "enter" && onclick_ && pickable) {
    Click fn = onclick_;
    fn(hero_);
  }
}

void SmallHeroIcon::StepTo(int direction) {
  const std::vector<std::string>& names = GUI::HERO_NAMES;
  auto& team = PlayerData::GAME_quickheroes;
  if (names.empty() || !team) return;
  auto place = std::find(team->begin(), team->end(), hero_);
  if (place == team->end()) return;
  const int n = static_cast<int>(names.size());
  const auto at = std::find(names.begin(), names.end(), hero_);
  int i = at == names.end() ? (direction > 0 ? -1 : n) : static_cast<int>(at - names.begin());
  for (int tries = 0; tries < n; ++tries) {
    i = ((i + direction) % n + n) % n;
    if (names[i] == hero_ || InTeam(names[i])) continue;
    *place = names[i];
    PlayerData::Save();
    Draw(game::BodyMaker::GetBody(names[i], false));
    return;
  }
}

ThreeSmallHeroIconsForPlayMenu::ThreeSmallHeroIconsForPlayMenu(Click onclick, bool choice)
    : onclick_(std::move(onclick)), choice_(choice) {
  PlayerData::FillHeroes();
  Redraw(false);
}

void ThreeSmallHeroIconsForPlayMenu::Redraw(bool refill) {
  RemoveChildren(true);
  icons_.clear();
  if (refill) {
    PlayerData::GAME_heroes->clear();
    PlayerData::FillHeroes();
  }
  if (!PlayerData::GAME_quickheroes) return;
  float x = 0;
  // A copy: a click may change the team while the icons are made.
  const std::vector<std::string> team = *PlayerData::GAME_quickheroes;
  for (const std::string& hero : team) {
    game::BodyPtr body = game::BodyMaker::GetBody(hero, false);
    if (!body) continue;
    auto icon = SmallHeroIcon::Create(body, onclick_, choice_);
    icon->x = x;
    AddChild(icon);
    icons_.push_back(icon);
    x += icon->Width() + 1;
  }
}
