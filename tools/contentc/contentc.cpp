// contentc: builds the application data tree from the reviewable sources in content/.
//
//   contentc <content folder> <data folder>
//
// - content/palette.txt names the project palette: one colour a line, "<char> <name> <RRGGBB[AA]>".
//   The character "." is always fully transparent.
// - A file "<name>.png.txt" is pixel art as a grid of palette characters and becomes "<name>.png".
//   Blocks of rows separated by an empty line are frames, placed left to right in one strip
//   (every block must have the size of the first). Lines starting with "#" are comments.
// - A file "<name>.glyphs.txt" is a font drawn glyph by glyph and becomes the font movie
//   "<name>.movie.xml" with its glyph sheet "<name>.png" (format below, at BuildGlyphs).
// - A file "<name>.sfx.txt" is a sound recipe (format in tools/sfx/Sfx.h) and becomes "<name>.mp3".
// - palette.txt itself and files named README* are not copied; every other file is copied as it is.
// The output depends only on the sources: the data folder is rebuilt from scratch on each run.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Sfx.h"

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
      std::cerr << src.string() << ": frame " << f + 1 << " has " << frames[f].size() << " rows, expected "
                << h << "\n";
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

// A font source:
//   height 8          the line height; the first glyph is exactly this tall, the others at least
//   glyph A           one character, or U+XXXX
//   .www.             its rows in palette characters, all of one width (the glyph's width)
//   ...               an empty line or the next "glyph" ends them
// Each glyph becomes one frame of the scene "glyphs", labelled with the character itself for a
// letter and with "@" and the character for anything else. The frame holds a marker as wide as
// the glyph and as tall as the line (so every frame has the full height, and a blank glyph such as
// the space still has its width) and the glyph's picture from the sheet.
struct Glyph {
  uint32_t code = 0;
  std::string text;  // the character in UTF-8
  int line = 0;
  std::vector<std::string> rows;
};

std::string Utf8(uint32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

// The one character of `s` (UTF-8), or U+XXXX; false when s is not exactly one character.
bool OneCharacter(const std::string& s, uint32_t& code) {
  if (s.size() > 2 && s[0] == 'U' && s[1] == '+') {
    char* end = nullptr;
    unsigned long v = std::strtoul(s.c_str() + 2, &end, 16);
    if (*end || v == 0 || v > 0x10FFFF) return false;
    code = uint32_t(v);
    return true;
  }
  if (s.empty()) return false;
  unsigned char c0 = s[0];
  size_t n = c0 < 0x80 ? 1 : (c0 >> 5) == 6 ? 2 : (c0 >> 4) == 14 ? 3 : (c0 >> 3) == 30 ? 4 : 0;
  if (n == 0 || s.size() != n) return false;
  code = n == 1 ? c0 : n == 2 ? c0 & 0x1F : n == 3 ? c0 & 0x0F : c0 & 0x07;
  for (size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(s[i]) >> 6) != 2) return false;
    code = (code << 6) | (s[i] & 0x3F);
  }
  return true;
}

bool IsLetter(uint32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x400 && c <= 0x45F);
}

