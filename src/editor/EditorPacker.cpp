/*
 * Gathers pictures for one sheet and remembers where each was put. Glyphs and named images get
 * their places from the same packer, and bitmapdata() composes the sheet from the stored copies.
 * Glyph places go into the font's XML, those of named images into the region list.
 */
#include "editor/EditorPacker.h"

#include "shell/FontMaker.h"

namespace editor {

EditorPacker::EditorPacker(engine::Movie* pixelFont) {
  if (!pixelFont) return;
  shell::FontMaker maker("pixomamoder", *pixelFont, 0, [this](engine::Picture glyph) {
    // The place is asked for before the glyph is moved away, as its size is read here.
    engine::IntRect r = packer_.Place(glyph.Width(), glyph.Height());
    placed_.push_back({std::move(glyph), r.x, r.y});
    return r;
  });
  fontXml_ = maker.FontXML;
}

void EditorPacker::Place(const engine::Picture& picture, const std::string& name) {
  // An empty picture gets neither a place nor a region, so its name is absent from the list.
  if (picture.Empty()) return;
  engine::IntRect r = packer_.Place(picture.Width(), picture.Height());
  list_.Add(name, r);
  placed_.push_back({picture, r.x, r.y});
}

void EditorPacker::DrawMc(engine::Movie& movie) {
  for (int scene = 0; scene < movie.NumScenes(); ++scene) {
    if (!movie.GotoFrameNumber(1, scene)) continue;
    Place(movie.Draw(), movie.SceneName(scene));
  }
}

engine::Picture EditorPacker::bitmapdata() const {
  return placed_.empty() ? engine::Picture(1, 1) : shell::ComposeSheet(placed_);
}

void EditorPacker::Clean() {
  placed_.clear();
  fontXml_.clear();
}

}  // namespace editor
