/*
 * Checks a sprite sheet built from small vector movies written as text in this file. A fixture
 * hands those movies, with a plain background picture, to the sheet as its sources, and tests fill
 * the static lists of bodies, weapons and effects beforehand. Building the sheet draws the frames,
 * packs them into rows and writes measurements such as pivots, fire points and frame counts back
 * into the same records. Tests therefore fill the lists first, build the sheet second, and then
 * read the regions, the pixels, the trace lines and the records. A last test covers how a body
 * clip hands its frames back to the body.
 */
#include "game/atlas/FlashSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Display.h"
#include "engine/Trace.h"
#include "game/Fx.h"
#include "game/GameTestSupport.h"
#include "game/Weapon.h"
#include "game/atlas/BodyFromModel.h"
#include "game/atlas/BodyMc.h"
#include "game/bodys/BodyMaker.h"
#include "game/fx/FxChipper.h"
#include "world/Bits.h"

namespace game {
namespace {

// Wraps the body in a root element and parses it. A parse failure is reported with the parser's
// own message, but the test goes on and the caller gets a null pointer: gtest's fatal ASSERT forms
// cannot be used in a function that returns a value.
std::shared_ptr<engine::Movie> Movie(const std::string& body) {
  std::string error;
  auto m = engine::ParseMovie("<movie>" + body + "</movie>", "", "fixture", &error);
  EXPECT_TRUE(m) << error;
  return m;
}

// A filled rectangle child.
std::string Box(int x, int y, int w, int h, const std::string& fill, const std::string& name = "") {
  // The corners run top left, top right, bottom right, bottom left. Box(4, 0, 2, 2, ...) gives
  // "4,0 6,0 6,2 4,2", so the far edges are x + w and y + h.
  std::string pts = std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(x + w) + "," +
                    std::to_string(y) + " " + std::to_string(x + w) + "," + std::to_string(y + h) + " " +
                    std::to_string(x) + "," + std::to_string(y + h);
  // The name attribute is written only when a name is given; the "skin" shape of the custom hero
  // test is the one that needs it.
  return "<shape" + (name.empty() ? "" : " name='" + name + "'") + " points='" + pts + "' fill='" + fill +
         "'/>";
}

// A marker that fixes a frame's size without drawing anything. It is why the first frame of
// "boom", which holds no shape, still becomes a region of 10 x 8.
std::string Canvas(int w, int h) {
  return "<marker name='canvas' width='" + std::to_string(w) + "' height='" + std::to_string(h) + "'/>";
}

// The sizes are chosen for the packing tests: 1990 is wide enough that neither "arrows" before it
// nor "fire" after it can share its row. Changing any of them moves nearly every place in the
// expected lists.
const std::string kGui = "<scene name='arrows'><frame>" + Box(0, 0, 64, 64, "#804020") +
                         "</frame></scene><scene name='wide'><frame>" + Box(0, 0, 1990, 2, "#102030") +
                         "</frame></scene><scene name='fire'><frame>" + Box(0, 0, 12, 12, "#FF0000") +
                         "</frame></scene>";

// Only "boom" has a record in the tests, so "puff" shows that a scene without a record in Fx::list
// gets no region.
const std::string kFx = "<scene name='boom'><frame>" + Canvas(10, 8) +
                        "<marker name='center' x='3' y='6'/></frame><frame>" + Canvas(10, 8) +
                        Box(0, 0, 4, 4, "#FFFF00") + "</frame></scene><scene name='puff'><frame>" +
                        Box(0, 0, 6, 4, "#FFFFFF") + "</frame></scene>";

// "human": a two-kind model (stand and run) with a variant part clip; "boss": size from the art,
// markers inside the first child clip, and a kind whose frames are a deepframe clip's.
const std::string kBodymodels =
    "<clip id='leg'><frame>" + Box(0, 0, 2, 2, "#FF0000") + "</frame><frame>" + Box(0, 0, 2, 2, "#0000FF") +
    "</frame></clip>"
    "<clip id='core'><frame>" +
    Canvas(20, 30) +
    "<marker name='fp' x='15' y='5'/><marker name='$killzone' x='2' y='4' width='6' "
    "height='8'/></frame></clip>"
    "<clip id='deep'><frame><marker name='deepframe'/>" +
    Canvas(20, 30) + Box(0, 0, 1, 1, "#110000") + "</frame><frame><marker name='deepframe'/>" +
    Canvas(20, 30) + Box(0, 0, 1, 1, "#220000") + "</frame><frame><marker name='deepframe'/>" +
    Canvas(20, 30) + Box(0, 0, 1, 1, "#330000") +
    "</frame></clip>"
    "<scene name='human'>"
    "<frame label='human_stand'>" +
    Canvas(16, 24) + "<clip name='leg' symbol='leg' x='4' y='20'/><marker name='fp' x='10' y='4'/></frame>" +
    "<frame label='human_run'>" + Canvas(16, 24) + "<clip name='leg' symbol='leg' x='5' y='20'/></frame>" +
    "<frame>" + Canvas(16, 24) + "<clip name='leg' symbol='leg' x='6' y='20'/></frame>" +
    "<frame label='human_face'>" + Box(0, 0, 16, 16, "#00FF00") + Canvas(16, 24) +
    "<clip name='leg' symbol='leg' x='4' y='10'/></frame>" +
    "</scene>"
    "<scene name='boss'>"
    "<frame label='boss_stand'><clip name='core' symbol='core'/><marker name='$sp1' x='1' y='2'/></frame>"
    "<frame label='boss_run'><clip name='deep' symbol='deep'/></frame>"
    "<frame label='boss_face'>" +
    Canvas(16, 16) +
    "</frame>"
    "</scene>"
    "<scene name='shapes'><frame label='shape_tank'><shape points='0,0 8,0 8,4'/></frame></scene>";

// One scene with several frames and one with a single frame, because the region names differ:
// "pt_spark1" to "pt_spark3" are numbered from 1, while "pt_blood" carries no number.
const std::string kParticals = "<scene name='spark'><frame>" + Box(0, 0, 1, 1, "#FFFFFF") +
                               "</frame><frame>" + Box(0, 0, 2, 1, "#FFFFFF") + "</frame><frame>" +
                               Box(0, 0, 3, 1, "#FFFFFF") + "</frame></scene><scene name='blood'><frame>" +
                               Box(0, 0, 2, 2, "#AA0000") + "</frame></scene>";

// "basic" is the scene drawn for a weapon whose own sprite is not in the movie. The "pxpy" marker
// gives the weapon's pivot and stands only in the first frame of "bullet".
const std::string kBullets = "<scene name='basic'><frame>" + Box(0, 0, 3, 3, "#FFFFFF") +
                             "<marker name='pxpy' x='1' y='1'/></frame></scene>"
                             "<scene name='bullet'><frame>" +
                             Box(0, 0, 6, 2, "#FFAA00") + "<marker name='pxpy' x='5' y='1'/></frame><frame>" +
                             Box(0, 0, 6, 2, "#FFFF00") + "</frame></scene>";

// Makes a body record as the sheet expects it before drawing. The sprite text is the prefix of the
// region names: model "human" and name "solder" give "b-human-solder", then
// "b-human-solder_stand_00".
BodyPtr Template(const std::string& name, const std::string& model, double w, double h) {
  auto b = std::make_shared<Body>();
  b->name = name;
  b->model = model;
  b->sprite = "b-" + model + "-" + name;
  b->width = w;
  b->height = h;
  return b;
}

// Makes a weapon record. Several weapons may name the same bullet sprite, and the type also
// matters to the body art, where a "kick" weapon changes the slot that is dressed.
WeaponPtr Gun(const std::string& name, const std::string& sprite, const std::string& type = "gun") {
  auto w = std::make_shared<Weapon>();
  w->name = name;
  w->bullet_sprite = sprite;
  w->type = type;
  return w;
}

// Holds what the sheets are built from. The background is passed by address, so it has to live as
// long as the sources that point to it; as a fixture member it outlasts every sheet made inside a
// test body.
class AtlasTest : public test::GameTest {
 protected:
  void TearDown() override {
    // The tile registry is static and one test replaces it, so it is emptied here, ahead of the
    // base fixture's own teardown.
    world::Bits::Clean();
    test::GameTest::TearDown();
  }
  // Parses all the movies afresh on each call. A test that wants another background or player
  // movie has to change the member before calling this, or change the returned copy afterwards.
  // Tiles and font movies are left unset.
  AtlasSources Sources() {
    AtlasSources s;
    s.models = {{"guimodel", Movie(kGui)},          {"fx", Movie(kFx)},
                {"bodymodels", Movie(kBodymodels)}, {"particals", Movie(kParticals)},
                {"bullets", Movie(kBullets)},       {"playermodel", Movie(kPlayer)}};
    s.background = &background;
    return s;
  }
  // Compares whole lines, so the expected text must include the brackets and match exactly; a part
  // of a line does not count.
  static bool Traced(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
  }
  testsupport::ScopedTraceCapture traces;
  engine::Picture background{1024, 4, {10, 20, 30, 255}};
  // Just enough for the movie to parse: one empty, labelled frame. The custom hero test puts a
  // full player in its place before asking for the sources.
  static inline std::string kPlayer = "<scene name='player'><frame label='player_stand'/></scene>";
};

// Pins the build order, the names and the places: tiles, interface, effects, bodies, particles,
// bullets, background (with its three strips), in that order; "wide" does not fit beside
// "arrows", so "fire" starts the second row one pixel below "arrows".
TEST_F(AtlasTest, GoldenRegionList) {
  auto fx = std::make_shared<Fx>();
  fx->name = "boom";
  Fx::list["boom"] = fx;
  BodyMaker::list["solder"] = Template("solder", "human", 10, 20);
  // Two guns share one sprite, one names a sprite the movie lacks, and a "kick" weapon names the
  // shared sprite again. The sheet must still hold a single set of "bl_bullet" frames.
  Weapon::List["w1"] = Gun("w1", "bullet");
  Weapon::List["w2"] = Gun("w2", "bullet");
  Weapon::List["w3"] = Gun("w3", "nosuch");
  Weapon::List["w4"] = Gun("w4", "bullet", "kick");
  auto dirt = std::make_shared<world::Bit>();
  dirt->name = "ground-dirt";
  dirt->pack = "ground";
  world::Bits::BITS = std::make_unique<world::Bits::Registry>(world::Bits::Registry{{"ground-dirt", dirt}});
  world::BitsAtlas::Pictures tiles{{"ground-dirt", engine::Picture(16, 16, {1, 2, 3, 255})}};
  AtlasSources s = Sources();
  s.tiles = &tiles;
  FlashSprite sheet(true, s);
  EXPECT_EQ(sheet.aXML(), sheet.aXML());
  // Neighbours are one pixel apart: the tile is 16 wide, so "arrows" starts at 17. "wide" would
  // start at 82 and end at 2072, so it opens a row at 65. The three strips are parts of the
  // background, not new places: front covers 133 to 633, back 633 to 1133, and sky starts at 1134,
  // leaving 1024 - 1001 = 23 pixels up to the same right edge.
  EXPECT_EQ(sheet.aXML(),
            "<TextureAtlas>\n"
            "<SubTexture name='ground-dirt_0' x='0'  y='0' width='16' height='16' />\n"
            "<SubTexture name='arrows' x='17'  y='0' width='64' height='64' />\n"
            "<SubTexture name='wide' x='0'  y='65' width='1990' height='2' />\n"
            "<SubTexture name='fire' x='0'  y='68' width='12' height='12' />\n"
            "<SubTexture name='fx_boom_00' x='13'  y='68' width='10' height='8' />\n"
            "<SubTexture name='fx_boom_01' x='24'  y='68' width='10' height='8' />\n"
            "<SubTexture name='b-human-solder_stand_00' x='35'  y='68' width='16' height='24' />\n"
            "<SubTexture name='b-human-solder_run_00' x='52'  y='68' width='16' height='24' />\n"
            "<SubTexture name='b-human-solder_run_01' x='69'  y='68' width='16' height='24' />\n"
            "<SubTexture name='herocustomface-solder' x='86'  y='68' width='16' height='16' />\n"
            "<SubTexture name='pt_spark1' x='103'  y='68' width='1' height='1' />\n"
            "<SubTexture name='pt_spark2' x='105'  y='68' width='2' height='1' />\n"
            "<SubTexture name='pt_spark3' x='108'  y='68' width='3' height='1' />\n"
            "<SubTexture name='pt_blood' x='112'  y='68' width='2' height='2' />\n"
            "<SubTexture name='bl_bullet_00' x='115'  y='68' width='6' height='2' />\n"
            "<SubTexture name='bl_bullet_01' x='122'  y='68' width='6' height='2' />\n"
            "<SubTexture name='bl_nosuch_00' x='129'  y='68' width='3' height='3' />\n"
            "<SubTexture name='backstage' x='133'  y='68' width='1024' height='4' />\n"
            "<SubTexture name='backstage_front' x='133'  y='68' width='500' height='4' />\n"
            "<SubTexture name='backstage_back' x='633'  y='68' width='500' height='4' />\n"
            "<SubTexture name='backstage_sky' x='1134'  y='68' width='23' height='4' />\n"
            "</TextureAtlas>");
  // What the art told the records.
  EXPECT_EQ(fx->w, 10);
  EXPECT_EQ(fx->h, 8);
  // The pivot comes from the "center" marker of the first frame, in that frame's own coordinates.
  EXPECT_EQ(fx->pX, 3);
  EXPECT_EQ(fx->pY, 6);
  // Both weapons must get the pivot although their shared sprite is on the sheet only once.
  for (const char* w : {"w1", "w2"}) {
    EXPECT_EQ(Weapon::List[w]->pX, 5) << w;
    EXPECT_EQ(Weapon::List[w]->pY, 1) << w;
  }
  // The sprite is missing, so the pivot is that of the "basic" scene, whose 3 x 3 picture is
  // stored under the missing sprite's name as "bl_nosuch_00".
  EXPECT_EQ(Weapon::List["w3"]->pX, 1);
  EXPECT_EQ(FxChipper::PartsOf("spark"), 3);
  EXPECT_EQ(FxChipper::PartsOf("blood"), 1);
  auto lines = engine::TakeTraceLines();
  EXPECT_TRUE(Traced(lines, "[Bullet DNE: nosuch]"));
  const engine::Picture& bitmap = sheet.bitmapdata();
  // The width is that of the widest row, and the height is 68 + 24 = 92: the last row starts at
  // 68, its tallest pictures are the 24 pixel bodies, and no gap is added below it.
  EXPECT_EQ(bitmap.Width(), 1990);
  EXPECT_EQ(bitmap.Height(), 92);
  EXPECT_EQ(&bitmap, &sheet.bitmapdata());  // composed once
  // "arrows" starts at (17, 0), so this is its own pixel (3, 1) and proves that the art lands
  // where the region list says.
  EXPECT_EQ(bitmap.At(20, 1), (engine::Pixel{0x80, 0x40, 0x20, 255}));
}

// The row summary accounts for every sheet pixel: "arrows" alone sets the first row, "wide" the
// second, and a background taller than the rest of its row the third (named by its region, not
// by a strip that starts at the same corner).
TEST_F(AtlasTest, RowsAccountForTheWholeSheet) {
  // Must be set before Sources() is called and the sheet is built. At 40 pixels the background is
  // taller than "fire", so it decides the height of the third row.
  background = engine::Picture(1024, 40, {10, 20, 30, 255});
  FlashSprite sheet(true, Sources());
  const std::vector<FlashSprite::Row> rows = sheet.Rows();
  ASSERT_EQ(rows.size(), 3u);
  const int w = sheet.SheetWidth();
  EXPECT_EQ(w, 1990);
  struct Want {
    int top, band, count;
    long long pixels;
    const char* tallest;
  };
  // A band includes the one pixel gap to the next row: 64 + 1 and 2 + 1, but plain 40 for the
  // last. The third row counts "fire", three "spark" frames, "blood" and the background, six in
  // all; the background strips add neither to the count nor to the pixels.
  const Want want[] = {{0, 65, 1, 64 * 64, "arrows"},
                       {65, 3, 1, 1990 * 2, "wide"},
                       {68, 40, 6, 12 * 12 + 1 + 2 + 3 + 4 + 1024 * 40, "backstage"}};
  long long pixels = 0;
  int height = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].top, want[i].top);
    EXPECT_EQ(rows[i].band, want[i].band);
    EXPECT_EQ(rows[i].count, want[i].count);
    EXPECT_EQ(rows[i].pixels, want[i].pixels);
    EXPECT_EQ(rows[i].tallest, want[i].tallest);
    // Unused space is measured over the full sheet width and includes the gaps. For the first row
    // that is 1990 * 65 - 4096 = 125254.
    EXPECT_EQ(rows[i].unused, static_cast<long long>(w) * rows[i].band - rows[i].pixels);
    pixels += rows[i].pixels;
    height += rows[i].band;
  }
  // The bands must add up to the sheet without holes or overlap: 65 + 3 + 40 = 108.
  EXPECT_EQ(height, sheet.SheetHeight());
  EXPECT_EQ(pixels, sheet.PlacedPixels());
  sheet.Clean();
  EXPECT_TRUE(sheet.Rows().empty());
}

