// blast-author generate: builds a random level as the game's "random" mode would, from a seed, so
// an author can look at the course, keep it as a map file and try prefab pieces.
//
//   generate [--world W] [--size S] [--difficulty D] [--seed N] [--out FILE] [--data DIR]
//
// stdout gets the collision layer as text; stderr a summary with the seed (drawn from the clock
// when none is given), so any level can be made again.
#include <charconv>
#include <cstdio>
#include <string>

#include "AuthorCommands.h"
#include "engine/Chance.h"
#include "engine/Files.h"
#include "world/Bits.h"
#include "world/Map.h"
#include "world/MapXML.h"
#include "world/Mapper.h"
#include "world/OXL_Bits.h"

namespace author {
namespace {

template <class Int>
bool ParseWhole(const std::string& text, Int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

int Fail(const std::string& why, int code) {
  std::fprintf(stderr, "generate: %s\n", why.c_str());
  if (code == 2)
    std::fprintf(
        stderr,
        "usage: blast-author generate [--world W] [--size S] [--difficulty D] [--seed N] [--out FILE] "
        "[--data DIR]\n");
  return code;
}

}  // namespace

int Generate(const Args& args) {
  Options o = ParseOptions(args, {"world", "size", "difficulty", "seed", "out", "data"});
  if (!o.error.empty()) return Fail(o.error, 2);
  if (!o.positional.empty()) return Fail("unexpected argument " + o.positional[0], 2);

  // The profile's defaults.
  std::string world = "dcity";
  int size = 5, difficulty = 2;
  uint64_t seed = engine::ClockSeed();
  if (const std::string* v = o.Get("world")) world = *v;
  if (const std::string* v = o.Get("size"); v && !ParseWhole(*v, size))
    return Fail("--size needs a whole number", 2);
  if (const std::string* v = o.Get("difficulty"); v && !ParseWhole(*v, difficulty))
    return Fail("--difficulty needs a whole number", 2);
  if (const std::string* v = o.Get("seed"); v && !ParseWhole(*v, seed))
    return Fail("--seed needs a whole number from 0 to 18446744073709551615", 2);
  if (const std::string* v = o.Get("data")) engine::SetAppFolder(*v);
  const std::string data = engine::AppFolder();

  TraceToStderr traces;
  world::XmlDocuments groups = world::ReadTileFiles(data + "Data/Bits/");
  if (groups.empty()) return Fail("no tile files under " + data + "Data/Bits/", 1);
  world::MapSettings::SetLayers();
  world::Bits::GetAllBits(groups);

  // The level draws from the run's source, as in the game, so the seed also fixes the tiles'
  // alternatives.
  engine::SeedRun(seed);
  world::Mapper mapper(world, size, difficulty);
  std::fputs(mapper.CollisionText().c_str(), stdout);

  int checkpoints = 0, pieces = 0, bridges = 0;
  for (const world::Mapper::Piece& p : mapper.course()) {
    checkpoints += p.kind == world::Mapper::Piece::kCheckpoint;
    pieces += p.kind == world::Mapper::Piece::kPrefab && p.prefab >= 0;
    bridges += p.kind == world::Mapper::Piece::kBridge;
  }
  std::fprintf(stderr,
               "world %s, size %d, difficulty %d, seed %llu: %d columns (nominal %d), %d checkpoint(s), "
               "%d piece(s) placed (%zu to choose from), %d bridge(s), %zu enem%s\n",
               mapper.world().name.c_str(), size, difficulty, static_cast<unsigned long long>(seed),
               mapper.end() + 5, mapper.length(), checkpoints, pieces, mapper.prefabs()->pieces().size(),
               bridges, mapper.enemies().size(), mapper.enemies().size() == 1 ? "y" : "ies");
  std::fprintf(
      stderr, "legend: # ground  = bridge  | bridge side  S start  C checkpoint  G goal  o piece  e enemy\n");

  int code = 0;
  if (const std::string* out = o.Get("out")) {
    std::string error;
    if (engine::WriteFileAtomic(*out, world::MapXML::GetMapText(mapper.wbodys), &error))
      std::fprintf(stderr, "wrote %s\n", out->c_str());
    else
      code = Fail("cannot write " + *out + ": " + error, 1);
  }
  mapper.Clean();
  world::Map::Clean();
  return code;
}

}  // namespace author
