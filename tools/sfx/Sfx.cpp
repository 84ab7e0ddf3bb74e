/*
 * Turns a text recipe into MP3 bytes: ParseRecipe fills a Recipe, Render mixes its voices into
 * 16-bit samples, and EncodeMp3 packs those. DecodeMp3 goes the other way, from MP3 bytes to mono
 * samples. The functions keep no state between calls; parsing, encoding and decoding report
 * failure as false with a text in `error`. Render has no error result and relies on limits that
 * ParseRecipe sets, such as those on length and q.
 */
#include "Sfx.h"

#include <lame/lame.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

namespace sfx {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The recipes' own generator (splitmix64), so that a rendering never depends on a library's.
struct Noise {
  uint64_t state;
  explicit Noise(uint64_t seed) : state(seed) {}
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The shift leaves 53 bits, which a double holds exactly. Dividing by 2^52 gives 0 up to just
  // under 2, and subtracting 1 centres that on zero.
  double Signed() { return static_cast<double>(Next() >> 11) / 4503599627370496.0 - 1.0; }  // [-1, 1)
};

// The whole text must be one finite number: "", "1.5x", "inf" and "1e999" all fail. `out` may be
// overwritten even then.
bool Number(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// "800:200" gives a = 800 and b = 200; a lone "800" sets b to -1, which Render takes as no sweep.
// Both ends must be positive because the sweep is computed from their ratio.
bool Range(const std::string& text, double& a, double& b) {
  size_t colon = text.find(':');
  if (colon == std::string::npos) {
    b = -1;
    return Number(text, a) && a > 0;
  }
  return Number(text.substr(0, colon), a) && Number(text.substr(colon + 1), b) && a > 0 && b > 0;
}

// Reads the rest of a voice statement into `v`, which arrives holding the defaults. A repeated key
// overwrites the earlier value. On failure `v` may be half filled, and ParseRecipe drops it.
bool ParseVoice(std::istringstream& words, Voice& v, std::string& why) {
  static const std::map<std::string, Voice::Kind> kinds = {{"sine", Voice::kSine},
                                                           {"square", Voice::kSquare},
                                                           {"saw", Voice::kSaw},
                                                           {"triangle", Voice::kTriangle},
                                                           {"noise", Voice::kNoise}};
  std::string kind;
  words >> kind;
  auto k = kinds.find(kind);
  if (k == kinds.end()) {
    why = "unknown voice \"" + kind + "\"";
    return false;
  }
  v.kind = k->second;
  std::string word;
  while (words >> word) {
    size_t eq = word.find('=');
    if (eq == std::string::npos) {
      why = "expected key=value, got \"" + word + "\"";
      return false;
    }
    std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    static const char* const known[] = {"lp",    "hp",   "bp",    "at",  "attack", "hold",
                                        "decay", "gain", "from",  "to",  "glide",  "duty",
                                        "step",  "q",    "drive", "vib", "vibhz"};
    // Names are checked before values, so "foo=abc" is reported as an unknown key and not as a bad
    // value.
    if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return key == k; })) {
      why = "unknown key \"" + key + "\"";
      return false;
    }
    double x = 0;
    bool ok = true;
    if (key == "lp" || key == "hp" || key == "bp") {
      // A voice has a single filter, so the last of lp, hp and bp on the line decides both its
      // type and its cut-off.
      v.filter = key == "lp" ? Voice::kLow : key == "hp" ? Voice::kHigh : Voice::kBand;
      ok = Range(value, v.cut, v.cutTo);
    } else if (!Number(value, x) || x < 0) {
      ok = false;
    } else if (key == "at") {
      v.at = x;
    } else if (key == "attack") {
      v.attack = x;
    } else if (key == "hold") {
      v.hold = x;
    } else if (key == "decay") {
      v.decay = x;
    } else if (key == "gain") {
      v.gain = x;
    } else if (key == "from") {
      v.from = x;
    } else if (key == "to") {
      v.to = x;
    } else if (key == "glide") {
      v.glide = x;
    } else if (key == "duty") {
      ok = x > 0 && x < 1;
      v.duty = x;
    } else if (key == "step") {
      v.step = x;
    } else if (key == "q") {
      ok = x >= 0.5 && x <= 20;
      v.q = x;
    } else if (key == "drive") {
      v.drive = x;
    } else if (key == "vib") {
      v.vib = x;
    } else if (key == "vibhz") {
      v.vibHz = x;
    } else {
      why = "unknown key \"" + key + "\"";
      return false;
    }
    if (!ok) {
      why = "bad value in \"" + word + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseRecipe(const std::string& text, Recipe& out, std::string& error) {
  // Starting from a fresh Recipe gives omitted statements their defaults and clears voices left
  // from an earlier call.
  out = Recipe{};
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in a message matches the text.
    ++lineNo;
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string head;
    if (!(words >> head)) continue;
    std::string why, value, rest;
    if (head == "voice") {
      Voice v;
      if (ParseVoice(words, v, why)) out.voices.push_back(v);
    } else if (head == "seed" || head == "length" || head == "peak") {
      double x = 0;
      // The second read must fail: "seed 1 2" has a word too many and is refused.
      if (!(words >> value) || (words >> rest) || !Number(value, x)) {
        why = head + " needs one number";
      } else if (head == "seed") {
        if (x < 0 || x != std::floor(x)) why = "seed must be a whole number";
        out.seed = static_cast<uint64_t>(x);
      } else if (head == "length") {
        if (x < 0.01 || x > 2) why = "length must be 0.01 .. 2 s";
        out.length = x;
      } else {
        if (x <= 0 || x > 1) why = "peak must be above 0 and at most 1";
        out.peak = x;
      }
    } else {
      why = "unknown statement \"" + head + "\"";
    }
    // Shared exit for all statements, including a voice whose reason was filled in by ParseVoice.
    if (!why.empty()) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    }
  }
  if (out.voices.empty()) {
    error = "no voice";
    return false;
  }
  return true;
}

