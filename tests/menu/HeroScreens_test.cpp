// The hero team screen and the own-hero editor on the built data: the team button, the switch
// pop-up, creating an own hero, the shop's purchases through its buttons, and removal.
#include <algorithm>

#include "MenuFixture.h"
#include "game/bodys/herowear/MyBodyCreator.h"
#include "game/bodys/herowear/MyBodySave.h"
#include "menu/PopUpBase.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/MultiSlider.h"
#include "menu/heroes/EditMyHeroPage.h"
#include "menu/heroes/HeroChoiseScreen.h"
#include "menu/heroes/HeroPictures.h"
#include "menu/heroes/ShopParts.h"
#include "menu/heroes/WearShop.h"
#include "menu/popups/PopUpTextSimple.h"
#include "shell/Rnd.h"
#include "support/Scoped.h"

namespace menutest {
namespace {

// The helpers read the same state from several sides: the screen from the stage, the team from the
// shared list, and the saved values from the files. A test can so tell a change in memory from one
// that has reached the disk.
class HeroScreens : public MenuTest {
 protected:
  // Looks only at the direct children of the stage and returns the first of the wanted type, or
  // null when there is no stage or no such screen. Navigation can replace the screen, so a pointer
  // from an earlier call has to be fetched again afterwards.
  template <class T>
  static T* Screen() {
    for (int i = 0; StGUI::STAGE && i < StGUI::STAGE->NumChildren(); ++i)
      if (auto* s = dynamic_cast<T*>(StGUI::STAGE->GetChildAt(i))) return s;
    return nullptr;
  }
  static std::string HeroFile(const std::string& name) { return GMS::FILEPATH + "MyHeroes/" + name + ".xml"; }
  // A custom hero on disk, as the roster makes one.
  static void MakeOwnHero(const std::string& name) {
    // The colour is the skin and ends up in the hero's file. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    game::MyBodyCreator made(name, 0xFFEDCB);
    ASSERT_TRUE(game::MyBodySave(*made.b));
  }
  static HeroList& Team() { return *PlayerData::GAME_quickheroes; }
  // Cuts the team out of the saved profile as raw text, without the game's own loader. The 12 is
  // the length of "<lastheroes>". A missing file or tag gives "?", which can't be mistaken for an
  // empty team.
  static std::string SavedTeam() {
    const std::string text = engine::ReadFile(GMS::FILEPATH + "md5.dat").value_or("");
    const size_t a = text.find("<lastheroes>"), b = text.find("</lastheroes>");
    return a == std::string::npos || b == std::string::npos ? "?" : text.substr(a + 12, b - a - 12);
  }
  static MyHeroSprite* Figure(EditMyHeroPage* page) { return page->Figure(); }
  // Null when the object found under the hero's name is not a card.
  BigHeroScreen* Card(const std::string& hero) { return dynamic_cast<BigHeroScreen*>(Find(hero)); }
};

TEST_F(HeroScreens, TheTeamButtonChangesTheSharedTeamAndAFullTeamAsksWhomToReplace) {
  // Three members make the team full, so the test must first take one out before it can add
  // another.
  PlayerData::GAME_heroes = std::make_shared<HeroList>(HeroList{"solder", "monk", "knight"});
  PlayerData::FillHeroes();
  PlayerData::GAME_currentBody = "monk";
  Start("menu.team");
  auto* screen = Screen<HeroChoiseScreen>();
  ASSERT_TRUE(screen);
  EXPECT_EQ(GUI::backscreen, "menu.play");
  ASSERT_EQ(screen->Row()->FocusList.size(), GUI::HEROES.size());
  EXPECT_EQ(screen->Row()->FocusName, "monk");
  EXPECT_TRUE(Card("monk")->InTeam());
  EXPECT_FALSE(Card("nerd")->InTeam());

  // Out, then in again at the end: both saved at once through the shared list.
  TapOn(Card("monk")->TeamButton());
  EXPECT_EQ(Team(), (HeroList{"solder", "knight"}));
  // Read from the file without a call to Save in the test, so the button itself must have written
  // it.
  EXPECT_EQ(SavedTeam(), "solder,knight");
  EXPECT_FALSE(Card("monk")->InTeam());
  TapOn(Card("nerd")->TeamButton());
  EXPECT_EQ(SavedTeam(), "solder,knight,nerd");

  // A fourth asks; the chosen face makes room at its own place, saved only with the next save.
  TapOn(Card("monk")->TeamButton());
  EXPECT_EQ(Team(), (HeroList{"solder", "knight", "nerd"}));
  ASSERT_TRUE(GUI::CurrentPop.lock());
  // The hero waiting for a place is kept on the screen while the pop-up is open; the tapped face
  // only says who leaves.
  EXPECT_EQ(screen->pending, "monk");
  // The search is limited to the pop-up because the card on the screen behind it is also called
  // "knight".
  engine::DisplayObject* face = Find("knight", GUI::CurrentPop.lock().get());
  ASSERT_TRUE(face);
  TapOn(face);
  EXPECT_FALSE(GUI::CurrentPop.lock());
  EXPECT_EQ(Team(), (HeroList{"solder", "monk", "nerd"}));
  // Comparing shared pointers compares addresses, so this holds only if both names still refer to
  // one list, not to two lists with equal contents.
  EXPECT_EQ(PlayerData::GAME_heroes, PlayerData::GAME_quickheroes);
  EXPECT_TRUE(Card("monk")->InTeam());
  EXPECT_FALSE(Card("knight")->InTeam());
  EXPECT_EQ(SavedTeam(), "solder,knight,nerd");
  PlayerData::Save();
  EXPECT_EQ(SavedTeam(), "solder,monk,nerd");
}

TEST_F(HeroScreens, TheFilterShowsOnlyOwnHeroesAndNoneWithoutThem) {
  Start("menu.team");
  auto* screen = Screen<HeroChoiseScreen>();
  ASSERT_TRUE(screen);
  TapOn(Find("filt"));
  EXPECT_TRUE(screen->filter);
  EXPECT_TRUE(screen->Row()->FocusList.empty());
  MakeOwnHero("iron max");
  // The hero's file was written behind the menu's back, so the bodies are read again before the
  // screen is rebuilt from them.
  GUI::InitBodys();
  GUI::NavigateTo("menu.team");
  screen = Screen<HeroChoiseScreen>();
  EXPECT_FALSE(screen->filter);  // every visit starts without it
  screen->FlipFilter();
  ASSERT_EQ(screen->Row()->FocusList, std::vector<std::string>{"iron max"});
  EXPECT_TRUE(Find("editme"));
}

TEST_F(HeroScreens, CreatingAHeroWritesItsFileOpensTheEditorAndLeavesTheTeamAlone) {
  PlayerData::GAME_heroes = std::make_shared<HeroList>(HeroList{"solder"});
  PlayerData::FillHeroes();
  // A copy, not a reference: the shared list itself may change, and comparing it with itself would
  // prove nothing.
  const HeroList before = Team();
  Start("menu.team");
  // The draws pick "big" and "bob".
  shell::SetRndSource([] { return 0.0; });
  TapOn(Find("menu.creher"));
  // The name is drawn while the tap is handled, so the scripted source can go before the pop-up is
  // confirmed.
  shell::SetRndSource(nullptr);
  ASSERT_TRUE(GUI::CurrentPop.lock());
  // The confirming button carries the entered text as its name, which is why it can be found under
  // the drawn name.
  auto* ok = dynamic_cast<ButtonGUI*>(Find("big bob", GUI::CurrentPop.lock().get()));
  ASSERT_TRUE(ok) << "the name input starts on the drawn name";
  TapOn(ok);
  EXPECT_EQ(GUI::screen, "menu.edithero");
  EXPECT_EQ(GUI::screenValue, "big bob");
  // The whole file is compared, so a new, missing or reordered element fails here. The skin is
  // written in decimal: 16772555 is 0xFFEDCB.
  EXPECT_EQ(engine::ReadFile(HeroFile("big bob")).value_or(""),
            "<bodys>\n"
            "<body name='big bob' model='human'>\n"
            "<hero value=\"true\"/>\n"
            "<my value=\"true\"/>\n"
            "<myHead value=\"nudehead\"/>\n"
            "<myBody value=\"nudebody\"/>\n"
            "<myLegs value=\"nudelegs\"/>\n"
            "<myWeapon value=\"ak\"/>\n"
            "<myHadd value=\"0\"/>\n"
            "<mySadd value=\"0\"/>\n"
            "<myJadd value=\"0\"/>\n"
            "<myJumpLimit value=\"1\"/>\n"
            "<mySpeedLimit value=\"1\"/>\n"
            "<myCanFly value=\"1\"/>\n"
            "<mySkin value=\"16772555\"/>\n"
            "</body></bodys>");
  EXPECT_TRUE(std::count(GUI::HERO_NAMES.begin(), GUI::HERO_NAMES.end(), "big bob"));
  EXPECT_EQ(Team(), before);
}

TEST_F(HeroScreens, AHeroThatCannotBeWrittenStaysUnmadeOnTheRoster) {
  Start("menu.team");
  {
    // The failure lasts for this block only, so the checks below run with writing restored.
    testsupport::ScopedWriteFailure failure(0);
    HeroChoiseScreen::MakeHero("sad lee");
  }
  EXPECT_EQ(GUI::screen, "menu.team");
  EXPECT_FALSE(engine::FileExists(HeroFile("sad lee")));
  EXPECT_TRUE(dynamic_cast<PopUpTextSimple*>(GUI::CurrentPop.lock().get()));
  // A hero listed without a file would be offered in the menu but be gone after a restart.
  EXPECT_FALSE(game::BodyMaker::list.count("sad lee"));
}

TEST_F(HeroScreens, AnEditorForANameThatIsNoOwnHeroWritesNothing) {
  Start("menu.team");
  GUI::NavigateTo("menu.edithero", "goose");
  // The editor is left again within these frames. Leaving it normally writes the hero, so the
  // missing folder shows that this write was skipped too.
  RunFrames(2);
  EXPECT_EQ(GUI::screen, "menu.team");
  EXPECT_FALSE(engine::FolderExists(GMS::FILEPATH + "MyHeroes"));
}

TEST_F(HeroScreens, BuyingThroughTheButtonsReachesTheFilesAndARestartKeepsIt) {
  MakeOwnHero("hot pit");
  PlayerData::SCORE = 3000;
  PlayerData::Save();
  Start("menu.team");
  GUI::NavigateTo("menu.edithero", "hot pit");
  auto* page = Screen<EditMyHeroPage>();
  ASSERT_TRUE(page);
  EXPECT_EQ(GUI::backscreen, "menu.team");
  EXPECT_EQ(page->CoinLine()->Text(), "3000$");
  WearLine* heads = page->Shop()->Line("head");
  ASSERT_TRUE(heads);
  // The worn item (free) shows no price; the next one does its full cost, and the figure previews it.
  EXPECT_FALSE(heads->Buy()->visible);
  // Browsing only previews: the figure changes, while the file and the worn item stay as they were
  // until the purchase.
  TapOn(heads->GetChildByName("right"));
  ASSERT_EQ(heads->Shown()->name, "bandana");
  const int cost = heads->Shown()->cost;
  // The cost comes from the built data, so the test checks its range first: above zero so that a
  // price is shown, and below 2500 so that 3000 coins cover it with more than 500 left.
  ASSERT_GT(cost, 0);
  ASSERT_LT(cost, 2500);
  EXPECT_TRUE(heads->Buy()->visible);
  EXPECT_EQ(heads->PriceText()->Text(), std::to_string(cost) + "$");
  EXPECT_EQ(Figure(page)->head->GetTexture(), StGUI::bodys->GetTexture("head-bandana_00"));
  EXPECT_EQ(engine::ReadFile(HeroFile("hot pit")).value_or("").find("bandana"), std::string::npos);
  TapOn(heads->Buy());
  EXPECT_EQ(PlayerData::SCORE, 3000 - cost);
  EXPECT_EQ(page->CoinLine()->Text(), std::to_string(3000 - cost) + "$");
  EXPECT_EQ(GUI::CURRENT_BODY->myHead, "bandana");
  EXPECT_FALSE(heads->Buy()->visible);
  // Browsing round back to the free item shows its price after the trade-in: below zero.
  TapOn(heads->GetChildByName("left"));
  EXPECT_EQ(heads->Shown()->name, "nudehead");
  // Trading in pays back 85 percent of the worn item's cost, in whole coins. The product is taken
  // before the division, so a cost of 150 would give 12750 / 100 = 127 and a price of -127.
  EXPECT_EQ(heads->Price(), -(cost * 85 / 100));
  TapOn(heads->GetChildByName("right"));
  // A health step.
  PlayerData::SCORE = 700;
  // The score was set directly, not through a purchase, so the shop has to work out again what can
  // be afforded before its buttons are used.
  page->Shop()->Recalculate();
  TapOn(page->Shop()->Boosts()->Plus('h'));
  // One step takes 500 coins, 700 - 500 = 200, and adds the 50 that myHadd shows after the
  // restart.
  EXPECT_EQ(PlayerData::SCORE, 200);
  EXPECT_FALSE(page->Shop()->Boosts()->Plus('h')->enabled);  // 200 do not buy another
  // The skin alone is free and written when the editor closes.
  TapOn(Find("$color$" + std::to_string(0xFF4343)));
  EXPECT_EQ(PlayerData::SCORE, 200);
  TapOn(Find("menu.back"));
  EXPECT_EQ(GUI::screen, "menu.team");
  EXPECT_FALSE(GUI::CURRENT_BODY);

  // A new start of the menu reads it all back.
  GUI::Clean();
  // Cleared so that the 200 found below can only come from the saved profile.
  PlayerData::SCORE = 0;
  PlayerData::Load();
  Start("menu.team");
  EXPECT_EQ(PlayerData::SCORE, 200);
  game::BodyPtr hero = game::BodyMaker::GetBody("hot pit", false);
  EXPECT_EQ(hero->myHead, "bandana");
  EXPECT_EQ(hero->myHadd, 50);
  // No purchase came after the skin was picked, so this value shows that closing the editor wrote
  // it.
  EXPECT_EQ(hero->mySkin, 0xFF4343u);
}

TEST_F(HeroScreens, AFailedPurchaseShowsNothingBoughtAndSaysSo) {
  MakeOwnHero("old dong");
  PlayerData::SCORE = 1000;
  Start("menu.team");
  GUI::NavigateTo("menu.edithero", "old dong");
  auto* page = Screen<EditMyHeroPage>();
  ASSERT_TRUE(page);
  WearLine* heads = page->Shop()->Line("head");
  // Selects the item directly instead of through the arrows; the purchase still goes through the
  // button.
  heads->Set("bandana");
  {
    // A purchase touches both the hero's file and the profile. When the profile can't be written,
    // the coins, the worn item and the hero's file must all show the state before the tap, or the
    // player would own an unpaid item or lose coins for nothing.
    testsupport::ScopedWriteFailure failure(3, 1);  // the profile's write
    TapOn(heads->Buy());
  }
  EXPECT_EQ(PlayerData::SCORE, 1000);
  EXPECT_EQ(page->CoinLine()->Text(), "1000$");
  EXPECT_EQ(GUI::CURRENT_BODY->myHead, "nudehead");
  // Still on sale, so the player can try again.
  EXPECT_TRUE(heads->Buy()->visible);
  EXPECT_TRUE(dynamic_cast<PopUpTextSimple*>(GUI::CurrentPop.lock().get()));
  EXPECT_EQ(engine::ReadFile(HeroFile("old dong")).value_or("").find("bandana"), std::string::npos);
}

TEST_F(HeroScreens, RemovalWritesFirstThenDeletesAndMovesTheHeroInPlay) {
  MakeOwnHero("pink jack");
  PlayerData::GAME_heroes = std::make_shared<HeroList>(HeroList{"pink jack", "monk"});
  PlayerData::FillHeroes();
  // The hero to be removed is both in the team and the one in play, so removal has to mend both
  // places.
  PlayerData::GAME_currentBody = "pink jack";
  Start("menu.team");
  GUI::NavigateTo("menu.edithero", "pink jack");
  ASSERT_TRUE(Screen<EditMyHeroPage>());
  TapOn(Find("remove"));
  auto pop = GUI::CurrentPop.lock();
  ASSERT_TRUE(pop);
  TapOn(Find("special.removebody", pop.get()));
  // Gives up the test's own hold on the pop-up, which would otherwise keep it alive after the menu
  // has closed it.
  pop.reset();
  RunFrames(1);
  // The editor's closing write came before the delete: no file is left behind.
  EXPECT_FALSE(engine::FileExists(HeroFile("pink jack")));
  EXPECT_EQ(GUI::screen, "menu.team");
  EXPECT_EQ(std::count(Team().begin(), Team().end(), "pink jack"), 0);
  EXPECT_NE(PlayerData::GAME_currentBody, "pink jack");
  // The new hero in play has to be a member of the remaining team, not just any other hero.
  EXPECT_TRUE(std::count(Team().begin(), Team().end(), PlayerData::GAME_currentBody));
  EXPECT_FALSE(game::BodyMaker::list.count("pink jack"));
}

// The length is the share value / max, held between 0 and 1, times the full 54: 500 of 1000 gives
// 27, and 2000 of 1000 stops at 54. A maximum of zero or less gives an empty bar, which also
// avoids the division by zero, and so does a negative value.
TEST(HeroCard, BarsAreRelativeToTheMaximaAndEmptyWithoutOne) {
  struct Case {
    double value, max;
    float length;
  } cases[] = {{500, 1000, 27}, {1000, 1000, 54}, {2000, 1000, 54}, {5, 0, 0}, {5, -3, 0}, {-1, 10, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(BigHeroScreen::BarLength(54, c.value, c.max), c.length) << c.value << " / " << c.max;
}

}  // namespace
}  // namespace menutest