std::string EscapeXml(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

bool BuildGlyphs(const fs::path& src, const fs::path& dstFolder, const std::string& base,
                 const std::map<char, Rgba>& palette) {
  std::istringstream in(ReadAll(src));
  auto fail = [&](int line, const std::string& message) {
    std::cerr << src.string() << ":" << line << ": " << message << "\n";
    return false;
  };
  int height = 0;
  std::vector<Glyph> glyphs;
  std::map<uint32_t, int> seen;
  bool inRows = false;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      inRows = false;
      continue;
    }
    if (line[0] == '#') continue;
    if (line.starts_with("height ")) {
      if (height || !glyphs.empty()) return fail(lineNo, "\"height\" comes once, before the glyphs");
      height = std::atoi(line.c_str() + 7);
      if (height <= 0) return fail(lineNo, "the height must be a whole number above 0");
      continue;
    }
    if (line.starts_with("glyph ")) {
      if (!height) return fail(lineNo, "\"height\" must come before the first glyph");
      Glyph g;
      g.line = lineNo;
      if (!OneCharacter(line.substr(6), g.code))
        return fail(lineNo, "expected one character or U+XXXX after \"glyph\"");
      g.text = Utf8(g.code);
      if (seen.count(g.code))
        return fail(lineNo,
                    "glyph " + g.text + " is drawn twice (line " + std::to_string(seen[g.code]) + ")");
      seen[g.code] = lineNo;
      glyphs.push_back(std::move(g));
      inRows = true;
      continue;
    }
    if (!inRows) return fail(lineNo, "rows must follow a \"glyph\" line");
    Glyph& g = glyphs.back();
    if (!g.rows.empty() && line.size() != g.rows[0].size())
      return fail(lineNo, "row is " + std::to_string(line.size()) + " wide, glyph " + g.text + " is " +
                              std::to_string(g.rows[0].size()));
    for (char c : line)
      if (!palette.count(c)) return fail(lineNo, std::string("'") + c + "' is not in the palette");
    g.rows.push_back(line);
  }
  if (glyphs.empty()) return fail(lineNo, "no glyphs");
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    if (g.rows.empty()) return fail(g.line, "glyph " + g.text + " has no rows");
    if (int(g.rows.size()) < height)
      return fail(g.line, "glyph " + g.text + " is shorter than the line height");
    if (i == 0 && int(g.rows.size()) != height)
      return fail(g.line, "the first glyph sets the font's size, so it is exactly the line height");
  }

  // The sheet: glyphs left to right with a 1-pixel gap, in rows of at most 1024 pixels.
  struct Spot {
    int x, y;
    bool ink;
  };
  std::vector<Spot> spots;
  int x = 0, y = 0, rowH = 0, sheetW = 0, sheetH = 0;
  for (const Glyph& g : glyphs) {
    int w = int(g.rows[0].size()), h = int(g.rows.size());
    bool ink = false;
    for (const std::string& r : g.rows) ink = ink || r.find_first_not_of('.') != std::string::npos;
    if (!ink) {
      spots.push_back({0, 0, false});
      continue;
    }
    if (x > 0 && x + w > 1024) {
      x = 0;
      y += rowH + 1;
      rowH = 0;
    }
    spots.push_back({x, y, true});
    rowH = std::max(rowH, h);
    sheetW = std::max(sheetW, x + w);
    sheetH = std::max(sheetH, y + h);
    x += w + 1;
  }
  std::vector<Rgba> pixels(size_t(std::max(sheetW, 1)) * std::max(sheetH, 1), Rgba{0, 0, 0, 0});
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (!spots[i].ink) continue;
    const Glyph& g = glyphs[i];
    for (size_t r = 0; r < g.rows.size(); ++r)
      for (size_t c = 0; c < g.rows[r].size(); ++c)
        pixels[(spots[i].y + r) * sheetW + spots[i].x + c] = palette.at(g.rows[r][c]);
  }

  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!-- Built by contentc from " << src.filename().string()
      << "; edit the source, not this file. -->\n"
      << "<movie>\n";
  for (size_t i = 0; i < glyphs.size(); ++i)
    if (spots[i].ink)
      xml << "  <bitmap id=\"g" << i << "\" src=\"" << base << ".png\" x=\"" << spots[i].x << "\" y=\""
          << spots[i].y << "\" width=\"" << glyphs[i].rows[0].size() << "\" height=\""
          << glyphs[i].rows.size() << "\"/>\n";
  xml << "  <scene name=\"glyphs\">\n";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    std::string label = IsLetter(g.code) ? g.text : "@" + g.text;
    xml << "    <frame label=\"" << EscapeXml(label) << "\"><marker width=\"" << g.rows[0].size()
        << "\" height=\"" << height << "\"/>";
    if (spots[i].ink) xml << "<image bitmap=\"g" << i << "\"/>";
    xml << "</frame>\n";
  }
  xml << "  </scene>\n</movie>\n";

  fs::create_directories(dstFolder);
  std::ofstream(dstFolder / (base + ".movie.xml"), std::ios::binary) << xml.str();
  if (!stbi_write_png((dstFolder / (base + ".png")).string().c_str(), std::max(sheetW, 1),
                      std::max(sheetH, 1), 4, pixels.data(), std::max(sheetW, 1) * 4)) {
    std::cerr << (dstFolder / (base + ".png")).string() << ": cannot write\n";
    return false;
  }
  return true;
}

bool BuildSound(const fs::path& src, const fs::path& dst) {
  sfx::Recipe recipe;
  std::string error, mp3;
  if (!sfx::ParseRecipe(ReadAll(src), recipe, error) || !sfx::EncodeMp3(sfx::Render(recipe), mp3, error)) {
    std::cerr << src.string() << ": " << error << "\n";
    return false;
  }
  fs::create_directories(dst.parent_path());
  std::ofstream(dst, std::ios::binary) << mp3;
  return true;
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
    if (rel == "palette.txt" || name.starts_with("README")) continue;
    if (name.ends_with(".glyphs.txt")) {
      ok = BuildGlyphs(f, tmp / rel.parent_path(), name.substr(0, name.size() - 11), palette) && ok;
    } else if (name.ends_with(".sfx.txt")) {
      ok = BuildSound(f, tmp / rel.parent_path() / (name.substr(0, name.size() - 8) + ".mp3")) && ok;
    } else if (name.ends_with(".png.txt")) {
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
