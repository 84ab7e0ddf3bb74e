// The minigame screen (cards that start a game in place of the menu) and the credits (which pay
// when watched to the end).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/GameLogo.h"
#include "menu/controls/MultiSlider.h"
#include "menu/screens/Developers.h"
#include "menu/screens/MiniGames.h"
#include "shell/TextUtil.h"

namespace menutest {
namespace {

constexpr uint32_t kEscape = 27;

// Replaces the minigame factory with one that records the requested name and returns an empty
// sprite, so a test can tell which game was started without running it. The helpers open a screen,
// find it by type and run the credits through.
class MiniGamesScreens : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The games sit beside the menu: a plain sprite named after the game stands in for each.
    MiniGames::makeGame = [this](const std::string& name) -> engine::DisplayPtr {
      started.push_back(name);
      auto game = std::make_shared<engine::Sprite>();
      game->name = "game-" + name;
      return game;
    };
  }
  void TearDown() override {
    // The factory lambda captures this fixture, so it is cleared before the fixture goes. The two
    // paths are statics that some tests change; putting them back keeps the tests independent of
    // their order.
    MiniGames::makeGame = nullptr;
    MiniGames::movie = "Data/Textures/Minigames/roadminigame";
    Developers::file = "Lang/Developers.xml";
    MenuTest::TearDown();
  }

  // The screen of that type on the menu root.
  template <class T>
  std::shared_ptr<T> Screen() {
    // Looks at the root's direct children only, and by type, so it needs no screen name. A missing
    // root gives null.
    for (int i = 0; StGUI::STAGE && i < StGUI::STAGE->NumChildren(); ++i)
      if (auto* s = dynamic_cast<T*>(StGUI::STAGE->GetChildAt(i)))
        return std::static_pointer_cast<T>(s->shared_from_this());
    return nullptr;
  }

  // Opens the minigame screen and waits for its cards and for the overlay to go.
  std::shared_ptr<MiniGames> OpenCards() {
    GUI::NavigateTo("menu.minigames");
    // The card "monk" stands for the whole set. After 150 frames the wait ends without a failure
    // and the screen is returned as it is, so callers check what they need.
    for (int i = 0; i < 150 && (!Find("monk") || Main::STAGE->GetChildByName(FlashLoad::NAME)); ++i)
      RunFrames(1);
    return Screen<MiniGames>();
  }

  static engine::Sprite* Card(const std::string& name) { return dynamic_cast<engine::Sprite*>(Find(name)); }

  // Scrolls the credits until they stop, then lets the posted navigation run.
  void WatchToTheEnd(Developers& credits) {
    // Calls the screen's own Frame instead of running the engine, so a long scroll passes quickly.
    // The limit keeps credits that do not stop from hanging the test.
    for (int i = 0; i < 200000 && credits.Scrolling(); ++i) credits.Frame();
    RunFrames(2);
  }

  // Names passed to the factory, in call order.
  std::vector<std::string> started;
};

