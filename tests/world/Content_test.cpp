// Checks the shipped tile groups and season maps of the built data tree: the files parse, every
// tile has the pictures the image cutter needs in the sizes it needs, the content covers the tile
// kinds the game relies on, every tile a shipped map places exists, and the game's own readers
// take every tile file and map as it is written.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "engine/Engine.h"
#include "engine/FileNames.h"
#include "engine/Files.h"
#include "engine/Picture.h"
#include "engine/Trace.h"
#include "world/BitsAtlas.h"
#include "world/FieldReader.h"
#include "world/Load.h"

namespace {

// One tile element as pugixml sees it, without the game's reader. The node is a handle into a
// document in docs_, so a Tile must not outlive the fixture.
struct Tile {
  std::string group, own;
  pugi::xml_node node;
  // True when the child element is present, whatever its value, which matches how the game reads
  // most booleans.
  bool Has(const char* field) const { return bool(node.child(field)); }
  // A missing child or attribute gives an empty text, because pugixml lets calls run through null
  // nodes.
  std::string Text(const char* field) const { return node.child(field).attribute("value").as_string(); }
  // Gives 0 for a missing or unreadable number, so a static tile without sw reads as 0.
  int Int(const char* field) const { return node.child(field).attribute("value").as_int(); }
};

// Parses the tile files of each group before each test and indexes their tiles as "group-own". It
// uses pugixml directly, so these checks do not depend on the reader they accompany.
class Content : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty path brings back the default lookup, so a folder set by an earlier test cannot
    // redirect these checks.
    engine::SetAppFolder("");
    root_ = engine::AppFolder();
    for (const std::string& group : engine::ListFolders(root_ + "Data/Bits")) {
      std::string path = root_ + "Data/Bits/" + group + "/bits.xml";
      if (!engine::FileExists(path)) continue;
      // The document is built in place, and std::map does not move its elements, so nodes kept in
      // tiles_ stay valid as further groups are added.
      pugi::xml_document& doc = docs_[group];
      pugi::xml_parse_result r = doc.load_file(path.c_str());
      // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a partly
      // filled index.
      ASSERT_TRUE(r) << path << ": " << r.description();
      pugi::xml_node bits = doc.child("world").child("bits");
      ASSERT_TRUE(bits) << path << ": no world/bits";
      for (pugi::xml_node b : bits.children()) {
        std::string own = b.attribute("name").as_string();
        // Leaves out the same elements as the game's reader: those without a name and the reserved
        // "test".
        if (own.empty() || own == "test") continue;
        tiles_[group + "-" + own] = Tile{group, own, b};
      }
    }
  }

  // An empty suffix gives the base picture; "_0", "_wide" and "_model" give its companions.
  std::string Sprite(const Tile& t, const std::string& suffix) const {
    return root_ + "Data/Bits/" + t.group + "/sprites/" + t.own + suffix + ".png";
  }

  // Callers use a false result to mean that an optional picture is not there.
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
  // Without this, an empty index would let the loop below pass without checking anything.
  ASSERT_FALSE(tiles_.empty());
  for (const auto& [name, t] : tiles_) {
    SCOPED_TRACE(name);
    // These characters separate the parts of tile and picture names: a tile "a_0" would share
    // a_0.png with the first alternative of a tile "a".
    EXPECT_EQ(t.own.find_first_of("-_."), std::string::npos) << "own names hold no '-', '_' or '.'";
    engine::Picture base;
    ASSERT_TRUE(Load(Sprite(t, ""), base)) << "no base picture";
    EXPECT_EQ(base.Height() % 16, 0);
    const int sw = t.Int("sw");
    // For an animated tile the base picture is the strip: with sw = 32, a width of 96 holds 3
    // frames, while 100 would leave 4 columns over. The checks after this block concern static
    // tiles.
    if (sw > 0) {
      EXPECT_EQ(sw % 16, 0);
      EXPECT_EQ(base.Width() % sw, 0) << "a strip of whole frames";
      EXPECT_GE(base.Width() / sw, 2) << "an animation has frames";
      continue;
    }
    EXPECT_EQ(base.Width() % 16, 0);
    engine::Picture p;
    // Stops at the first number that does not load, so pictures behind a gap are not compared
    // here; the test of the sprites folder reports those.
    for (int k = 0; Load(Sprite(t, "_" + std::to_string(k)), p); ++k) {
      EXPECT_EQ(p.Width(), base.Width()) << "alternative " << k;
      EXPECT_EQ(p.Height(), base.Height()) << "alternative " << k;
    }
    // The strip is cut at the tile's width, so it must hold whole tiles: 64 over a 16 pixel base
    // gives four more alternatives.
    if (Load(Sprite(t, "_wide"), p)) {
      EXPECT_EQ(p.Width() % base.Width(), 0);
      EXPECT_EQ(p.Height(), base.Height());
    }
    if (Load(Sprite(t, "_model"), p)) {
      EXPECT_TRUE(base.Width() == 16 && base.Height() == 16) << "edges are made for 16 x 16 tiles only";
      const std::pair<int, int> size{p.Width(), p.Height()};
      // Each size selects a way of cutting: a 3 x 3 grid, a row of three, a column of three, or
      // one bordered tile. Another size would quietly be treated as a bordered tile and cut to 16
      // x 16.
      const std::set<std::pair<int, int>> layouts{{48, 48}, {48, 16}, {16, 48}, {16, 16}};
      EXPECT_TRUE(layouts.count(size)) << "model " << size.first << "x" << size.second;
    }
  }
}

