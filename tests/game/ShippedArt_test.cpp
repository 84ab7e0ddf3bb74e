// The shipped game art holds every scene, label, marker and look that the atlas builder and the
// data files ask for, uses the project palette only, and keeps heroes apart and bosses in size.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Movie.h"
#include "engine/Picture.h"

namespace game {
namespace {

// It ends with a slash and is relative to engine::AppFolder(), because callers put that folder in
// front and append a movie or subfolder name straight after it.
const std::string kModels = "Data/Textures/Models/";
// Label suffixes that the player scene must offer: each is joined to "player_", so "duckrun" is
// looked up as "player_duckrun". The face label is checked on its own.
const std::vector<std::string> kKinds = {"stand", "duckstand", "run",  "up",
                                         "down",  "stick",     "kick", "duckrun"};

// The few values of a body record that the art tests need, taken straight from the XML instead of
// through the game's reader, so nothing from the model files is merged in.
struct ShippedBody {
  std::string name, model, weapon;
  // Number of the look, counted from 1, that the part clips are turned to before drawing.
  int mframe = 1;
  bool hero = false, boss = false;
};

// The folder must end with a slash, since paths are made by plain joining. A file that can't be
// read is recorded as a failure and parsed as "<x/>", so callers find no records in it and go on.
std::vector<pugi::xml_document> ReadAll(const std::string& folder) {
  std::vector<pugi::xml_document> docs;
  for (const std::string& f : engine::ListFiles(folder)) {
    // The length test comes first because size() - 4 would wrap around for a shorter name and make
    // substr throw. The shortest name let through is one like "a.xml".
    if (f.size() < 5 || f.substr(f.size() - 4) != ".xml") continue;
    auto text = engine::ReadFile(folder + f);
    EXPECT_TRUE(text) << folder + f;
    // The document is parsed in its place in the vector, because a pugi document can't be copied.
    docs.emplace_back();
    EXPECT_TRUE(docs.back().load_string(text.value_or("<x/>").c_str())) << folder + f;
  }
  return docs;
}

// Gives the bodies in file order and then record order, and keeps repeated names. The texts are
// copied into strings, so they outlive the documents, which go away when the loop ends.
std::vector<ShippedBody> Bodies() {
  std::vector<ShippedBody> out;
  const std::string data = engine::AppFolder() + "Data/Bodys/";
  for (const auto& doc : ReadAll(data)) {
    for (pugi::xml_node b : doc.child("bodys").children("body")) {
      ShippedBody s;
      s.name = b.attribute("name").value();
      s.model = b.attribute("model").value();
      // The model may stand as an attribute or as a child element; the attribute wins when both
      // are there.
      if (s.model.empty()) s.model = b.child("model").attribute("value").value();
      // A missing element reads as 1, and a zero or negative number is raised to 1, so TurnClips
      // is never asked for a frame before the first.
      s.mframe = std::max(1, b.child("mframe").attribute("value").as_int(1));
      s.weapon = b.child("weapon_name").attribute("value").value();
      // Presence alone counts: the element makes a hero whatever its value says.
      s.hero = bool(b.child("hero"));
      s.boss = bool(b.child("boss")) || s.model == "boss";  // the boss model file sets it
      out.push_back(s);
    }
  }
  return out;
}

// Maps weapon name to type and, when a map is passed in, name to bullet sprite as well. A name
// that occurs twice keeps its last record, and a missing attribute gives an empty string.
std::map<std::string, std::string> WeaponTypes(std::map<std::string, std::string>* sprites = nullptr) {
  std::map<std::string, std::string> out;
  for (const auto& doc : ReadAll(engine::AppFolder() + "Data/Weapon/"))
    for (pugi::xml_node w : doc.child("weapons").children("weapon")) {
      out[w.attribute("name").value()] = w.attribute("type").value();
      if (sprites)
        (*sprites)[w.attribute("name").value()] = w.child("bullet_sprite").attribute("value").value();
    }
  return out;
}

// Groups wear names by type in reading order, which the dressing test relies on when it takes the
// first and last item. A record whose name equals its type is left out.
std::map<std::string, std::vector<std::string>> WearItems() {
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& doc : ReadAll(engine::AppFolder() + "Data/Wear/"))
    for (pugi::xml_node w : doc.child("wears").children("wear"))
      if (std::string(w.attribute("name").value()) != w.attribute("type").value())
        out[w.attribute("type").value()].push_back(w.attribute("name").value());
  return out;
}

// A failed load is reported here and still returned as null, so a test must assert the result
// before it uses the movie.
std::shared_ptr<engine::Movie> Open(const std::string& name) {
  std::string error;
  auto movie = engine::ReadMovie(engine::AppFolder() + kModels + name, &error);
  EXPECT_TRUE(movie) << name << ": " << error;
  return movie;
}

// The set drops the order of the labels; a test that cares about order reads SceneLabels itself.
std::set<std::string> Labels(const engine::MovieClipNode& clip, int scene) {
  std::set<std::string> out;
  for (const auto& l : clip.SceneLabels(scene)) out.insert(l.name);
  return out;
}

// Turns every clip child of the current frame to `frame`, as the builder does for a body's look.
void TurnClips(engine::MovieClipNode& movie, int frame) {
  // Works on the frame the movie stands on, so go to the label first. Children that are not clips
  // give null and are passed over.
  for (int i = 0; i < movie.NumChildren(); ++i)
    if (auto* c = movie.ChildAt(i)->AsClip()) c->GotoFrameNumber(frame);
}

// Colours are compared as one 32-bit number, red in the top byte and alpha in the lowest, both for
// the palette and for the pixels.
TEST(ShippedArt, EveryPictureUsesThePaletteOnly) {
  // Zero stands for a fully transparent pixel, whatever colour it hides; the pixel loop folds
  // these to 0 to match.
  std::set<uint32_t> palette = {0};
  auto text = engine::ReadFile(std::string(BLAST_TEST_DIR) + "/../content/palette.txt");
  ASSERT_TRUE(text);
  size_t pos = 0;
  while (pos < text->size()) {
    size_t end = text->find('\n', pos);
    // The last line may lack its newline: then `end` is npos, the rest of the text is taken and
    // `pos` moves to the end, which stops the loop.
    std::string line = text->substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? text->size() : end + 1;
    if (line.empty() || line[0] == '#') continue;
    // Takes what follows the last space. On a line without a space, npos + 1 wraps to 0 and the
    // whole line is read as the number.
    std::string hex = line.substr(line.rfind(' ') + 1);
    uint32_t v = std::stoul(hex, nullptr, 16);
    // Six digits mean an opaque colour and get alpha FF: 102030 becomes 0x102030FF. Any other
    // length is taken as it stands, with alpha expected in the lowest byte.
    palette.insert(hex.size() == 6 ? (v << 8) | 0xFF : v);
  }
  int pictures = 0;
  std::vector<std::string> folders = {engine::AppFolder() + "Data/Textures/Backgrounds/"};
  for (const std::string& m : engine::ListFolders(engine::AppFolder() + kModels))
    folders.push_back(engine::AppFolder() + kModels + m + "/");
  for (const std::string& folder : folders)
    for (const std::string& f : engine::ListFiles(folder)) {
      engine::Picture pic;
      // There is no filter on the extension here, so a file in these folders that doesn't load as
      // a PNG ends the test.
      ASSERT_TRUE(engine::LoadPng(folder + f, pic)) << folder + f;
      ++pictures;
      // A set, so the message gives the number of different stray colours and not of stray pixels.
      std::set<uint32_t> strays;
      for (int i = 0; i < pic.Width() * pic.Height(); ++i) {
        engine::Pixel p = pic.Data()[i];
        uint32_t v = p.a == 0 ? 0 : uint32_t(p.r) << 24 | uint32_t(p.g) << 16 | uint32_t(p.b) << 8 | p.a;
        if (!palette.count(v)) strays.insert(v);
      }
      EXPECT_TRUE(strays.empty()) << folder + f << " holds " << strays.size() << " colours off the palette";
    }
  // Without a lower bound, an empty folder listing would let the test pass with nothing checked.
  EXPECT_GT(pictures, 100);
}

TEST(ShippedArt, InterfaceHasEveryScene) {
  auto gui = Open("guimodel");
  ASSERT_TRUE(gui);
  ASSERT_GT(gui->NumScenes(), 0);
  EXPECT_EQ(gui->SceneName(0), "arrows");
  std::vector<std::string> needed = {
      "arrows",       "arrowstouch",      "touchon",      "touchoff",     "jump",
      "fire",         "heroswitch",       "button_pause", "button_close", "pause-button-def",
      "icon_coins",   "icon_kem",         "icon_time",    "icon_health",  "icon_jetpack",
      "health-line",  "jetpackline-line", "tube_back",    "tube_ending",  "heroback",
      "herobackunact"};
  for (const char* w : {"rocketLauncher", "doomlaser", "zeusgun", "roundgun", "firegun", "grenade", "dragon",
                        "zeus", "roundfireball", "chikengun", "blastmiregun"})
    needed.push_back(std::string("icon_bullets-") + w);
  // A negative index means that the scene is absent.
  for (const std::string& s : needed) EXPECT_GE(gui->SceneIndex(s), 0) << s;
  for (int s = 0; s < gui->NumScenes(); ++s) EXPECT_EQ(gui->SceneFrameCount(s), 1) << gui->SceneName(s);
  struct Size {
    const char* scene;
    int w, h;  // 0: any
  };
  // A zero skips that side: "tube_ending" must be 1 pixel wide but may have any height, while
  // "arrowstouch" must be exactly 1 by 1.
  for (Size c : {Size{"arrows", 64, 64}, Size{"arrowstouch", 1, 1}, Size{"tube_ending", 1, 0},
                 Size{"heroback", 18, 18}, Size{"herobackunact", 18, 18}}) {
    // The size is read after the jump because Width and Height are wanted for this scene's frame,
    // not for the one shown before.
    ASSERT_TRUE(gui->GotoFrameNumber(1, c.scene)) << c.scene;
    if (c.w) {
      EXPECT_EQ(gui->Width(), c.w) << c.scene;
    }
    if (c.h) {
      EXPECT_EQ(gui->Height(), c.h) << c.scene;
    }
  }
}

TEST(ShippedArt, EveryEffectHasItsScene) {
  auto fx = Open("fx");
  ASSERT_TRUE(fx);
  auto text = engine::ReadFile(engine::AppFolder() + "Data/fx.xml");
  ASSERT_TRUE(text);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text->c_str()));
  int effects = 0;
  for (pugi::xml_node e : doc.child("bxs").children("fx")) {
    std::string name = e.attribute("name").value();
    ++effects;
    int s = fx->SceneIndex(name);
    ASSERT_GE(s, 0) << name;
    EXPECT_GE(fx->SceneFrameCount(s), 1) << name;
    EXPECT_LE(fx->SceneFrameCount(s), 99) << name;
  }
  // An exact count: adding or removing an effect means changing it here and in the effect list
  // check of ShippedBodies_test.cpp.
  EXPECT_EQ(effects, 38);
  for (const char* coin : {"coinCoin", "coinHealth", "coinGold", "coinWeapon"}) {
    ASSERT_TRUE(fx->GotoFrameNumber(1, coin));
    EXPECT_EQ(fx->Width(), 17) << coin;
    EXPECT_EQ(fx->Height(), 5) << coin;
  }
  // muzzle flashes turn about their left edge
  ASSERT_TRUE(fx->GotoFrameNumber(1, "shoot_smg"));
  ASSERT_TRUE(fx->ChildByName("center"));
  EXPECT_EQ(fx->ChildByName("center")->X(), 0);
}

