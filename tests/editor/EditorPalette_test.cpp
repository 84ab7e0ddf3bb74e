// The tile palette's choice and pages, and the recent-tiles bar with its list in the profile.
#include "EditorFixture.h"
#include "editor/BlockPalette.h"
#include "editor/LastBits.h"

namespace editortest {
namespace {

using editor::BlockPalette;
using editor::Duruzidev;
using editor::Editor;
using editor::LastBits;

world::BitPtr MakeBit(const std::string& name, int w = 16, int h = 16) {
  // Fields not set here keep their defaults, with which a 16 by 16 tile is accepted by the
  // palette. A test can then break one condition at a time.
  auto b = std::make_shared<world::Bit>();
  b->name = name;
  b->w = w;
  b->h = h;
  return b;
}

std::vector<std::string> Names(const std::vector<world::BitPtr>& bits) {
  std::vector<std::string> out;
  for (const auto& b : bits) out.push_back(b->name);
  return out;
}

std::vector<std::string> TileButtons(const engine::Sprite& s) {
  std::vector<std::string> out;
  // Looks at direct children and strips the 8 characters of "$setbit#", so "$setbit#box-z" gives
  // "box-z".
  for (int i = 0; i < s.NumChildren(); ++i)
    if (s.GetChildAt(i)->name.starts_with("$setbit#")) out.push_back(s.GetChildAt(i)->name.substr(8));
  return out;
}

TEST(EditorPalette, OffersOnlyStaticSixteenPixelTilesOfThePaletteInNameOrder) {
  // This test has no fixture, so it clears the static registry itself, before and after.
  world::Bits::Reset();
  auto hidden = MakeBit("box-hidden");
  hidden->hideeditor = true;
  auto off = MakeBit("box-off");
  off->palette = false;
  auto animated = MakeBit("box-anim");
  animated->sw = 16;
  world::Bits::ALLBITS = std::make_unique<world::Bits::Registry>();
  // Nine tiles, six of which each fail for one reason: hidden, off the palette, animated, too big,
  // without size, or too tall. The last shows that width alone is not enough.
  for (const world::BitPtr& b :
       {MakeBit("brick-b"), MakeBit("Brick-a"), MakeBit("box-z"), hidden, off, animated,
        MakeBit("box-big", 32, 32), MakeBit("box-nopicture", 0, 0), MakeBit("box-tall", 16, 32)})
    (*world::Bits::ALLBITS)[b->name] = b;
  world::Bits::Clean();
  // The order ignores case: by character code "Brick-a" would come first, since capitals sort
  // before small letters.
  EXPECT_EQ(Names(BlockPalette::Offered()), (std::vector<std::string>{"box-z", "Brick-a", "brick-b"}));
  world::Bits::Reset();
}

TEST_F(EditorTest, PalettePagesWrapToTheFirstAndNeverPassTheBottom) {
  Open("pal");
  Command("openblocks");
  auto* palette = dynamic_cast<BlockPalette*>(Duruzidev::touch->GetChildByName("blockpalette"));
  ASSERT_TRUE(palette);
  const size_t all = palette->tarr.size();
  // Enough tiles are needed for the paging below to have more than one page.
  ASSERT_GT(all, 40u);
  for (const world::BitPtr& b : palette->tarr) {
    EXPECT_TRUE(b->palette && !b->hideeditor && b->sw == 0 && b->w == 16 && b->h == 16) << b->name;
  }
  const std::vector<std::string> first = TileButtons(*palette);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), palette->tarr.front()->name);
  // With a step of zero, "next" would stay on the first page and the loop below would prove
  // nothing.
  EXPECT_GT(palette->step, 0);
  for (int i = 0; i < palette->NumChildren(); ++i) {
    const engine::DisplayObject* b = palette->GetChildAt(i);
    if (b->name.starts_with("$setbit#")) {
      EXPECT_LT(b->y + 16 * 2, kHeight) << b->name;
    }
  }
  // Going back from the first page stays there; it does not wrap round to the last.
  Command("$bitpalette#prev");
  EXPECT_EQ(TileButtons(*palette), first);
  EXPECT_EQ(palette->start_from, 0);
  // "next" walks on by one step until it passes the end, then starts again from the first tile.
  int pages = 0;
  // The check comes after the step because start_from is already 0 here. The limit of 100 stops
  // the test if the pages never wrap.
  do {
    Command("$bitpalette#next");
    ++pages;
    ASSERT_LT(pages, 100);
  } while (palette->start_from != 0);
  EXPECT_GT(pages, 1);
  EXPECT_EQ(TileButtons(*palette), first);

