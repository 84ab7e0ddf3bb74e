#pragma once
// Packs the editor atlas: the pixel font's glyphs first, then the tile images, then frame 1 of
// every scene of the editor menu art under the scene's name; one sheet and its region list.
#include <optional>
#include <string>
#include <vector>

#include "engine/Movie.h"
#include "engine/Picture.h"
#include "shell/RegionList.h"
#include "shell/ShelfPacker.h"

namespace editor {

class EditorPacker {
 public:
  // Places the glyphs of the pixel font clip when there is one.
  explicit EditorPacker(engine::Movie* pixelFont);

  // One named image.
  void Place(const engine::Picture& picture, const std::string& name);
  // Frame 1 of every scene of `movie`, named after the scene.
  void DrawMc(engine::Movie& movie);

  engine::Picture bitmapdata() const;  // the packed sheet (1 x 1 transparent when empty)
  std::string aXML() const { return list_.Text(); }
  const std::string& pixomaF() const { return fontXml_; }  // "" without a font
  void Clean();

 private:
  shell::ShelfPacker packer_{shell::ShelfPacker::kAtlasLimit};
  std::vector<shell::PlacedPicture> placed_;
  shell::RegionList list_;
  std::string fontXml_;
};

}  // namespace editor
