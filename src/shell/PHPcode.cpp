/*
 * Buries a short text in noise and digs it out again. InCode writes a start character, noise, the
 * encoded length and a dash, then each character behind its own run of noise, and a noise tail.
 * OutCode walks the same layout, so a change to one needs the same change in the other. Equal
 * positions in the two tables pair a plain character with its encoded one.
 */
#include "shell/PHPcode.h"

#include <cmath>

#include "engine/Chance.h"
#include "shell/TextUtil.h"

namespace {

constexpr const char* kPrime = "exokau8csft4h;i60p52qrbdv3jzwm71.yn9gl*";
constexpr const char* kKey = "i87pf65tu2j9qzkmws*bx.a0cr1lv4ydeohng;3";

double OwnNoise() {
  static engine::Chance noise(engine::ClockSeed());
  return noise.Next();
}

}  // namespace

PHPcode::PHPcode() : PHPcode(kPrime, kKey) {}

double PHPcode::Random() const {
  return random ? random() : OwnNoise();
}

int PHPcode::Draw(int n) const {
  return static_cast<int>(std::floor(Random() * n));
}

PHPcode::PHPcode(std::string primeTable, std::string keyTable)
    : primearray(std::move(primeTable)), keyarray(std::move(keyTable)) {}

char PHPcode::Encode(char ch) const {
  size_t at = primearray.find(ch);
  return at == std::string::npos ? 0 : keyarray[at];
}

char PHPcode::Decode(char ch) const {
  size_t at = keyarray.find(ch);
  return at == std::string::npos ? 0 : primearray[at];
}

char PHPcode::Noise() const {
  return primearray[static_cast<size_t>(Draw(39))];
}

std::string PHPcode::InCode(std::string_view text) const {
  if (text.empty()) return "";
  std::string plain;
  for (char ch : shell::ToLower(text))
    if (ch != 0 && primearray.find(ch) != std::string::npos) plain.push_back(ch);
  if (plain.empty()) return "";

  std::string out;
  // r is 0 to 4 and is not written as a digit: the start character's position in keyarray tells
  // how many noise characters follow.
  int r = Draw(5);
  out.push_back(keyarray[static_cast<size_t>(r)]);
  for (int i = 0; i < r; ++i) out.push_back(Noise());
  for (char digit : std::to_string(plain.size())) out.push_back(Encode(digit));
  out.push_back('-');
  for (char ch : plain) {
    // With a draw of 0.5, j is floor(6.5) = 6: the character at position 6 of primearray, six
    // noise characters, then the real one.
    int j = static_cast<int>(std::floor(Random() * 39 / 3));
    out.push_back(primearray[static_cast<size_t>(j)]);
    for (int i = 0; i < j; ++i) out.push_back(Noise());
    out.push_back(Encode(ch));
    if (Random() > 0.7) out.push_back('-');
  }
  int tail = 3 + Draw(10);
  for (int i = 0; i < tail; ++i) out.push_back(Noise());
  return out;
}

std::string PHPcode::OutCode(std::string_view scrambled) const {
  if (scrambled.size() < 2 || scrambled.find('-', 1) == std::string_view::npos) return "0";
  size_t r = keyarray.find(scrambled[0]);
  if (r == std::string::npos) return "0";
  std::string_view rest = scrambled.substr(std::min(scrambled.size(), r + 1));

  size_t dash = rest.find('-');
  std::string_view lengthPart = rest.substr(0, dash);
  if (lengthPart.empty()) return "0";
  size_t n = 0;
  for (char ch : lengthPart) {
    char digit = Decode(ch);
    if (digit < '0' || digit > '9') return "0";
    n = n * 10 + static_cast<size_t>(digit - '0');
    // Checked after each digit, so a long run of digits cannot overflow n.
    if (n > scrambled.size()) return "0";  // more characters than the text could hold
  }
  std::string body;
  // The dashes go before the walk, since the noise counts do not include them.
  if (dash != std::string_view::npos)
    for (char ch : rest.substr(dash + 1))
      if (ch != '-') body.push_back(ch);

  std::string result;
  size_t at = 0;
  for (size_t k = 0; k < n && at < body.size(); ++k) {
    size_t j = primearray.find(body[at]);
    if (j == std::string::npos) return "0";
    at += j + 1;
    // A text cut off here yields the characters read so far, not "0".
    if (at >= body.size()) break;
    char ch = Decode(body[at]);
    if (ch == 0) return "0";
    result.push_back(ch);
    ++at;
  }
  return result;
}
