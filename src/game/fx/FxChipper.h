#pragma once
// The particle picture sets of a level: each particle name with how many pictures it has
// ("pt_" + name for one, "pt_" + name + k for k = 1..n). Filled while the game atlas is built.
#include <map>
#include <string>
#include <string_view>

namespace game {

class FxChipper {
 public:
  // One more picture of the set `name`.
  static void AddParticalType(const std::string& name);
  // How many pictures the set has (0 for an unknown name).
  static int PartsOf(std::string_view name);
  static const std::map<std::string, int, std::less<>>& Types() { return types_; }
  static void Reset() { types_.clear(); }

 private:
  static inline std::map<std::string, int, std::less<>> types_;
};

}  // namespace game
