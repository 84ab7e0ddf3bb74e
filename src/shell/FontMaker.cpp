#include "shell/FontMaker.h"

#include <utf8proc.h>

#include <vector>

#include "engine/Strings.h"
#include "engine/Trace.h"
#include "shell/RegionList.h"
#include "shell/ShelfPacker.h"

namespace shell {

FontMaker::FontMaker(const std::string& face, engine::Movie& clip, int fromY, PlaceFunction placeFunction) {
  clip.GotoFrameNumber(1, 0);
  std::string size = engine::ShortestNumber(clip.LocalBounds().height);
  FontXML = "<font>\n<info face=\"" + EscapeXmlAttribute(face) + "\" size=\"" + size +
            "\"/>\n<common lineHeight='" + size + "'/>\n<pages>\n<page id='0'/>\n</pages>\n<chars>\n";

  ShelfPacker packer(ShelfPacker::kFontLimit);
  std::vector<PlacedPicture> placed;
  for (const engine::FrameLabel& label : clip.SceneLabels(0)) {
    std::string text = label.name;
    if (text[0] == '@') text.erase(0, 1);
    utf8proc_int32_t code = -1;
    if (!text.empty())
      utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                       static_cast<utf8proc_ssize_t>(text.size()), &code);
    if (code < 0) {
      engine::Trace("[FONT " + face + ": label \"" + label.name + "\" names no character]");
      continue;
    }
    clip.GotoFrameNumber(label.frameNumber, 0);
    engine::Picture glyph = clip.Draw();
    engine::IntRect at{0, 0, glyph.Width(), glyph.Height()};
    if (glyph.Empty()) {
      // Nothing to place: the char keeps a zero size and still advances by one pixel.
      engine::Trace("[FONT " + face + ": glyph \"" + label.name + "\" draws nothing]");
      at = {};
    } else if (placeFunction) {
      engine::IntRect r = placeFunction(std::move(glyph));
      at.x = r.x;
      at.y = r.y;
    } else {
      at = packer.Place(glyph.Width(), glyph.Height());
      placed.push_back({std::move(glyph), at.x, at.y});
      at.y += fromY;
    }
    FontXML += "<char id='" + std::to_string(code) + "' x='" + std::to_string(at.x) + "' y='" +
               std::to_string(at.y) + "' width='" + std::to_string(at.width) + "' height='" +
               std::to_string(at.height) + "' xoffset='0' yoffset='0' xadvance='" +
               std::to_string(at.width + 1) + "' page='0'/>\n";
  }
  FontXML += "</chars>\n</font>";
  if (!placeFunction) FontBitmapData = placed.empty() ? engine::Picture(1, 1) : ComposeSheet(placed);
}

void FontMaker::Clean() {
  FontXML.clear();
  FontBitmapData.reset();
}

}  // namespace shell
