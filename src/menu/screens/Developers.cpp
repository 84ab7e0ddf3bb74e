/*
 * Stacks logos and credit lines into one tall sprite, starts it below the screen and lifts it a
 * little each frame. Once the whole column has left the top, Passed adds the reward, saves and
 * navigates away. The scrolling_ flag guards this path: Passed and Clean both lower it, so one
 * screen pays at most once.
 */
#include "menu/screens/Developers.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "menu/controls/GameLogo.h"
#include "shell/GMS.h"
#include "shell/Lang.h"
#include "shell/PlayerData.h"
#include "shell/TextUtil.h"
#include "world/OneMapLoader.h"

std::shared_ptr<Developers> Developers::Create() {
  return std::make_shared<Developers>();
}

Developers::Developers() : GUIScreenBasic(false) {
  name = "developers";
  GUI::backscreen = "menu.aboutgame";
  ListernerX();
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  const float width = static_cast<float>(GMS::screenX);
  column_ = std::make_shared<engine::Sprite>();
  column_->name = "credits";
  // An invisible strip as wide as the screen gives the column its width before the first item,
  // because AddItem centres against that width.
  auto strip = engine::Quad::Create(width, 10, 0x000000);
  strip->alpha = 0;
  column_->AddChild(strip);

  auto text = [&](const std::string& s, float h, const char* font, float size, engine::Rgb colour) {
    return engine::TextField::Create(width, h * unit, s, font, size * unit, colour);
  };
  auto logo = engine::Image::Create(StGUI::atlas ? StGUI::atlas->GetTexture("tamsulogo") : nullptr);
  logo->scaleX = logo->scaleY = unit;
  AddItem(logo, 0);
  // A missing or unreadable credits file shows the two logos alone.
  world::XmlDocument doc =
      world::OneMapLoader::load(file.rfind('/', 0) == 0 ? file : engine::AppFolder() + file);
  if (!doc) engine::Trace("[CREDITS NOT READ " + file + "]");
  // Without a document the root is an empty pugi node, which has no children, so the loop is
  // skipped.
  pugi::xml_node root = doc ? doc->document_element() : pugi::xml_node();
  for (pugi::xml_node team : root.children()) {
    if (team.type() != pugi::node_element) continue;
    AddItem(text(Lang::GS(team.attribute("name").as_string()), 20, "gorb", 18, 0xFFFFFF), 10);
    for (pugi::xml_node person : team.children()) {
      if (person.type() != pugi::node_element) continue;
      AddItem(text(shell::ToLower(person.attribute("name").as_string()), 8, "pixo", 8, GUI::DEFCOLOR), 1);
      // The spacing of -5 cancels the 5 units AddItem adds, so the contact sits directly under the
      // name.
      AddItem(text(shell::ToLower(person.attribute("contact").as_string()), 6, "pixo", 6, GUI::BACKCOLOR),
              -5);
    }
  }
  AddItem(std::make_shared<GameLogo>(true), 15);
  column_->y = static_cast<float>(GMS::screenY);
  AddChild(column_);
  if (engine::Installed()) frame_ = engine::Get().loop.AddFrameListener([this] { Frame(); });
}

// Appends below what the column already holds, so the order of calls is the order on screen. The
// gap is 5 units plus the spacing: 10 gives 15 units, 1 gives 6.
void Developers::AddItem(const engine::DisplayPtr& item, float spacing) {
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  const float height = column_->Height();
  item->x = (column_->Width() - item->Width()) / 2;
  item->y = height + 5 * unit + spacing * unit;
  column_->AddChild(item);
}

void Developers::Frame() {
  if (!scrolling_) return;
  // The step is per frame, not per second: at a GUI scale of 4 the column rises 0.8 pixels each
  // frame.
  column_->y -= static_cast<float>(GMS::GUI_SCALE) * 0.2f;
  if (column_->y < -std::trunc(column_->Height())) Passed();
}

void Developers::Passed() {
  scrolling_ = false;
  // The sum is made in 64 bits, so a score near the int limit cannot overflow before it is capped
  // at MAX_SCORE.
  PlayerData::SCORE = static_cast<int>(
      std::min<int64_t>(static_cast<int64_t>(PlayerData::SCORE) + REWARD, PlayerData::MAX_SCORE));
  if (!PlayerData::Save()) engine::Trace("[CREDITS COINS NOT SAVED: kept for the next save]");
  // After this frame's dispatch: the navigation takes this screen (and its frame listener) away.
  if (engine::Installed())
    engine::Get().loop.Post([] {
      // The player may have left between the post and this call; the check keeps it from pulling
      // them off another screen.
      if (GUI::screen == "menu.developers") GUI::NavigateTo("menu.aboutgame");
    });
  else
    GUI::NavigateTo("menu.aboutgame");
}

void Developers::Clean() {
  scrolling_ = false;
  // The frame listener holds a bare pointer to this screen, so it has to go when the screen does.
  frame_.Reset();
}
