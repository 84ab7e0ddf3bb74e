#pragma once
namespace game {
class Body;
struct BossDo {
  explicit BossDo(Body& body);
};
}  // namespace game
