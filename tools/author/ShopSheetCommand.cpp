// blast-author shopsheet: review pictures of the hero screens and the own-map list as the menu
// shows them, at 480, 720 and 1080 pixels of height: the team screen, the own-hero editor, the
// own-map list (with a few own heroes and maps made for the occasion in a temporary user folder),
// a page with the custom-hero figure in every wear item, and a page of every hero's face.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "AuthorCommands.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "game/bodys/BodyMaker.h"
#include "game/bodys/herowear/HeroWear.h"
#include "game/bodys/herowear/MyBodyCreator.h"
#include "game/bodys/herowear/MyBodySave.h"
#include "menu/GUI.h"
#include "menu/GUIScreenBasic.h"
#include "menu/StGUI.h"
#include "menu/controls/SmallHeroIcon.h"
#include "menu/heroes/HeroPictures.h"
#include "shell/FlashLoad.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Lang.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"

namespace author {
namespace {

// Pictures laid out in rows over the width of the screen, each with its name under it.
class Grid {
 public:
  // Keeps a reference to the page, so the page has to outlive the grid.
  explicit Grid(GUIScreenBasic& page, float scale) : page_(page), scale_(scale) {}
  // Scales the item, puts it at the pen and moves the pen on. The scale is set first because the
  // widths and heights measured below have to be those seen on screen.
  void Add(const engine::DisplayPtr& item, const std::string& label) {
    item->scaleX = item->scaleY = scale_;
    auto text = engine::TextField::Create(std::max(item->Width(), 40.0f), 9, label, "pixo", 8, 0xFFFFFF);
    text->hAlign = engine::Align::Left;
    // The wider of picture and name decides the step, so a long name doesn't run into the next
    // item. The gap is part of w, and the test below therefore also keeps it free at the right
    // edge.
    const float w = std::max(item->Width(), text->TextBounds().width) + gap_;
    if (x_ + w > static_cast<float>(GMS::screenX)) {
      x_ = gap_;
      y_ += rowH_ + gap_;
      rowH_ = 0;
    }
    item->x = text->x = x_;
    item->y = y_;
    text->y = y_ + item->Height() + 1;
    page_.AddChild(item);
    page_.AddChild(text);
    x_ += w;
    // The 11 is the 1 pixel under the picture, the label's height of 9 and 1 to spare.
    rowH_ = std::max(rowH_, item->Height() + 11);
  }

