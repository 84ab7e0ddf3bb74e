// blast-author menusheet: review pictures of the menu art as the menu shows it. The real menu
// starts on the headless engine with an offscreen renderer and shows two pages of its own (this
// tool's, not the game's): every region of the menu atlas with its name, the glyph sheets above
// them, and every control of the kit, each page at 480, 720 and 1080 pixels of height.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "AuthorCommands.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "menu/GUI.h"
#include "menu/GUIScreenBasic.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/GameLogo.h"
#include "menu/controls/GuiTextFild.h"
#include "menu/controls/OnOffSwitcher.h"
#include "menu/controls/Slider.h"
#include "menu/controls/SocialButtons.h"
#include "menu/controls/vSwitcher.h"
#include "shell/FlashLoad.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"

namespace author {
namespace {

// Every region at 2x in rows, its name below it; the atlas itself (glyph sheets on top) at the end.
engine::DisplayPtr RegionsPage() {
  auto page = std::make_shared<GUIScreenBasic>(false);
  const float s = 2, gap = 6;
  float x = gap, y = gap, rowH = 0;
  const float width = static_cast<float>(GMS::screenX);
  for (const std::string& name : StGUI::atlas->GetNames()) {
    auto image = engine::Image::Create(StGUI::atlas->GetTexture(name));
    image->scaleX = image->scaleY = s;
    auto label = engine::TextField::Create(std::max(image->Width(), 60.f), 10, name, "pixo", 8, 0xFFFFFF);
    label->hAlign = engine::Align::Left;
    const float w = std::max(image->Width(), label->LocalBounds().width);
    if (x + w > width - gap) {
      x = gap;
      y += rowH + gap;
      rowH = 0;
    }
    image->x = label->x = x;
    image->y = y;
    label->y = y + image->Height() + 1;
    page->AddChild(image);
    page->AddChild(label);
    x += std::max(w, label->TextBounds().width) + gap;
    rowH = std::max(rowH, image->Height() + 12);
  }
  auto sheet = engine::Image::Create(StGUI::atlas->Texture());
  sheet->x = gap;
  sheet->y = y + rowH + gap;
  page->AddChild(sheet);
  return page;
}

engine::DisplayPtr ControlsPage() {
  auto page = std::make_shared<GUIScreenBasic>(true);
  page->Place(std::make_shared<GameLogo>(false));
  page->Place(ButtonGUI::Create("menu.play", "XXX"));
  auto disabled = ButtonGUI::Create("menu.settings", "XXX");
  disabled->enabled = false;
  page->Place(disabled);
  page->Place(ButtonGUI::Create("menu.back", "XXX"));
  page->Place(std::make_shared<vSwitcher>(std::vector<std::string>{"2", "4"},
                                          std::vector<std::string>{"small", "big"}, "play.mg.size", "4",
                                          nullptr));
  page->Place(std::make_shared<OnOffSwitcher>(100, "hcs.fly", nullptr, true));
  auto slider = std::make_shared<Slider>(nullptr, static_cast<float>(60 * GMS::GUI_SCALE));
  slider->SetTo(0.3);
  page->Place(slider, true, false);
  page->Place(std::make_shared<SocialButtons>());
  page->Place(std::make_shared<GuiTextFild>(100, "съешь ещё 0123 the quick fox", 8));
  page->Center();
  return page;
}

}  // namespace

int MenuSheet(const Args& args) {
  Options o = ParseOptions(args, {"data", "out"});
  if (!o.error.empty() || !o.Get("out") || !o.positional.empty()) {
    std::fprintf(stderr, "usage: blast-author menusheet --out DIR [--data DIR]%s%s\n",
                 o.error.empty() ? "" : "\n", o.error.c_str());
    return 2;
  }
  const std::string out = *o.Get("out") + "/";
  std::filesystem::create_directories(out);
  const std::string docs =
      (std::filesystem::temp_directory_path() / ("blast-menusheet-" + std::to_string(::getpid()))).string() +
      "/";
  engine::SetDocumentsFolder(docs);
  engine::SetAppFolder(o.Get("data") ? *o.Get("data") : BLAST_DATA_DIR);
  engine::SetTraceEcho(false);
  int rc = 0;
  StGUI::Routes()["review.regions"] = [](const std::string&) { return RegionsPage(); };
  StGUI::Routes()["review.controls"] = [](const std::string&) { return ControlsPage(); };
  for (int height : {480, 720, 1080}) {
    const int width = height * 16 / 9;
    engine::Install(engine::CreateHeadlessEngine("pc", {width, height}));
    if (auto r = engine::CreateSdlRenderer(nullptr, width, height)) engine::Get().renderer = std::move(r);
    Main::STAGE = engine::Get().stage;
    Main::STAGE->SetStageSize(static_cast<float>(width), static_cast<float>(height));
    GMS::FILEPATH = engine::UserFolder();
    GMS::screenX = width;
    GMS::screenY = height;
    PlayerData::FIRSTRUN = false;
    PlayerData::LANGUAGE = "en";
    GMS::menuStart = [](const std::string& s) { GUI::Run(s); };
    GMS::RunMenu("review.controls");
    for (int i = 0; i < 200 && (!KBControl::active || Main::STAGE->GetChildByName(FlashLoad::NAME)); ++i)
      engine::Get().RunFrame();
    for (const char* page : {"review.controls", "review.regions"}) {
      GUI::NavigateTo(page);
      engine::Get().RunFrame();
      engine::Picture shot;
      const std::string file =
          out + "menu-" + std::string(page).substr(7) + "-" + std::to_string(height) + ".png";
      if (!GUI::stage || !engine::Get().renderer->Snapshot(*GUI::stage, shot) ||
          !engine::SavePng(file, shot)) {
        std::fprintf(stderr, "blast-author menusheet: no picture for %s\n", file.c_str());
        rc = 1;
      } else {
        std::printf("%s\n", file.c_str());
      }
    }
    GUI::Clean();
    GUI::Reset();
    KBControl::Reset();
    engine::Uninstall();
  }
  std::filesystem::remove_all(docs);
  return rc;
}

}  // namespace author