TEST_F(Content, LinksNameTilesOfTheSameGroup) {
  for (const auto& [name, t] : tiles_)
    for (const char* link : {"bit_on_death", "bit_background", "bit_top", "bit_buttom"})
      if (t.Has(link)) {
        // The file holds the target's own name without its group, so the group is added before the
        // lookup. A link element without a value looks for "group-" and fails too.
        EXPECT_TRUE(tiles_.count(t.group + "-" + t.Text(link))) << name << " " << link;
      }
}

// The kinds of tile that the game's rules and the editor need at least one of.
TEST_F(Content, TheTileKindsAreCovered) {
  // Counts tiles per kind; one tile may count towards several kinds.
  std::map<std::string, int> kinds;
  for (const auto& [name, t] : tiles_) {
    engine::Picture base, model, alt;
    // A tile without a base picture counts for nothing here; its absence is reported by the test
    // of picture sizes.
    if (!Load(Sprite(t, ""), base)) continue;
    // From ten frames on, a tile counts as a long animation instead of a plain one: a 192 pixel
    // strip with sw = 16 has 12 frames.
    if (t.Int("sw") > 0) kinds[base.Width() / t.Int("sw") >= 10 ? "long animation" : "animation"]++;
    if (base.Width() > 16 || base.Height() > 16) kinds["multi-cell"]++;
    if (Load(Sprite(t, "_model"), model))
      kinds["model " + std::to_string(model.Width()) + "x" + std::to_string(model.Height())]++;
    // Looking for _0 is enough, because the numbering of alternatives has to start there.
    if (Load(Sprite(t, "_0"), alt)) kinds["alternatives"]++;
    if (Load(Sprite(t, "_wide"), alt)) kinds["wide alternatives"]++;
    if (t.Has("ladder")) kinds["ladder"]++;
    if (t.Has("logic")) kinds["logic"]++;
    if (t.Has("fallingblock") && t.Has("glue_buttom")) kinds["falling block"]++;
    if (t.Has("glue_sides")) kinds["side glue"]++;
    if (t.Has("edge_in_game")) kinds["edges in play"]++;
    // Solid and passable tiles with a hit function are counted apart, so one kind cannot stand in
    // for the other.
    if (!t.Text("fn_hit").empty()) kinds[t.Has("solid") ? "solid hit" : "hit"]++;
  }
  // Indexing creates a zero count for a kind that was not met, so the expectation fails with its
  // name.
  for (const char* kind : {"animation", "long animation", "multi-cell", "model 48x48", "model 48x16",
                           "model 16x48", "model 16x16", "alternatives", "wide alternatives", "ladder",
                           "logic", "falling block", "side glue", "edges in play", "solid hit", "hit"})
    EXPECT_GT(kinds[kind], 0) << "no tile of the kind: " << kind;
}

