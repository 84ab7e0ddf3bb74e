/*
 * Lays out the generator's dialog from top to bottom and carries out its actions. The settings
 * themselves live in LandGenerator, so they outlast the dialog, and SetOutside changes them and
 * refreshes what is shown. Button names carry the action after "$generator#", while SetOutside
 * expects the bare action. Its "go" builds the land and then takes the dialog away.
 */
#include "editor/MapinatorMenu.h"

#include <algorithm>
#include <cmath>

#include "editor/GuiButton.h"
#include "editor/LandGenerator.h"
#include "editor/MenuScreen.h"
#include "shell/GMS.h"
#include "shell/Lang.h"

namespace editor {

namespace {

// Matched by index with the labels in the constructor, so both lists must keep the same order.
const char* const kWorlds[] = {"city", "jungle", "snow"};

// Call it once the row has its children, since it uses the finished width. Rounding down keeps the
// row on a whole position.
void CentreRow(engine::Sprite& row, float sx, float y) {
  row.x = std::floor((sx - row.Width()) / 2);
  row.y = y;
}

}  // namespace

MapinatorMenu::MapinatorMenu() {
  name = NAME;
  const float sx = static_cast<float>(GMS::screenX), sy = static_cast<float>(GMS::screenY);
  const float g = static_cast<float>(UiScale());
  AddChild(engine::Quad::Create(sx, sy, MenuScreen::BACKDROP));
  auto close = GuiButton::Create("closegen", "remove");
  close->x = sx - close->Width() - g;
  close->y = g;
  AddChild(close);

  auto title = EditorText(Lang::GS("play.mg.world"), g);
  title->x = std::floor((sx - title->Width()) / 2);
  title->y = close->y + close->Height() + g;
  AddChild(title);

  float y = title->y + title->Height() + g;
  auto worlds = engine::Sprite::Create();
  const char* const labels[] = {"mg.set.dcity", "mg.set.jungle", "mg.set.snow"};
  float x = 0;
  for (int i = 0; i < 3; ++i) {
    auto b = GuiButton::Create(std::string("$generator#") + kWorlds[i], "defbutton", labels[i]);
    b->x = x;
    x += b->Width() + g;
    worlds->AddChild(b);
  }
  // SetOutside finds the row by this name when it marks the chosen world.
  worlds->name = "worlds";
  CentreRow(*worlds, sx, y);
  AddChild(worlds);
  y += worlds->Height() + g;

  // Builds one label, minus, value, plus row, hands the value field back through `value` and moves
  // y below the row.
  auto valueRow = [&](const char* label, const char* minus, const char* field, const char* plus,
                      std::shared_ptr<engine::TextField>& value) {
    auto row = engine::Sprite::Create();
    auto text = EditorText(Lang::GS(label), g);
    row->AddChild(text);
    float cx = text->Width() + g;
    auto m = GuiButton::Create(std::string("$generator#") + minus, "minusbutton");
    m->x = cx;
    row->AddChild(m);
    cx += m->Width() + g;
    value = EditorText("000", g);
    // A fixed width keeps the plus button in place, as the row is laid out only once. At a zoom of
    // 2 the field is 40 wide.
    value->autoSize = false;
    value->SetSize(std::ceil(3 * 6 * g + 2 * g), m->Height());
    value->name = field;
    value->x = cx;
    row->AddChild(value);
    cx += value->Width() + g;
    auto p = GuiButton::Create(std::string("$generator#") + plus, "plusbutton");
    p->x = cx;
    row->AddChild(p);
    text->y = std::floor((m->Height() - text->Height()) / 2);
    CentreRow(*row, sx, y);
    AddChild(row);
    y += row->Height() + g;
  };
  valueRow("uni.w", "minwide", "wide_tf", "pluswide", wide_);
  valueRow("uni.h", "minhi", "hi_tf", "plushi", hi_);

  auto go = GuiButton::Create("$generator#go", "defbutton", "menu.creher");
  go->x = std::floor((sx - go->Width()) / 2);
  // y already lies one g below the last row, so taking it off leaves a gap of exactly 5 g.
  go->y = y - g + 5 * g;
  AddChild(go);
  (void)sy;
  // Has to follow the rows: it fills both value fields and dims the worlds that are not chosen.
  SetOutside(LandGenerator::mainblock);
}

void MapinatorMenu::SetOutside(const std::string& action) {
  int& wide = LandGenerator::wide;
  int& alt = LandGenerator::altitude;
  // Clamps the settings themselves, not just the text. It runs again after each step, so 300 plus
  // 10 falls back to 300.
  auto show = [&] {
    wide = std::clamp(wide, LandGenerator::kMinWide, LandGenerator::kMaxWide);
    alt = std::clamp(alt, 0, LandGenerator::kMaxAltitude);
    if (wide_) {
      wide_->SetText(std::to_string(wide));
      // 150 is already red, 140 still white.
      wide_->color = wide >= kRedFrom ? WIDE_RED : WHITE;
    }
    if (hi_) hi_->SetText(std::to_string(alt));
  };
  show();
  if (action == "city" || action == "jungle" || action == "snow") {
    LandGenerator::mainblock = action;
    // The chosen world stays opaque and the others go to half, found by comparing full button
    // names.
    if (auto* worlds = dynamic_cast<engine::Sprite*>(GetChildByName("worlds")))
      for (int i = 0; i < worlds->NumChildren(); ++i)
        worlds->GetChildAt(i)->alpha = worlds->GetChildAt(i)->name == "$generator#" + action ? 1.0f : 0.5f;
  } else if (action == "minwide" || action == "pluswide") {
    wide += action == "pluswide" ? 10 : -10;
    show();
  } else if (action == "minhi" || action == "plushi") {
    alt += action == "plushi" ? 1 : -1;
    show();
  } else if (action == "go") {
    // The constructor does all the work; the object itself is not needed afterwards.
    LandGenerator generate;
    // Kept last, so nothing of the dialog is used once it has left its parent.
    RemoveFromParent(true);
  }
}

}  // namespace editor
