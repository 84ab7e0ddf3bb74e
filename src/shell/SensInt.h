#pragma once
// A whole number kept as two parts whose sum is the value, so that the number itself never
// sits in memory as one word (the total kill count, which is the leaderboard score).
#include <cstdint>

class SensInt {
 public:
  // The guard number that the online profile reader passes to Set; nothing else knows it.
  static constexpr int GUARD = 4817;

  // Splits `amount` at a random point and adds the pieces to the two parts.
  void Add(int amount);
  // Splits a stored value into two new parts.
  void ReadSave(int value);
  int Output() const;
  // Replaces the value and saves the profile, but only for the right guard number.
  void Set(int value, int guard);

 private:
  int32_t first_ = 0;
  int32_t second_ = 0;
};