// Tiles that code, the generator and the editor look up by name.
TEST_F(Content, TheTilesNamedByTheGameAreThere) {
  // One required tile. With an empty field only its existence is checked, and with an empty value
  // only the presence of the field.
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
    // Has to be fatal, since the iterator is dereferenced below.
    ASSERT_NE(it, tiles_.end()) << n.name;
    // Tests the first character, which is the terminating zero for an empty text.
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
    if (season.starts_with("PREFAB")) continue;
    for (const std::string& file : engine::ListFiles(root_ + "Maps/" + season)) {
      // The length test comes before substr, because with fewer than four characters size() - 4
      // would wrap round and substr would throw.
      if (file.find("info") != std::string::npos || file.size() < 5 || file.substr(file.size() - 4) != ".xml")
        continue;
      std::string path = root_ + "Maps/" + season + "/" + file;
      SCOPED_TRACE(path);
      pugi::xml_document doc;
      ASSERT_TRUE(doc.load_file(path.c_str()));
      pugi::xml_node map = doc.child("map");
      // A missing part would be a null node whose loops run zero times, so its absence is checked
      // separately.
      for (const char* part : {"infos", "bodys", "triggers", "bits"}) EXPECT_TRUE(map.child(part)) << part;
      for (pugi::xml_node layer : map.child("bits").children("layer")) {
        // A layer without an id reads as 0 and passes this check.
        EXPECT_NE(layer.attribute("id").as_int(), 5) << "layer 5 is made at load, never written";
        for (pugi::xml_node x : layer.children("x"))
          for (pugi::xml_node y : x.children("y"))
            EXPECT_TRUE(tiles_.count(y.attribute("bit").as_string()))
                << "unknown tile " << y.attribute("bit").as_string() << " at " << x.attribute("cord").as_int()
                << "," << y.attribute("cord").as_int();
      }
      for (pugi::xml_node t : map.child("triggers").children("trigger")) {
        std::string code = t.attribute("code").as_string();
        // Lines are separated by '\r'. The parser turns a literal line break in an attribute into
        // a space, so the separator has to be written as a character reference to arrive here.
        EXPECT_NE(code.find('\r'), std::string::npos) << "a trigger script has two lines or more: " << code;
      }
      ++maps;
    }
  }
  // Guards against a wrong folder or a filter that skips each file, which would let the test pass
  // without reading a map.
  EXPECT_GT(maps, 0);
}

TEST_F(Content, TheFirstSeasonHasNumberedEpisodes) {
  std::vector<std::string> files = engine::ListFiles(root_ + "Maps/herocon");
  std::set<std::string> names(files.begin(), files.end());
  for (const char* ep : {"1.xml", "2.xml", "3.xml"}) EXPECT_TRUE(names.count(ep)) << ep;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((root_ + "Maps/herocon/3.xml").c_str()));
  // Stays empty both when the setting is absent and when it has no value; a repeated setting would
  // leave its last value here.
  std::string fill;
  for (pugi::xml_node info : doc.child("map").child("infos").children("info"))
    if (std::string(info.attribute("name").as_string()) == "groupfill")
      fill = info.attribute("value").as_string();
  EXPECT_FALSE(fill.empty()) << "the third episode fills a spawn group";
  EXPECT_TRUE(doc.child("map").child("triggers").child("trigger"));
  EXPECT_TRUE(doc.child("map").child("bodys").child("body"));
}

}  // namespace

