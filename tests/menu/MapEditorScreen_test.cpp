// The own-map list on the built data: its cards, create, copy, delete, play and edit.
#include <unistd.h>

#include "MenuFixture.h"
#include "menu/PopUpBase.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/MultiSlider.h"
#include "menu/ownmaps/MapEditor.h"
#include "menu/popups/PopTextInput.h"
#include "menu/popups/PopUpTextSimple.h"

namespace menutest {
namespace {

// Replaces the start of the map editor with a recorder, so the tests can check which map would be
// opened without running the editor.
class MapEditorScreen : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // Set after the base SetUp, so that nothing done there can replace it. Each entry is the
    // number, a space and the name: a map opened by number leaves the name empty, and one opened
    // by name has -1.
    GMS::editorStart = [this](int map, const std::string& name) {
      edits.push_back(std::to_string(map) + " " + name);
    };
  }
  void Make(std::initializer_list<const char*> maps) {
    for (const char* m : maps) {
      ASSERT_TRUE(engine::WriteFileAtomic(GMS::FILEPATH + "MyMaps/" + m + ".xml", "<map></map>"));
      ::usleep(15000);
    }
  }
  static MapEditor* Screen() {
    for (int i = 0; StGUI::STAGE && i < StGUI::STAGE->NumChildren(); ++i)
      if (auto* s = dynamic_cast<MapEditor*>(StGUI::STAGE->GetChildAt(i))) return s;
    return nullptr;
  }
  // Compares the middle of the object's bounds with the middle of the screen on both axes,
  // allowing one unit for rounding.
  static bool Centred(const engine::DisplayObject* o) {
    engine::Rect r = o->Bounds(nullptr);
    return std::abs(r.x + r.width / 2 - kWidth / 2.0f) <= 1 &&
           std::abs(r.y + r.height / 2 - kHeight / 2.0f) <= 1;
  }
  // The whole line must match; a line that only contains the text does not count.
  bool Traced(const std::string& line) {
    for (const std::string& l : Lines())
      if (l == line) return true;
    return false;
  }
  std::vector<std::string> edits;
};

TEST_F(MapEditorScreen, WithoutMapsOnlyBackAndACentredCreateButton) {
  Start("menu.mapeditor");
  ASSERT_TRUE(Screen());
  EXPECT_EQ(GUI::backscreen, "menu.play");
  EXPECT_EQ(GUI::LASTSCREEN, "menu.mapeditor");
  EXPECT_FALSE(Screen()->Row());
  EXPECT_TRUE(Centred(Find("menu.creher")));
  Make({"tower"});
  // The list is read when the screen is built, so the map just written appears only after
  // navigating again.
  GUI::NavigateTo("menu.mapeditor");
  EXPECT_FALSE(Centred(Find("menu.creher")));
  // Deleting the last map centres it again.
  TapOn(Find("delete$tower"));
  EXPECT_TRUE(Centred(Find("menu.creher")));
  EXPECT_FALSE(Find("tower"));
}

TEST_F(MapEditorScreen, CardsComeOldestFirstAndCopyDeleteRebuildThem) {
  Make({"tower", "bridge"});
  Start("menu.mapeditor");
  ASSERT_TRUE(Screen()->Row());
  EXPECT_EQ(Screen()->mapnames, (std::vector<std::string>{"tower", "bridge"}));
  TapOn(Find("copy$tower"));
  // The copy is the newest file and so comes last, not next to its source.
  EXPECT_EQ(Screen()->mapnames, (std::vector<std::string>{"tower", "bridge", "tower_copy"}));
  TapOn(Find("copy$tower"));
  // "tower_copy" already exists, so the second copy adds no fourth card.
  EXPECT_EQ(Screen()->mapnames.size(), 3u);
  // The new copy plays and edits at once.
  auto* play = dynamic_cast<ButtonGUI*>(Find("play$tower_copy"));
  ASSERT_TRUE(play);
  EXPECT_TRUE(play->enabled);
  TapOn(Find("delete$bridge"));
  EXPECT_EQ(Screen()->mapnames, (std::vector<std::string>{"tower", "tower_copy"}));
}

