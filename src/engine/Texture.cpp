// Textures, their regions and atlases of named regions.
#include <algorithm>
#include <pugixml.hpp>

#include "engine/Display.h"

namespace engine {
namespace {
// Starts at 1, so uid 0 marks a root that FromPicture did not make.
uint64_t g_next_texture_uid = 1;

// The part of r that lies on a width x height picture.
Rect ClipToPicture(Rect r, float width, float height) {
  // Both edges are clamped, not the size: on a picture 100 wide, x -10 with width 30 gives 0 to
  // 20, so width 20. A rectangle wholly outside shrinks to zero size.
  float x0 = std::clamp(r.x, 0.f, width), y0 = std::clamp(r.y, 0.f, height);
  float x1 = std::clamp(r.x + std::max(0.f, r.width), 0.f, width);
  float y1 = std::clamp(r.y + std::max(0.f, r.height), 0.f, height);
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void Texture::SetPicture(Picture picture) {
  frame_ = {0, 0, static_cast<float>(picture.Width()), static_cast<float>(picture.Height())};
  invWidth_ = picture.Width() > 0 ? 1.f / static_cast<float>(picture.Width()) : 0.f;
  invHeight_ = picture.Height() > 0 ? 1.f / static_cast<float>(picture.Height()) : 0.f;
  // Moved last, because the lines above still read the size from picture.
  picture_ = std::move(picture);
}

Texture::~Texture() {
  Count(false);
}

void Texture::Count(bool on) {
  // The flag makes repeated calls harmless: a second Dispose, or the destructor of a region,
  // leaves the total as it is.
  if (on == counted_) return;
  counted_ = on;
  liveRoots_ += on ? 1 : -1;
}

std::shared_ptr<Texture> Texture::FromPicture(Picture picture) {
  auto t = std::make_shared<Texture>();
  t->SetPicture(std::move(picture));
  t->Count(true);
  t->uid_ = g_next_texture_uid++;
  return t;
}

std::shared_ptr<Texture> Texture::Region(const std::shared_ptr<Texture>& parent, Rect frame) {
  if (!parent) return nullptr;
  auto t = std::make_shared<Texture>();
  // Regions of regions hang directly off the root, which they keep alive. The parent's frame is
  // already in root pixels, so one addition is enough: parent at (100, 50) and frame at (10, 5)
  // give (110, 55).
  t->root_ = parent->root_ ? parent->root_ : parent;
  Rect in = parent->frame_;
  Rect abs{in.x + frame.x, in.y + frame.y, frame.width, frame.height};
  const Picture& p = t->root_->picture_;
  // A region reaching past the sheet is cut to it, so no sampler ever reads outside.
  t->frame_ = ClipToPicture(abs, static_cast<float>(p.Width()), static_cast<float>(p.Height()));
  return t;
}

// Called on a region, this swaps the picture of the whole root and revives a disposed one. Regions
// made earlier keep their old frames.
void Texture::ReplacePicture(Picture picture) {
  Texture* r = Root();
  r->SetPicture(std::move(picture));
  r->disposed_ = false;
  r->Count(true);
  ++r->version_;
}

// Acts on the root, so its other regions lose their picture too. frame_ stays, so Width and Height
// still give the old size.
void Texture::Dispose() {
  Texture* r = Root();
  r->picture_ = Picture();
  r->invWidth_ = r->invHeight_ = 0;
  r->disposed_ = true;
  r->Count(false);
  ++r->version_;
}

// ---------------------------------------------------------------- atlas

std::unique_ptr<TextureAtlas> TextureAtlas::FromXml(TexturePtr texture, const std::string& xml,
                                                    std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  if (!texture) return fail("no texture for the atlas");
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) return fail(std::string("region list is not XML: ") + parsed.description());
  pugi::xml_node root = doc.child("TextureAtlas");
  if (!root) return fail("region list has no TextureAtlas root");
  auto atlas = std::make_unique<TextureAtlas>(std::move(texture));
  // A missing number attribute reads as 0, and of two entries with the same name the later one
  // wins.
  for (pugi::xml_node sub : root.children("SubTexture")) {
    std::string name = sub.attribute("name").as_string();
    if (name.empty()) continue;
    atlas->AddRegion(name, {sub.attribute("x").as_float(), sub.attribute("y").as_float(),
                            sub.attribute("width").as_float(), sub.attribute("height").as_float()});
  }
  return atlas;
}

void TextureAtlas::AddRegion(const std::string& name, Rect region) {
  regions_.insert_or_assign(name, Texture::Region(texture_, region));
}

TexturePtr TextureAtlas::GetTexture(const std::string& name) const {
  auto it = regions_.find(name);
  return it == regions_.end() ? nullptr : it->second;
}

std::vector<TexturePtr> TextureAtlas::GetTextures(const std::string& prefix) const {
  std::vector<TexturePtr> out;
  // Names sharing a prefix lie side by side in the sorted map, so the walk stops at the first
  // mismatch. An empty prefix matches every name.
  for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
    out.push_back(it->second);
  return out;
}

std::vector<std::string> TextureAtlas::GetNames(const std::string& prefix) const {
  std::vector<std::string> out;
  for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
    out.push_back(it->first);
  return out;
}

void TextureAtlas::Dispose() {
  if (texture_) texture_->Dispose();
  // Textures handed out earlier stay valid objects, but report Disposed.
  regions_.clear();
}

}  // namespace engine
