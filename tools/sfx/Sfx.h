#pragma once
// Sound recipes: the game's sound effects are kept as short synthesis recipes
// (content/Sound/lofi/<model>/<event>/<name>.sfx.txt) and rendered to MP3 when the data tree is
// built. Rendering depends only on the recipe: the noise comes from the recipe's own seed.
//
// Recipe format, one statement a line, "#" starts a comment:
//   seed N            the seed of the noise generator (default 1)
//   length S          length of the sound in seconds (0.01 .. 2)
//   peak P            the loudest sample after normalising, 0..1 (default 0.9)
//   voice KIND key=value ...
// KIND is sine, square, saw, triangle or noise. Every key is optional:
//   at=S       start time            attack=S   linear rise       hold=S   full level
//   decay=S    exponential fall (time constant; 0 = stays up to the end)
//   gain=G     level of the voice    from=HZ to=HZ glide=S   pitch sweep (exponential)
//   duty=D     square duty 0..1      step=HZ    noise held for 1/HZ s (crunchy lo-fi noise)
//   lp=HZ[:HZ] hp=HZ[:HZ] bp=HZ[:HZ]  a filter, swept over `glide`;  q=Q its resonance (0.5..20)
//   drive=D    tanh saturation       vib=SEMITONES vibhz=HZ   vibrato
#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

inline constexpr int kRate = 22050;

struct Voice {
  enum Kind { kSine, kSquare, kSaw, kTriangle, kNoise } kind = kSine;
  double at = 0, attack = 0.001, hold = 0, decay = 0, gain = 1;
  double from = 440, to = -1, glide = -1, duty = 0.5, step = 0;
  enum Filter { kNone, kLow, kHigh, kBand } filter = kNone;
  double cut = 1000, cutTo = -1, q = 0.707, drive = 0, vib = 0, vibHz = 6;
};

struct Recipe {
  uint64_t seed = 1;
  double length = 0.2;
  double peak = 0.9;
  std::vector<Voice> voices;
};

// Reads a recipe; false with `error` ("line N: ...") when a line cannot be used.
bool ParseRecipe(const std::string& text, Recipe& out, std::string& error);
// Mono samples at kRate, normalised to the recipe's peak, with a short fade at the end.
std::vector<int16_t> Render(const Recipe& recipe);
// MPEG-2 layer III, mono 22,050 Hz, CBR 56 kbit/s, no ID3 tag, no ReplayGain analysis; the
// first frame carries the encoder's info tag so that players trim the encoder's delay.
bool EncodeMp3(const std::vector<int16_t>& samples, std::string& out, std::string& error);
// Decodes an MP3 to mono samples (its own rate in `rate`); false when it does not decode.
bool DecodeMp3(const std::string& bytes, std::vector<int16_t>& out, int& rate, std::string& error);

}  // namespace sfx
