/*
 * Lists, copies and deletes the map files in MyMaps and keeps the profile's episode on the right
 * map. List gives each file a lower-case name for matching and its on-disk name for file work;
 * FilePath turns the latter back into a checked path before Copy or Delete touches the file. The
 * profile stores its episode as a position, so Delete notes the map's name beforehand and
 * FollowEpisode finds its new position afterwards.
 */
#include "menu/ownmaps/OwnMapList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/Files.h"
#include "engine/Trace.h"
#include "shell/GMS.h"
#include "shell/NameValidator.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"
#include "shell/TextUtil.h"

namespace ownmaps {
namespace {

const std::string kSeason = "MyMaps";

bool ProfileOnOwnMaps() {
  return PlayerData::GAME_season == kSeason ||
         (SeasonInformer::currentSeason && SeasonInformer::currentSeason->name == kSeason);
}

// The episode name the profile points at in "MyMaps", or "".
std::string CurrentEpisodeName() {
  std::shared_ptr<iSeason> season = SeasonInformer::GetSeason(kSeason);
  // GAME_episode counts from 1; a value outside the list gives "" rather than an index past its
  // end.
  const int i = PlayerData::GAME_episode - 1;
  if (!season || i < 0 || i >= static_cast<int>(season->epNames.size())) return "";
  return season->epNames[static_cast<size_t>(i)];
}

// The seasons are updated first, since positions shift when a file goes: with a, b, c and episode
// 3, deleting a leaves c at index 1, stored as episode 2. An empty name, or one no longer listed,
// takes the else branch.
void FollowEpisode(const std::string& episode) {
  SeasonInformer::UpdateSeasons();
  std::shared_ptr<iSeason> own = SeasonInformer::GetSeason(kSeason);
  const int index = episode.empty() ? -1 : EpisodeIndex(episode);
  if (own && index >= 0) {
    SeasonInformer::currentSeason = own;
    PlayerData::GAME_season = kSeason;
    PlayerData::GAME_episode = index + 1;
  } else {
    // The map played last is gone: the first open shipped season, from its start.
    std::shared_ptr<iSeason> first;
    for (const auto& s : SeasonInformer::seasons)
      if (s->type == iSeason::SEASON && !s->closed) {
        first = s;
        break;
      }
    SeasonInformer::currentSeason = first;
    // With no open season, currentSeason is left null and the profile gets this fixed name.
    PlayerData::GAME_season = first ? first->name : std::string("herocon");
    PlayerData::GAME_episode = 1;
  }
  PlayerData::Save();
}

}  // namespace

std::string Folder() {
  return GMS::FILEPATH + "MyMaps/";
}

std::optional<std::string> FilePath(const OwnMap& map, std::string* error) {
  const size_t dot = map.file.rfind('.');
  // An empty user folder is refused because Folder would then be the relative path "MyMaps/".
  if (GMS::FILEPATH.empty() || dot == std::string::npos || shell::ToLower(map.file.substr(dot)) != ".xml") {
    if (error) *error = "not an own map's file";
    return std::nullopt;
  }
  // The extension keeps the case it has on disk.
  auto path = shell::UserFilePath(Folder(), map.file.substr(0, dot), map.file.substr(dot), error);
  return path;
}

std::vector<OwnMap> List() {
  std::vector<OwnMap> maps;
  if (GMS::FILEPATH.empty()) return maps;
  for (const engine::FileEntry& entry : engine::ListFilesByAge(Folder())) {
    const size_t dot = entry.name.rfind('.');
    if (dot == std::string::npos || shell::ToLower(entry.name.substr(dot + 1)) != "xml") continue;
    std::string stem = entry.name.substr(0, dot);
    std::string why;
    // Called only for its check; the path itself is not kept.
    if (!shell::UserFilePath(Folder(), stem, ".xml", &why)) {
      engine::Trace("[OWN MAP LEFT OUT " + shell::ValidUtf8(entry.name) + ": " + why + "]");
      continue;
    }
    // For "Cave.XML" this stores the name "cave" and the file "Cave.XML".
    maps.push_back({shell::ToLower(stem), entry.name});
  }
  return maps;
}

int EpisodeIndex(const std::string& name) {
  std::shared_ptr<iSeason> season = SeasonInformer::GetSeason(kSeason);
  if (!season) return -1;
  auto it = std::find(season->epNames.begin(), season->epNames.end(), name);
  return it == season->epNames.end() ? -1 : static_cast<int>(it - season->epNames.begin());
}

bool Copy(const OwnMap& map) {
  const std::string target = map.name + "_copy";
  std::string why;
  auto from = FilePath(map, &why);
  auto to = from ? shell::UserFilePath(Folder(), target, ".xml", &why) : std::nullopt;
  if (!to) {
    engine::Trace("[OWN MAP NOT COPIED " + map.name + ": " + why + "]");
    return false;
  }
  // Names from List are lower case, so a "Cave_Copy.XML" on disk also blocks a copy of "cave",
  // even where the file system would keep both.
  for (const OwnMap& other : List())
    if (other.name == target) return false;  // a copy is there already
  if (!engine::IsPlainFile(*from)) {
    engine::Trace("[OWN MAP NOT COPIED " + map.name + ": not a regular file]");
    return false;
  }
  if (!engine::CopyFile(*from, *to, &why)) {
    engine::Trace("[OWN MAP NOT COPIED " + map.name + ": " + why + "]");
    return false;
  }
  return true;
}

bool Delete(const OwnMap& map) {
  std::string why;
  auto file = FilePath(map, &why);
  if (!file) {
    engine::Trace("[OWN MAP NOT DELETED " + map.name + ": " + why + "]");
    return false;
  }
  const std::string path = *file;
  if (!engine::IsPlainFile(path)) {
    engine::Trace("[OWN MAP NOT DELETED " + map.name + ": not a regular file]");
    return false;
  }
  const bool followed = ProfileOnOwnMaps();
  // Read before the file goes and the seasons are updated, while GAME_episode still points at the
  // right name.
  const std::string playing = followed ? CurrentEpisodeName() : "";
  if (!engine::DeleteFile(path)) {
    engine::Trace("[OWN MAP NOT DELETED " + map.name + "]");
    return false;
  }
  if (followed) FollowEpisode(playing == map.name ? "" : playing);
  return true;
}

std::string TimeOfDayText(int hours, int minutes, int seconds, long offsetSeconds) {
  // Whole minutes without the sign, which is printed apart: -12600 seconds gives 210, shown as
  // "GMT-0330".
  const long offset = std::labs(offsetSeconds) / 60;
  char text[40];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d GMT%c%02ld%02ld", hours, minutes, seconds,
                offsetSeconds < 0 ? '-' : '+', offset / 60, offset % 60);
  return text;
}

std::string TimeOfDayText(std::time_t now) {
  std::tm local{};
  // The offset comes from the same conversion as the time, so it includes summer time when that is
  // in force.
  localtime_r(&now, &local);
  return TimeOfDayText(local.tm_hour, local.tm_min, local.tm_sec, local.tm_gmtoff);
}

}  // namespace ownmaps