TEST(ShippedArt, EveryModelHasItsLabelsAndLooks) {
  auto movie = Open("bodymodels");
  ASSERT_TRUE(movie);
  std::map<std::string, int> looks;
  // Keeps the highest look per model. If two bodies share a model with looks 2 and 5, the clips of
  // that model need at least 5 frames.
  for (const ShippedBody& b : Bodies()) looks[b.model] = std::max(looks[b.model], b.mframe);
  ASSERT_GE(looks.size(), 19u);
  for (const auto& [model, count] : looks) {
    SCOPED_TRACE(model);
    int s = movie->SceneIndex(model);
    ASSERT_GE(s, 0);
    std::set<std::string> labels = Labels(*movie, s);
    EXPECT_TRUE(labels.count(model + "_stand"));
    EXPECT_TRUE(labels.count(model + "_face"));
    for (const auto& l : movie->SceneLabels(s)) {
      SCOPED_TRACE(l.name);
      // The walk starts on the labelled frame and goes on until the movie ends, another scene
      // begins or the next label appears. The test stands at the loop's foot because the starting
      // frame has a label itself and would stop it at once.
      ASSERT_TRUE(movie->GotoLabel(l.name, model));
      // every part clip of every kind's frames has a frame for each look the bodies use
      do {
        for (int i = 0; i < movie->NumChildren(); ++i)
          if (const auto* c = movie->ChildAt(i)->AsClip()) {
            EXPECT_GE(c->SceneFrameCount(0), count);
          }
      } while (movie->NextFrame() && movie->CurrentSceneName() == model &&
               movie->CurrentFrameLabel().empty());
    }
  }
  // the face comes after every kind
  int human = movie->SceneIndex("human");
  auto labels = movie->SceneLabels(human);
  // Calling back() on an empty list is undefined, so the test must stop here if the scene has no
  // labels.
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.back().name, "human_face");
  // a custom outline
  ASSERT_TRUE(movie->GotoLabel("shape_jeep", "shapes"));
  ASSERT_GT(movie->NumChildren(), 0);
  ASSERT_TRUE(movie->ChildAt(0)->IsShape());
  // Fewer than three points can't enclose an area.
  EXPECT_GE(movie->ChildAt(0)->Points().size(), 3u);
}

