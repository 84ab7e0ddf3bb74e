// The card carousel and its two cards, on the real menu atlas.
#include <cmath>

#include "MenuFixture.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/EditorCover.h"
#include "menu/controls/MultiSlider.h"
#include "menu/controls/SeasonCover.h"

namespace {

using menutest::MenuTest;

// A small card that notes what the carousel tells it.
class TinyCard : public engine::Sprite, public SubKeyTarget {
 public:
  // Every card is 100 by 50, so positions in a row can be worked out; the name is what the
  // carousel focuses it by.
  explicit TinyCard(const std::string& n) {
    name = n;
    AddChild(engine::Quad::Create(100, 50));
  }
  void KAsubInput(const std::string& action) override { got.push_back(action); }
  // The actions in the order they came, so a test can see a missing, extra or swapped one.
  std::vector<std::string> got;
};

class CarouselTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Start("menu.main");
    StGUI::BuildScreen("none");
  }
  // Own-map cards, or narrow season cards.
  std::shared_ptr<MultiSlider> Row(int cards, bool seasons = false) {
    // The cards are named "map0", "map1" and so on, and what their buttons report is gathered in
    // clicks. The row stands at y = 100, so touches at y = 150 fall on the cards.
    std::vector<engine::DisplayPtr> list;
    auto click = [this](const std::string& c) { clicks.push_back(c); };
    for (int i = 0; i < cards; ++i) {
      const std::string name = "map" + std::to_string(i);
      if (seasons)
        list.push_back(SeasonCover::Create(StGUI::atlas->GetTexture("button-midb_00"), name, click));
      else
        list.push_back(EditorCover::Create(name, click));
    }
    auto row = MultiSlider::Create(list);
    row->y = 100;
    StGUI::STAGE->AddChild(row);
    return row;
  }
  static float Unit() { return static_cast<float>(GMS::GUI_SCALE); }
  static float Sx() { return static_cast<float>(GMS::screenX); }
  // The screen x of a card's centre.
  static float CentreOnScreen(const MultiSlider& row, const std::string& card) {
    // The card must be in the row, as the lookup's result is used directly.
    const engine::DisplayObject* c = row.Card(card);
    return row.x + c->x + c->Width() / 2;
  }
  // Runs frames until both the focus glide (introfx) and the tap glide (tmove) have ended. A glide
  // that never ends gives 1000, which is why callers test for less.
  int Settle(MultiSlider& row) {
    int frames = 0;
    while ((row.introfx || row.tmove) && frames < 1000) {
      RunFrames(1);
      ++frames;
    }
    return frames;
  }
  // Goes by way of the halfway point, so the row gets more than one move before the finger lifts.
  void Drag(float from, float to, float y = 150) {
    Touch(engine::TouchPhase::Began, from, y);
    Touch(engine::TouchPhase::Moved, (from + to) / 2, y);
    Touch(engine::TouchPhase::Moved, to, y);
    Touch(engine::TouchPhase::Ended, to, y);
  }
  std::vector<std::string> clicks;
};

TEST_F(CarouselTest, ARowThatFitsIsCentredIgnoresDragsAndStillTakesTheKeys) {
  std::vector<std::shared_ptr<TinyCard>> cards;
  for (const char* n : {"a", "b", "", "b", "c"}) cards.push_back(std::make_shared<TinyCard>(n));
  // Five cards of 100 and four gaps are narrower than the screen, so this row has no need to
  // scroll.
  auto row = MultiSlider::Create({cards.begin(), cards.end()});
  row->y = 100;
  StGUI::STAGE->AddChild(row);
  ASSERT_FALSE(row->Scrolling());
  EXPECT_EQ(row->FocusList, (std::vector<std::string>{"a", "b", "c"})) << "once each, no empty names";
  // One unit between cards.
  for (size_t i = 1; i < cards.size(); ++i) EXPECT_NEAR(cards[i]->x, cards[i - 1]->x + 100 + Unit(), 0.01);
  EXPECT_NEAR(row->RowWidth(), 5 * 100 + 4 * Unit(), 0.01);
  row->Focus("c");
  const float centred = Sx() / 2 - row->RowWidth() / 2;
  EXPECT_NEAR(row->x, centred, 0.01);
  Drag(600, 200);
  // A tap on the last card would centre it in a scrolling row; here it must leave the row alone.
  Tap(row->x + cards[4]->x + 10, 120);
  RunFrames(20);
  EXPECT_NEAR(row->x, centred, 0.01);
  // The first "right" gives the focus to "a", since none has it, and the second moves it to "b",
  // which is why the first card is told both "focus" and "unfocus".
  row->KAinput("right");
  row->KAinput("right");
  EXPECT_EQ(row->FocusName, "b");
  EXPECT_EQ(cards[0]->got, (std::vector<std::string>{"focus", "unfocus"}));
  EXPECT_EQ(cards[1]->got, (std::vector<std::string>{"focus"}));
  row->KAinput("enter");
  EXPECT_EQ(cards[1]->got, (std::vector<std::string>{"focus", "enter"}));
  EXPECT_NEAR(row->x, centred, 0.01);
  // The blinker spans the whole row but is invisible. Being the first child, it gets only the
  // touches that miss the cards.
  EXPECT_EQ(row->KAblinker()->Width(), row->RowWidth());
  EXPECT_EQ(row->KAblinker()->alpha, 0);
  EXPECT_EQ(row->GetChildAt(0), row->KAblinker()) << "behind every card";
}