std::vector<int16_t> Render(const Recipe& recipe) {
  // A length of 0.2 s gives 4410 samples.
  const size_t n = static_cast<size_t>(std::lround(recipe.length * kRate));
  std::vector<double> mix(n, 0.0);
  for (size_t vi = 0; vi < recipe.voices.size(); ++vi) {
    const Voice& v = recipe.voices[vi];
    // Each voice has its own generator, seeded from its position: seed 1 gives 1000003 for voice 0
    // and 1000004 for voice 1. Appending a voice leaves the noise of the earlier ones alone, while
    // reordering voices changes it.
    Noise noise(recipe.seed * 1000003ull + vi);
    const size_t start = static_cast<size_t>(std::lround(v.at * kRate));
    // Without a glide time the sweep lasts from the voice's start to the end of the sound: length
    // 0.2 and at 0.05 give 0.15 s. The minimum of one sample keeps the divisor above zero when the
    // voice starts at or after the end.
    const double glide = v.glide > 0 ? v.glide : std::max(recipe.length - v.at, 1.0 / kRate);
    const double to = v.to > 0 ? v.to : v.from;
    const double cutTo = v.cutTo > 0 ? v.cutTo : v.cut;
    // `held` gets its first value here so that stepped noise has something to play before its
    // first renewal.
    double phase = 0, held = noise.Signed(), stepAcc = 0, ic1 = 0, ic2 = 0;
    const double k = 1.0 / v.q;
    // Scales the saturated signal so that an input of 1 still comes out as 1. With drive 1, an
    // input of 0.5 becomes tanh(1) / tanh(2), about 0.79.
    const double driveNorm = v.drive > 0 ? std::tanh(1 + v.drive) : 1;
    for (size_t s = start; s < n; ++s) {
      const double t = static_cast<double>(s - start) / kRate;
      // With attack 0.01, hold 0.05 and decay 0.1, the level is 0.5 at 0.005 s, full until 0.06 s
      // and about 0.37 at 0.16 s. An attack of 0 never enters the first branch, so nothing is
      // divided by zero.
      double env = 1;
      if (t < v.attack) {
        env = t / v.attack;
      } else if (v.decay > 0 && t > v.attack + v.hold) {
        env = std::exp(-(t - v.attack - v.hold) / v.decay);
        // The level only falls from here on, so the rest of the voice can be skipped; this happens
        // after about 11.5 decay times.
        if (env < 1e-5) break;
      }
      const double frac = std::min(t / glide, 1.0);
      // Equal times give equal ratios: from 440 to 110 the halfway pitch is 220. After the glide,
      // frac stays at 1 and the pitch holds.
      double freq = v.from * std::pow(to / v.from, frac);
      if (v.vib > 0) freq *= std::pow(2.0, v.vib * std::sin(2 * kPi * v.vibHz * t) / 12);
      // Adding up phase keeps the wave continuous while the pitch moves; computing it from freq *
      // t would make it jump. The next line wraps it into [0, 1), the range the shapes below
      // expect.
      phase += freq / kRate;
      phase -= std::floor(phase);
      double x = 0;
      switch (v.kind) {
        case Voice::kSine:
          x = std::sin(2 * kPi * phase);
          break;
        case Voice::kSquare:
          x = phase < v.duty ? 1 : -1;
          break;
        case Voice::kSaw:
          x = 2 * phase - 1;
          break;
        case Voice::kTriangle:
          x = 4 * std::fabs(phase - 0.5) - 1;
          break;
        case Voice::kNoise:
          if (v.step > 0) {
            // A step of 5512.5 adds 0.25 per sample, so a new value comes every fourth sample.
            // Keeping the fraction on renewal holds the average rate for steps that do not divide
            // evenly.
            stepAcc += v.step / kRate;
            if (stepAcc >= 1) {
              stepAcc -= std::floor(stepAcc);
              held = noise.Signed();
            }
            x = held;
          } else {
            x = noise.Signed();
          }
          break;
      }
      if (v.filter != Voice::kNone) {
        // A state-variable filter in its trapezoidal form: stable for any cut-off below Nyquist.
        const double cut = std::min(v.cut * std::pow(cutTo / v.cut, frac), 0.45 * kRate);
        // The tangent grows without bound towards half the sample rate, 11025 Hz, hence the cap of
        // 9922.5 Hz above.
        const double g = std::tan(kPi * cut / kRate);
        const double v1 = (ic1 + g * (x - ic2)) / (1 + g * (g + k));
        const double v2 = ic2 + g * v1;
        // ic1 and ic2 carry the filter's memory to the next sample. They change only after v1 and
        // v2 are computed, since both need the old values.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        x = v.filter == Voice::kLow ? v2 : v.filter == Voice::kBand ? v1 : x - k * v1 - v2;
      }
      // Saturation comes before the envelope, so the amount of distortion stays the same as the
      // voice fades.
      if (v.drive > 0) x = std::tanh(x * (1 + v.drive)) / driveNorm;
      mix[s] += x * env * v.gain;
    }
  }
  double loudest = 0;
  for (double x : mix) loudest = std::max(loudest, std::fabs(x));
  // A silent mix gets scale 0, which avoids a division by zero and yields silence.
  const double scale = loudest > 0 ? recipe.peak / loudest : 0;
  const size_t fade = std::min<size_t>(n, kRate * 4 / 1000);  // 4 ms, so the end never clicks
  std::vector<int16_t> out(n);
  for (size_t s = 0; s < n; ++s) {
    double x = mix[s] * scale;
    // The fade covers the last 88 samples, from 88/89 down to 1/89. It follows the normalising, so
    // a loudest sample within it ends up below the peak.
    if (s + fade >= n && fade > 0) x *= static_cast<double>(n - s) / static_cast<double>(fade + 1);
    out[s] = static_cast<int16_t>(std::clamp<long>(std::lround(x * 32767), -32767, 32767));
  }
  return out;
}

