#pragma once
// The player's own maps as the own-map list shows them: the map files of MyMaps in the user
// folder, oldest first, and the copy and delete of one. No display here.
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace ownmaps {

struct OwnMap {
  std::string name;  // lower case, without ".xml": what the card shows and the season lists
  std::string file;  // the file's own name on disk, used for every file operation
};

// <user folder>MyMaps/
std::string Folder();
// The path of the map's file, when its on-disk name could be a user file's.
std::optional<std::string> FilePath(const OwnMap& map, std::string* error = nullptr);
// The regular files of MyMaps whose extension is "xml" in any case, oldest first (ties by
// name). A file whose name could not be a user file's is left out, with a trace line.
std::vector<OwnMap> List();
// The map's place in the episodes of the season "MyMaps", or -1 when that season lacks it
// (a name holding "info" is never an episode there).
int EpisodeIndex(const std::string& name);

// Copies the map to "<name>_copy.xml" when no map of that name is there; true when a copy was
// made. Only a regular file is copied, and the copy appears whole or not at all.
bool Copy(const OwnMap& map);
// Deletes the map's file (a regular file only). When the profile's season is "MyMaps" its
// episode keeps following its map by name; when that map is the one deleted, the profile moves
// to episode 1 of the first shipped season. True when the file went.
bool Delete(const OwnMap& map);

// The time of day as the name input's first text: "14:03:27 GMT+0100".
std::string TimeOfDayText(int hours, int minutes, int seconds, long offsetSeconds);
std::string TimeOfDayText(std::time_t now);

}  // namespace ownmaps
