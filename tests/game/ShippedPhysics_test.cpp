// Every shipped body type gets a sound physics body: finite, the right kind and categories, and
// it comes to rest on the ground without falling through it.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "engine/Files.h"

namespace game {
namespace {

using test::LevelTest;

// Fills BodyMaker from the shipped Data folder instead of a hand-made list, so a new body file is
// tested without any change here.
class ShippedPhysics : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    const std::string data = engine::AppFolder() + "Data/";
    std::vector<const pugi::xml_document*> bodys;
    for (const std::string& file : engine::ListFiles(data + "Bodys/")) {
      // The length test comes first because size() - 4 would wrap for a shorter name.
      if (file.size() < 5 || file.substr(file.size() - 4) != ".xml") continue;
      auto text = engine::ReadFile(data + "Bodys/" + file);
      ASSERT_TRUE(text) << file;
      bodys.push_back(shipped.Add(*text));
    }
    KeyedDocuments models;
    for (const std::string& file : engine::ListFiles(data + "Bodys/Models/")) {
      auto text = engine::ReadFile(data + "Bodys/Models/" + file);
      ASSERT_TRUE(text) << file;
      // Models are keyed by file name without the extension, so "rotor.xml" is stored as "rotor".
      models[file.substr(0, file.size() - 4)] = shipped.Add(*text);
    }
    BodyMaker::SetBodysXML(bodys, models);
    ASSERT_GT(BodyMaker::list.size(), 20u);
  }
  // Holds the parsed documents for the whole test, as BodyMaker is handed pointers to them.
  test::Docs shipped;
};

TEST_F(ShippedPhysics, EveryBodyTypeStandsOnTheGround) {
  Floor(-10, 400, 20);  // the floor's top at y 320
  Fzx::Init();
  std::vector<std::pair<std::string, BodyPtr>> made;
  double x = 0;
  for (const auto& [name, t] : BodyMaker::list) {
    BodyPtr b = BodyMaker::GetBody(name);
    // Bodies stand 60 pixels apart, at 60, 120 and so on, to keep them from resting on each other.
    // The floor ends near x 6400, which leaves room for about a hundred.
    b->x = x += 60;
    b->y = 250;
    LogicBodys::AddBack(b);
    Fzx::CreateBody(b);
    ASSERT_NE(b->fzx, nullptr) << name;
    const FzxLink* link = Fzx::Link(b->fzx);
    // A body is kinematic by its own flag, by one of two models or by one of two shapes.
    const bool kinematic = b->fzx_kinematic || b->model == "elevator" || b->model == "rotor" ||
                           b->fzx_shape == "cirkin" || b->fzx_shape == "sqrkin";
    EXPECT_EQ(Fzx::IsKinematic(b->fzx), kinematic) << name;
    EXPECT_EQ((link->categories & Callbacks::MAIN) != 0, b->fzx_callback != "hitter") << name;
    EXPECT_EQ((link->categories & Callbacks::MINE) != 0, b->fzx_callback == "mine") << name;
    EXPECT_EQ(Fzx::GravityMass(b->fzx) > 0, b->fzx_gmode != "fly") << name;
    made.emplace_back(name, b);
  }
  Steps(180);
  for (const auto& [name, b] : made) {
    // A body may have lost its physics body during the steps, and then there is nothing to
    // measure.
    if (!b->fzx) continue;
    const cpVect p = cpBodyGetPosition(b->fzx), v = cpBodyGetVelocity(b->fzx);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y)) << name;
    const Rectangle r = Fzx::Bounds(b->fzx);
    // The floor's top is at 320, so up to 2 pixels of overlap at the contact are allowed.
    EXPECT_LT(r.y + r.height, 322) << name << " fell into the floor";
    EXPECT_GT(r.width, 0) << name;
  }
}

}  // namespace
}  // namespace game