// The marker a body's stand frame gives, at the top of the frame or inside its first clip.
const engine::MovieNode* StandMarker(engine::Movie& movie, const ShippedBody& b, const std::string& name) {
  // Moves the movie to the body's stand frame and leaves it there with its clips turned to the
  // look. The result points into the movie and is null when the label or the marker isn't found.
  if (!movie.GotoLabel(b.model + "_stand", b.model)) return nullptr;
  TurnClips(movie, b.mframe);
  // A marker at frame level wins; otherwise only the first child is searched, so a marker inside a
  // later clip isn't found.
  if (const auto* m = movie.ChildByName(name)) return m;
  if (movie.NumChildren() > 0)
    if (const auto* c = movie.ChildAt(0)->AsClip()) return c->ChildByName(name);
  return nullptr;
}

TEST(ShippedArt, BodiesCarryTheMarkersTheirBehavioursRead) {
  auto movie = Open("bodymodels");
  ASSERT_TRUE(movie);
  auto types = WeaponTypes();
  for (const ShippedBody& b : Bodies()) {
    SCOPED_TRACE(b.name);
    // A weapon that the data files don't name gets an empty type from the map and so still counts
    // as a gun that needs a fire point.
    bool gun = !b.weapon.empty() && types[b.weapon] != "kick";
    if (gun) {
      // Either marker name will do.
      EXPECT_TRUE(StandMarker(*movie, b, "fp") || StandMarker(*movie, b, "$firepoint"));
    }
    if (b.model == "hoverbike") {
      EXPECT_TRUE(StandMarker(*movie, b, "$fx1"));
    }
    if (b.name == "bosseiccpsico") {
      EXPECT_TRUE(StandMarker(*movie, b, "$sp1"));
    }
    if (b.name == "eviliccheliboss") {
      const auto* k = StandMarker(*movie, b, "$killzone");
      // Finding the marker isn't enough: this one must also cover an area, so both of its sides
      // are checked.
      ASSERT_TRUE(k);
      EXPECT_GT(k->Width(), 0);
      EXPECT_GT(k->Height(), 0);
    }
  }
}

