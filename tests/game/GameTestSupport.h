#pragma once
// Small helpers shared by the game tests: the reset every game fixture uses, parsed documents from
// text and a scripted random source.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "game/Fx.h"
#include "game/Weapon.h"
#include "game/bodys/BodyMaker.h"
#include "game/bodys/herowear/HeroWear.h"
#include "game/fx/FxChipper.h"
#include "game/stage/StGame.h"
#include "shell/Rnd.h"
#include "support/Scoped.h"
#include "support/TempFolder.h"

namespace game::test {

// Owns parsed documents for the length of a test.
class Docs {
 public:
  const pugi::xml_document* Add(const std::string& xml) {
    auto doc = std::make_unique<pugi::xml_document>();
    EXPECT_TRUE(doc->load_string(xml.c_str())) << xml;
    docs_.push_back(std::move(doc));
    return docs_.back().get();
  }
  std::vector<const pugi::xml_document*> List() const {
    std::vector<const pugi::xml_document*> out;
    for (const auto& d : docs_) out.push_back(d.get());
    return out;
  }

 private:
  std::vector<std::unique_ptr<pugi::xml_document>> docs_;
};

using testsupport::TempFolder;

// The one reset of the game layer's static state: the catalogues of bodies, weapons, effects and
// wear, the particle sets, the game stage, the random source and the data tree.
inline void ResetGame() {
  StGame::Reset();
  FxChipper::Reset();
  BodyMaker::Reset();
  Weapon::Reset();
  Fx::Reset();
  HeroWear::Reset();
  shell::SetRndSource(nullptr);
  engine::SetAppFolder("");
}

// Every game fixture starts and ends with a clean game layer.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGame(); }
  void TearDown() override { ResetGame(); }
};

// Every random draw returns the next value of the list, cycling; back to random at the end.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {
    shell::SetRndSource([this] { return values_[next_++ % values_.size()]; });
  }
  ~ScriptedRandom() { shell::SetRndSource(nullptr); }

 private:
  std::vector<double> values_;
  size_t next_ = 0;
};

}  // namespace game::test
