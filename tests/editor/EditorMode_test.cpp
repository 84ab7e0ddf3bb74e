// Opening, saving and closing own maps: round trips, what passes through unchanged, and the
// cases where nothing may be lost.
#include <algorithm>

#include "EditorFixture.h"
#include "editor/EditorLoader.h"
#include "editor/OwnMaps.h"
#include "shell/iSeason.h"

namespace editortest {
namespace {

using editor::Editor;

int Count(const std::vector<std::string>& cells, const std::string& tile) {
  // Compares the whole name after the equals sign, so "2,1=brick-redb" counts for "brick-redb" but
  // not for "brick". An entry without an equals sign is compared whole, since npos + 1 wraps to 0.
  return static_cast<int>(std::count_if(
      cells.begin(), cells.end(), [&](const std::string& c) { return c.substr(c.find('=') + 1) == tile; }));
}

TEST_F(EditorTest, NewMapGetsTheGroundStripIsSavedAtOnceAndAgainOnLeaving) {
  Open("abc");
  std::string opened = MapText("abc");
  // Read while the editor is still open, which shows that opening a new map already writes it.
  std::vector<std::string> chek = FileCells(opened, 3);
  // The strip covers columns -5 to 25 and rows 2 to 6: 31 times 5 is 155 cells. Cells are stored
  // column by column, so the first is the top left and the last is the bottom right.
  EXPECT_EQ(chek.size(), 155u);
  EXPECT_EQ(Count(chek, "ground-cityground"), 155);
  EXPECT_EQ(chek.front(), "-5,2=ground-cityground");
  EXPECT_EQ(chek.back(), "25,6=ground-cityground");
  EXPECT_TRUE(FileCells(opened, 5).empty());
  EXPECT_NE(opened.find("<info name=\"groupfill\" value=\"\"/>"), std::string::npos);
  EXPECT_NE(opened.find("<bodys>\n  </bodys>"), std::string::npos);
  // Shown with the map origin at the screen centre, seasons scanned, overlay gone.
  EXPECT_EQ(editor::Duruzidev::GameLayer->x, kWidth / 2);
  EXPECT_EQ(editor::Duruzidev::GameLayer->y, kHeight / 2);
  ASSERT_TRUE(SeasonInformer::GetSeason("MyMaps"));
  EXPECT_EQ(SeasonInformer::GetSeason("MyMaps")->epNames, std::vector<std::string>{"abc"});
  EXPECT_FALSE(Main::STAGE->GetChildByName(FlashLoad::NAME));
  EXPECT_EQ(editor::Editor::st->color, 0x94DBE9u);

  TapCell(0, 0);  // the eraser: nothing there but the decoration above the ground
  editor::Editor::bit = world::Bits::Get("brick-redb");
  ASSERT_TRUE(editor::Editor::bit);
  TapCell(2, 1);
  Leave("exit");
  EXPECT_FALSE(Editor::IsRunning());
  // Leaving drops the tile registry and the world cells, so from here on the result can be read
  // from the file alone.
  EXPECT_FALSE(world::Bits::BITS);
  EXPECT_EQ(world::Map::CellCount(), 0u);
  EXPECT_TRUE(Traced("[EMPTY STAGE] menu"));
  std::vector<std::string> closed = FileCells(MapText("abc"), 3);
  // The strip's 155 cells plus the brick; the tap with the eraser on cell 0, 0 neither removed nor
  // added anything.
  EXPECT_EQ(closed.size(), 156u);
  EXPECT_NE(std::find(closed.begin(), closed.end(), "2,1=brick-redb"), closed.end());
}

TEST_F(EditorTest, ExistingMapKeepsWhatTheEditorCannotShowUnlessThatCellIsEdited) {
  // A mix of known and unknown content: layer 3 has two tiles the editor lacks, layer 0 another,
  // and the body and trigger carry attributes that must come through intact.
  WriteMap("keep",
           "<map><infos><info name=\"back\" value=\"jungle\"/><info name=\"groupfill\" value=\"zombies\"/>"
           "<info name=\"gravity\" value=\"4.5\"/></infos>"
           "<bodys><body name=\"fido\" x=\"32\" y=\"-16\" extra=\"a&amp;b\"/></bodys>"
           "<triggers><trigger x=\"1\" y=\"-3\" w=\"2\" h=\"2\" code=\"#killemall\"/></triggers>"
           "<bits><layer id=\"3\"><x cord=\"0\"><y cord=\"0\" bit=\"ground-cityground\"/>"
           "<y cord=\"-1\" bit=\"points-winpoint\"/></x>"
           "<x cord=\"4\"><y cord=\"0\" bit=\"nogroup-thing\"/></x></layer>"
           "<layer id=\"5\"><x cord=\"0\"><y cord=\"-2\" bit=\"ground-grasstop\"/></x></layer>"
           "<layer id=\"0\"><x cord=\"9\"><y cord=\"9\" bit=\"mp-other\"/></x></layer></bits></map>");
  Open("keep");
  // An existing map is never stamped with the ground strip, even opened as "new".
  EXPECT_EQ(TileAt(-5, 2), "");
  EXPECT_EQ(editor::Editor::st->color, 0xF2FFC2u);
  std::string opened = MapText("keep");
  // The source lists 0,0 before 0,-1, yet the result has them in row order, so opening has already
  // rewritten the file. The unknown tiles are still in it.
  EXPECT_EQ(FileCells(opened, 3),
            (std::vector<std::string>{"0,-1=points-winpoint", "0,0=ground-cityground", "4,0=nogroup-thing"}));
  EXPECT_EQ(FileCells(opened, 0), std::vector<std::string>{"9,9=mp-other"});
  // Layer 5 is the exception to passing through: its grass tile was in the source and is gone
  // after the rewrite.
  EXPECT_TRUE(FileCells(opened, 5).empty());
  EXPECT_NE(opened.find("<body name=\"fido\" x=\"32\" y=\"-16\" extra=\"a&amp;b\"/>"), std::string::npos);
  EXPECT_NE(opened.find("value=\"zombies\""), std::string::npos);
  EXPECT_NE(opened.find("code=\"#killemall\""), std::string::npos);
  EXPECT_NE(opened.find("value=\"4.5\""), std::string::npos);
  EXPECT_TRUE(Traced("[Bit DNE points-winpoint]"));

  TapCell(4, 0);  // erasing the unknown cell is an edit of it
  Leave("exit");
  // The erased unknown cell is gone for good, while the other unknown tile, points-winpoint,
  // survives because its cell was not touched.
  EXPECT_EQ(FileCells(MapText("keep"), 3),
            (std::vector<std::string>{"0,-1=points-winpoint", "0,0=ground-cityground"}));
  EXPECT_NE(MapText("keep").find("value=\"zombies\""), std::string::npos);
}

TEST_F(EditorTest, OwnMapByNumberAndTheFileWhoseLowerCasedNameMatches) {
  WriteMap("Tower",
           "<map><bits><layer id=\"3\"><x cord=\"1\"><y cord=\"1\" bit=\"brick-redb\"/></x></layer>"
           "</bits></map>");
  // The map was written straight to disk, so the list has to be scanned again before a number can
  // refer to it.
  SeasonInformer::UpdateSeasons();
  ASSERT_TRUE(SeasonInformer::GetSeason("MyMaps"));
  Open(0, "");
  // The map name is held in lower case although the file is called Tower.xml.
  EXPECT_EQ(Editor::mapName, "tower");
  EXPECT_FALSE(Editor::newMap);
  EXPECT_EQ(TileAt(1, 1), "brick-redb");
  Leave("exit");
  // Saving went back into the file that was found. A second file named tower.xml would show up
  // here on a file system that tells case apart.
  EXPECT_EQ(engine::ListFiles(myMaps), std::vector<std::string>{"Tower.xml"});
  // Neither an index past the list nor a name without a file opens anything but a new map.
  Open(7, "");
  // With no usable number and an empty name, the editor falls back to the name of the last map,
  // which again leads to Tower.xml and its brick.
  EXPECT_EQ(Editor::mapName, "tower");
  EXPECT_EQ(TileAt(1, 1), "brick-redb");
  EXPECT_TRUE(Traced("[EDITOR NO OWN MAP 7"));
}

TEST_F(EditorTest, ResetReplacesTheMapInMemoryOnlyUntilTheEditorCloses) {
  // The trigger's code holds a carriage return as a character reference. Written raw, an XML
  // parser would turn it into a line feed on the next read.
  WriteMap(
      "r",
      "<map><infos><info name=\"back\" value=\"snowforest\"/></infos>"
      "<triggers><trigger x=\"48\" y=\"-1\" w=\"1\" h=\"3\" code=\"a&#xD;b\"/></triggers>"
      "<bits><layer id=\"1\"><x cord=\"0\"><y cord=\"0\" bit=\"ground-jback\"/></x></layer></bits></map>");
  Open("r");
  const std::string opened = MapText("r");
  Command("openmenu");
  Command("reload");
  EXPECT_FALSE(editor::Duruzidev::touch->GetChildByName("UpperMenuScreen"));
  // Reload changes the cells in memory, not the file; that is written when the editor leaves.
  EXPECT_EQ(MapText("r"), opened);
  EXPECT_EQ(TileAt(0, 0, 1), "");
  EXPECT_EQ(TileAt(3, -2), "bodybits-apoint");
  EXPECT_EQ(TileAt(45, 6), "ground-cityground");
  EXPECT_EQ(editor::Editor::st->color, 0x9BA4F5u);
  Leave("exit");
  std::string closed = MapText("r");
  std::vector<std::string> chek = FileCells(closed, 3);
  // The strip of the reset map is longer than a new map's: columns -5 to 45 in rows 2 to 6 make 51
  // times 5, or 255 cells.
  EXPECT_EQ(Count(chek, "ground-cityground"), 255);
  EXPECT_EQ(Count(chek, "bodybits-apoint"), 1);
  EXPECT_TRUE(FileCells(closed, 1).empty() || Count(FileCells(closed, 1), "ground-jback") == 0);
  // Reset replaced cells and the colour on screen, but the saved file keeps the old map's triggers
  // and background value.
  EXPECT_NE(closed.find("code=\"a&#xD;b\""), std::string::npos);
  EXPECT_NE(closed.find("value=\"snowforest\""), std::string::npos);
}

TEST_F(EditorTest, AFailedSaveSaysSoAndLeavesTheOldFileWhole) {
  Open("safe");
  const std::string before = MapText("safe");
  editor::Editor::bit = world::Bits::Get("brick-redb");
  TapCell(0, 0);
  // The failure applies to one write, so the second SaveMap below succeeds without anything being
  // disarmed.
  engine::FailNextWriteAfter(10);
  EXPECT_FALSE(Editor::SaveMap());
  EXPECT_TRUE(Traced("[MAP SAVE FAILED"));
  // The old text must be there in full, not cut off where the write stopped.
  EXPECT_EQ(MapText("safe"), before);
  EXPECT_NE(engine::ReadFile(docs + "tamsu/elog.txt").value_or("").find("MAP SAVE FAILED"),
            std::string::npos);
  EXPECT_TRUE(Editor::SaveMap());
  // The brick was still in memory after the failed save, so trying again stores it.
  EXPECT_NE(MapText("safe"), before);
}

TEST_F(EditorTest, ADamagedMapIsKeptAsideAndNeitherItNorLeftoversAreListed) {
  WriteMap("broken", "<map><bits><layer id=\"3\">");
  // Looks like the leftover of an interrupted save. Its content parses, so only its name can keep
  // it off the list.
  ASSERT_TRUE(engine::WriteFileAtomic(myMaps + ".blast-save-123-1", "<map/>"));
  Open("broken");
  EXPECT_TRUE(Traced("[EDITOR MAP DAMAGED"));
  EXPECT_EQ(engine::ReadFile(myMaps + "broken.damaged").value_or(""), "<map><bits><layer id=\"3\">");
  EXPECT_EQ(FileCells(MapText("broken"), 3).size(), 155u);  // opened empty, as a new map
  Leave("exit");
  // The second opening finds the valid file saved by the first, so the copy set aside must still
  // hold the original damaged text.
  Open("broken");
  Leave("exit");
  EXPECT_EQ(engine::ReadFile(myMaps + "broken.damaged").value_or(""), "<map><bits><layer id=\"3\">");
  SeasonInformer::UpdateSeasons();
  ASSERT_TRUE(SeasonInformer::GetSeason("MyMaps"));
  EXPECT_EQ(SeasonInformer::GetSeason("MyMaps")->epNames, std::vector<std::string>{"broken"});
}

TEST_F(EditorTest, NamesThatCannotBeAnOwnMapWriteNothingAndCannotBePlayed) {
  // Among these, two contain a path separator and "con" is a reserved device name on Windows.
  struct Case {
    const char* name;
  } cases[] = {{"myinfo"}, {"../escape"}, {"a/b"}, {"con"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(editor::OwnMapPath(c.name));
    // The editor still opens under such a name; it is saving and playing that are refused.
    Open(c.name);
    EXPECT_FALSE(Editor::SaveMap());
    Command("play");
    RunFrames(2);
    EXPECT_TRUE(Editor::IsOpen());  // not among the own maps: the editor stays
    Leave("exit");
  }
  EXPECT_TRUE(engine::ListFiles(myMaps).empty());
  EXPECT_FALSE(engine::FileExists(docs + "tamsu/escape.xml"));
}

TEST_F(EditorTest, PlayHandsTheOwnMapToTheGameAsAQuickGame) {
  std::pair<std::string, int> started;
  GMS::gameStart = [&](const std::string& season, int episode) { started = {season, episode}; };
  // Sorts before "zzz" and so pushes the played map to second place. Episodes count from 1, which
  // makes the expected number 2, unlike the number given to Open, where 0 is the first map.
  WriteMap("aaa", "<map/>");
  Open("zzz");
  Command("play");
  Command("play");                // a second tap before the first is carried out changes nothing
  EXPECT_TRUE(Editor::IsOpen());  // left only after the tap's dispatch
  RunFrames(2);
  EXPECT_FALSE(Editor::IsRunning());
  EXPECT_EQ(started, (std::pair<std::string, int>{"MyMaps", 2}));
  EXPECT_EQ(GMS::GAME_MODE, "quick");
}

TEST_F(EditorTest, TappingTheMenuButtonsLeavesSafelyFromInsideTheirOwnHandlers) {
  Open("taps");
  // Finds a button by name directly on the touch layer, then one level down inside the menu's
  // sprites, then on the menu itself, and taps the centre of its bounds. The real touch route
  // matters: the handler runs while the button's own touch is being dispatched.
  auto press = [&](const std::string& name) {
    auto* b = editor::Duruzidev::touch->GetChildByName(name);
    if (!b) {
      auto* menu = dynamic_cast<engine::Sprite*>(editor::Duruzidev::touch->GetChildByName("UpperMenuScreen"));
      ASSERT_TRUE(menu);
      for (int i = 0; i < menu->NumChildren() && !b; ++i)
        if (auto* s = dynamic_cast<engine::Sprite*>(menu->GetChildAt(i))) b = s->GetChildByName(name);
      if (!b) b = menu->GetChildByName(name);
    }
    ASSERT_TRUE(b) << name;
    engine::Rect r = b->Bounds(Main::STAGE.get());
    Tap(r.x + r.width / 2, r.y + r.height / 2);
  };
  press("openmenu");
  ASSERT_TRUE(editor::Duruzidev::touch->GetChildByName("UpperMenuScreen"));
  // This button sits in the menu that its own handler removes.
  press("closemenu");
  EXPECT_FALSE(editor::Duruzidev::touch->GetChildByName("UpperMenuScreen"));
  press("openmenu");
  press("exit");
  RunFrames(2);
  EXPECT_FALSE(Editor::IsRunning());
  EXPECT_EQ(FileCells(MapText("taps"), 3).size(), 155u);
}

TEST_F(EditorTest, ClosingTheWindowSavesTheOpenMapAndTheProfile) {
  Open("quit");
  Command("$setbit#brick-redb");
  TapCell(1, 0);
  // No frames run afterwards, so the map and the profile must both be written before this call
  // returns.
  editor::Editor::SaveOnQuit();  // what the entry does when the window closes
  std::vector<std::string> cells = FileCells(MapText("quit"), 3);
  EXPECT_NE(std::find(cells.begin(), cells.end(), "1,0=brick-redb"), cells.end());
  EXPECT_NE(PlayerData::ProfileText().find("brick-redb"), std::string::npos);
  EXPECT_TRUE(engine::FileExists(user + "md5.dat"));
}

TEST_F(EditorTest, AMissingTileFileIsAnEmptyGroupAndItsCellsPassThrough) {
  testsupport::TempFolder dataFolder;
  const std::string data = dataFolder.Dir();
  // Works on a copy, so that removing a tile file does not harm the data tree shared by the other
  // tests.
  std::filesystem::copy(BLAST_DATA_DIR, data, std::filesystem::copy_options::recursive);
  std::filesystem::remove(data + "Data/Bits/spacex/bits.xml");
  // Must come before Open, because the tile files are read while the editor opens.
  engine::SetAppFolder(data);
  WriteMap("space",
           "<map><bits><layer id=\"3\"><x cord=\"0\"><y cord=\"0\" bit=\"spacex-crate\"/>"
           "<y cord=\"1\" bit=\"box-crate\"/></x></layer></bits></map>");
  Open("space");
  EXPECT_TRUE(Traced("[EDITOR TILE FILE MISSING"));
  EXPECT_FALSE(world::Bits::Get("spacex-crate"));
  EXPECT_EQ(TileAt(0, 1), "box-crate");
  Leave("exit");
  // The crate without a tile could not be shown, yet it is saved in its place beside the known
  // one.
  EXPECT_EQ(FileCells(MapText("space"), 3), (std::vector<std::string>{"0,0=spacex-crate", "0,1=box-crate"}));
  engine::SetAppFolder(BLAST_DATA_DIR);
  std::filesystem::remove_all(data);
}

TEST_F(EditorTest, TheZoomOutlivesTheEditorAndTheLastNameOpensAsNew) {
  Open("first");
  Command("zoomup");
  Leave("exit");
  EXPECT_EQ(Editor::fScale, 4);
  // An empty name means the last one used, so this reopens "first", and the layer takes the zoom
  // left by the previous session.
  Open(-1, "");
  EXPECT_EQ(Editor::mapName, "first");
  EXPECT_EQ(editor::Duruzidev::GameLayer->scaleX, 4);
  EXPECT_EQ(FileCells(MapText("first"), 3).size(), 155u);
}

}  // namespace
}  // namespace editortest