TEST(ShippedArt, BossesAreTwoToFourCellsTall) {
  auto movie = Open("bodymodels");
  ASSERT_TRUE(movie);
  int bosses = 0;
  std::set<std::pair<int, int>> sizes;
  for (const ShippedBody& b : Bodies()) {
    if (!b.boss) continue;
    ++bosses;
    ASSERT_TRUE(movie->GotoLabel(b.model + "_stand", b.model)) << b.name;
    TurnClips(*movie, b.mframe);
    engine::Picture pic = movie->Draw();
    // With cells of 16 pixels, two to four cells are 32 to 64 pixels.
    EXPECT_GE(pic.Height(), 32) << b.name;
    EXPECT_LE(pic.Height(), 64) << b.name;
    // Equal width and height pairs fall together, so the check below asks for at least four
    // different sizes among the bosses.
    sizes.insert({pic.Width(), pic.Height()});
  }
  EXPECT_EQ(bosses, 10);
  EXPECT_GT(sizes.size(), 3u) << "each kind of boss is drawn to its own size";
}

TEST(ShippedArt, HeroesLookApart) {
  auto movie = Open("bodymodels");
  ASSERT_TRUE(movie);
  std::vector<std::pair<std::string, engine::Picture>> heroes;
  for (const ShippedBody& b : Bodies()) {
    if (!b.hero) continue;
    ASSERT_TRUE(movie->GotoLabel(b.model + "_stand", b.model)) << b.name;
    // The clips must be turned after the jump and before Draw, or heroes that share a model would
    // not show their own looks.
    TurnClips(*movie, b.mframe);
    heroes.emplace_back(b.name, movie->Draw());
  }
  ASSERT_GE(heroes.size(), 24u);
  // The inner loop starts after i, so a pair is compared once: 24 heroes make 276 pairs.
  for (size_t i = 0; i < heroes.size(); ++i)
    for (size_t j = i + 1; j < heroes.size(); ++j) {
      const engine::Picture &a = heroes[i].second, &b = heroes[j].second;
      int differ = 0;
      // Pixel k is the same spot in both pictures only when the sizes match. Pictures of unequal
      // size count as 1 << 20 differences, far beyond the limit of 12.
      if (a.Width() == b.Width() && a.Height() == b.Height())
        for (int k = 0; k < a.Width() * a.Height(); ++k) differ += !(a.Data()[k] == b.Data()[k]);
      else
        differ = 1 << 20;
      // more than a stray pixel: a hero is told apart by colours and headgear
      EXPECT_GT(differ, 12) << heroes[i].first << " and " << heroes[j].first;
    }
}

