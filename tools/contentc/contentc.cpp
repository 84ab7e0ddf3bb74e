// contentc: builds the application data tree from the reviewable sources in content/.
//
//   contentc <content folder> <data folder>
//
// - content/palette.txt names the project palette: one colour a line, "<char> <name> <RRGGBB[AA]>".
//   The character "." is always fully transparent.
// - A file "<name>.png.txt" is pixel art as a grid of palette characters and becomes "<name>.png".
//   Blocks of rows separated by an empty line are frames, placed left to right in one strip
//   (every block must have the size of the first). Lines starting with "#" are comments.
// - palette.txt itself and files named README* are not copied; every other file is copied as it is.
// The output depends only on the sources: the data folder is rebuilt from scratch on each run.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rgba {
  uint8_t r, g, b, a;
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool ParsePalette(const fs::path& file, std::map<char, Rgba>& out) {
  out['.'] = {0, 0, 0, 0};
  std::istringstream in(ReadAll(file));
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    std::string ch, name, hex;
    if (!(ls >> ch >> name >> hex) || ch.size() != 1 || (hex.size() != 6 && hex.size() != 8)) {
      std::cerr << file.string() << ":" << lineNo << ": expected '<char> <name> <RRGGBB[AA]>'\n";
      return false;
    }
    unsigned long v = std::stoul(hex, nullptr, 16);
    if (hex.size() == 6) v = (v << 8) | 0xFF;
    out[ch[0]] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
  }
  return true;
}

bool BuildGrid(const fs::path& src, const fs::path& dst, const std::map<char, Rgba>& palette) {
  std::istringstream in(ReadAll(src));
  std::vector<std::vector<std::string>> frames(1);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    if (line.empty()) {
      if (!frames.back().empty()) frames.emplace_back();
      continue;
    }
    frames.back().push_back(line);
  }
  if (frames.back().empty()) frames.pop_back();
  if (frames.empty()) {
    std::cerr << src.string() << ": no pixels\n";
    return false;
  }
  size_t w = frames[0][0].size(), h = frames[0].size();
  for (size_t f = 0; f < frames.size(); ++f) {
    if (frames[f].size() != h) {
      std::cerr << src.string() << ": frame " << f + 1 << " has " << frames[f].size() << " rows, expected " << h << "\n";
      return false;
    }
    for (size_t y = 0; y < h; ++y)
      if (frames[f][y].size() != w) {
        std::cerr << src.string() << ": frame " << f + 1 << " row " << y + 1 << " is " << frames[f][y].size()
                  << " wide, expected " << w << "\n";
        return false;
      }
  }
  size_t W = w * frames.size();
  std::vector<Rgba> pixels(W * h);
  for (size_t f = 0; f < frames.size(); ++f)
    for (size_t y = 0; y < h; ++y)
      for (size_t x = 0; x < w; ++x) {
        char c = frames[f][y][x];
        auto it = palette.find(c);
        if (it == palette.end()) {
          std::cerr << src.string() << ": frame " << f + 1 << " row " << y + 1 << ": '" << c
                    << "' is not in the palette\n";
          return false;
        }
        pixels[y * W + f * w + x] = it->second;
      }
  fs::create_directories(dst.parent_path());
  if (!stbi_write_png(dst.string().c_str(), int(W), int(h), 4, pixels.data(), int(W * 4))) {
    std::cerr << dst.string() << ": cannot write\n";
    return false;
  }
  return true;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: contentc <content folder> <data folder>\n";
    return 2;
  }
  fs::path src = argv[1], dst = argv[2];
  std::map<char, Rgba> palette;
  if (!ParsePalette(src / "palette.txt", palette)) return 1;

  // Sorted walk so that errors and outputs come in the same order every time.
  std::vector<fs::path> files;
  for (auto& e : fs::recursive_directory_iterator(src))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());

  fs::path tmp = dst.string() + ".building";
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  bool ok = true;
  for (const fs::path& f : files) {
    fs::path rel = fs::relative(f, src);
    std::string name = rel.filename().string();
    if (rel == "palette.txt" || name.rfind("README", 0) == 0) continue;
    if (EndsWith(name, ".png.txt")) {
      fs::path out = tmp / rel.parent_path() / name.substr(0, name.size() - 4);
      ok = BuildGrid(f, out, palette) && ok;
    } else {
      fs::create_directories((tmp / rel).parent_path());
      fs::copy_file(f, tmp / rel, fs::copy_options::overwrite_existing);
    }
  }
  if (!ok) {
    fs::remove_all(tmp);
    return 1;
  }
  fs::remove_all(dst);
  fs::rename(tmp, dst);
  return 0;
}