bool EncodeMp3(const std::vector<int16_t>& samples, std::string& out, std::string& error) {
  lame_global_flags* gf = lame_init();
  if (!gf) {
    error = "the encoder did not start";
    return false;
  }
  lame_set_num_channels(gf, 1);
  lame_set_in_samplerate(gf, kRate);
  lame_set_out_samplerate(gf, kRate);
  lame_set_mode(gf, MONO);
  lame_set_VBR(gf, vbr_off);
  lame_set_brate(gf, 56);
  lame_set_quality(gf, 2);
  lame_set_write_id3tag_automatic(gf, 0);
  lame_set_findReplayGain(gf, 0);
  // Reserves the first frame for the info tag, which is filled in after the flush.
  lame_set_bWriteVbrTag(gf, 1);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    error = "the encoder refused its settings";
    return false;
  }
  // Room for the encoded samples plus the flush, which writes into the same buffer: 4410 samples
  // get 29096 bytes.
  std::vector<unsigned char> buf(samples.size() * 5 / 4 + 7200 + 16384);
  std::vector<short> pcm(samples.begin(), samples.end());
  int used = lame_encode_buffer(gf, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), buf.data(),
                                static_cast<int>(buf.size()));
  if (used < 0) {
    lame_close(gf);
    error = "encoding failed (" + std::to_string(used) + ")";
    return false;
  }
  // The encoder holds samples back until it has full frames; without the flush the end of the
  // sound would be lost.
  int tail = lame_encode_flush(gf, buf.data() + used, static_cast<int>(buf.size()) - used);
  if (tail < 0) {
    lame_close(gf);
    error = "encoding failed at the end (" + std::to_string(tail) + ")";
    return false;
  }
  out.assign(reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(used + tail));
  unsigned char tag[2880];
  // The tag is complete only after the flush. It replaces the reserved frame at the start, so the
  // bytes are overwritten and not inserted.
  size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
  if (tagSize > 0 && tagSize <= out.size()) std::memcpy(out.data(), tag, tagSize);
  lame_close(gf);
  return true;
}

