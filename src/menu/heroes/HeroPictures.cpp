/*
 * Builds the hero pictures out of a game::Body: a row of trait icons, a layered figure and the
 * full card that holds both. The card's constructor lays everything out from top to bottom, each
 * row placed from the measured height of the one above, while the team button hangs from the lower
 * edge. Stats and traits are read once during construction, so a changed hero needs a new card.
 * Afterwards only the team mark, the name's colour, the lit icons and the figure's parts change,
 * and a press of the team button leaves through the callback.
 */
#include "menu/heroes/HeroPictures.h"

#include <algorithm>
#include <cmath>

#include "game/bodys/BodyMaker.h"
#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/popups/PopUpTextSimple.h"
#include "shell/GMS.h"
#include "shell/Lang.h"

namespace {

// Null while no menu atlas is set, as well as when GetTexture finds nothing.
engine::TexturePtr MenuRegion(const std::string& name) {
  return StGUI::atlas ? StGUI::atlas->GetTexture(name) : nullptr;
}
engine::TexturePtr HeroRegion(const std::string& name) {
  return StGUI::bodys ? StGUI::bodys->GetTexture(name) : nullptr;
}

// An image of a region, or an empty one of no size when the region is missing.
std::shared_ptr<engine::Image> Picture(engine::TexturePtr texture) {
  auto image = engine::Image::Create(texture);
  // The part is hidden rather than left out, so it stays a child in its layer and SetToNew can
  // show it later.
  if (!texture) image->visible = false;
  return image;
}

// An icon name added to a row needs its entry here as well, since the constructor takes the region
// name from this table.
const char* kIconRegion[][2] = {{"health", "icon-Xhealth_00"}, {"speed", "icon-Xspeed_00"},
                                {"jump", "icon-Xjump_00"},     {"fire", "icon-Xfire_00"},
                                {"fly", "icon-Xfly_00"},       {"fury", "icon-Xsk_00"}};

}  // namespace

// ---------------------------------------------------------------- trait icons

SkillsLineWear::SkillsLineWear(const game::Body* body) {
  name = "skills";
  // The body only chooses the icon set and the first lighting; no pointer to it is kept.
  std::vector<std::string> icons = body ? std::vector<std::string>{"fire", "fly", "fury"}
                                        : std::vector<std::string>{"health", "speed", "jump", "fire", "fly"};
  float x = 0;
  for (const std::string& icon : icons) {
    std::string region;
    for (const auto& [n, r] : kIconRegion)
      if (icon == n) region = r;
    auto image = engine::Image::Create(MenuRegion(region));
    image->name = icon;
    image->x = x;
    // The measured width sets the step: icons 8 wide would stand at 0, 9, 18 and so on.
    x += image->Width() + 1;
    AddChild(image);
    Light(icon, false);
    image
        ->OnTouch([this, icon](engine::TouchEvent& e) {
          // Whether the icon is lit is tested when the touch ends, so one listener stays right
          // however often Set changes the row.
          if (e.phase != engine::TouchPhase::Ended || !Lit(icon)) return;
          if (StGUI::STAGE) StGUI::STAGE->AddChild(PopUpTextSimple::Create("redh.icons." + icon));
        })
        .Detach();
  }
  if (body) {
    Light("fire", body->fireproof);
    Light("fly", body->canfly);
    Light("fury", !body->ragebody.empty());
  }
  // The icon listeners hold a bare this, so they are dropped when the row leaves the stage.
  AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event&) {
    for (int i = 0; i < NumChildren(); ++i) GetChildAt(i)->RemoveEventListeners();
  }).Detach();
}

// A value of 0 or below leaves its icon dark. Icons the row was not built with are passed over by
// Light, and "fury" is not touched here.
void SkillsLineWear::Set(const game::Wear& w) {
  Light("health", w.health > 0);
  Light("speed", w.speed > 0);
  Light("jump", w.jump > 0);
  Light("fire", w.addfire);
  Light("fly", w.addfly);
}

engine::Image* SkillsLineWear::Icon(const std::string& icon) const {
  return dynamic_cast<engine::Image*>(GetChildByName(icon));
}

