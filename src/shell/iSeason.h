#pragma once
// One season: a folder of numbered map files (the episodes) with an optional info file;
// or, without a folder, the record of a generated level.
#include <optional>
#include <string>
#include <vector>

class iSeason {
 public:
  static inline const std::string SEASON = "season";
  static inline const std::string MYMAP = "mymap";
  static inline const std::string GENERATOR = "generator";

  // A record from a season folder (its address, with or without the final "/"); with no
  // folder and `generator` true, the record of a generated level.
  explicit iSeason(std::optional<std::string> folder = std::nullopt, bool generator = false);

  std::string name;  // the folder name exactly as on disk
  std::string type;
  int oder = 10;
  int level = 0;
  // Episode names: file names without extension, lower-cased, in numeric order.
  std::vector<std::string> epNames;
  int epTotal = 0;
  std::string iPath;  // ends with "/"
  bool active = true;
  bool closed = true;

  // The file of each episode as it is named on disk (same order as epNames): the episode names
  // are lower-cased, the files keep their case.
  std::vector<std::string> epFiles;
  // The address of an episode's map file, found by its (lower-case) episode name; "" when the
  // season has no such episode.
  std::string EpisodePath(const std::string& episodeName) const;
  // The address of episode n (1-based); "" outside 1..epTotal.
  std::string EpisodePath(int episode) const;
};