// Follows one round trip: main menu, cards, a running game, and back to the cards with Escape. On
// the way it checks the layout of the carousel and that the card pictures are freed when the game
// takes over.
TEST_F(MiniGamesScreens, TheCardsStartTheChosenGameAndTheBackKeyBringsThemBack) {
  Start("menu.main");
  std::shared_ptr<MiniGames> screen = OpenCards();
  ASSERT_TRUE(screen);
  EXPECT_EQ(GUI::backscreen, "menu.main");
  EXPECT_TRUE(Find("redlight"));
  EXPECT_FALSE(Main::STAGE->GetChildByName(FlashLoad::NAME)) << "the overlay stays up";
  ASSERT_TRUE(Find("menu.back"));

  // Three cards in the carousel, in order, each a picture and a "go!" button on its lower left; the
  // carousel opens on the first game.
  auto* row = dynamic_cast<MultiSlider*>(Find("minigamecards"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->FocusList, MiniGames::Names());
  EXPECT_FLOAT_EQ(row->y, static_cast<float>(GMS::GUI_SCALE));
  // The opening effect has to end before the row's x is compared with its resting place.
  for (int i = 0; i < 300 && row->introfx; ++i) RunFrames(1);
  // A row that scrolls rests at maxx. One that does not is centred: on the 1280 wide stage a row
  // 1000 wide would stand at 640 - 500 = 140.
  if (row->Scrolling())
    EXPECT_FLOAT_EQ(row->x, row->maxx) << "the first card one unit from the left edge";
  else
    EXPECT_FLOAT_EQ(row->x, GMS::screenX / 2.0f - row->RowWidth() / 2);
  // Starts left of the screen, so the first card passes at x = 0 or more, and each later card must
  // stand further right than the one before.
  float lastX = -1;
  engine::TexturePtr art;
  for (const std::string& name : MiniGames::Names()) {
    SCOPED_TRACE(name);
    engine::Sprite* card = Card(name);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Parent(), row);
    EXPECT_GT(card->x, lastX);
    lastX = card->x;
    EXPECT_FLOAT_EQ(card->scaleX, static_cast<float>(GMS::GUI_SCALE));
    ASSERT_EQ(card->NumChildren(), 2);
    auto* picture = dynamic_cast<engine::Image*>(card->GetChildAt(0));
    ASSERT_TRUE(picture && picture->GetTexture());
    // Ends up holding the last card's texture. The shared pointer keeps the object alive so that
    // Disposed can be asked after the screen is gone.
    art = picture->GetTexture();
    auto* play = dynamic_cast<ButtonGUI*>(card->GetChildByName(name));
    ASSERT_TRUE(play);
    EXPECT_EQ(play->Label()->Text(), "go!");
    EXPECT_EQ(play->UpName(), "button-regularOFF_00");
    EXPECT_EQ(play->DownName(), "button-regularOFF_00");
    EXPECT_FLOAT_EQ(play->x, 1);
  }

  // The card and its button carry the same name: Card returns the outer sprite, and GetChildByName
  // then picks the button in it.
  TapOn(Card("tapz")->GetChildByName("tapz"));
  EXPECT_EQ(started, std::vector<std::string>{"tapz"});
  const std::vector<std::string> trace = Lines();
  EXPECT_NE(std::find(trace.begin(), trace.end(), "[RUN GAME tapz]"), trace.end());
  // The game is all the menu root holds, the red background gone too; the card atlas is freed.
  ASSERT_EQ(StGUI::STAGE->NumChildren(), 1);
  EXPECT_EQ(StGUI::STAGE->GetChildAt(0)->name, "game-tapz");
  // The current screen is still the minigame screen and the back screen is the same one, which is
  // why the back key leads from the game to the cards.
  EXPECT_EQ(GUI::screen, "menu.minigames");
  EXPECT_EQ(GUI::backscreen, "menu.minigames");
  EXPECT_EQ(screen->Atlas(), nullptr);
  EXPECT_TRUE(art->Disposed());
  EXPECT_EQ(screen->CleanUps(), 1);
  // Gives up the test's own hold on the old screen before the keys are sent.
  screen.reset();
  // The focus keys find no stale back button under the game.
  Key(KBControl::act_down);
  Key(KBControl::act_fire);
  RunFrames(2);
  ASSERT_EQ(StGUI::STAGE->NumChildren(), 1);
  EXPECT_EQ(GUI::screen, "menu.minigames");

  Key(kEscape);
  ASSERT_TRUE(OpenCards());  // already navigated: this only waits for the cards
  EXPECT_TRUE(Find("redlight"));
  for (const std::string& name : MiniGames::Names()) EXPECT_TRUE(Card(name)) << name;
  EXPECT_FALSE(Find("game-tapz"));
}

TEST_F(MiniGamesScreens, EachVisitFreesItsCardAtlas) {
  Start("menu.main");
  for (int visit = 0; visit < 4; ++visit) {
    std::shared_ptr<MiniGames> screen = OpenCards();
    ASSERT_TRUE(screen && screen->Atlas());
    // Taken while the card still exists; after the navigation the picture can no longer be reached
    // through the menu.
    engine::TexturePtr sheet = dynamic_cast<engine::Image*>(Card("sdjgame")->GetChildAt(0))->GetTexture();
    GUI::NavigateTo("menu.main");
    EXPECT_EQ(screen->Atlas(), nullptr) << "visit " << visit;
    EXPECT_TRUE(sheet->Disposed()) << "visit " << visit;
  }
}

TEST_F(MiniGamesScreens, FiftyVisitsLeaveNoPictureBehind) {
  Start("menu.main");
  ASSERT_TRUE(OpenCards());
  GUI::NavigateTo("menu.main");
  RunFrames(2);
  // The baseline is taken after one full visit, so textures that the first visit loads and the
  // menu then keeps do not count as growth. Fifty more visits must end on exactly this number.
  const long live = engine::Texture::LiveRoots();
  for (int visit = 0; visit < 50; ++visit) {
    ASSERT_TRUE(OpenCards()) << visit;
    auto* row = dynamic_cast<MultiSlider*>(Find("minigamecards"));
    ASSERT_TRUE(row);
    // Moves the focus and runs a few frames before leaving, so each visit also goes through the
    // carousel's key handling.
    row->KAinput("right");
    RunFrames(3);
    GUI::NavigateTo("menu.main");
    RunFrames(2);
  }
  EXPECT_EQ(engine::Texture::LiveRoots(), live);
}