#include "WorldTestSupport.h"
#include "engine/headless/HeadlessEngine.h"
#include "support/Scoped.h"
namespace world {
namespace {

// Picks lines by prefix and keeps their order. Comparing the result with an empty vector makes a
// failure print the offending lines. A line that matches two prefixes appears twice, so prefixes
// should not overlap.
std::vector<std::string> TraceLinesStartingWith(const std::vector<std::string>& lines,
                                                const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    for (const std::string& p : prefixes)
      if (l.starts_with(p)) out.push_back(l);
  return out;
}

// The shipped tile files as the game's own reader takes them: every element becomes a tile,
// every child sets a field, and no value is one that the reader turns into something else.
TEST(ShippedContent, EveryTileElementReadsAsWritten) {
  engine::SetAppFolder("");
  test::ResetWorld();
  testsupport::ScopedTraceCapture capture;
  // Capture is already on at this point, so parse errors traced while the files are read are
  // recorded.
  const std::string bitsFolder = engine::AppFolder() + "Data/Bits/";
  XmlDocuments files = ReadTileFiles(bitsFolder);
  EXPECT_EQ(TraceLinesStartingWith(engine::TakeTraceLines(), {"[XML ERROR"}), std::vector<std::string>{});
  ASSERT_FALSE(files.empty());

  // The fields grouped by how the reader converts their text. A field in none of these sets,
  // palette aside, needs a value but its content is not checked here.
  const std::set<std::string> integers{"hardness", "fps", "sw"};
  const std::set<std::string> reals{"mass", "friction", "bouncy", "glue_buttom"};
  const std::set<std::string> booleans{"edge_in_game", "fallingblock", "logic",     "hideeditor",
                                       "solid",        "ladder",       "glue_sides"};
  // Sums the elements of the groups, to be compared with the size of the published registry at the
  // end.
  size_t elements = 0;
  for (const auto& [group, file] : files) {
    SCOPED_TRACE(group);
    EXPECT_TRUE(engine::IsSafeFileName(group)) << "the loader refuses the pictures of this group";
    // A fresh registry for each group lets its size be compared with the number of elements in
    // that group's file.
    Bits::Registry read;
    Bits::ReadGroup(group, *file, read);
    size_t inGroup = 0;
    for (pugi::xml_node element : file->document_element().child("bits").children()) {
      // Skips nodes that are not elements, which would otherwise upset the count.
      if (element.type() != pugi::node_element) continue;
      ++inGroup;
      const std::string own = element.attribute("name").value();
      SCOPED_TRACE(own);
      EXPECT_STREQ(element.name(), "bit");
      EXPECT_TRUE(read.count(group + "-" + own)) << "the reader skips this tile";
      EXPECT_TRUE(engine::IsSafeFileName(own)) << "the loader refuses the pictures of this tile";
      for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string field = child.name();
        const Field<Bit>* f = Bits::Table().Find(field);
        // Find gives null for an unknown name. A known field such as w is refused as well, because
        // the game computes it and ignores it in the file.
        EXPECT_TRUE(f && f->FromFile()) << "<" << field << "> is no field of a tile and is ignored";
        pugi::xml_attribute value = child.attribute("value");
        EXPECT_TRUE(value) << "<" << field << "> has no value";
        const std::string text = value.value();
        double number = 0;
        if (booleans.count(field)) {
          // Writing "false" would read as true, so a flag that should be off has to be left out
          // altogether.
          EXPECT_EQ(text, "true") << "<" << field << "> is true whatever its value";
        } else if (field == "palette") {
          EXPECT_TRUE(text == "true" || text == "false") << "palette \"" << text << "\"";
        } else if (reals.count(field)) {
          // Text that is no decimal number would silently become 0.
          EXPECT_TRUE(engine::ParseDecimal(text, number)) << field << " \"" << text << "\" reads as 0";
        } else if (integers.count(field)) {
          // The reader cuts fractions: 4.5 would become 4, and here trunc(4.5) = 4 differs from
          // 4.5, so the test fails.
          EXPECT_TRUE(engine::ParseDecimal(text, number) && number == std::trunc(number))
              << field << " \"" << text << "\" is no whole number";
        }
      }
    }
    // The registry keeps one record per name, so a duplicate leaves it smaller than the element
    // count.
    EXPECT_EQ(read.size(), inGroup) << "two tiles of one name: the later replaces the earlier";
    // Every picture is one the loader lists for a tile; anything else (a gap in the numbered
    // alternatives, a misspelt name) is never loaded.
    std::set<std::string> listed;
    const std::string sprites = bitsFolder + group + "/sprites/";
    for (const auto& [name, bit] : read) {
      const std::string own = OwnName(*bit);
      for (const char* extra : {"", "_wide", "_model"}) listed.insert(own + extra + ".png");
      // Follows the loader's rule of counting up from 0 to the first gap: with _0, _1 and _3
      // present, the loop ends at 2 and _3 is reported below as unused.
      for (int k = 0; engine::FileExists(sprites + own + "_" + std::to_string(k) + ".png"); ++k)
        listed.insert(own + "_" + std::to_string(k) + ".png");
    }
    for (const std::string& picture : engine::ListFiles(sprites))
      EXPECT_TRUE(listed.count(picture)) << "sprites/" << picture << " is never loaded";
    elements += inGroup;
  }