TEST(ShippedArt, CustomHeroesCanWearEveryItem) {
  auto movie = Open("playermodel");
  ASSERT_TRUE(movie);
  int s = movie->SceneIndex("player");
  ASSERT_GE(s, 0);
  std::set<std::string> labels = Labels(*movie, s);
  for (const std::string& kind : kKinds) EXPECT_TRUE(labels.count("player_" + kind)) << kind;
  EXPECT_TRUE(labels.count("player_face"));
  auto wear = WearItems();
  // The clips looked up below are children of this frame, so the movie has to stay on it for the
  // rest of the test.
  ASSERT_TRUE(movie->GotoLabel("player_stand", "player"));
  for (const char* clipName : {"weapon", "coldweapon"}) {
    auto* node = movie->ChildByName(clipName);
    ASSERT_TRUE(node && node->IsClip()) << clipName;
    std::set<std::string> items = Labels(*node->AsClip(), 0);
    EXPECT_TRUE(items.count("none")) << clipName;
    // Both weapon clips need a label for each weapon item, so a new item has to be drawn in two
    // places.
    for (const std::string& item : wear["weapon"]) EXPECT_TRUE(items.count(item)) << clipName << " " << item;
  }
  // Pairs a clip of the player with the wear type that dresses it. One body item must have a label
  // in five clips and one leg item in three.
  const std::map<std::string, std::string> slots = {{"hea", "head"}, {"body", "body"}, {"lr", "body"},
                                                    {"rr", "body"},  {"lh", "body"},   {"rh", "body"},
                                                    {"blt", "leg"},  {"lleg", "leg"},  {"rleg", "leg"}};
  for (const auto& [part, slot] : slots) {
    SCOPED_TRACE(part);
    auto* node = movie->ChildByName(part);
    ASSERT_TRUE(node && node->IsClip());
    ASSERT_TRUE(node->AsClip()->ChildByName("skin"));
    auto* w = node->AsClip()->ChildByName("wear");
    ASSERT_TRUE(w && w->IsClip());
    std::set<std::string> items = Labels(*w->AsClip(), 0);
    // An unknown type gives an empty list, and the loop below would then pass without checking
    // anything.
    ASSERT_FALSE(wear[slot].empty());
    for (const std::string& item : wear[slot]) EXPECT_TRUE(items.count(item)) << item;
  }
  // dressing changes the picture: the first and a later body item differ
  auto* body = movie->ChildByName("body")->AsClip()->ChildByName("wear")->AsClip();
  // The list isn't empty, as the slot loop has asserted. It needs two items or more, since front
  // and back would otherwise be the same and the pictures equal.
  ASSERT_TRUE(body->GotoLabel(wear["body"].front()));
  engine::Picture nude = movie->Draw();
  ASSERT_TRUE(body->GotoLabel(wear["body"].back()));
  EXPECT_FALSE(movie->Draw() == nude);
}