TEST_F(AtlasTest, BodyKindsPivotsAndMarkers) {
  BodyPtr solder = Template("solder", "human", 10, 20);
  // Selects the variant of the part clips, counted from 1: 2 means the second, blue frame of
  // "leg". The tank keeps the default and stays red.
  solder->mframe = 2;
  BodyPtr boss = Template("bigboss", "boss", 4, 4);
  boss->boss = true;
  boss->mframe = 2;
  BodyPtr tank = Template("tank", "human", 10, 20);
  BodyMaker::list = {{"solder", solder}, {"bigboss", boss}, {"tank", tank}};
  FlashSprite sheet(true, Sources());

  // The face is drawn to a region of its own and is not listed among the kinds.
  EXPECT_EQ(*solder->frames, (std::vector<std::string>{"stand", "run"}));
  // Half of the 16 pixel canvas, and below it the middle of a body standing on the bottom edge: a
  // body of height 20 in a frame of 24 has its middle at 24 - 10 = 14.
  EXPECT_EQ(solder->frame_wide, 8);
  EXPECT_EQ(solder->frame_hight, 24 - 10);
  // "fp" at the top of the stand frame: (mx - W/2, my - (H - bh) - bh/2).
  EXPECT_EQ(solder->firePointX, 10 - 8);
  EXPECT_EQ(solder->firePointY, 4 - 4 - 10);
  EXPECT_FALSE(solder->fzx_csvector);
  // The outline is found through the label "shape_tank", made from the body's name and not from
  // its model; the solder shares the model but has no such label, so it gets none. The three
  // points are kept as drawn.
  ASSERT_TRUE(tank->fzx_csvector);
  EXPECT_EQ(tank->fzx_csvector->size(), 3u);
  EXPECT_EQ((*tank->fzx_csvector)[1].x, 8);

  // mframe 2 turns the part clip to its blue frame; the leg stands at (4, 20) in the stand frame.
  auto atlas = sheet.MakeTextureAtlas();
  const engine::IntRect* stand = sheet.Region("b-human-solder_stand_00");
  ASSERT_TRUE(stand);
  EXPECT_EQ(sheet.bitmapdata().At(stand->x + 4, stand->y + 20), (engine::Pixel{0, 0, 255, 255}));
  const engine::IntRect* tankStand = sheet.Region("b-human-tank_stand_00");
  ASSERT_TRUE(tankStand);
  EXPECT_EQ(sheet.bitmapdata().At(tankStand->x + 4, tankStand->y + 20), (engine::Pixel{255, 0, 0, 255}));

  // The boss takes its size from the art; "fp" inside the first child clip is measured from the
  // middle of the body, "$killzone" likewise; "$sp1" at the top uses the stand formula.
  EXPECT_EQ(boss->width, 20);
  EXPECT_EQ(boss->height, 30);
  EXPECT_EQ(boss->firePointX, 15 - 10);
  EXPECT_EQ(boss->firePointY, 5 - 15);
  ASSERT_TRUE(boss->static_additional->killzone);
  EXPECT_EQ(boss->static_additional->killzone->x, 2 - 10);
  EXPECT_EQ(boss->static_additional->killzone->y, 4 - 15);
  EXPECT_EQ(boss->static_additional->killzone->width, 6);
  EXPECT_EQ(boss->static_additional->killzone->height, 8);
  ASSERT_TRUE(boss->static_additional->sp1);
  // (measured with the body's height before the art's)
  EXPECT_EQ(boss->static_additional->sp1->x, 1 - 10);
  // With the old height of 4 the middle lies at 30 - 2 = 28, so y is 2 - 28 = -26. The new height
  // of 30 would give -13, so the order of measuring and resizing shows in this value.
  EXPECT_EQ(boss->static_additional->sp1->y, 2 - (30 - 4) - 2);
  EXPECT_FALSE(solder->static_additional->killzone);  // each template its own points
  // The deepframe clip's three frames are the kind's.
  EXPECT_EQ(*boss->frames, (std::vector<std::string>{"stand", "run"}));
  // The scene holds a single "boss_run" frame; the three names come from the three frames of the
  // clip marked "deepframe".
  EXPECT_EQ(atlas->GetNames("b-boss-bigboss_run_").size(), 3u);
  // The variant turns the part clips, never the deepframe clip: its frames start from the first.
  const engine::IntRect* deep = sheet.Region("b-boss-bigboss_run_00");
  ASSERT_TRUE(deep);
  // 0x11 is the red of the clip's first frame. If the variant 2 were applied to this clip, the
  // value would be 0x22.
  EXPECT_EQ(sheet.bitmapdata().At(deep->x, deep->y).r, 0x11);
  // The face shows the variant too.
  const engine::IntRect* face = sheet.Region("herocustomface-solder");
  ASSERT_TRUE(face);
  EXPECT_EQ(sheet.bitmapdata().At(face->x + 4, face->y + 10), (engine::Pixel{0, 0, 255, 255}));
}

