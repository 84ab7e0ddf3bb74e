#include "game/fx/FxChipper.h"

namespace game {

void FxChipper::AddParticalType(const std::string& name) {
  ++types_[name];
}

int FxChipper::PartsOf(std::string_view name) {
  auto it = types_.find(name);
  return it == types_.end() ? 0 : it->second;
}

}  // namespace game
