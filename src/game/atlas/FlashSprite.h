#pragma once
// FlashSprite: the game atlas of one level, packed at its start. Every picture a level shows is
// drawn from the level's movies, tile pictures and background into one sheet, in a fixed order
// that fixes every region's place: tiles, interface, effects, bodies, particles, bullets, the
// background ("backstage"), then the glyphs of both fonts. The regions live in a table; the
// region list text is kept beside it for tools and tests.
//
// Content that is missing (a movie, scene, label or marker) is traced once by name and drawn as
// nothing, so a level still starts; Problems() lists it for the shipped content's check.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Movie.h"
#include "engine/Picture.h"
#include "shell/FontMaker.h"
#include "shell/RegionList.h"
#include "shell/ShelfPacker.h"
#include "world/BitsAtlas.h"
#include "world/MovieLoader.h"

namespace engine {
class TextureAtlas;
}
namespace world {
class Load;
}

namespace game {

// What the builder draws from, as the content loader leaves it.
struct AtlasSources {
  const world::BitsAtlas::Pictures* tiles = nullptr;
  // "guimodel", "fx", "bodymodels", "playermodel", "particals", "bullets".
  std::map<std::string, world::MovieHandle> models;
  const engine::Picture* background = nullptr;
  world::MovieHandle gorb, pixomamoder;

  static AtlasSources From(world::Load& load);
};

class FlashSprite {
 public:
  static constexpr int kRowLimit = shell::ShelfPacker::kAtlasLimit;  // `max`
  // The largest texture the renderers take on a side; a bigger sheet is refused.
  static constexpr int kMaxSheetSide = 8192;

  // With drawoncall the whole level sheet is built; without it only the pixel font's glyphs are
  // placed and the caller (the editor) adds its own pictures with Place and DrawMc.
  explicit FlashSprite(bool drawoncall, const AtlasSources& sources);
  FlashSprite(const FlashSprite&) = delete;
  FlashSprite& operator=(const FlashSprite&) = delete;

  // Shelf-packs one picture under a region name (an empty picture takes one transparent pixel,
  // so the name still exists).
  engine::IntRect Place(const engine::Picture& picture, const std::string& name);
  // Shelf-packs one glyph without a region; FontMaker writes the place into its description.
  engine::IntRect CharPlace(engine::Picture picture);
  // Frame 1 of every scene of the movie under the scene's name.
  void DrawMc(engine::Movie& movie);

  // The pixels of every placed picture together, and the sheet's extent.
  long long PlacedPixels() const;
  int SheetWidth() const { return packer_.Width(); }
  int SheetHeight() const { return packer_.Height(); }

  // The packer's state: next x in the row, the row's top, the row's tallest picture.
  int curX() const { return packer_.CurX(); }
  int curY() const { return packer_.CurY(); }
  int maxY() const { return packer_.MaxY(); }

  // One shelf row of the sheet, for authors weighing what their pictures cost: its top, the band
  // of sheet rows it takes (its tallest picture and the gap below), how many pictures and pixels
  // it holds, the sheet pixels of its band that no picture covers, and the first of its tallest
  // pictures ("glyph" for a font's).
  struct Row {
    int top = 0, band = 0, height = 0, count = 0;
    long long pixels = 0, unused = 0;
    std::string tallest;
  };
  // The rows in order; their bands add up to the sheet's height. Empty after Clean().
  std::vector<Row> Rows() const;

  // The composed sheet (made once and kept until another picture is placed). Empty, with
  // Error() set, when it is larger than kMaxSheetSide on a side.
  const engine::Picture& bitmapdata();
  // The region list, closed; may be read any number of times.
  std::string aXML() const { return xml_.Text(); }
  // Region name -> place, in the order placed (a repeated name keeps its first place).
  const std::vector<std::pair<std::string, engine::IntRect>>& Regions() const { return regions_; }
  const engine::IntRect* Region(const std::string& name) const;
  // The game atlas on a texture of the sheet (empty atlas when the sheet was refused).
  std::unique_ptr<engine::TextureAtlas> MakeTextureAtlas();

  std::optional<shell::FontMaker> fF;       // the gorb font's glyphs in this sheet
  std::optional<shell::FontMaker> pixomaF;  // the pixel font's glyphs in this sheet

  // Missing content, each named once ("bodymodels: scene zarn", ...).
  const std::vector<std::string>& Problems() const { return problems_; }
  void Missing(const std::string& what);
  const std::string& Error() const { return error_; }

  // The movie of that key, or null with the problem noted.
  engine::Movie* Model(const std::string& key);

  void Clean();

 private:
  AtlasSources sources_;
  shell::ShelfPacker packer_{kRowLimit};
  shell::RegionList xml_;
  std::vector<std::pair<std::string, engine::IntRect>> regions_;
  std::map<std::string, size_t> index_;
  std::vector<shell::PlacedPicture> placed_;
  std::optional<engine::Picture> sheet_;
  std::vector<std::string> problems_;
  std::set<std::string> noted_;
  std::string error_;
};

}  // namespace game
