// sounds --out FILE.wav [--data DIR]
//
// A review file of every shipped sound: the MP3s of Sound/lofi decoded one after another with a
// pause between them, a cue at the start of each (labelled model/event/file), the same cue
// list as text on stdout and in FILE.cues.txt, and one picture per model (FILE-<model>.png)
// with a row per sound, in cue order: its waveform on the left, its spectrum over time on the right.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "AuthorCommands.h"
#include "Sfx.h"
#include "engine/Files.h"
#include "engine/Picture.h"

namespace author {
namespace {

// 0.4 s of silence, counted in samples; the multiplication comes first so that the integer
// division loses as little as possible.
constexpr int kGapSamples = sfx::kRate * 2 / 5;
// kWindow must stay a power of two for Fft, and kBins is half of it because the upper half of a
// real signal's spectrum only mirrors the lower.
constexpr int kWaveWidth = 480, kSpectrumWidth = 480, kRowHeight = 96, kBins = 128, kWindow = 256;

// start and length count samples, not bytes; start is an index into the joined recording.
struct Cue {
  std::string model, event, file;
  size_t start = 0, length = 0;
};

// Writes the low byte first whatever the host's byte order, as RIFF requires: 0x01020304 becomes
// 04 03 02 01.
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
// id must have four characters. The stored size leaves out the padding byte, but an enclosing
// chunk counts it as part of its own body: a 9-byte body stores 9 and takes 8 + 9 + 1 = 18 bytes.
void Chunk(std::string& out, const char* id, const std::string& body) {
  out.append(id, 4);
  Put32(out, static_cast<uint32_t>(body.size()));
  out += body;
  if (body.size() % 2) out.push_back('\0');
}

// Builds the whole file in memory from the inside out, since each chunk's size must be known
// before its header is written. The format fields say PCM, one channel, 16 bits, so a sample frame
// is 2 bytes.
std::string Wav(const std::vector<int16_t>& samples, const std::vector<Cue>& cues) {
  std::string fmt;
  Put16(fmt, 1);
  Put16(fmt, 1);
  Put32(fmt, sfx::kRate);
  Put32(fmt, sfx::kRate * 2);
  Put16(fmt, 2);
  Put16(fmt, 16);
  std::string cue, adtl = "adtl";
  Put32(cue, static_cast<uint32_t>(cues.size()));
  for (size_t i = 0; i < cues.size(); ++i) {
    // Cue ids start at 1, and the label below repeats the same id, which is what ties the name to
    // the position.
    Put32(cue, static_cast<uint32_t>(i + 1));
    Put32(cue, static_cast<uint32_t>(cues[i].start));
    cue += "data";
    Put32(cue, 0);
    Put32(cue, 0);
    Put32(cue, static_cast<uint32_t>(cues[i].start));
    std::string labl;
    Put32(labl, static_cast<uint32_t>(i + 1));
    labl += cues[i].model + "/" + cues[i].event + "/" + cues[i].file;
    labl.push_back('\0');
    Chunk(adtl, "labl", labl);
  }
  // Copies the samples in the host's byte order, so the result is a valid WAV on a little-endian
  // machine.
  std::string data(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
  std::string body = "WAVE";
  Chunk(body, "fmt ", fmt);
  Chunk(body, "cue ", cue);
  Chunk(body, "LIST", adtl);
  Chunk(body, "data", data);
  std::string out;
  Chunk(out, "RIFF", body);
  return out;
}

// In-place radix-2 transform. The size must be a power of two, and the result is not scaled, so
// callers divide by what suits their window.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // j counts in bit-reversed order while i counts up; swapping only when i < j keeps a pair from
  // being swapped back. With 8 values, 1 trades places with 4 and 3 with 6.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Merges neighbouring transforms of len / 2 values into one of len, until a single one spans the
  // array.
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> w = std::polar(1.0, -2 * 3.14159265358979323846 / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> t = 1;
      for (size_t k = 0; k < len / 2; ++k, t *= w) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * t;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

engine::Pixel Heat(double v) {  // 0..1: black, purple, orange, yellow-white
  v = std::clamp(v, 0.0, 1.0);
  // The ramps leave 0..1 on purpose and are cut here: v = 0.5 gives red 229, green 25, blue 61.
  auto c = [](double x) { return static_cast<uint8_t>(std::clamp(x, 0.0, 1.0) * 255); };
  return {c(v * 2.2 - 0.2), c(v * 2.0 - 0.9), c(v < 0.4 ? v * 1.6 : (v - 0.4) * 1.4 + 0.1), 255};
}

// One row: the waveform (peak per column, a 1.2 s window) and the spectrum (0 .. 11 kHz, low at the bottom).
void DrawRow(engine::Picture& pic, int top, const std::vector<int16_t>& s) {
  const engine::Pixel bg{18, 20, 28, 255}, axis{60, 64, 80, 255}, wave{120, 230, 140, 255};
  pic.FillRect(0, top, pic.Width(), kRowHeight, bg);
  const int mid = top + kRowHeight / 2;
  pic.FillRect(0, mid, kWaveWidth, 1, axis);
  // Samples per column, 2.5 ms of sound. Both halves use it, so equal columns show the same
  // moment; anything after 1.2 s is not drawn.
  const double perColumn = 1.2 * sfx::kRate / kWaveWidth;
  for (int x = 0; x < kWaveWidth; ++x) {
    size_t a = static_cast<size_t>(x * perColumn), b = static_cast<size_t>((x + 1) * perColumn);
    if (a >= s.size()) break;
    // Starting both at 0 ties the bar to the middle line, so a silent column still shows one
    // pixel.
    int lo = 0, hi = 0;
    for (size_t i = a; i < std::min(b, s.size()); ++i)
      lo = std::min<int>(lo, s[i]), hi = std::max<int>(hi, s[i]);
    // y grows downwards, so the positive peak is subtracted. A peak of 16384 reaches 46 / 2 = 23
    // pixels above the middle.
    int y0 = mid - hi * (kRowHeight / 2 - 2) / 32768, y1 = mid - lo * (kRowHeight / 2 - 2) / 32768;
    pic.FillRect(x, y0, 1, y1 - y0 + 1, wave);
  }
  pic.FillRect(kWaveWidth, top, 2, kRowHeight, axis);
  std::vector<std::complex<double>> buf(kWindow);
  for (int x = 0; x < kSpectrumWidth; ++x) {
    long centre = static_cast<long>(x * perColumn);
    if (centre >= static_cast<long>(s.size())) break;
    for (int i = 0; i < kWindow; ++i) {
      long at = centre - kWindow / 2 + i;
      // A Hann window fades the slice to zero at both ends, which limits the smearing of a tone
      // over other bins.
      double w = 0.5 - 0.5 * std::cos(2 * 3.14159265358979323846 * i / (kWindow - 1));
      buf[i] = at >= 0 && at < static_cast<long>(s.size()) ? s[at] / 32768.0 * w : 0;
    }
    Fft(buf);
    for (int y = 0; y < kRowHeight; ++y) {
      // Maps 96 rows onto 128 bins, so some bins are skipped: the bottom row reads bin 0, the top
      // row bin 126.
      int bin = (kRowHeight - 1 - y) * kBins / kRowHeight;
      // The Hann window halves the average and a real tone splits between two mirrored bins, hence
      // a quarter of kWindow. The tiny addend keeps log10 away from zero.
      double db = 20 * std::log10(std::abs(buf[bin]) / (kWindow / 4) + 1e-9);  // 0 dB = a full-scale tone
      // -72 dB and below is black, -36 dB lands at 0.5.
      pic.Set(kWaveWidth + 2 + x, top + y, Heat((db + 72) / 72));
    }
  }
}

// Returns the code it is given so that callers can report and leave in one statement: 2 for a bad
// command line, 1 for failing data or output.
int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "blast-author sounds: %s\n", message.c_str());
  return code;
}

}  // namespace

int Sounds(const Args& args) {
  Options o = ParseOptions(args, {"out", "data"});
  if (!o.error.empty()) return Fail(o.error, 2);
  if (!o.positional.empty()) return Fail("unexpected argument " + o.positional[0], 2);
  const std::string* out = o.Get("out");
  if (!out || out->empty()) return Fail("usage: blast-author sounds --out FILE.wav [--data DIR]", 2);
  // Must come before AppFolder() is read on the next line.
  if (const std::string* v = o.Get("data")) engine::SetAppFolder(*v);
  const std::string lofi = engine::AppFolder() + "Sound/lofi/";
  if (!engine::FolderExists(lofi)) return Fail("no sound folder " + lofi, 1);

  std::vector<int16_t> all;
  std::vector<Cue> cues;
  std::map<std::string, std::vector<std::vector<int16_t>>> byModel;
  int bad = 0;
  for (const std::string& model : engine::ListFolders(lofi))
    for (const std::string& event : engine::ListFolders(lofi + model))
      for (const std::string& file : engine::ListFiles(lofi + model + "/" + event)) {
        const std::string path = lofi + model + "/" + event + "/" + file;
        std::optional<std::string> bytes = engine::ReadFile(path, size_t{1} << 20);
        std::vector<int16_t> pcm;
        int rate = 0;
        std::string error;
        // The rate must match because the samples are joined without resampling. A rejected file
        // is reported and skipped, and the rest still go on.
        if (!bytes || !sfx::DecodeMp3(*bytes, pcm, rate, error) || rate != sfx::kRate) {
          std::fprintf(stderr, "%s: does not decode%s\n", path.c_str(),
                       error.empty() ? "" : (": " + error).c_str());
          ++bad;
          continue;
        }
        // Taken before the samples are appended, while all.size() is still this sound's first
        // index, and before pcm is moved away below.
        cues.push_back({model, event, file, all.size(), pcm.size()});
        all.insert(all.end(), pcm.begin(), pcm.end());
        all.insert(all.end(), kGapSamples, 0);
        byModel[model].push_back(std::move(pcm));
      }
  if (cues.empty()) return Fail("no sound decodes under " + lofi, 1);

  std::string error, list;
  for (const Cue& c : cues) {
    char line[512];
    std::snprintf(line, sizeof line, "%8.3f s  %-12s %-7s %s  (%.3f s)\n",
                  static_cast<double>(c.start) / sfx::kRate, c.model.c_str(), c.event.c_str(), c.file.c_str(),
                  static_cast<double>(c.length) / sfx::kRate);
    list += line;
  }
  if (!engine::WriteFileAtomic(*out, Wav(all, cues), &error)) return Fail(error, 1);
  // "a.wav" gives "a"; a name without that exact lower-case ending is used whole.
  std::string stem =
      out->size() > 4 && out->substr(out->size() - 4) == ".wav" ? out->substr(0, out->size() - 4) : *out;
  if (!engine::WriteFileAtomic(stem + ".cues.txt", list, &error)) return Fail(error, 1);
  for (const auto& [model, sounds] : byModel) {
    // Rows are 100 pixels apart without a gap after the last: 3 sounds make 296. A model enters
    // the map with its first sound, so the height is never negative.
    engine::Picture pic(kWaveWidth + 2 + kSpectrumWidth,
                        static_cast<int>(sounds.size()) * (kRowHeight + 4) - 4, {0, 0, 0, 255});
    for (size_t i = 0; i < sounds.size(); ++i)
      DrawRow(pic, static_cast<int>(i) * (kRowHeight + 4), sounds[i]);
    if (!engine::SavePng(stem + "-" + model + ".png", pic, &error)) return Fail(error, 1);
  }
  std::fputs(list.c_str(), stdout);
  // Skipped sounds still make the exit code 1, although all the output has been written.
  return bad == 0 ? 0 : 1;
}

}  // namespace author