// A custom hero in its items: the weapon of a melee hero goes to the cold-weapon slot, the skin
// takes the hero's colour with its own alpha, the head part shows the worn item; the face too.
TEST_F(AtlasTest, DressingACustomHero) {
  kPlayer =
      "<clip id='arms'><frame label='none'/><frame label='axe'>" + Box(0, 0, 2, 2, "#FF0000") +
      "</frame></clip>"
      "<clip id='hats'><frame label='cap'>" +
      Box(0, 0, 2, 2, "#00FF00") + "</frame><frame label='helmet'>" + Box(0, 0, 2, 2, "#0000FF") +
      "</frame></clip>"
      "<clip id='head'><frame>" +
      Box(0, 0, 2, 2, "#FFFFFF80", "skin") +
      "<clip name='wear' symbol='hats' x='0' y='2'/></frame></clip>"
      "<scene name='player'>"
      "<frame label='player_stand'>" +
      Canvas(16, 16) +
      "<clip name='weapon' symbol='arms' x='0' y='0'/><clip name='coldweapon' symbol='arms' x='4' y='0'/>"
      "<clip name='hea' symbol='head' x='8' y='0'/></frame>"
      "<frame label='player_face'>" +
      Canvas(16, 16) + "<clip name='hea' symbol='head' x='8' y='0'/></frame></scene>";
  // Its "kick" type is what makes the hero a melee one: the "weapon" clip is turned to "none" and
  // the "coldweapon" clip to the label in myWeapon.
  Weapon::List["fists"] = Gun("fists", "", "kick");
  BodyPtr hero = Template("Bob", "player", 10, 14);
  hero->my = true;
  hero->weapon_name = "fists";
  hero->myWeapon = "axe";
  hero->myHead = "helmet";
  hero->mySkin = 0x336699;
  // Left at a shipped model, a custom hero draws from the shipped bodies.
  BodyPtr plain = Template("Ann", "human", 10, 20);
  plain->my = true;
  BodyMaker::list = {{"Bob", hero}, {"Ann", plain}};
  FlashSprite sheet(true, Sources());
  const engine::Picture& bitmap = sheet.bitmapdata();
  const engine::IntRect* r = sheet.Region("b-player-Bob_stand_00");
  ASSERT_TRUE(r);
  EXPECT_EQ(bitmap.At(r->x + 0, r->y + 0).a, 0);                                     // weapon: "none"
  EXPECT_EQ(bitmap.At(r->x + 4, r->y + 0), (engine::Pixel{255, 0, 0, 255}));         // coldweapon: axe
  // The skin shape is white with alpha 0x80. The colour is replaced by 0x336699 while the alpha
  // stays 128.
  EXPECT_EQ(bitmap.At(r->x + 8, r->y + 0), (engine::Pixel{0x33, 0x66, 0x99, 128}));  // skin
  // The head clip stands at (8, 0) and its "wear" clip at (0, 2) within it, so the worn item
  // appears at (8, 2). The face frame places the head likewise.
  EXPECT_EQ(bitmap.At(r->x + 8, r->y + 2), (engine::Pixel{0, 0, 255, 255}));         // wear: helmet
  const engine::IntRect* face = sheet.Region("herocustomface-Bob");
  ASSERT_TRUE(face);
  EXPECT_EQ(bitmap.At(face->x + 8, face->y + 2), (engine::Pixel{0, 0, 255, 255}));
  EXPECT_TRUE(sheet.Region("b-human-Ann_run_01"));

  // A worn item the art lacks keeps frame 1, noted once.
  hero->myHead = "crown";
  // Takes away the lines of the first sheet, so the count below is about the second one alone.
  engine::TakeTraceLines();
  FlashSprite again(true, Sources());
  const engine::IntRect* r2 = again.Region("b-player-Bob_stand_00");
  ASSERT_TRUE(r2);
  // Green is "cap", the first frame of "hats". Both the stand and the face frame look for the
  // label, yet only one line is traced.
  EXPECT_EQ(again.bitmapdata().At(r2->x + 8, r2->y + 2), (engine::Pixel{0, 255, 0, 255}));
  auto lines = engine::TakeTraceLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[ATLAS MISSING playermodel: label crown of wear]"), 1);
}

