// blast-author menusheet: review pictures of the menu art as the menu shows it. The real menu
// starts on the headless engine with an offscreen renderer and shows two pages of its own (this
// tool's, not the game's): every region of the menu atlas with its name, the glyph sheets above
// them, every control of the kit, and the pop-ups, cards and carousels, each page at 480, 720 and
// 1080 pixels of height; the pages with texts in both languages.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "AuthorCommands.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "menu/GUI.h"
#include "menu/GUIScreenBasic.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/EditorCover.h"
#include "menu/controls/GameLogo.h"
#include "menu/controls/GuiTextFild.h"
#include "menu/controls/MultiSlider.h"
#include "menu/controls/OnOffSwitcher.h"
#include "menu/controls/SeasonCover.h"
#include "menu/controls/Slider.h"
#include "menu/controls/SocialButtons.h"
#include "menu/controls/vSwitcher.h"
#include "menu/popups/PopEpisodes.h"
#include "menu/popups/PopFaces.h"
#include "menu/popups/PopHeroCustoms.h"
#include "menu/popups/PopTextInput.h"
#include "menu/popups/PopUpButton.h"
#include "menu/popups/PopUpSwitch.h"
#include "menu/popups/PopUpTextSimple.h"
#include "shell/FlashLoad.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Lang.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"
#include "shell/iSeason.h"

