#include "shell/FontMaker.h"

#include <utf8proc.h>

#include <charconv>
#include <vector>

#include "engine/Strings.h"
#include "engine/Trace.h"
#include "shell/RegionList.h"
#include "shell/ShelfPacker.h"

namespace shell {
namespace {

void AppendNumber(std::string& out, int n) {
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

// One char of the description.
void AppendChar(std::string& out, int code, const engine::IntRect& at) {
  out += "<char id='";
  AppendNumber(out, code);
  out += "' x='";
  AppendNumber(out, at.x);
  out += "' y='";
  AppendNumber(out, at.y);
  out += "' width='";
  AppendNumber(out, at.width);
  out += "' height='";
  AppendNumber(out, at.height);
  out += "' xoffset='0' yoffset='0' xadvance='";
  AppendNumber(out, at.width + 1);
  out += "' page='0'/>\n";
}

}  // namespace

void FontMaker::Walk(const std::string& face, engine::Movie& clip, int fromY,
                     const std::function<engine::IntRect(int frameNumber, int width, int height)>& glyph) {
  clip.GotoFrameNumber(1, 0);
  std::string size = engine::ShortestNumber(clip.LocalBounds().height);
  const std::vector<engine::FrameLabel> labels = clip.SceneLabels(0);
  FontXML.clear();
  FontXML.reserve(160 + 2 * size.size() + 6 * face.size() + 110 * labels.size());
  FontXML += "<font>\n<info face=\"";
  FontXML += EscapeXmlAttribute(face);
  FontXML += "\" size=\"";
  FontXML += size;
  FontXML += "\"/>\n<common lineHeight='";
  FontXML += size;
  FontXML += "'/>\n<pages>\n<page id='0'/>\n</pages>\n<chars>\n";

  for (const engine::FrameLabel& label : labels) {
    const std::string& text = label.name;
    const size_t skip = text[0] == '@' ? 1 : 0;
    utf8proc_int32_t code = -1;
    if (text.size() > skip)
      utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + skip),
                       static_cast<utf8proc_ssize_t>(text.size() - skip), &code);
    if (code < 0) {
      engine::Trace("[FONT " + face + ": label \"" + label.name + "\" names no character]");
      continue;
    }
    clip.GotoFrameNumber(label.frameNumber, 0);
    lastFrame_ = label.frameNumber;
    engine::IntRect at = clip.DrawnSize();
    if (at.width == 0) {
      // Nothing to place: the char keeps a zero size and still advances by one pixel.
      engine::Trace("[FONT " + face + ": glyph \"" + label.name + "\" draws nothing]");
    } else {
      engine::IntRect r = glyph(label.frameNumber, at.width, at.height);
      at.x = r.x;
      at.y = r.y + fromY;
    }
    AppendChar(FontXML, code, at);
  }
  FontXML += "</chars>\n</font>";
}

FontMaker::FontMaker(const std::string& face, engine::Movie& clip, int fromY, PlaceFunction placeFunction) {
  if (placeFunction) {
    // Each glyph drawn into a picture of its own for the caller.
    Walk(face, clip, 0, [&](int, int, int) { return placeFunction(clip.Draw()); });
    return;
  }
  // The own sheet: laid out first, then every glyph drawn straight into it.
  ShelfPacker packer(ShelfPacker::kFontLimit);
  Walk(face, clip, fromY, [&](int frameNumber, int width, int height) {
    engine::IntRect r = packer.Place(width, height);
    laid_.push_back({frameNumber, r});
    return r;
  });
  clip_ = &clip;
  FontBitmapData = laid_.empty() ? engine::Picture(1, 1) : engine::Picture(packer.Width(), packer.Height());
  DrawGlyphs(*FontBitmapData);
  laid_.clear();
  clip_ = nullptr;
}

FontMaker FontMaker::LayOut(const std::string& face, engine::Movie& clip, const PlaceSize& place) {
  FontMaker maker;
  maker.clip_ = &clip;
  maker.Walk(face, clip, 0, [&](int frameNumber, int width, int height) {
    engine::IntRect r = place(width, height);
    maker.laid_.push_back({frameNumber, r});
    return r;
  });
  return maker;
}

void FontMaker::DrawGlyphs(engine::Picture& sheet) const {
  if (!clip_ || laid_.empty()) return;
  for (const LaidGlyph& g : laid_) {
    clip_->GotoFrameNumber(g.frameNumber, 0);
    clip_->DrawInto(sheet, g.at);
  }
  clip_->GotoFrameNumber(lastFrame_, 0);
}

void FontMaker::Clean() {
  FontXML.clear();
  FontBitmapData.reset();
  laid_.clear();
}

}  // namespace shell
