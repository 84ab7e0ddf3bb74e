#pragma once
// Shared pieces of the tile-world tests: a clean start for the static modules, tiles made in
// code, and hooks that record what the store asks of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Trace.h"
#include "world/Bits.h"
#include "world/FontLoader.h"
#include "world/Load.h"
#include "world/Map.h"
#include "world/MapBitsReader.h"
#include "world/MapBodyAnalyser.h"
#include "world/MapReader.h"
#include "world/MapSettings.h"
#include "world/MovieLoader.h"

namespace world::test {

// The one reset of the tile world's static state: every world fixture starts and ends with it.
inline void ResetWorld() {
  Load::movieLoader = EngineMovieLoader;
  FontLoader::Reset();
  Bits::Reset();
  Map::Reset();
  MapSettings::Reset();
  MapReader::Reset();
  MapBitsReader::Reset();
  MapBodyAnalyser::Reset();
}

// Starts every test with empty modules, the game's layer numbers and captured trace lines.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    MapSettings::SetLayers();
    engine::EnableTraceCapture(true);
  }
  void TearDown() override {
    engine::EnableTraceCapture(false);
    ResetWorld();
  }
};

// A 16 x 16 tile (or w x h pixels) that is not in any registry.
inline BitPtr MakeBit(const std::string& name, int w = 16, int h = 16) {
  auto b = std::make_shared<Bit>();
  b->name = name;
  b->pack = name.substr(0, name.find('-'));
  b->w = w;
  b->h = h;
  return b;
}

// Publishes the given tiles as the registry, linked by their link names.
inline void Publish(const std::vector<BitPtr>& bits) {
  Bits::ALLBITS = std::make_unique<Bits::Registry>();
  for (const BitPtr& b : bits) (*Bits::ALLBITS)[b->name] = b;
  Bits::Clean();
}

// Every hook call as "<hook> <x>,<y>,<z>", in call order.
struct HookRecorder {
  std::vector<std::string> calls;
  void Install() {
    auto rec = [this](const char* hook) {
      return [this, hook](const MapBitPtr& c) {
        calls.push_back(std::string(hook) + " " + std::to_string(c->x) + "," + std::to_string(c->y) + "," +
                        std::to_string(c->z));
      };
    };
    Map::screen_draw = rec("draw");
    Map::screen_delete = rec("delete");
    Map::fx_destroy = rec("fx");
    Map::fzx_destroy = rec("fzx");
    Map::fallblock = rec("fall");
  }
  std::vector<std::string> Only(const std::string& hook) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.starts_with(hook + " ")) out.push_back(c.substr(hook.size() + 1));
    return out;
  }
};

inline bool HasTraceStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const std::string& l : lines)
    if (l.starts_with(prefix)) return true;
  return false;
}

}  // namespace world::test

#include "world/OXL_Bits.h"
#include "world/XmlFiles.h"

namespace world::test {

inline std::string FixtureFolder() {
  return std::string(BLAST_TEST_DIR) + "/world/fixtures/";
}

inline XmlDocument FixtureDoc(const std::string& relative) {
  XmlDocument doc = ReadXmlFile(FixtureFolder() + relative);
  EXPECT_TRUE(doc) << relative;
  return doc;
}

// Stages the fixture tile groups (ground, apmb, points).
inline void StageFixtureTiles() {
  Bits::GetAllBits(ReadTileFiles(FixtureFolder() + "Data/Bits/"));
}

}  // namespace world::test
