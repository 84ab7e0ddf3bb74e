#pragma once
// The heroes the player owns: heroes.dat in the user folder, body names joined by commas.
#include <string>
#include <vector>

class PlayerOwnHeroes {
 public:
  // The owned heroes. A missing heroes.dat is written with the default list; a list of fewer
  // than three names (or a file that cannot be read) gives the default list without writing.
  static std::vector<std::string> Read();
  static const std::vector<std::string>& DefaultHeroes();
};