TEST_F(CarouselTest, AWideRowSlidesInFromTheLeftAndStopsOnTheFocusedCard) {
  auto row = Row(8);
  ASSERT_TRUE(row->Scrolling());
  EXPECT_NEAR(row->maxx, Unit(), 0.01);
  // At minx the row's right end is one unit from the right edge of the screen, as its left end is
  // from the left edge at maxx.
  EXPECT_NEAR(row->minx, -(row->RowWidth() - Sx() + Unit()), 0.01);

  struct Case {
    std::string card;
    float x;  // where the row stops
  } cases[] = {
      {"map3", Sx() / 2 - CentreOnScreen(*row, "map3") + row->x},
      {"map0", Unit()},    // the first card: the row's left end one unit from the edge
      {"", Unit()},        // no card
      {"nosuch", Unit()},  // an unknown one
      {"map7", row->minx},
  };
  for (const Case& c : cases) {
    row->Focus(c.card);
    // Each Focus starts again from the left, wherever the case before left the row.
    EXPECT_NEAR(row->x, -row->RowWidth(), 0.01) << c.card << ": it starts left of the screen";
    RunFrames(1);
    EXPECT_GT(row->x, -row->RowWidth()) << c.card;
    EXPECT_LT(Settle(*row), 1000);
    EXPECT_FLOAT_EQ(row->x, c.x) << c.card << ": it ends exactly on its target";
  }
}

TEST_F(CarouselTest, AShortMoveIsATapThatCentresTheCardALongOneDragsWithinTheEnds) {
  auto row = Row(8);
  row->Focus("map3");
  Settle(*row);
  const float start = row->x;
  // A finger that moves less than a hundredth of the screen's width is tapping, not dragging.
  const float threshold = Sx() / 100;

  // Under the threshold: a tap on the card to the right of the middle glides it to the middle.
  const float tapX = CentreOnScreen(*row, "map4");
  Touch(engine::TouchPhase::Began, tapX, 150);
  Touch(engine::TouchPhase::Moved, tapX + threshold - 1, 150);
  Touch(engine::TouchPhase::Ended, tapX + threshold - 1, 150);
  EXPECT_FALSE(row->mover);
  ASSERT_TRUE(row->tmove);
  EXPECT_FLOAT_EQ(row->x, start) << "a tap does not move the row at once";
  Settle(*row);
  EXPECT_NEAR(CentreOnScreen(*row, "map4"), Sx() / 2, 1.0);

  // Past the threshold: a drag moves the row with the finger and stops the tap glide.
  const float before = row->x;
  Touch(engine::TouchPhase::Began, 600, 150);
  Touch(engine::TouchPhase::Moved, 600 - threshold - 1, 150);
  EXPECT_TRUE(row->mover);
  Touch(engine::TouchPhase::Moved, 500, 150);
  // The row follows the finger from where it touched down, 600 to 500, so the stretch before the
  // threshold is made up and not lost.
  EXPECT_FLOAT_EQ(row->x, before - 100);
  Touch(engine::TouchPhase::Ended, 500, 150);
  EXPECT_FALSE(row->tmove) << "a drag is no tap";

  // Dragged as far as it goes, each way.
  Drag(100, 100 + 5 * Sx());
  EXPECT_FLOAT_EQ(row->x, row->maxx);
  Drag(1200, 1200 - 5 * Sx());
  EXPECT_FLOAT_EQ(row->x, row->minx);
  const engine::Rect whole = row->Bounds(nullptr);
  EXPECT_NEAR(whole.Right(), Sx() - Unit(), 0.01);

  // A tap on the gap between two cards lands on the row's blinker: the whole row is centred.
  Settle(*row);
  const engine::DisplayObject* c4 = row->Card("map4");
  // Half a unit beyond the card's right edge is the middle of the one-unit gap.
  Tap(row->x + c4->x + c4->Width() + Unit() / 2, 150);
  ASSERT_TRUE(row->tmove);
  EXPECT_FLOAT_EQ(row->tmovetarget, Sx() / 2 - row->RowWidth() / 2);

  // A drag that begins during a tap glide stops it.
  const float tapAt = CentreOnScreen(*row, "map5");
  Tap(tapAt, 150);
  ASSERT_TRUE(row->tmove);
  Drag(640, 700);
  EXPECT_FALSE(row->tmove);
}