bool DecodeMp3(const std::string& bytes, std::vector<int16_t>& out, int& rate, std::string& error) {
  out.clear();
  rate = 0;
#if MPG123_API_VERSION < 46
  mpg123_init();
#endif
  int err = MPG123_OK;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) {
    error = "the decoder did not start";
    return false;
  }
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Clears the accepted formats, then allows only signed 16-bit at every supported rate. The file
  // keeps its own rate, and the cast to int16_t below depends on the sample type.
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i)
    mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  bool ok = mpg123_open_feed(mh) == MPG123_OK;
  int channels = 1;
  if (ok) {
    std::vector<unsigned char> chunk(16384);
    size_t done = 0;
    // All the input goes in with this call; the later calls pass none and only drain the output.
    int rc = mpg123_decode(mh, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                           chunk.data(), chunk.size(), &done);
    for (;;) {
      // Arrives before the samples it describes, so `channels` is right by the time they are
      // mixed.
      if (rc == MPG123_NEW_FORMAT) {
        long r = 0;
        int enc = 0;
        mpg123_getformat(mh, &r, &channels, &enc);
        rate = static_cast<int>(r);
      } else if (rc == MPG123_ERR) {
        ok = false;
        error = mpg123_strerror(mh);
        break;
      }
      const int16_t* pcm = reinterpret_cast<const int16_t*>(chunk.data());
      // `done` counts bytes, two to a sample. Stereo is averaged: 1000 and 3000 give 2000, summed
      // in an int so that two loud samples cannot overflow.
      for (size_t s = 0; s + channels <= done / 2; s += channels) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += pcm[s + c];
        out.push_back(static_cast<int16_t>(sum / channels));
      }
      // No more input is coming, so a request for more is the normal end here.
      if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) break;
      rc = mpg123_decode(mh, nullptr, 0, chunk.data(), chunk.size(), &done);
    }
  } else {
    error = mpg123_strerror(mh);
  }
  mpg123_delete(mh);
  // Input without a single frame raises no decoder error, only a request for more, so it is caught
  // here.
  if (ok && (rate == 0 || out.empty())) {
    ok = false;
    error = "no audio frames";
  }
  return ok;
}

}  // namespace sfx
