#pragma once
// The wear catalogue: the items of the four slots read from the wear files, each slot sorted by
// cost, lowest first. The menu reads it at every start; the body catalogue looks items up in it.
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "game/Documents.h"
#include "game/bodys/herowear/Wear.h"

namespace game {

class HeroWear {
 public:
  static inline std::vector<WearPtr> head, body, leg, weapon;

  // Refills the lists from the wear files of the application folder (Data/Wear).
  static void Read();
  // The same from parsed wear files, in the order given.
  static void ReadDocuments(const DocumentList& documents);
  // The item of that name, searching head, body, leg, then weapon; none when absent.
  static WearPtr Get(std::string_view name);

  static void Reset();
};

}  // namespace game
