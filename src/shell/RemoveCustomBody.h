#pragma once
// Deletes a custom hero: its file MyHeroes/<name>.xml and its place in the team.
#include <string>

class RemoveCustomBody {
 public:
  explicit RemoveCustomBody(const std::string& name);
};