// The colour is the only record of the lit state, so tinting an icon by other means also changes
// this answer and whether a touch explains it.
bool SkillsLineWear::Lit(const std::string& icon) const {
  engine::Image* image = Icon(icon);
  return image && image->color == GUI::DEFCOLOR;
}

void SkillsLineWear::Light(const std::string& icon, bool on) {
  if (engine::Image* image = Icon(icon)) image->color = on ? GUI::DEFCOLOR : GUI::BADCOLOR;
}

// ---------------------------------------------------------------- custom-hero figure

MyHeroSprite::MyHeroSprite(const game::Body& b) {
  name = "myhero";
  // Skin and shading are the same for every custom hero; the other four regions are put together
  // from slot and item, so a myHead of "x" gives "head-x_00".
  skin = Picture(HeroRegion("bparts-skin_00"));
  shadow = Picture(HeroRegion("bparts-shadow_00"));
  leg = Picture(HeroRegion("leg-" + b.myLegs + "_00"));
  body = Picture(HeroRegion("body-" + b.myBody + "_00"));
  head = Picture(HeroRegion("head-" + b.myHead + "_00"));
  weapon = Picture(HeroRegion("weapon-" + b.myWeapon + "_00"));
  // The offsets belong to the slots, not to the items. Skin, shading and head stay at 0, and
  // SetToNew changes only texture and size.
  leg->y = 48;
  body->y = 30;
  weapon->y = 30;
  // The order of adding is the drawing order, so moving an entry changes what covers what.
  for (auto* part : {&skin, &shadow, &leg, &body, &head, &weapon}) AddChild(*part);
  Tint(b.mySkin);
}

// Only the bare skin takes the colour; the item pictures above it keep their own.
void MyHeroSprite::Tint(uint32_t colour) {
  skin->color = colour;
}

void MyHeroSprite::SetToNew(const std::string& slot, const std::string& item) {
  // Slot names are singular, "leg" included, because they also begin the region name. An unknown
  // slot leaves the figure as it was.
  std::shared_ptr<engine::Image>* part = slot == "head"     ? &head
                                         : slot == "body"   ? &body
                                         : slot == "leg"    ? &leg
                                         : slot == "weapon" ? &weapon
                                                            : nullptr;
  if (!part) return;
  engine::TexturePtr texture = HeroRegion(slot + "-" + item + "_00");
  (*part)->visible = texture != nullptr;
  // A part without a picture is hidden and keeps its old texture. With a picture, the size has to
  // be read again, or the new item would be stretched to the old one's measures.
  if (!texture) return;
  (*part)->SetTexture(texture);
  (*part)->ReadjustSize();
}

// ---------------------------------------------------------------- hero card

float BigHeroScreen::BarLength(float track, double value, double max) {
  // Written as negated comparisons so that NaN gives an empty bar too.
  if (!(max > 0) || !(value > 0)) return 0;
  // On a track of 54, a value of 50 against a maximum of 100 gives 27, and 150 would give 81 but
  // is cut to 54.
  return static_cast<float>(std::min<double>(track, track * value / max));
}