TEST_F(MapEditorScreen, PlayStartsTheCardsEpisodeAndEditOpensTheEditor) {
  Make({"zeta", "alpha", "mid"});
  Start("menu.mapeditor");
  // The second card ("alpha") is episode 1 of the season, whose list is in name order.
  TapOn(Find("play$alpha"));
  RunFrames(2);
  EXPECT_TRUE(Traced("[QUICK GAME RUN] [MyMaps ep:1]"));
  EXPECT_EQ(PlayerData::GAME_episode, 1);
  EXPECT_EQ(GUI::LASTSCREEN, "menu.mapeditor");
  EXPECT_FALSE(GUI::Running());

  // An empty screen name reopens the last screen, which is still the map list after the game has
  // run.
  Start("");
  EXPECT_EQ(GUI::screen, "menu.mapeditor");
  TapOn(Find("edit$zeta"));
  RunFrames(2);
  ASSERT_EQ(edits.size(), 1u);
  // In name order the maps are alpha, mid, zeta, so zeta has index 2 counted from zero, although
  // its card is the first. The name after the space is empty because the number is enough.
  EXPECT_EQ(edits[0], "2 ");
}

TEST_F(MapEditorScreen, AnInfoMapCannotBePlayedAndEditsByName) {
  Make({"tower", "myinfo"});
  Start("menu.mapeditor");
  auto* play = dynamic_cast<ButtonGUI*>(Find("play$myinfo"));
  ASSERT_TRUE(play);
  EXPECT_FALSE(play->enabled);
  // Calls the handler directly, past the disabled button, to show that the handler refuses the map
  // by itself; the menu must still be running afterwards.
  Screen()->OnCard("play$myinfo");
  RunFrames(2);
  EXPECT_TRUE(GUI::Running());
  TapOn(Find("edit$myinfo"));
  RunFrames(2);
  ASSERT_EQ(edits.size(), 1u);
  // An info map has no place in the season's list, so it is passed by name with -1 as its number.
  EXPECT_EQ(edits[0], "-1 myinfo");
}

TEST_F(MapEditorScreen, CreateStartsOnTheTimeAndRefusesNamesInUseOrWithInfo) {
  Make({"tower"});
  Start("menu.mapeditor");
  TapOn(Find("menu.creher"));
  auto* pop = dynamic_cast<PopTextInput*>(GUI::CurrentPop.lock().get());
  ASSERT_TRUE(pop);
  // "14:03:27 GMT+0100" through the filter: no colons, no plus.
  const std::string t = pop->Field()->Text();
  ASSERT_GE(t.size(), 10u);
  EXPECT_EQ(t.find(':'), std::string::npos);
  EXPECT_EQ(t.find('+'), std::string::npos);
  // Without its colons the time is six digits, as in "140327 gmt0100", so the zone starts at
  // position 6, in lower case. The size check above keeps this substr within the text.
  EXPECT_EQ(t.substr(6, 4), " gmt");
  auto key = [](uint32_t code) { engine::Get().input.keys.Dispatch({code, true}); };
  auto type = [](const std::string& text) { engine::Get().input.text.Dispatch({text}); };
  // More presses than the prefilled text has characters, so the field ends up empty whatever the
  // time zone is.
  for (int i = 0; i < 40; ++i) key(engine::key::Backspace);
  type("Tower");
  EXPECT_EQ(pop->Ok()->name, "tower");
  // The typed capital becomes lower case, so "Tower" meets the existing "tower" and can't be
  // confirmed.
  EXPECT_FALSE(pop->Ok()->enabled);
  // A name with "info" is never an episode: confirming it opens nothing and says why.
  type("info");
  key(engine::key::Enter);
  RunFrames(2);
  EXPECT_TRUE(edits.empty());
  EXPECT_TRUE(dynamic_cast<PopUpTextSimple*>(GUI::CurrentPop.lock().get()));
  GUI::BackScreen();
  TapOn(Find("menu.creher"));
  pop = dynamic_cast<PopTextInput*>(GUI::CurrentPop.lock().get());
  ASSERT_TRUE(pop);
  for (int i = 0; i < 40; ++i) key(engine::key::Backspace);
  type("tower2");
  EXPECT_TRUE(pop->Ok()->enabled);
  key(engine::key::Enter);
  RunFrames(2);
  ASSERT_EQ(edits.size(), 1u);
  // The new map has no number in the season yet, so the editor gets -1 and the name.
  EXPECT_EQ(edits[0], "-1 tower2");
  // The editor's exit starts the menu with no screen asked for: it opens on the list again.
  EXPECT_FALSE(GUI::Running());
  Start("");
  EXPECT_EQ(GUI::screen, "menu.mapeditor");
}

}  // namespace
}  // namespace menutest
