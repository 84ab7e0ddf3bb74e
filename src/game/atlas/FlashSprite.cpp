/*
 * Packs pictures into one sheet and records where each named one went. The constructor hands
 * itself to the frame builders, which fetch movies and place pictures through it; named pictures
 * and glyphs alike end in CharPlace, where the packer gives out room. The sheet is composed only
 * when bitmapdata is asked for it, and MakeTextureAtlas lays the regions over a texture made from
 * it. Clean drops the pixels, so the texture atlas has to be made before that.
 */
#include "game/atlas/FlashSprite.h"

#include "engine/Display.h"
#include "engine/Trace.h"
#include "game/atlas/BodyFrames.h"
#include "game/atlas/GuiFrames.h"
#include "world/FontLoader.h"
#include "world/Load.h"

namespace game {
namespace {

// The three strips of a regular background picture (columns 0-499, 500-999 and 1001-1023).
constexpr int kBackgroundWidth = 1024;

}  // namespace

AtlasSources AtlasSources::From(world::Load& load) {
  AtlasSources s;
  // Tiles and background are plain pointers into the loader, so it must stay alive while the atlas
  // is built; the movies are held by handles.
  s.tiles = &load._bitsSprite;
  s.models = load.models;
  s.background = &load.background;
  if (world::FontLoader::fontmc) {
    auto& fonts = *world::FontLoader::fontmc;
    if (auto it = fonts.find("gorb"); it != fonts.end()) s.gorb = it->second;
    if (auto it = fonts.find("pixomamoder"); it != fonts.end()) s.pixomamoder = it->second;
  }
  return s;
}

FlashSprite::FlashSprite(bool drawoncall, const AtlasSources& sources) : sources_(sources) {
  if (drawoncall) {
    if (sources_.tiles)
      world::BitsAtlas::MakeAtlas(
          *sources_.tiles, [this](const engine::Picture& p, const std::string& name) { Place(p, name); });
    GuiFrames{*this};
    BodyFrames{*this};
    if (sources_.background && !sources_.background->Empty()) {
      const engine::Picture& back = *sources_.background;
      engine::IntRect at = Place(back, "backstage");
      // A narrower picture lacks the strip columns and gets the "backstage" region alone.
      if (back.Width() >= kBackgroundWidth) {
        int h = back.Height();
        for (auto [name, x, w] :
             {std::tuple{"backstage_front", 0, 500}, std::tuple{"backstage_back", 500, 500},
              std::tuple{"backstage_sky", 1001, 23}}) {
          // The strips are further regions over pixels already placed and take no new room: with
          // the background at x = 100, the sky strip starts at 1101.
          engine::IntRect r{at.x + x, at.y, w, h};
          xml_.Add(name, r);
          // The index is the size before the append, which is the slot the new region takes.
          index_.emplace(name, regions_.size());
          regions_.emplace_back(name, r);
        }
      }
    }
    if (sources_.gorb)
      fF.emplace("gorb", *sources_.gorb, 0,
                 [this](engine::Picture glyph) { return CharPlace(std::move(glyph)); });
    else
      Missing("font gorb");
  }
  if (sources_.pixomamoder)
    pixomaF.emplace("pixomamoder", *sources_.pixomamoder, 0,
                    [this](engine::Picture glyph) { return CharPlace(std::move(glyph)); });
  else
    Missing("font pixomamoder");
}

// A repeated name still takes room and a line in the region list, and the caller gets the new
// place, but lookups by name keep the first one.
engine::IntRect FlashSprite::Place(const engine::Picture& picture, const std::string& name) {
  engine::Picture copy = picture.Empty() ? engine::Picture(1, 1) : picture;
  engine::IntRect r = CharPlace(std::move(copy));
  if (index_.emplace(name, regions_.size()).second) {
    regions_.emplace_back(name, r);
  } else {
    engine::Trace("[ATLAS REGION TWICE " + name + "]");
  }
  xml_.Add(name, r);
  return r;
}

engine::IntRect FlashSprite::CharPlace(engine::Picture picture) {
  engine::IntRect r = packer_.Place(picture.Width(), picture.Height());
  placed_.push_back({std::move(picture), r.x, r.y});
  // A sheet composed earlier lacks this picture, so it is dropped and made again on the next
  // request.
  sheet_.reset();
  return r;
}

void FlashSprite::DrawMc(engine::Movie& movie) {
  for (int scene = 0; scene < movie.NumScenes(); ++scene) {
    movie.GotoFrameNumber(1, scene);
    Place(movie.Draw(), movie.SceneName(scene));
  }
}

const engine::Picture& FlashSprite::bitmapdata() {
  if (!sheet_) {
    // A side of exactly 8192 passes and 8193 is refused.
    if (packer_.Width() > kMaxSheetSide || packer_.Height() > kMaxSheetSide) {
      if (error_.empty()) {
        error_ = "the game atlas is " + std::to_string(packer_.Width()) + " x " +
                 std::to_string(packer_.Height()) + " pixels, larger than the largest texture (" +
                 std::to_string(kMaxSheetSide) + " x " + std::to_string(kMaxSheetSide) + ")";
        engine::Trace("[ATLAS TOO LARGE: " + error_ + "]");
      }
      // The empty picture is kept as the result, so a refused sheet is not checked again until
      // something else is placed.
      sheet_.emplace();
    } else {
      sheet_ = shell::ComposeSheet(placed_);
    }
  }
  return *sheet_;
}

long long FlashSprite::PlacedPixels() const {
  long long n = 0;
  // The cast comes before the multiplication so that large pictures do not overflow int.
  for (const auto& p : placed_) n += static_cast<long long>(p.picture.Width()) * p.picture.Height();
  return n;
}

// Rebuilds the rows from the placed pictures, relying on the pictures of a row sharing one top and
// being stored in packing order.
std::vector<FlashSprite::Row> FlashSprite::Rows() const {
  std::map<std::pair<int, int>, const std::string*> names;  // a region's corner -> its name
  // Where regions share a corner the first name stays, so the background is reported as
  // "backstage" and not as "backstage_front".
  for (const auto& [name, r] : regions_) names.emplace(std::pair{r.x, r.y}, &name);
  std::vector<Row> rows;
  for (const auto& p : placed_) {
    if (rows.empty() || rows.back().top != p.y) rows.emplace_back().top = p.y;
    Row& row = rows.back();
    ++row.count;
    row.pixels += static_cast<long long>(p.picture.Width()) * p.picture.Height();
    // The strict comparison keeps the first of several equally tall pictures.
    if (row.count == 1 || p.picture.Height() > row.height) {
      row.height = p.picture.Height();
      auto it = names.find({p.x, p.y});
      row.tallest = it == names.end() ? "glyph" : *it->second;
    }
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    // A band reaches to the next row's top, and the last one to the sheet's bottom: tops 0 and 34
    // give the first row a band of 34, which on a sheet 100 wide is 3400 pixels less those
    // covered.
    rows[i].band = (i + 1 < rows.size() ? rows[i + 1].top : SheetHeight()) - rows[i].top;
    rows[i].unused = static_cast<long long>(SheetWidth()) * rows[i].band - rows[i].pixels;
  }
  return rows;
}

const engine::IntRect* FlashSprite::Region(const std::string& name) const {
  auto it = index_.find(name);
  // The pointer leads into the regions vector, so placing another named picture can invalidate it.
  return it == index_.end() ? nullptr : &regions_[it->second].second;
}

std::unique_ptr<engine::TextureAtlas> FlashSprite::MakeTextureAtlas() {
  const engine::Picture& sheet = bitmapdata();
  auto atlas = std::make_unique<engine::TextureAtlas>(engine::Texture::FromPicture(sheet));
  if (sheet.Empty()) return atlas;
  for (const auto& [name, r] : regions_)
    atlas->AddRegion(name, {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                            static_cast<float>(r.height)});
  return atlas;
}

void FlashSprite::Missing(const std::string& what) {
  // The set filters repeats, while the vector keeps the order in which problems were found.
  if (!noted_.insert(what).second) return;
  problems_.push_back(what);
  engine::Trace("[ATLAS MISSING " + what + "]");
}

engine::Movie* FlashSprite::Model(const std::string& key) {
  auto it = sources_.models.find(key);
  if (it == sources_.models.end() || !it->second) {
    Missing("movie " + key);
    return nullptr;
  }
  return it->second.get();
}

// Regions, index, problems and the packer's extent stay, so places and sizes can still be asked
// for.
void FlashSprite::Clean() {
  if (fF) fF->Clean();
  if (pixomaF) pixomaF->Clean();
  xml_ = shell::RegionList();
  placed_.clear();
  placed_.shrink_to_fit();
  sheet_.reset();
}

}  // namespace game
