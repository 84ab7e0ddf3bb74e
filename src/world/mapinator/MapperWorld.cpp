/*
 * Holds the fixed table of worlds for the random level generator and the danger figures for each
 * difficulty. A lookup by name walks the table in order and falls back to one known world, so
 * callers get a usable entry for any name.
 */
#include "world/Mapper.h"

namespace world {

const std::vector<MapperWorld>& MapperWorld::All() {
  // Built on the first call and kept until the program ends, so references handed out by Get stay
  // valid.
  static const std::vector<MapperWorld> worlds = {
      {"snow",
       "PREFABsnow",
       0.1,
       35,
       40,
       "snowforest",
       9.8,
       "ground-snow",
       "ground-snow",
       "",
       {"nudezombie", "shaun", "fido"},
       {"t01"}},
      {"jungle",
       "PREFABjungle",
       0.05,
       15,
       30,
       "jungle",
       9.8,
       "ground-jground",
       "brige-bambo",
       "",
       {"jungleter", "junglesolder"},
       {"t02", "tjungle", "hugebotuno"}},
      {"moon",
       "PREFABmoon",
       0.2,
       20,
       20,
       "spacex",
       5.5,
       "ground-moon",
       "brige-ironb",
       "",
       {"spaceterror"},
       {"tspacex", "hugebotspace", "rb001"}},
      {"coal",
       "PREFABcoal",
       0.3,
       20,
       70,
       "scaryback",
       9.8,
       "ground-coalground",
       "ground-coalwood",
       "",
       {"coalspider"},
       {"coalguy"}},
      {"nine",
       "PREFABnine",
       0.3,
       5,
       8,
       "redsky",
       9.8,
       "mp-ground",
       "brige-cran",
       "brige-cranv",
       {"nudezombie", "vanjaz", "shaun", "fido"},
       {"t02", "t01", "hugebotuno"}},
      {"dcity",
       "PREFABdcity",
       0.2,
       5,
       8,
       "redsky",
       9.8,
       "ground-cityground",
       "brige-ironb",
       "brick-redb",
       {"nudezombie", "vanjaz", "shaun", "fido"},
       {"t02", "t01", "junglesolder", "hugebotuno"}},
  };
  return worlds;
}

const MapperWorld& MapperWorld::Get(const std::string& name) {
  // Noted while the loop passes it, so an unknown name needs no second search. The table must keep
  // an entry named "dcity", since the last line dereferences this pointer unchecked.
  const MapperWorld* dcity = nullptr;
  for (const MapperWorld& w : All()) {
    if (w.name == name) return w;
    if (w.name == "dcity") dcity = &w;
  }
  return *dcity;
}

Mapper::Danger Mapper::DangerOf(int difficulty) {
  switch (difficulty) {
    case 1:
      return {0.05, 0.1};
    case 2:
      return {0.1, 0.2};
    case 3:
      return {0.2, 0.4};
    case 4:
      return {0.3, 0.5};
    default:
      // Difficulty 5 and above gives {0.05, 0}, the same first figure as difficulty 1; zero and
      // negative values give {0, 0}.
      return difficulty > 0 ? Danger{0.05, 0} : Danger{0, 0};
  }
}

}  // namespace world