  // Choosing a tile closes the palette, makes it the brush and puts it first on the bar.
  const std::string chosen = first[1];
  Command("$setbit#" + chosen);
  EXPECT_FALSE(Duruzidev::touch->GetChildByName("blockpalette"));
  ASSERT_TRUE(Editor::bit);
  EXPECT_EQ(Editor::bit->name, chosen);
  EXPECT_EQ(Names(Duruzidev::touch->lastBits->arr), std::vector<std::string>{chosen});
  // A tile the registry lacks changes nothing.
  Command("$setbit#nogroup-nothing");
  EXPECT_EQ(Editor::bit->name, chosen);
  // One pop-up at a time; closing the palette when none is open does nothing.
  Command("closebits");
  Command("openmenu");
  // The menu is still open, so this request is refused and the menu is not replaced.
  Command("openblocks");
  EXPECT_FALSE(Duruzidev::touch->GetChildByName("blockpalette"));
}

TEST_F(EditorTest, RecentTilesBarKeepsFiveNewestFirstAndTheProfileOldestFirst) {
  Open("bar");
  LastBits& bar = *Duruzidev::touch->lastBits;
  const char* a = "brick-redb";
  const char* b = "ground-cityground";
  const char* c = "ladders-wood";
  // The steps build on each other. Choosing b again moves it to the front without a duplicate, so
  // c, b, a becomes b, c, a. Three new tiles then push out a, the oldest, and choosing a once more
  // pushes out c.
  struct Step {
    std::vector<std::string> choose;
    std::vector<std::string> bar, profile;
  } steps[] = {
      {{a, b, c}, {c, b, a}, {a, b, c}},
      {{b}, {b, c, a}, {a, c, b}},
      {{"box-crate", "ground-jground", "ground-snow"},
       {"ground-snow", "ground-jground", "box-crate", b, c},
       {c, b, "box-crate", "ground-jground", "ground-snow"}},
      {{a},
       {a, "ground-snow", "ground-jground", "box-crate", b},
       {b, "box-crate", "ground-jground", "ground-snow", a}},
  };
  for (const Step& s : steps) {
    for (const std::string& tile : s.choose) Command("$setbit#" + tile);
    std::vector<std::string> shown = Names(bar.arr);
    // The bar's own list may be longer than what it shows, so just the first five are compared.
    // The minimum keeps resize from padding a short list with empty names.
    shown.resize(std::min<size_t>(shown.size(), 5));
    EXPECT_EQ(shown, s.bar);
    EXPECT_EQ(PlayerData::EDTR_lastbits, s.profile);
  }
  // The bar shows five buttons, the newest at the left end.
  std::vector<std::string> buttons;
  // The buttons can sit in nested sprites, so the walk descends through them. It is a
  // std::function because a lambda cannot call itself by name.
  std::function<void(const engine::DisplayObject*)> walk = [&](const engine::DisplayObject* o) {
    if (o->name.starts_with("$setbit#")) buttons.push_back(o->name.substr(8));
    if (auto* sp = dynamic_cast<const engine::Sprite*>(o))
      for (int i = 0; i < sp->NumChildren(); ++i) walk(sp->GetChildAt(i));
  };
  walk(&bar);
  EXPECT_EQ(buttons.size(), 5u);
  EXPECT_EQ(buttons.front(), a);
  // Reopened, the bar comes back from the profile in the same order.
  Leave("exit");
  Open("bar");
  // Compared without trimming: what returns is the profile's five, turned round to put the newest
  // first.
  EXPECT_EQ(Names(Duruzidev::touch->lastBits->arr),
            (std::vector<std::string>{a, "ground-snow", "ground-jground", "box-crate", b}));
}

TEST_F(EditorTest, RecentTilesFromAProfileStopAtTheFirstNameThatIsNoTile) {
  struct Case {
    std::vector<std::string> profile, bar;
  } cases[] = {
      {{"gone", "ground-cityground"}, {}},
      {{"ground-cityground", "", "brick-redb"}, {"ground-cityground"}},
      {{"brick-redb", "ground-cityground"}, {"ground-cityground", "brick-redb"}},
  };
  for (const Case& c : cases) {
    // Set before opening, because the bar is filled from the profile at that point.
    PlayerData::EDTR_lastbits = c.profile;
    Open("prof");
    EXPECT_EQ(Names(Duruzidev::touch->lastBits->arr), c.bar);
    EXPECT_EQ(PlayerData::EDTR_lastbits, c.profile);  // reading does not rewrite the list
    Leave("exit");
  }
}

}  // namespace
}  // namespace editortest
