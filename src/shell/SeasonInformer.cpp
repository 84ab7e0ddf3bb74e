/*
 * Collects season folders into a list, drops the inactive ones and sorts the rest by a fixed rank.
 * The list, the current season and the Active flag are static state, and GetSeason only searches
 * what is already there, so it returns null until UpdateSeasons or ReadAllSeaonst has run.
 */
#include "shell/SeasonInformer.h"

#include <algorithm>
#include <utility>

#include "engine/Files.h"
#include "shell/GMS.h"

int SeasonInformer::FixedOrder(const std::string& name) {
  static const std::pair<const char*, int> order[] = {
      {"editor", 0},      {"MyMaps", 1},          {"herocon", 2},      {"QUICKpackone", 3},
      {"QUICKjungle", 4}, {"QUICKgamezorium", 5}, {"QUICKodyssey", 6},
  };
  for (const auto& [season, n] : order)
    if (name == season) return n;
  return 9000;
}

void SeasonInformer::UpdateSeasons() {
  // Set even if no season turns up, so ReadAllSeaonst does not scan again until Reset.
  Active = true;
  std::vector<std::shared_ptr<iSeason>> list;
  std::string maps = engine::AppFolder() + "Maps/";
  // Only folders are seasons: a stray file in Maps is not one.
  for (const std::string& folder : engine::ListFolders(maps))
    if (!folder.starts_with("PREFAB")) list.push_back(std::make_shared<iSeason>(maps + folder));
  std::string own = GMS::FILEPATH + "MyMaps";
  if (!GMS::FILEPATH.empty() && engine::FolderExists(own)) list.push_back(std::make_shared<iSeason>(own));

  std::erase_if(list, [](const std::shared_ptr<iSeason>& s) { return !s->active; });
  for (auto& s : list) s->oder = FixedOrder(s->name);
  // Names outside the table share rank 9000, and the stable sort leaves them in the order they
  // were collected.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->oder < b->oder; });
  seasons = std::move(list);
  currentSeason = seasons.empty() ? nullptr : seasons.front();
}

void SeasonInformer::ReadAllSeaonst() {
  if (!Active) UpdateSeasons();
}

std::shared_ptr<iSeason> SeasonInformer::GetSeason(const std::string& name) {
  for (auto& s : seasons)
    if (s->name == name) return s;
  return nullptr;
}

void SeasonInformer::Reset() {
  seasons.clear();
  currentSeason.reset();
  Active = false;
}