 private:
  GUIScreenBasic& page_;
  float scale_, x_ = 4, y_ = 4, rowH_ = 0, gap_ = 4;
};

engine::DisplayPtr WearPage() {
  auto page = std::make_shared<GUIScreenBasic>(true);
  // A whole factor keeps the art's pixels equally large: 480 / 360 is cut to 1, 720 gives 2 and
  // 1080 gives 3. The lower bound keeps small screens from ending up at 0.
  const float scale = std::max(1.0f, std::floor(static_cast<float>(GMS::screenY) / 360));
  Grid grid(*page, scale);
  // One plain body is the base of all the figures on the page.
  game::MyBodyCreator bare("figure", 0xFFCEAD);
  for (const char* slot : {"head", "body", "leg", "weapon"}) {
    // The slot is compared as a std::string, since == between two char pointers would compare
    // addresses. The last branch is left for "weapon".
    const auto& items = slot == std::string("head")   ? game::HeroWear::head
                        : slot == std::string("body") ? game::HeroWear::body
                        : slot == std::string("leg")  ? game::HeroWear::leg
                                                      : game::HeroWear::weapon;
    for (const game::WearPtr& w : items) {
      // A new figure for each item: it changes one slot and keeps the base body's wear in the
      // others, so nothing adds up from item to item.
      auto figure = std::make_shared<MyHeroSprite>(*bare.b);
      figure->SetToNew(slot, w->name);
      grid.Add(figure, w->name);
    }
  }
  return page;
}

engine::DisplayPtr FacesPage() {
  auto page = std::make_shared<GUIScreenBasic>(true);
  Grid grid(*page, std::max(1.0f, std::floor(static_cast<float>(GMS::screenY) / 360)));
  // The hero list is read when the page is opened, by which time the menu is running.
  for (const game::BodyPtr& hero : GUI::HEROES) grid.Add(SmallHeroIcon::Create(hero), hero->name);
  return page;
}

// Writes the heroes and maps the screens are to list. GMS::FILEPATH must be set before, as the
// maps are written beneath it. It runs again at each height under the same names.
void MakeUserFiles() {
  for (const auto& [name, head, body, legs, weapon, skin] :
       {std::tuple{"iron max", "hardhat", "workervest", "workerboots", "pumpgun", 0xC99B7Eu},
        std::tuple{"pink lee", "spacehelmet", "spacesuit", "spaceboots", "laserpistol", 0xFFFBE0u},
        std::tuple{"sad bob", "nudehead", "nudebody", "nudelegs", "ak", 0x795242u}}) {
    game::MyBodyCreator made(name, skin);
    made.b->myHead = head;
    made.b->myBody = body;
    made.b->myLegs = legs;
    made.b->myWeapon = weapon;
    made.b->myHadd = 600;
    made.b->mySadd = 0.4;
    made.b->myJadd = 1.5;
    game::MyBodySave(*made.b);
  }
  for (const char* map : {"tower", "big hill", "caves", "myinfo"}) {
    // The pause of 10 ms after a map sets the files' times apart, so that an order by time is a
    // definite one.
    engine::WriteFileAtomic(GMS::FILEPATH + "MyMaps/" + map + ".xml", "<map></map>");
    ::usleep(10000);
  }
}

}  // namespace

// Returns 2 for bad arguments, 1 if at least one picture failed, and 0 otherwise; the pages after
// a failed one are still shot.
int ShopSheet(const Args& args) {
  ReviewSheetRun run;
  if (!StartReviewSheet("shopsheet", args, run)) return 2;
  const std::string& out = run.out;
  const std::string& docs = run.docs;
  int rc = 0;
  // Registered once for the three heights; the page is built on opening and so takes the screen
  // size of the current pass.
  StGUI::Routes()["review.wear"] = [](const std::string&) { return WearPage(); };
  StGUI::Routes()["review.faces"] = [](const std::string&) { return FacesPage(); };
  // The second string is handed to NavigateTo with the page. "iron max" is one of the heroes that
  // MakeUserFiles writes, so the two names must stay the same.
  const std::vector<std::pair<std::string, std::string>> pages = {{"menu.team", ""},
                                                                  {"menu.edithero", "iron max"},
                                                                  {"menu.mapeditor", ""},
                                                                  {"review.wear", ""},
                                                                  {"review.faces", ""}};
  for (int height : {480, 720, 1080}) {
    const int width = height * 16 / 9;
    engine::Install(engine::CreateHeadlessEngine("pc", {width, height}));
    // Should this fail, the engine's own renderer stays in use.
    if (auto r = engine::CreateSdlRenderer(nullptr, width, height)) engine::Get().renderer = std::move(r);
    Main::STAGE = engine::Get().stage;
    Main::STAGE->SetStageSize(static_cast<float>(width), static_cast<float>(height));
    GMS::FILEPATH = engine::UserFolder();
    GMS::screenX = width;
    GMS::screenY = height;
    PlayerData::FIRSTRUN = false;
    PlayerData::LANGUAGE = "en";
    PlayerData::SCORE = 2400;
    // The team mixes a hero from MakeUserFiles with two others, and is set before FillHeroes()
    // runs on it.
    PlayerData::GAME_heroes = std::make_shared<HeroList>(HeroList{"iron max", "monk", "knight"});
    PlayerData::FillHeroes();
    PlayerData::GAME_currentBody = "iron max";
    // Comes after FILEPATH is set and before the menu starts, so the files are there when the menu
    // looks for them.
    MakeUserFiles();
    GMS::menuStart = [](const std::string& s) { GUI::Run(s); };
    GMS::RunMenu("menu.main");
    // The menu counts as ready when the keyboard control is active and the loading screen is off
    // the stage; after 200 frames the run goes on regardless.
    for (int i = 0; i < 200 && (!KBControl::active || Main::STAGE->GetChildByName(FlashLoad::NAME)); ++i)
      engine::Get().RunFrame();
    for (const auto& [page, value] : pages)
      for (const char* language : {"en", "ru"}) {
        // rfind with position 0 looks at the start of the name alone, so this asks whether the
        // page begins with "review.". Those pages are shot once, under "en".
        const bool texts = page.rfind("review.", 0) != 0;
        if (!texts && language != std::string("en")) continue;
        Lang::SetLang(language);
        GUI::NavigateTo(page, value);
        // The carousels glide in.
        for (int i = 0; i < 90; ++i) engine::Get().RunFrame();
        // "menu.team" in "ru" at 720 becomes shop-team-ru-720.png, and "review.wear" at 480
        // becomes shop-wear-480.png.
        const std::string file = out + "shop-" + page.substr(page.find('.') + 1) +
                                 (texts ? std::string("-") + language : "") + "-" + std::to_string(height) +
                                 ".png";
        if (!SaveMenuShot("shopsheet", file)) rc = 1;
      }
    GUI::Clean();
    GUI::Reset();
    KBControl::Reset();
    // Clears the score and team set above, so the next height fills them from a fresh state; the
    // engine is removed after that.
    PlayerData::Reset();
    engine::Uninstall();
  }
  // Takes the made-up heroes and maps away together with the temporary folder.
  std::filesystem::remove_all(docs);
  return rc;
}

}  // namespace author