BigHeroScreen::BigHeroScreen(const game::BodyPtr& body, Click onclick)
    : body_(body), onclick_(std::move(onclick)) {
  // The name is the hero's key, not the translated text: it is what the team button sends after
  // "$click$".
  name = body->name;
  back_ = engine::Quad::Create(kWidth, kHeight, 0xD8573F);
  back_->name = "cardback";
  AddChild(back_);
  nameText_ = engine::TextField::Create(kWidth - 2, 10, Lang::GS(body->name), "pixo", 8, GUI::DEFCOLOR);
  nameText_->name = "heroname";
  nameText_->hAlign = engine::Align::Left;
  nameText_->vAlign = engine::Align::Top;
  nameText_->x = 1;
  nameText_->y = 1;
  AddChild(nameText_);

  // Carries the lower edge of whichever picture is used down to the trait row.
  float bottom = 12;
  if (body->my) {
    auto figure = std::make_shared<MyHeroSprite>(*body);
    // The figure stands in the card's middle, at half its picture size.
    figure->scaleX = figure->scaleY = 0.5f;
    // Width() is taken after scaling, so the scale has to be set first. A figure then 40 wide
    // stands at (64 - 40) / 2 = 12.
    figure->x = std::trunc((kWidth - figure->Width()) / 2);
    figure->y = 12;
    AddChild(figure);
    // The handler keeps its own copy of the hero's name and needs nothing of the card.
    auto edit = ButtonGUI::Create(
        "editme", "", "button-edher_00", "OFF", 0,
        [name = body->name](const std::string&) { GUI::NavigateTo("menu.edithero", name); });
    edit->x = 1;
    edit->y = 11;
    AddChild(edit);
    // The edit button may reach lower than the figure, and the traits must clear both.
    bottom = std::max(figure->y + figure->Height(), edit->y + edit->Height());
  } else {
    engine::TexturePtr art = HeroRegion("heroes-" + body->name + "_00");
    // Heroes without a picture of their own share this one; if it is missing too, Picture gives a
    // hidden image.
    if (!art) art = HeroRegion("heroes-black_00");
    auto picture = Picture(art);
    picture->name = "picture";
    picture->x = std::trunc((kWidth - picture->Width()) / 2);
    picture->y = 12;
    AddChild(picture);
    bottom = picture->y + picture->Height();
  }

  auto skills = std::make_shared<SkillsLineWear>(body.get());
  skills->x = std::trunc((kWidth - skills->Width()) / 2);
  skills->y = bottom + 1;
  AddChild(skills);
  float y = skills->y + skills->Height() + 1;
  const float track = kWidth - 10;
  const struct {
    const char* stat;
    engine::Rgb colour;
    double value, max;
  } bars[] = {
      {"health", COLOR_HEALTH, static_cast<double>(body->health),
       static_cast<double>(game::BodyMaker::MAXHEALTH)},
      {"speed", COLOR_SPEED, body->speed, game::BodyMaker::MAXSPEED},
      {"jump", COLOR_JUMP, body->jump_power, game::BodyMaker::MAXJUMP},
  };
  // Each stat is a faint full track with the coloured bar over it. Bars are 2 high with 1 between
  // them, hence the step of 3, and the track of 54 leaves 5 on either side.
  for (const auto& b : bars) {
    auto faint = engine::Quad::Create(track, 2, 0xFFFFFF);
    faint->alpha = 0.2f;
    faint->x = 5;
    faint->y = y;
    AddChild(faint);
    auto bar = engine::Quad::Create(BarLength(track, b.value, b.max), 2, b.colour);
    // Bar() finds the quad by this name, "health" becoming "healthbar".
    bar->name = std::string(b.stat) + "bar";
    bar->x = 5;
    bar->y = y;
    AddChild(bar);
    y += 3;
  }

  team_ = ButtonGUI::Create("team", "hero.inteam", "button-midb_00", "OFF", 0, [this](const std::string&) {
    // The callback runs from a local copy, so it stays valid even if the receiver does away with
    // this card.
    Click fn = onclick_;
    if (fn) fn("$click$" + name);
  });
  team_->x = std::trunc((kWidth - team_->Width()) / 2);
  team_->y = kHeight - team_->Height() - 1;
  AddChild(team_);
  // Comes last because it writes to the background and to the team button's label.
  SetCurrent(false);
}

engine::Quad* BigHeroScreen::Bar(const std::string& stat) const {
  return dynamic_cast<engine::Quad*>(GetChildByName(stat + "bar"));
}

// Changes only the card's look, never the team list, so the owner has to call it after each change
// of the team. The label switches to "hero.outteam" for a member.
void BigHeroScreen::SetCurrent(bool inTeam) {
  inTeam_ = inTeam;
  back_->alpha = inTeam ? 0.5f : 0;
  if (engine::TextField* label = team_->Label())
    label->SetText(Lang::GS(inTeam ? "hero.outteam" : "hero.inteam"));
}

// Focus shows in the name and team membership in the background, so both can be seen at once.
// Other actions are ignored.
void BigHeroScreen::KAsubInput(const std::string& action) {
  if (action == "enter")
    team_->KAinput("enter");
  else if (action == "focus")
    nameText_->color = GUI::BADCOLOR;
  else if (action == "unfocus")
    nameText_->color = GUI::DEFCOLOR;
}
