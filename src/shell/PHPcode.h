#pragma once
// The profile record scrambler: every character of the record goes through two fixed
// substitution tables and is buried among random noise, with "-" markers sprinkled in.
// It keeps casual edits out of the coin count; it is not protection of any kind.
#include <functional>
#include <string>
#include <string_view>

class PHPcode {
 public:
  // The 39 characters a record may hold; "-" is the marker and not one of them.
  static constexpr std::string_view CHARSET = "0123456789abcdefghijklmnopqrstuvwxyz;.*";

  // The tables every profile is written with. Changing them makes existing profiles unreadable.
  PHPcode();
  // Other tables (each an ordering of CHARSET), for tests of the scheme itself.
  PHPcode(std::string primeTable, std::string keyTable);

  // "" for an empty text. The text is lower-cased first; characters outside CHARSET are left out.
  std::string InCode(std::string_view text) const;
  // "0" when the text has no "-" after its first character, or cannot be decoded at all.
  std::string OutCode(std::string_view scrambled) const;

  const std::string primearray;
  const std::string keyarray;
  // Where the noise draws come from; empty: a source of the scrambler's own, seeded from the
  // clock, so that saving a profile never moves the run's draws. Tests hand in scripted draws.
  std::function<double()> random;

 private:
  double Random() const;
  int Draw(int n) const;
  char Encode(char ch) const;
  // Decoding through the key table; 0 for a character that is not in it.
  char Decode(char ch) const;
  char Noise() const;
};
