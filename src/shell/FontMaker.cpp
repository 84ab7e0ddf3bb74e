#include "shell/FontMaker.h"

#include <utf8proc.h>

#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/Strings.h"
#include "engine/Trace.h"
#include "shell/RegionList.h"
#include "shell/ShelfPacker.h"

namespace shell {
namespace {

// One char of the description, written into a buffer and appended at once.
void AppendChar(std::string& out, int code, const engine::IntRect& at) {
  char line[192];
  char* p = line;
  auto text = [&p](std::string_view t) {
    std::memcpy(p, t.data(), t.size());
    p += t.size();
  };
  auto number = [&p](int n) { p = std::to_chars(p, p + 12, n).ptr; };
  text("<char id='");
  number(code);
  text("' x='");
  number(at.x);
  text("' y='");
  number(at.y);
  text("' width='");
  number(at.width);
  text("' height='");
  number(at.height);
  text("' xoffset='0' yoffset='0' xadvance='");
  number(at.width + 1);
  text("' page='0'/>\n");
  out.append(line, p);
}

}  // namespace

template <class Glyph>
void FontMaker::Walk(const std::string& face, engine::Movie& clip, int fromY, Glyph&& glyph) {
  clip.GotoFrameNumber(1, 0);
  std::string size = engine::ShortestNumber(clip.LocalBounds().height);
  const int frames = clip.SceneFrameCount(0);
  // A clip that code has not changed shows each glyph frame just as its manifest says: the
  // glyphs are then measured and drawn without going to their frames one by one.
  unshown_ = clip.Pristine();
  FontXML.clear();
  FontXML.reserve(160 + 2 * size.size() + 6 * face.size() + 110 * static_cast<size_t>(frames));
  laid_.reserve(static_cast<size_t>(frames));
  FontXML += "<font>\n<info face=\"";
  FontXML += EscapeXmlAttribute(face);
  FontXML += "\" size=\"";
  FontXML += size;
  FontXML += "\"/>\n<common lineHeight='";
  FontXML += size;
  FontXML += "'/>\n<pages>\n<page id='0'/>\n</pages>\n<chars>\n";

  // Every labelled frame of the first scene, in frame order.
  for (int frameNumber = 1; frameNumber <= frames; ++frameNumber) {
    const std::string& text = clip.FrameLabelOf(frameNumber, 0);
    if (text.empty()) continue;
    const size_t skip = text[0] == '@' ? 1 : 0;
    utf8proc_int32_t code = -1;
    if (text.size() > skip && static_cast<unsigned char>(text[skip]) < 0x80)
      code = static_cast<unsigned char>(text[skip]);  // a one-byte character, as the decoder reads it
    else if (text.size() > skip)
      utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + skip),
                       static_cast<utf8proc_ssize_t>(text.size() - skip), &code);
    if (code < 0) {
      engine::Trace("[FONT " + face + ": label \"" + text + "\" names no character]");
      continue;
    }
    engine::IntRect at;
    if (unshown_) {
      at = clip.FrameDrawnSize(frameNumber, 0);
    } else {
      clip.GotoFrameNumber(frameNumber, 0);
      at = clip.DrawnSize();
    }
    lastFrame_ = frameNumber;
    if (at.width == 0) {
      // Nothing to place: the char keeps a zero size and still advances by one pixel.
      engine::Trace("[FONT " + face + ": glyph \"" + text + "\" draws nothing]");
    } else {
      engine::IntRect r = glyph(frameNumber, at.width, at.height);
      at.x = r.x;
      at.y = r.y + fromY;
    }
    AppendChar(FontXML, code, at);
  }
  FontXML += "</chars>\n</font>";
  if (unshown_ && lastFrame_) clip.GotoFrameNumber(lastFrame_, 0);
}

FontMaker::FontMaker(const std::string& face, engine::Movie& clip, int fromY, PlaceFunction placeFunction) {
  if (placeFunction) {
    // Each glyph drawn into a picture of its own for the caller.
    Walk(face, clip, 0, [&](int frameNumber, int width, int height) {
      if (!unshown_) return placeFunction(clip.Draw());
      engine::Picture glyph(width, height);
      clip.DrawFrameInto(frameNumber, 0, glyph, {0, 0, width, height});
      return placeFunction(std::move(glyph));
    });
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
  if (unshown_ && clip_->Pristine()) {
    for (const LaidGlyph& g : laid_) clip_->DrawFrameInto(g.frameNumber, 0, sheet, g.at);
    return;
  }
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
