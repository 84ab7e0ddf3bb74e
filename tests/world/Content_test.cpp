// Checks the shipped tile groups and season maps of the built data tree: the files parse, every
// tile has the pictures the image cutter needs in the sizes it needs, the content covers the tile
// kinds the game relies on, and every tile a shipped map places exists.
#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Picture.h"

namespace {

struct Tile {
  std::string group, own;
  pugi::xml_node node;
  bool Has(const char* field) const { return bool(node.child(field)); }
  std::string Text(const char* field) const { return node.child(field).attribute("value").as_string(); }
  int Int(const char* field) const { return node.child(field).attribute("value").as_int(); }
};

class Content : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetAppFolder("");
    root_ = engine::AppFolder();
    for (const std::string& group : engine::ListFolders(root_ + "Data/Bits")) {
      std::string path = root_ + "Data/Bits/" + group + "/bits.xml";
      if (!engine::FileExists(path)) continue;
      pugi::xml_document& doc = docs_[group];
      pugi::xml_parse_result r = doc.load_file(path.c_str());
      ASSERT_TRUE(r) << path << ": " << r.description();
      pugi::xml_node bits = doc.child("world").child("bits");
      ASSERT_TRUE(bits) << path << ": no world/bits";
      for (pugi::xml_node b : bits.children()) {
        std::string own = b.attribute("name").as_string();
        if (own.empty() || own == "test") continue;
        tiles_[group + "-" + own] = Tile{group, own, b};
      }
    }
  }

  std::string Sprite(const Tile& t, const std::string& suffix) const {
    return root_ + "Data/Bits/" + t.group + "/sprites/" + t.own + suffix + ".png";
  }

  bool Load(const std::string& path, engine::Picture& p) const { return engine::LoadPng(path, p); }

  std::string root_;
  std::map<std::string, pugi::xml_document> docs_;
  std::map<std::string, Tile> tiles_;
};

TEST_F(Content, TheGroupsTheGameLoadsAreThere) {
  for (const char* group : {"brick", "box", "explosion", "ground", "house", "ladders", "brige", "bodybits",
                            "windows", "spacex", "bblogic", "points", "mp", "apmb"})
    EXPECT_TRUE(docs_.count(group)) << "no tile group " << group;
}

TEST_F(Content, EveryTileHasPicturesOfTheSizesTheCutterNeeds) {
  ASSERT_FALSE(tiles_.empty());
  for (const auto& [name, t] : tiles_) {
    SCOPED_TRACE(name);
    EXPECT_EQ(t.own.find_first_of("-_."), std::string::npos) << "own names hold no '-', '_' or '.'";
    engine::Picture base;
    ASSERT_TRUE(Load(Sprite(t, ""), base)) << "no base picture";
    EXPECT_EQ(base.Height() % 16, 0);
    const int sw = t.Int("sw");
    if (sw > 0) {
      EXPECT_EQ(sw % 16, 0);
      EXPECT_EQ(base.Width() % sw, 0) << "a strip of whole frames";
      EXPECT_GE(base.Width() / sw, 2) << "an animation has frames";
      continue;
    }
    EXPECT_EQ(base.Width() % 16, 0);
    engine::Picture p;
    for (int k = 0; Load(Sprite(t, "_" + std::to_string(k)), p); ++k) {
      EXPECT_EQ(p.Width(), base.Width()) << "alternative " << k;
      EXPECT_EQ(p.Height(), base.Height()) << "alternative " << k;
    }
    if (Load(Sprite(t, "_wide"), p)) {
      EXPECT_EQ(p.Width() % base.Width(), 0);
      EXPECT_EQ(p.Height(), base.Height());
    }
    if (Load(Sprite(t, "_model"), p)) {
      EXPECT_TRUE(base.Width() == 16 && base.Height() == 16) << "edges are made for 16 x 16 tiles only";
      const std::pair<int, int> size{p.Width(), p.Height()};
      const std::set<std::pair<int, int>> layouts{{48, 48}, {48, 16}, {16, 48}, {16, 16}};
      EXPECT_TRUE(layouts.count(size)) << "model " << size.first << "x" << size.second;
    }
  }
}