// Missing content is named once and drawn as nothing; the rest of the sheet is built.
TEST_F(AtlasTest, MissingContentIsNamedOnce) {
  // Two bodies with the same absent model must leave a single entry in the problem list.
  BodyMaker::list = {{"a", Template("a", "zarn", 10, 10)}, {"b", Template("b", "zarn", 10, 10)}};
  auto fx = std::make_shared<Fx>();
  fx->name = "nofx";
  Fx::list["nofx"] = fx;
  AtlasSources s = Sources();
  s.models.erase("guimodel");
  FlashSprite sheet(true, s);
  // The order follows the build: interface, effects, bodies, then the fonts. Both font entries
  // appear because Sources() sets no font movies.
  EXPECT_EQ(sheet.Problems(),
            (std::vector<std::string>{"movie guimodel", "fx: scene nofx", "bodymodels: scene zarn",
                                      "font gorb", "font pixomamoder"}));
  EXPECT_TRUE(sheet.Region("backstage"));
}

// A kind stops at the scene's end and at 100 frames.
TEST_F(AtlasTest, KindLoopEnds) {
  std::string frames;
  // Only the first of the 105 frames is labelled, so the unlabelled ones after it all belong to
  // "run". Numbering starts at 0, which makes 99 the last name within the limit of 100.
  for (int i = 0; i < 105; ++i)
    frames += "<frame" + std::string(i == 0 ? " label='long_run'" : "") + ">" + Canvas(2, 2) + "</frame>";
  std::string models = "<scene name='long'><frame label='long_stand'>" + Canvas(2, 2) + "</frame>" + frames +
                       "</scene><scene name='next'><frame label='next_stand'>" + Canvas(2, 2) +
                       "</frame></scene>";
  BodyMaker::list = {{"l", Template("l", "long", 2, 2)}};
  AtlasSources s = Sources();
  s.models["bodymodels"] = Movie(models);
  FlashSprite sheet(true, s);
  EXPECT_TRUE(sheet.Region("b-long-l_run_99"));
  EXPECT_FALSE(sheet.Region("b-long-l_run_100"));
  // The stand kind ends at the next label.
  EXPECT_TRUE(sheet.Region("b-long-l_stand_00"));
  EXPECT_FALSE(sheet.Region("b-long-l_stand_01"));
  auto lines = engine::TakeTraceLines();
  EXPECT_TRUE(Traced(lines, "[ATLAS b-long-l_run: more than 100 frames, the rest left out]"));
}