TEST_F(MiniGamesScreens, AMissingCardMovieGivesCardsWithOnlyTheirButtonsAndTakesTheOverlayDown) {
  // A folder that does not exist inside the temporary documents folder. It is set before the
  // screen opens, because the cards are loaded from this path.
  MiniGames::movie = docsFolder_.Dir() + "nowhere/roadminigame";
  Start("menu.main");
  ASSERT_TRUE(OpenCards());
  EXPECT_FALSE(Main::STAGE->GetChildByName(FlashLoad::NAME));
  bool traced = false;
  // rfind with position 0 matches only at the start of the line, so the text after this prefix is
  // left open.
  for (const std::string& l : Lines()) traced |= l.rfind("[MINIGAMES MOVIE NOT LOADED", 0) == 0;
  EXPECT_TRUE(traced);
  for (const std::string& name : MiniGames::Names()) {
    ASSERT_TRUE(Card(name)) << name;
    // One child where a complete card has two: the picture is absent and the button remains.
    EXPECT_EQ(Card(name)->NumChildren(), 1) << name;
    EXPECT_TRUE(dynamic_cast<ButtonGUI*>(Card(name)->GetChildAt(0))) << name;
  }
  // Leaving before the cards arrive builds nothing later.
  GUI::NavigateTo("menu.minigames");
  GUI::NavigateTo("menu.main");
  RunFrames(3);
  EXPECT_FALSE(Find("sdjgame"));
}

TEST_F(MiniGamesScreens, TheCreditsListTheShippedTeamsBetweenTheTwoLogos) {
  Start("menu.aboutgame");
  GUI::NavigateTo("menu.developers");
  std::shared_ptr<Developers> credits = Screen<Developers>();
  ASSERT_TRUE(credits);
  EXPECT_EQ(GUI::backscreen, "menu.aboutgame");
  EXPECT_FALSE(Find("redlight"));
  engine::Sprite* column = credits->Column();
  // The column starts at y = 720, just below the visible stage, and rises from there.
  EXPECT_FLOAT_EQ(column->y, static_cast<float>(GMS::screenY));
  std::vector<std::string> titles;
  int names = 0, contacts = 0;
  float lastY = -1;
  for (int i = 0; i < column->NumChildren(); ++i) {
    engine::DisplayObject* item = column->GetChildAt(i);
    EXPECT_GT(item->y, lastY) << i;
    lastY = item->y;
    auto* text = dynamic_cast<engine::TextField*>(item);
    if (!text) continue;
    // The font and colour tell the lines apart: "gorb" marks a team title, "pixo" in DEFCOLOR a
    // name, and "pixo" in BACKCOLOR a contact.
    if (text->fontName == "gorb") titles.push_back(text->Text());
    names += text->fontName == "pixo" && text->color == GUI::DEFCOLOR;
    contacts += text->fontName == "pixo" && text->color == GUI::BACKCOLOR;
    if (text->fontName == "pixo") {
      EXPECT_EQ(text->Text(), shell::ToLower(text->Text()));
      // A small line that is not in the name colour must hold an address in an example domain.
      EXPECT_TRUE(text->Text().find("example.") != std::string::npos || text->color == GUI::DEFCOLOR);
    }
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"thanks", "test team", "made by tamsu studio"}));
  EXPECT_EQ(names, 3 + 23 + 1);
  // 27 names, and the same number of contact lines.
  EXPECT_EQ(contacts, names);
  EXPECT_TRUE(dynamic_cast<engine::Image*>(column->GetChildAt(1)));  // the maker's logo
  EXPECT_TRUE(dynamic_cast<GameLogo*>(column->GetChildAt(column->NumChildren() - 1)));
  // It rises a fifth of a unit each frame.
  RunFrames(10);
  // Ten frames of 0.2 units at 4.5 pixels per unit make 9 pixels, so the column stands at 711. The
  // tolerance takes up float rounding.
  EXPECT_NEAR(column->y, GMS::screenY - 10 * 0.2 * GMS::GUI_SCALE, 0.01);
}

