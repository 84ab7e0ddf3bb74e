/*
 * Splits amounts at random between two words that give the value only when added together.
 */
#include "shell/SensInt.h"

#include "shell/PlayerData.h"
#include "shell/Rnd.h"

namespace {
// Two's-complement wrap instead of signed overflow: the parts may swing, their sum stays right.
int32_t Wrap(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
int32_t RandomShare(int value) {
  return static_cast<int32_t>(static_cast<double>(value) * shell::Rnd());
}
}  // namespace

void SensInt::Add(int amount) {
  // For amount 10 and a draw of 0.37, r is 3: first_ gains 3 and second_ gains 7, so the sum grows
  // by exactly 10.
  int32_t r = RandomShare(amount);
  first_ = Wrap(static_cast<int64_t>(first_) + r);
  second_ = Wrap(static_cast<int64_t>(second_) + (static_cast<int64_t>(amount) - r));
}

void SensInt::ReadSave(int value) {
  first_ = RandomShare(value);
  second_ = Wrap(static_cast<int64_t>(value) - first_);
}

int SensInt::Output() const {
  return Wrap(static_cast<int64_t>(first_) + second_);
}

void SensInt::Set(int value, int guard) {
  if (guard != GUARD) return;
  // Clearing both parts first makes Add replace the value.
  first_ = 0;
  second_ = 0;
  Add(value);
  PlayerData::Save();
}