TEST_F(AtlasTest, SheetAboveTheLargestTextureIsRefused) {
  FlashSprite sheet(false, {});
  // One row of pixels, ten wider than the limit. Placing it is accepted; the refusal shows once
  // the picture is asked for, as an empty bitmap, an error text with the size and an atlas without
  // names.
  sheet.Place(engine::Picture(FlashSprite::kMaxSheetSide + 10, 1), "huge");
  EXPECT_TRUE(sheet.bitmapdata().Empty());
  EXPECT_NE(sheet.Error().find(std::to_string(FlashSprite::kMaxSheetSide + 10) + " x 2"), std::string::npos)
      << sheet.Error();
  EXPECT_TRUE(sheet.MakeTextureAtlas()->GetNames().empty());
}

// The editor's sheet: only the pixel font, then its own pictures and every scene of a movie.
TEST_F(AtlasTest, EditorSheet) {
  AtlasSources s;
  std::string glyphs =
      "<scene name='font'><frame label='a'>" + Box(0, 0, 3, 5, "#FFFFFF") + "</frame></scene>";
  s.pixomamoder = Movie(glyphs);
  FlashSprite sheet(false, s);
  ASSERT_TRUE(sheet.pixomaF);
  EXPECT_FALSE(sheet.fF);
  // The id is the character code of the frame label, 97 for "a", and the size is that of the drawn
  // glyph.
  EXPECT_NE(sheet.pixomaF->FontXML.find("<char id='97' x='0' y='0' width='3' height='5'"), std::string::npos);
  auto gui = Movie(kGui);
  sheet.DrawMc(*gui);
  // The glyph takes space on the sheet but is not counted as a region. It is 3 pixels wide, so
  // after the one pixel gap "arrows" starts at x = 4.
  EXPECT_EQ(sheet.Regions().size(), 3u);
  EXPECT_EQ(sheet.Regions()[0].first, "arrows");
  EXPECT_EQ(sheet.Regions()[0].second.x, 4);
}

// The flag is cleared by hand to stand for frames in use, and each way of ending the clip must set
// it again. The local pointer keeps the body alive throughout, so an expired reference means that
// the clip let go of it, not that the body was destroyed.
TEST(BodyMc, GivesTheBodyItsFramesBackHoweverItEnds) {
  auto body = std::make_shared<Body>();
  body->freeFrames = false;
  auto clip = BodyMc::Create({}, body);
  clip->Dispose();
  EXPECT_TRUE(body->freeFrames);
  EXPECT_TRUE(clip->b.expired());
  body->freeFrames = false;
  auto parent = engine::Sprite::Create();
  auto second = BodyMc::Create({}, body);
  parent->AddChild(second);
  // Unlike the first case the clip has a parent here, and CleanMe must also take it off the
  // parent's child list.
  second->CleanMe();
  EXPECT_TRUE(body->freeFrames);
  EXPECT_EQ(parent->NumChildren(), 0);
}

}  // namespace
}  // namespace game