// Two full viewings must each add the reward: 5 + REWARD after the first and 5 + 2 * REWARD after
// the second.
TEST_F(MiniGamesScreens, WatchedToTheEndTheCreditsPayAndSaveEachTime) {
  Start("menu.aboutgame");
  PlayerData::SCORE = 5;
  for (int watch = 1; watch <= 2; ++watch) {
    GUI::NavigateTo("menu.developers");
    std::shared_ptr<Developers> credits = Screen<Developers>();
    ASSERT_TRUE(credits);
    WatchToTheEnd(*credits);
    EXPECT_EQ(GUI::screen, "menu.aboutgame") << watch;
    EXPECT_EQ(PlayerData::SCORE, 5 + watch * Developers::REWARD) << watch;
  }
  // The score in memory is wiped before loading, so the expected sum can only come from the saved
  // file.
  PlayerData::SCORE = 0;
  PlayerData::Load();
  EXPECT_EQ(PlayerData::SCORE, 5 + 2 * Developers::REWARD) << "the coins were not saved";
}

TEST_F(MiniGamesScreens, LeavingTheCreditsEarlyPaysNothing) {
  Start("menu.aboutgame");
  PlayerData::SCORE = 7;
  GUI::NavigateTo("menu.developers");
  // At 0.9 pixels a frame the column has risen 180 pixels, from 720 to 540, so Escape comes while
  // the credits are still near their start.
  RunFrames(200);
  Key(kEscape);
  EXPECT_EQ(GUI::screen, "menu.aboutgame");
  RunFrames(5);

  // The logo's ten taps open the developer screen; that is no watch to the end either.
  GUI::NavigateTo("menu.developers");
  std::shared_ptr<Developers> credits = Screen<Developers>();
  ASSERT_TRUE(credits);
  auto* logo = dynamic_cast<GameLogo*>(credits->Column()->GetChildAt(credits->Column()->NumChildren() - 1));
  ASSERT_TRUE(logo);
  // Scrolls until the logo, the last item, is in the upper half of the screen, where a tap can
  // reach it.
  for (int i = 0; i < 200000 && logo->LocalToGlobal({0, 0}).y > GMS::screenY / 2.0; ++i) credits->Frame();
  // Stops as soon as the screen changes, because the logo belongs to the screen that was just
  // left.
  for (int tap = 0; tap < 10 && GUI::screen == "menu.developers"; ++tap) TapOn(logo);
  EXPECT_EQ(GUI::screen, "dev.mainscreen");
  EXPECT_FALSE(credits->Scrolling());
  // Gives a late reward time to arrive before the score is compared with the starting 7.
  RunFrames(5);
  EXPECT_EQ(PlayerData::SCORE, 7);
}

TEST_F(MiniGamesScreens, TheCreditsFileDecidesTheTitlesAndAMissingOneLeavesTheLogos) {
  struct Case {
    const char* xml;  // nullptr: no file
    std::vector<std::string> texts;
  };
  // A missing file and broken XML both give no text lines. In the valid file an unknown crew name
  // is shown as written but in lower case, while the known key "dev.thank" becomes its translated
  // title. A crew without people adds just its title.
  const std::vector<Case> cases = {
      {nullptr, {}},
      {"<broken", {}},
      {"<credits><crew name='Crew.Unknown'><who name='Ann EXAMPLE' contact='Ann@Example.ORG'/></crew>"
       "<crew name='dev.thank'/></credits>",
       {"crew.unknown", "ann example", "ann@example.org", "thanks"}},
  };
  Start("menu.aboutgame");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml ? c.xml : "no file");
    Developers::file = docsFolder_.Dir() + "credits.xml";
    // The cases share one path, so the file of the case before is removed first; for the null case
    // nothing is written in its place.
    std::remove(Developers::file.c_str());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // screen reads it.
    if (c.xml) std::ofstream(Developers::file) << c.xml;
    GUI::NavigateTo("menu.developers");
    std::shared_ptr<Developers> credits = Screen<Developers>();
    ASSERT_TRUE(credits);
    std::vector<std::string> texts;
    for (int i = 0; i < credits->Column()->NumChildren(); ++i)
      if (auto* t = dynamic_cast<engine::TextField*>(credits->Column()->GetChildAt(i)))
        texts.push_back(t->Text());
    EXPECT_EQ(texts, c.texts);
    // The strip, the maker's logo and the game logo are always there.
    EXPECT_EQ(credits->Column()->NumChildren(), 3 + static_cast<int>(c.texts.size()));
    GUI::NavigateTo("menu.aboutgame");
  }
}

}  // namespace
}  // namespace menutest