TEST_F(CarouselTest, TouchesAreIgnoredWhileTheFocusGlideRunsAndKeysJoinATapGlide) {
  auto row = Row(8);
  row->Focus("map0");
  // Two frames in, the focus glide is still under way.
  RunFrames(2);
  ASSERT_TRUE(row->introfx);
  const float at = row->x;
  Touch(engine::TouchPhase::Began, 600, 150);
  // Far past the drag threshold, so only the running glide can be what keeps the row from
  // following.
  Touch(engine::TouchPhase::Moved, 300, 150);
  EXPECT_FALSE(row->mover);
  EXPECT_FLOAT_EQ(row->x, at);
  Touch(engine::TouchPhase::Ended, 300, 150);
  EXPECT_FALSE(row->tmove);
  Settle(*row);

  Tap(CentreOnScreen(*row, "map2"), 150);
  ASSERT_TRUE(row->tmove);
  // A key during the tap glide: the focus glide takes over and ends on its card (two glides
  // pulling to two places would never end, and touches would stay shut out).
  row->KAinput("right");
  EXPECT_TRUE(row->introfx);
  EXPECT_FALSE(row->tmove);
  EXPECT_LT(Settle(*row), 1000);
  EXPECT_FLOAT_EQ(row->x, row->maxx);
  Tap(CentreOnScreen(*row, "map2"), 150);
  EXPECT_TRUE(row->tmove) << "touches work again";
}

TEST_F(CarouselTest, LeftAndRightWrapAndTellTheCardsEnterGoesToTheFocusedCard) {
  auto row = Row(3);
  // With no card focused, "enter" has no target and must not fall to the first card.
  row->KAinput("enter");
  EXPECT_TRUE(clicks.empty()) << "no card has the focus yet";
  row->KAinput("left");
  EXPECT_EQ(row->FocusName, "map0") << "with none focused the first card gets it";
  auto* first = dynamic_cast<EditorCover*>(row->Card("map0"));
  // The focused card is marked by the colour of its box, and losing the focus must put both box
  // parts back to the default.
  EXPECT_EQ(first->BoxPart(0)->color, GUI::BADCOLOR);
  // Left of the first card wraps to the last: "map0" goes to "map2".
  row->KAinput("left");
  EXPECT_EQ(row->FocusName, "map2");
  EXPECT_EQ(first->BoxPart(0)->color, GUI::DEFCOLOR);
  EXPECT_EQ(first->BoxPart(1)->color, GUI::DEFCOLOR);
  row->KAinput("right");
  EXPECT_EQ(row->FocusName, "map0") << "right on the last goes to the first";
  row->KAinput("enter");
  // On an own-map card "enter" sends the edit command, and the map's name follows the "$".
  EXPECT_EQ(clicks, std::vector<std::string>{"edit$map0"});

  // An empty row has nothing to focus.
  auto empty = MultiSlider::Create({});
  for (const char* a : {"left", "right", "enter"}) empty->KAinput(a);
  EXPECT_EQ(empty->FocusName, "");
  // With no cards the row still has a blinker, 1 wide and not 0.
  EXPECT_EQ(empty->KAblinker()->Width(), 1);
}