namespace author {
namespace {

// Every region at 2x in rows, its name below it; the atlas itself (glyph sheets on top) at the end.
engine::DisplayPtr RegionsPage() {
  // Every item is placed from one pen: x and y are the top left corner of the next region and rowH
  // is the tallest item of the row so far. The width is read when the route opens, so the page
  // fits the height being shot at that moment.
  auto page = std::make_shared<GUIScreenBasic>(false);
  const float s = 2, gap = 6;
  float x = gap, y = gap, rowH = 0;
  const float width = static_cast<float>(GMS::screenX);
  for (const std::string& name : StGUI::atlas->GetNames()) {
    auto image = engine::Image::Create(StGUI::atlas->GetTexture(name));
    image->scaleX = image->scaleY = s;
    auto label = engine::TextField::Create(std::max(image->Width(), 60.f), 10, name, "pixo", 8, 0xFFFFFF);
    label->hAlign = engine::Align::Left;
    // The box of the label is at least 60 wide, so a tiny region still keeps room for its name.
    // The test for a full row runs before the item is placed: one that would cross the right
    // margin opens the next row, and rowH starts again from 0 for it.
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
    // A name longer than its box counts with its real text width here, otherwise the next region
    // would be drawn over its end.
    x += std::max(w, label->TextBounds().width) + gap;
    // The 12 is the 1 pixel under the image, the label's height of 10 and 1 to spare.
    rowH = std::max(rowH, image->Height() + 12);
  }
  // After the loop y is still the top of the last row, so rowH has to be added to get below it.
  // With no regions at all rowH is 0 and the sheet lands at y = 12.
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
  // Set before the button is placed, so the page shows the disabled look next to two enabled
  // buttons.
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

// A red screen with a few buttons under a pop-up.
engine::DisplayPtr UnderPopUp(const std::shared_ptr<PopUpShower>& pop) {
  auto page = std::make_shared<GUIScreenBasic>(true);
  for (const char* key : {"menu.play", "menu.settings", "menu.back"})
    page->Place(ButtonGUI::Create(key, "XXX"));
  // Centering comes before the pop-up is added, so it moves the three buttons alone. The pop-up
  // goes in last with AddChild instead of Place and so stays out of the column and lies over it.
  page->Center();
  page->AddChild(pop);
  return page;
}

// The pop-ups, by page name.
std::vector<std::pair<std::string, std::function<std::shared_ptr<PopUpShower>()>>> PopUpPages() {
  // The table holds makers, not finished pop-ups: a page is opened again for each language and
  // height, and each opening needs a pop-up of its own. "input" and "refused" differ in the list
  // they pass: the second gets a start text that equals a listed name but for its capitals.
  return {
      {"text", [] { return PopUpTextSimple::Create("special.removebody.desc"); }},
      {"button", [] { return PopUpButton::Create("special.fullreset.warning", "special.fullreset"); }},
      {"switch", [] { return PopUpSwitch::Create(nullptr); }},
      {"input", [] { return PopTextInput::Create(nullptr, {}, "Big Hill 2", "menu.heroname"); }},
      {"refused", [] { return PopTextInput::Create(nullptr, {"big hill"}, "Big Hill", "menu.heroname"); }},
      {"episodes",
       [] {
         // PopEpisodes::Create is given no season, so one with 30 episodes is put into the shared
         // SeasonInformer::currentSeason first. It stays there after this page is done.
         auto season = std::make_shared<iSeason>();
         season->epTotal = 30;
         SeasonInformer::currentSeason = season;
         return PopEpisodes::Create(nullptr);
       }},
      {"customs",
       [] {
         auto body = std::make_shared<game::Body>();
         body->mySpeedLimit = 0.6;
         body->myJumpLimit = 0.1;
         return PopHeroCustoms::Create(body, nullptr);
       }},
      {"faces", [] { return PopFaces::Create(nullptr, ""); }},
  };
}

// A scrolling row of own-map cards with the second one focused.
engine::DisplayPtr CardsPage() {
  auto page = std::make_shared<GUIScreenBasic>(true);
  std::vector<engine::DisplayPtr> maps;
  for (const char* name :
       {"Big Hill", "\u0433\u043e\u0440\u043a\u0430", "caves of doom", "x", "pit 4", "arena"})
    maps.push_back(EditorCover::Create(name, nullptr));
  auto row = MultiSlider::Create(maps);
  // The height is known once the row has its cards, so the vertical centering has to follow
  // Create.
  row->y = static_cast<float>(GMS::screenY) / 2 - row->Height() / 2;
  row->KAinput("right");
  row->KAinput("right");
  // The row is put straight at focuspoint because MenuSheet runs a single frame before the
  // picture; a row still gliding would be caught on its way.
  row->x = row->focuspoint;
  page->AddChild(row);
  return page;
}

// A static row of season cards with the second one focused.
engine::DisplayPtr CoversPage() {
  auto page = std::make_shared<GUIScreenBasic>(true);
  std::vector<engine::DisplayPtr> seasons;
  for (const char* name : {"herocon", "QUICKjungle", "MyMaps"})
    seasons.push_back(SeasonCover::Create(StGUI::atlas->GetTexture("button-midb_00"), name, nullptr));
  auto covers = MultiSlider::Create(seasons);
  covers->y = static_cast<float>(GMS::screenY) / 2 - covers->Height() / 2;
  covers->Focus();
  covers->KAinput("right");
  covers->KAinput("right");
  // A row that doesn't scroll keeps the x it has; moving it to focuspoint would be for the
  // scrolling kind.
  if (covers->Scrolling()) covers->x = covers->focuspoint;
  page->AddChild(covers);
  return page;
}

}  // namespace

// Returns 2 for bad arguments, 1 if at least one picture could not be taken or saved, and 0
// otherwise. A failed picture does not end the run, so the remaining pages are still written.
int MenuSheet(const Args& args) {
  ReviewSheetRun run;
  if (!StartReviewSheet("menusheet", args, run)) return 2;
  const std::string& out = run.out;
  const std::string& docs = run.docs;
  int rc = 0;
  // The routes are registered once, before an engine exists, and serve the three heights. That
  // works because the lambdas build their page when it is opened, with the screen size of that
  // pass, and because the loop counts on the routes outliving GUI::Reset().
  StGUI::Routes()["review.regions"] = [](const std::string&) { return RegionsPage(); };
  StGUI::Routes()["review.controls"] = [](const std::string&) { return ControlsPage(); };
  StGUI::Routes()["review.cards"] = [](const std::string&) { return CardsPage(); };
  StGUI::Routes()["review.covers"] = [](const std::string&) { return CoversPage(); };
  std::vector<std::string> pages = {"review.controls", "review.regions", "review.cards", "review.covers",
                                    "settings.lang"};
  for (const auto& [name, make] : PopUpPages()) {
    // The maker is copied into the lambda: the vector returned by PopUpPages() is gone after this
    // loop, and a reference into it would dangle when the route opens later.
    StGUI::Routes()["review.pop" + name] = [make = make](const std::string&) { return UnderPopUp(make()); };
    pages.push_back("review.pop" + name);
  }
  for (int height : {480, 720, 1080}) {
    // Multiplying first matters in whole numbers: 480 * 16 / 9 is 853, while 16 / 9 alone would be
    // 1. The other two heights give 1280 and 1920 exactly.
    const int width = height * 16 / 9;
    engine::Install(engine::CreateHeadlessEngine("pc", {width, height}));
    // If no offscreen renderer can be made, the engine keeps the one it came with and the run goes
    // on.
    if (auto r = engine::CreateSdlRenderer(nullptr, width, height)) engine::Get().renderer = std::move(r);
    Main::STAGE = engine::Get().stage;
    Main::STAGE->SetStageSize(static_cast<float>(width), static_cast<float>(height));
    GMS::FILEPATH = engine::UserFolder();
    GMS::screenX = width;
    GMS::screenY = height;
    PlayerData::FIRSTRUN = false;
    PlayerData::LANGUAGE = "en";
    // The hook must be in place before RunMenu, since it is what carries the page name on to
    // GUI::Run.
    GMS::menuStart = [](const std::string& s) { GUI::Run(s); };
    GMS::RunMenu("review.controls");
    // Runs frames until the keyboard control is active and the loading screen has left the stage.
    // The limit of 200 keeps a menu that doesn't come up from hanging the command; the pages are
    // then tried anyway.
    for (int i = 0; i < 200 && (!KBControl::active || Main::STAGE->GetChildByName(FlashLoad::NAME)); ++i)
      engine::Get().RunFrame();
    for (const std::string& page : pages)
      for (const char* language : {"en", "ru"}) {
        // Region names are not translated, so that page is shot once, under "en", and its file
        // name carries no language.
        const bool texts = page != "review.regions";
        if (!texts && language != std::string("en")) continue;
        // The language is switched before the page is opened, because the texts are made while the
        // page is built.
        Lang::SetLang(language);
        GUI::NavigateTo(page);
        engine::Get().RunFrame();
        // The part after the first dot names the file: "review.popfaces" in "ru" at 720 becomes
        // menu-popfaces-ru-720.png, and "review.regions" at 480 becomes menu-regions-480.png. A
        // name without a dot would be used whole, as npos + 1 is 0.
        const std::string file = out + "menu-" + page.substr(page.find('.') + 1) +
                                 (texts ? std::string("-") + language : "") + "-" + std::to_string(height) +
                                 ".png";
        if (!SaveMenuShot("menusheet", file)) rc = 1;
      }
    // The menu and the keyboard control are taken down while the engine is still installed, and
    // the next height starts them anew.
    GUI::Clean();
    GUI::Reset();
    KBControl::Reset();
    engine::Uninstall();
  }
  std::filesystem::remove_all(docs);
  return rc;
}

}  // namespace author