TEST_F(Content, LinksNameTilesOfTheSameGroup) {
  for (const auto& [name, t] : tiles_)
    for (const char* link : {"bit_on_death", "bit_background", "bit_top", "bit_buttom"})
      if (t.Has(link)) {
        EXPECT_TRUE(tiles_.count(t.group + "-" + t.Text(link))) << name << " " << link;
      }
}

// The kinds of tile that the game's rules and the editor need at least one of.
TEST_F(Content, TheTileKindsAreCovered) {
  std::map<std::string, int> kinds;
  for (const auto& [name, t] : tiles_) {
    engine::Picture base, model, alt;
    if (!Load(Sprite(t, ""), base)) continue;
    if (t.Int("sw") > 0) kinds[base.Width() / t.Int("sw") >= 10 ? "long animation" : "animation"]++;
    if (base.Width() > 16 || base.Height() > 16) kinds["multi-cell"]++;
    if (Load(Sprite(t, "_model"), model))
      kinds["model " + std::to_string(model.Width()) + "x" + std::to_string(model.Height())]++;
    if (Load(Sprite(t, "_0"), alt)) kinds["alternatives"]++;
    if (Load(Sprite(t, "_wide"), alt)) kinds["wide alternatives"]++;
    if (t.Has("ladder")) kinds["ladder"]++;
    if (t.Has("logic")) kinds["logic"]++;
    if (t.Has("fallingblock") && t.Has("glue_buttom")) kinds["falling block"]++;
    if (t.Has("glue_sides")) kinds["side glue"]++;
    if (t.Has("edge_in_game")) kinds["edges in play"]++;
    if (!t.Text("fn_hit").empty()) kinds[t.Has("solid") ? "solid hit" : "hit"]++;
  }
  for (const char* kind : {"animation", "long animation", "multi-cell", "model 48x48", "model 48x16",
                           "model 16x48", "model 16x16", "alternatives", "wide alternatives", "ladder",
                           "logic", "falling block", "side glue", "edges in play", "solid hit", "hit"})
    EXPECT_GT(kinds[kind], 0) << "no tile of the kind: " << kind;
}

// Tiles that code, the generator and the editor look up by name.
TEST_F(Content, TheTilesNamedByTheGameAreThere) {
  struct Need {
    const char* name;
    const char* field;  // a field that must be present ("" for none)
    const char* value;  // and its value ("" for any)
  };
  const Need needs[] = {
      {"ground-cityground", "solid", ""},
      {"ground-snow", "solid", ""},
      {"ground-jground", "solid", ""},
      {"ground-moon", "solid", ""},
      {"ground-coalground", "solid", ""},
      {"ground-coalwood", "solid", ""},
      {"ground-rails", "solid", ""},
      {"mp-ground", "solid", ""},
      {"brige-bambo", "solid", ""},
      {"brige-ironb", "solid", ""},
      {"brige-cran", "solid", ""},
      {"brige-cranv", "solid", ""},
      {"brick-redb", "solid", ""},
      {"ground-jback", "", ""},
      {"ground-snowback", "", ""},
      {"ground-jundeco", "", ""},
      {"ground-swonrock", "", ""},
      {"ground-grasstop", "", ""},
      {"bodybits-apoint", "fn_load", "startingposition"},
      {"bodybits-prefableveler", "logic", ""},
      {"points-chekpoint", "fn_hit", "player_chekpoint"},
      {"points-winpoint", "fn_hit", "player_win"},
      {"points-windone", "", ""},
      {"bblogic-elvdown", "logic", ""},
      {"bblogic-elvup", "logic", ""},
      {"bblogic-elvleft", "logic", ""},
      {"bblogic-elvright", "logic", ""},
      {"bblogic-elvstop", "logic", ""},
      {"bblogic-brail&rail", "hideeditor", ""},
      {"bblogic-zzzgravi98", "fn_load", "setgravity_980"},
      {"apmb-bld", "", ""},
      {"windows-swin", "", ""},
  };
  for (const Need& n : needs) {
    auto it = tiles_.find(n.name);
    ASSERT_NE(it, tiles_.end()) << n.name;
    if (*n.field) {
      EXPECT_TRUE(it->second.Has(n.field)) << n.name << " " << n.field;
    }
    if (*n.value) {
      EXPECT_EQ(it->second.Text(n.field), n.value) << n.name;
    }
  }
  EXPECT_TRUE(tiles_.at("bodybits-apoint").Has("logic"))
      << "the editor must put the start on the collision layer";
  EXPECT_FALSE(tiles_.at("bblogic-elvstop").Has("solid")) << "travellers pass through track markers";
  engine::Picture p;
  ASSERT_TRUE(Load(Sprite(tiles_.at("points-chekpoint"), ""), p));
  EXPECT_EQ(p.Width(), 32) << "the respawn point is the centre of a 2 x 2 picture";
  EXPECT_EQ(p.Height(), 32);
}

