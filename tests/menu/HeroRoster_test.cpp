/*
 * Checks the roster rules on plain data, with no menu built: how a click changes a team, how a
 * member is swapped, and how a free default name is found. The team functions edit the vector they
 * are given and return the outcome, so the tests compare both. The name search takes two
 * callables, one telling whether a name is taken and one supplying random numbers, which lets the
 * tests script the draws and count the questions asked.
 */
#include "menu/heroes/HeroRoster.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Team = std::vector<std::string>;

TEST(HeroRoster, TheTeamButtonTakesOutAppendsOrAsks) {
  struct Case {
    Team team;
    std::string click;
    roster::TeamChange change;
    Team after;
  } cases[] = {
      {{"a", "b", "c"}, "b", roster::TeamChange::Removed, {"a", "c"}},
      {{"a"}, "d", roster::TeamChange::Appended, {"a", "d"}},
      {{"a", "b", "c"}, "d", roster::TeamChange::AskSwitch, {"a", "b", "c"}},
      {{}, "a", roster::TeamChange::Appended, {"a"}},
      {{"a"}, "a", roster::TeamChange::Removed, {}},
      // A hand-edited team of four still asks.
      {{"a", "b", "c", "e"}, "d", roster::TeamChange::AskSwitch, {"a", "b", "c", "e"}},
  };
  for (Case& c : cases) {
    EXPECT_EQ(roster::ClickTeam(c.team, c.click), c.change) << c.click;
    EXPECT_EQ(c.team, c.after) << c.click;
  }
}

TEST(HeroRoster, TheSwitchReplacesAtTheSamePlaceAndNeverDoubles) {
  Team team = {"a", "b", "c"};
  EXPECT_TRUE(roster::SwitchMember(team, "b", "d"));
  EXPECT_EQ(team, (Team{"a", "d", "c"}));
  // "c" already stands at the third place, so accepting it for "a" would list it twice.
  EXPECT_FALSE(roster::SwitchMember(team, "a", "c"));  // already in the team
  EXPECT_FALSE(roster::SwitchMember(team, "x", "e"));  // no such member
  EXPECT_EQ(team, (Team{"a", "d", "c"}));
}

// All 352 names, but those in `free`.
std::set<std::string> AllBut(const std::set<std::string>& free) {
  // The key is adjective, one space, noun, the same form the search passes to its predicate; any
  // other form would make taken names look free.
  std::set<std::string> taken;
  for (const auto& a : roster::NameAdjectives())
    for (const auto& n : roster::NameNouns())
      if (!free.count(a + " " + n)) taken.insert(a + " " + n);
  return taken;
}

TEST(HeroRoster, TheDefaultNameIsFreeAndTheSearchEnds) {
  ASSERT_EQ(roster::NameAdjectives().size() * roster::NameNouns().size(), 352u);
  uint32_t state = 7;
  auto seeded = [&state] {
    // Unsigned wrap-around keeps the state in 32 bits, and its top 24 bits divided by 2^24 stay
    // below 1. From 7 the state becomes 1025555898, so the first draw is 4006077 / 16777216, about
    // 0.239.
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / static_cast<double>(1u << 24);
  };
  // Draws index by floor(count x random): adjective first, then noun.
  std::vector<double> draws = {0.0, 0.999, 0.5, 0.0};
  size_t next = 0;
  auto scripted = [&] { return draws[next++ % draws.size()]; };
  std::set<std::string> none;
  EXPECT_EQ(roster::DefaultHeroName([&](const std::string& n) { return none.count(n) > 0; }, scripted),
            "big lee");
  // A taken name is drawn again.
  std::set<std::string> first = {"big lee"};
  // Rewinding replays 0.0 and 0.999, so "big lee" comes up first and is refused, and 0.5 with 0.0
  // then gives the next name.
  next = 0;
  EXPECT_EQ(roster::DefaultHeroName([&](const std::string& n) { return first.count(n) > 0; }, scripted),
            "sweet bob");

  const std::set<std::string> taken351 = AllBut({"wooden max"});
  int calls = 0;
  EXPECT_EQ(roster::DefaultHeroName(
                [&](const std::string& n) {
                  ++calls;
                  return taken351.count(n) > 0;
                },
                seeded),
            "wooden max");
  const std::set<std::string> all = AllBut({});
  calls = 0;
  // With no name free the search has to give up with an empty string instead of drawing for ever.
  EXPECT_EQ(roster::DefaultHeroName(
                [&](const std::string& n) {
                  ++calls;
                  return all.count(n) > 0;
                },
                seeded),
            "");
  EXPECT_LE(calls, 1000 + 352);
  // A source that breaks its range never indexes past the lists.
  EXPECT_EQ(
      roster::DefaultHeroName([&](const std::string& n) { return none.count(n) > 0; }, [] { return 1.0; }),
      "sad lee");
}

}  // namespace