  // The same files now go through staging and publication together, which is what resolves the
  // links.
  Bits::GetAllBits(files);
  Bits::Clean();
  ASSERT_TRUE(Bits::BITS);
  EXPECT_EQ(Bits::BITS->size(), elements);
  // Links() pairs the member that holds a link's text with the member that holds its record, so
  // one loop covers the link fields. A text that is set must have led to a live record.
  for (const auto& [name, bit] : *Bits::BITS)
    for (const Bits::LinkField& link : Bits::Links())
      if (!((*bit).*link.text).empty()) {
        EXPECT_TRUE(((*bit).*link.record).lock()) << name << " " << link.name << " " << (*bit).*link.text;
      }
  test::ResetWorld();
}

// Every shipped map through the game's start: the loader's reads and picture listing, the map
// analysis, the picture cut and the map reader. Nothing the files hold may be skipped, and no
// two cells of a map may cover one position.
TEST(ShippedContent, EveryShippedMapLoadsWithNothingSkipped) {
  engine::SetAppFolder("");
  testsupport::ScopedEngine installed;
  // Passing the loader its own value changes nothing now, but makes the guard put it back at the
  // end, after the loop has replaced it with lambdas that refer to locals of one iteration.
  testsupport::ScopedValue loader(Load::movieLoader, Load::movieLoader);
  const std::string app = engine::AppFolder();
  int maps = 0;
  for (const std::string& season : engine::ListFolders(app + "Maps")) {
    if (season.starts_with("PREFAB")) continue;
    for (const std::string& file : engine::ListFiles(app + "Maps/" + season)) {
      // The name without its last four characters: "12.xml" gives "12", and a name of four
      // characters or fewer gives an empty text.
      const std::string stem = file.size() > 4 ? file.substr(0, file.size() - 4) : "";
      // Only stems made of digits go on, because std::stoi below would throw on a text that does
      // not start with a number.
      if (stem.empty() || file.substr(stem.size()) != ".xml" ||
          stem.find_first_not_of("0123456789") != std::string::npos)
        continue;
      SCOPED_TRACE(season + "/" + file);
      ++maps;
      test::ResetWorld();
      // A new capture for each map; its destructor discards leftover lines, so one map's messages
      // are not charged to the next.
      testsupport::ScopedTraceCapture capture;
      std::vector<std::string> movieRequests;
      Load::movieLoader = [&](const std::string& path, MovieDone) { movieRequests.push_back(path); };

      Load load(nullptr, season, std::stoi(stem), "");
      ASSERT_TRUE(load._mapXML);
      const pugi::xml_node root = load._mapXML->document_element();
      ASSERT_STREQ(root.name(), "map") << "the map file does not parse";
      Bits::GetAllBits(load.allbits);
      MapSettings::ReadMapSettings(*load._mapXML);
      MapBitsReader::GetAllMapBits(*load._mapXML);
      MapBodyAnalyser::FillBodyUseList(*load._mapXML, {"hero"}, "goose");
      load.BitmapLoad();
      // The pictures complete while the engine's loop runs, so up to five frames are given to it,
      // ending early once the request arrives.
      for (int i = 0; i < 5 && movieRequests.empty(); ++i) engine::Get().loop.RunFrame();
      ASSERT_FALSE(movieRequests.empty()) << "the tile pictures never completed";
      // No packer is passed; what matters here is the size that the cut writes into each tile,
      // checked further down.
      BitsAtlas::MakeAtlas(load._bitsSprite, nullptr);
      BitsAtlas::CleanAtlas();
      MapSettings::SetLayers();
      MapReader::ReadMapData(*load._mapXML);
      Map::FlushMap();

      // Limits failed loads to tile pictures; other failed loads do not fail this test.
      const std::string tilePictures = "[LOAD FAILED " + app + "Data/Bits/";
      EXPECT_EQ(TraceLinesStartingWith(engine::TakeTraceLines(),
                                       {"[XML ERROR", "(*)[Bit BDE", "[Bit DNE", "[Bit STRIP", "[Bit PICTURE",
                                        "[MAP", tilePictures}),
                std::vector<std::string>{});
      // A tile whose base picture was not found keeps a width of 0.
      for (const auto& [name, bit] : *Bits::BITS) EXPECT_TRUE(bit->w > 0 && bit->h > 0) << name << " uncut";

      // Counts the cells as written in the file: the children of each column in each layer.
      size_t cells = 0;
      for (pugi::xml_node layer : root.child("bits").children())
        for (pugi::xml_node x : layer.children())
          cells += std::distance(x.children().begin(), x.children().end());
      // Counts what the map holds from the file. Link cells, cells marked auto_ and the layer over
      // the bodies are left out, as they have no element of their own. If a second tile replaces
      // one at the same position, this total falls below the number written.
      size_t stored = 0;
      for (int z : Map::Layers())
        if (z != MapSettings::OVERBODYLAYER)
          for (const MapBitPtr& c : Map::LayerCells(z)) stored += !c->IsLink() && !c->auto_;
      EXPECT_EQ(stored, cells) << "cells lost: unknown tiles, or tiles placed over each other";
      size_t triggers =
          std::distance(root.child("triggers").children().begin(), root.child("triggers").children().end());
      EXPECT_EQ(Map::TRIGGERS->size(), triggers);
      size_t bodies =
          std::distance(root.child("bodys").children().begin(), root.child("bodys").children().end());
      EXPECT_EQ(MapReader::bodys.size(), bodies);
      // Comes after the last use of load and the map's XML, whose nodes the counts above still
      // read.
      load.CleanData();
    }
  }
  EXPECT_GT(maps, 0);
  test::ResetWorld();
}

}  // namespace
}  // namespace world