TEST_F(Content, ShippedMapsUseOnlyKnownTiles) {
  int maps = 0;
  for (const std::string& season : engine::ListFolders(root_ + "Maps")) {
    if (season.rfind("PREFAB", 0) == 0) continue;
    for (const std::string& file : engine::ListFiles(root_ + "Maps/" + season)) {
      if (file.find("info") != std::string::npos || file.size() < 5 || file.substr(file.size() - 4) != ".xml")
        continue;
      std::string path = root_ + "Maps/" + season + "/" + file;
      SCOPED_TRACE(path);
      pugi::xml_document doc;
      ASSERT_TRUE(doc.load_file(path.c_str()));
      pugi::xml_node map = doc.child("map");
      for (const char* part : {"infos", "bodys", "triggers", "bits"}) EXPECT_TRUE(map.child(part)) << part;
      for (pugi::xml_node layer : map.child("bits").children("layer")) {
        EXPECT_NE(layer.attribute("id").as_int(), 5) << "layer 5 is made at load, never written";
        for (pugi::xml_node x : layer.children("x"))
          for (pugi::xml_node y : x.children("y"))
            EXPECT_TRUE(tiles_.count(y.attribute("bit").as_string()))
                << "unknown tile " << y.attribute("bit").as_string() << " at " << x.attribute("cord").as_int()
                << "," << y.attribute("cord").as_int();
      }
      for (pugi::xml_node t : map.child("triggers").children("trigger")) {
        std::string code = t.attribute("code").as_string();
        EXPECT_NE(code.find('\r'), std::string::npos) << "a trigger script has two lines or more: " << code;
      }
      ++maps;
    }
  }
  EXPECT_GT(maps, 0);
}

TEST_F(Content, TheFirstSeasonHasNumberedEpisodes) {
  std::vector<std::string> files = engine::ListFiles(root_ + "Maps/herocon");
  std::set<std::string> names(files.begin(), files.end());
  for (const char* ep : {"1.xml", "2.xml", "3.xml"}) EXPECT_TRUE(names.count(ep)) << ep;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((root_ + "Maps/herocon/3.xml").c_str()));
  std::string fill;
  for (pugi::xml_node info : doc.child("map").child("infos").children("info"))
    if (std::string(info.attribute("name").as_string()) == "groupfill")
      fill = info.attribute("value").as_string();
  EXPECT_FALSE(fill.empty()) << "the third episode fills a spawn group";
  EXPECT_TRUE(doc.child("map").child("triggers").child("trigger"));
  EXPECT_TRUE(doc.child("map").child("bodys").child("body"));
}

}  // namespace
