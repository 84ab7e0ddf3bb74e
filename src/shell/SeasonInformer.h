#pragma once
// The catalogue of playable seasons: the shipped season folders in the application folder
// Maps and the player's own maps (MyMaps in the user folder), in a fixed display order.
#include <memory>
#include <string>
#include <vector>

#include "shell/iSeason.h"

class SeasonInformer {
 public:
  static inline std::vector<std::shared_ptr<iSeason>> seasons;
  static inline std::shared_ptr<iSeason> currentSeason;
  static inline bool Active = false;
  // Seasons that the season screen does not offer.
  static inline const std::vector<std::string> closed = {"editor"};

  // Builds the catalogue anew; the current season becomes its first entry.
  static void UpdateSeasons();
  // Builds it only once.
  static void ReadAllSeaonst();
  // The first season with exactly this name (case counts), or null.
  static std::shared_ptr<iSeason> GetSeason(const std::string& name);
  // The fixed display order of a season name; 9000 for a name the order does not know.
  static int FixedOrder(const std::string& name);
  static void Reset();
};