// Walks the four buttons from the top down and checks that each stays inside the card, keeps clear
// of what is above it, and reports its command with the map's name when tapped.
TEST_F(CarouselTest, AnOwnMapCardNamesEveryButtonAfterItsCommandAndTheMap) {
  std::vector<std::string> got;
  auto card = EditorCover::Create("Big Hill", [&](const std::string& c) { got.push_back(c); });
  StGUI::STAGE->AddChild(card);
  EXPECT_EQ(card->name, "Big Hill");
  EXPECT_GE(card->Width(), EditorCover::WIDTH * Unit() - 0.01);
  EXPECT_NEAR(card->Height(), EditorCover::HEIGHT * Unit(), 0.01);
  const engine::Rect whole = card->LocalBounds();
  EXPECT_EQ(whole.x, 0);
  // The highest y the next button may have: one unit under the title box at first, then one under
  // the button before it.
  float below = card->BoxPart(0)->Height() + 1;
  for (const char* command : {"edit", "play", "copy", "delete"}) {
    auto* b = dynamic_cast<ButtonGUI*>(card->GetChildByName(std::string(command) + "$Big Hill"));
    ASSERT_TRUE(b) << command;
    const engine::Rect r = b->Bounds(card.get());
    EXPECT_GE(r.x, 0) << command;
    EXPECT_LE(r.Right(), whole.width + 0.01) << command;
    EXPECT_LE(r.Bottom(), EditorCover::HEIGHT + 0.01) << command;
    EXPECT_GE(r.y, below - 0.01) << command;
    // Not moved on after "copy", so "delete" may stand beside it in the same row.
    below = std::string(command) == "copy" ? below : r.Bottom() + 1;
    TapOn(b);
  }
  EXPECT_EQ(got,
            (std::vector<std::string>{"edit$Big Hill", "play$Big Hill", "copy$Big Hill", "delete$Big Hill"}));
  auto* title = dynamic_cast<engine::TextField*>(card->GetChildAt(3));
  ASSERT_TRUE(title);
  // The title is shown in lower case, while the card's name and the commands keep the map's own
  // spelling.
  EXPECT_EQ(title->Text(), "big hill");
}

TEST_F(CarouselTest, ASeasonCardsEnterDoesWhatItsPlayButtonDoes) {
  std::vector<std::string> got;
  // Any picture will do for the cover; this one is taken because the menu atlas holds it.
  engine::TexturePtr picture = StGUI::atlas->GetTexture("button-midb_00");
  ASSERT_TRUE(picture);
  auto card = SeasonCover::Create(picture, "herocon", [&](const std::string& s) { got.push_back(s); });
  auto row = MultiSlider::Create({card});
  StGUI::STAGE->AddChild(row);
  EXPECT_EQ(card->name, "herocon");
  ButtonGUI* play = card->Play();
  EXPECT_EQ(play->name, "herocon");
  EXPECT_EQ(play->UpName(), "button-regularOFF_00");
  EXPECT_EQ(play->DownName(), "button-regular_00");
  // Centred, its bottom as far above the cover's bottom as its left edge is from the cover's left.
  EXPECT_NEAR(play->x + play->Width() / 2, card->Cover()->Width() / 2, 0.01);
  EXPECT_NEAR(card->Cover()->Height() - (play->y + play->Height()), play->x, 0.01);
  TapOn(play);
  // Read before the card gets the focus, so that the check after "unfocus" compares with the true
  // colour.
  const engine::Rgb own = play->Label()->color;
  row->KAinput("right");
  EXPECT_EQ(play->Label()->color, GUI::BACKCOLOR);
  row->KAinput("enter");
  // One entry from the tap and one from the key, both the season's name with no command in front.
  EXPECT_EQ(got, (std::vector<std::string>{"herocon", "herocon"}));
  card->KAsubInput("unfocus");
  EXPECT_EQ(play->Label()->color, own);
}

TEST_F(CarouselTest, ARowLeavingTheStageDropsItsHandlers) {
  auto row = Row(8);
  row->Focus("map5");
  // Leaves the focus glide running, so there is a handler that could still move the row.
  RunFrames(2);
  const float at = row->x;
  // The test keeps its own pointer, so the row lives on and a handler left behind would show as a
  // changed x.
  row->RemoveFromParent();
  RunFrames(5);
  EXPECT_FLOAT_EQ(row->x, at);
}

}  // namespace