TEST(ShippedArt, ParticlesAndBulletsHaveTheirScenes) {
  auto particals = Open("particals");
  ASSERT_TRUE(particals);
  for (const char* p : {"spark", "blood", "magic", "flesh-org", "colorwhite", "nudeiron", "wood", "stone",
                        "dirt", "brick", "glass", "snow", "leaf", "feather", "slime", "shell", "shellred"})
    EXPECT_GE(particals->SceneIndex(p), 0) << p;
  EXPECT_GT(particals->SceneFrameCount(particals->SceneIndex("spark")), 1);

  auto bullets = Open("bullets");
  ASSERT_TRUE(bullets);
  std::map<std::string, std::string> sprites;
  auto types = WeaponTypes(&sprites);
  // A set, so weapons that share a sprite count once. "basic" is required even if no weapon names
  // it.
  std::set<std::string> needed = {"basic"};
  for (const auto& [weapon, sprite] : sprites)
    if (!sprite.empty() && types[weapon] != "kick") needed.insert(sprite);
  EXPECT_GE(needed.size(), 18u);
  for (const std::string& s : needed) {
    // The marker is looked up in the frame shown, so the jump to the sprite's first frame has to
    // come first.
    ASSERT_TRUE(bullets->GotoFrameNumber(1, s)) << s;
    EXPECT_TRUE(bullets->ChildByName("pxpy")) << s;
  }
}

TEST(ShippedArt, BackgroundsOfEveryKind) {
  const std::string folder = engine::AppFolder() + "Data/Textures/Backgrounds/";
  for (const char* name : {"bluecity", "redsky", "jungle", "spacex", "snowforest", "scaryback"}) {
    engine::Picture pic;
    ASSERT_TRUE(engine::LoadPng(folder + name + ".png", pic)) << name;
    EXPECT_GE(pic.Width(), 1024) << name;
    // the sky strip is opaque from top to bottom; the landscape strips leave the sky free above
    for (int y = 0; y < pic.Height(); ++y) ASSERT_EQ(pic.At(1010, y).a, 255) << name << " sky row " << y;
    // Columns 10 and 510 fall in landscape strips and must be clear in the top row. Only the one
    // at 10 is also checked to reach the bottom row.
    EXPECT_EQ(pic.At(10, 0).a, 0) << name;
    EXPECT_EQ(pic.At(510, 0).a, 0) << name;
    EXPECT_EQ(pic.At(10, pic.Height() - 1).a, 255) << name;
  }
  // These two only have to load; none of the strip rules above is applied to them.
  for (const char* name : {"blackCOLOR", "fairyPATTERN"}) {
    engine::Picture pic;
    EXPECT_TRUE(engine::LoadPng(folder + name + ".png", pic)) << name;
  }
}

}  // namespace
}  // namespace game
