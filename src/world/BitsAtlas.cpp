/*
 * Measures each published tile from its base picture and hands the tile's images to the packer
 * under names built from the tile name. MakeAtlas walks Bits::BITS and CutTile writes sizes and
 * counts back into each tile, so the registry must be published and the pictures loaded first. A
 * tile with a frame width is cut as an animation; one without is packed whole, with its variants.
 */
#include "world/BitsAtlas.h"

#include <cstdio>

#include "engine/Trace.h"
#include "world/Bits.h"
#include "world/BitsEdgeMaker.h"

namespace world {
namespace {

// Crops are handed to the packer by reference to this one picture, so the packer has to use or
// copy the pixels before it returns; the next crop overwrites them.
engine::Picture g_work;

// An empty picture counts as missing, so it ends a numbered run just as an absent key does.
const engine::Picture* Find(const BitsAtlas::Pictures& pictures, const std::string& key) {
  auto it = pictures.find(key);
  return it == pictures.end() || it->second.Empty() ? nullptr : &it->second;
}

std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

void CutTile(Bit& bit, const BitsAtlas::Pictures& pictures, const BitsAtlas::Packer& packer) {
  const std::string& t = bit.name;
  const engine::Picture* base = Find(pictures, t);
  if (t.empty() || !base) return;
  if (bit.sw < 0) {
    engine::Trace("[Bit STRIP " + t + ": negative frame width, drawn as a static tile]");
    bit.sw = 0;
  }
  bit.w = bit.sw != 0 ? bit.sw : base->Width();
  bit.h = base->Height();
  auto pack = [&](const engine::Picture& picture, const std::string& suffix) {
    if (packer) packer(picture, t + "_" + suffix);
  };

  if (bit.sw == 0) {
    bit.alternative += 1;
    pack(*base, "0");
    const engine::Picture* model = Find(pictures, t + "_model");
    if (base->Width() == 16 && base->Height() == 16 && t.find("_model") == std::string::npos && model) {
      std::map<std::string, engine::Picture> edges = BitsEdgeMaker::MakeEdges(*base, *model);
      bit.edge = true;
      // Iterating the map would give alphabetical order; Codes() gives the promised one. Each
      // layout fills all 15 codes, so the lookup finds a picture.
      for (const std::string& code : BitsEdgeMaker::Codes()) pack(edges[code], code);
    }
    // Source keys count from 0, but image 0 is the base, so numbers shift by one: with alternative
    // at 0 on entry, the picture t_0 is packed as image t_1. The first gap ends the run.
    for (int k = 0;; ++k) {
      const engine::Picture* alt = Find(pictures, t + "_" + std::to_string(k));
      if (!alt) break;
      bit.alternative += 1;
      pack(*alt, std::to_string(bit.alternative - 1));
    }
    if (const engine::Picture* wide = Find(pictures, t + "_wide")) {
      // Only whole pieces count: a 40-pixel strip with 16-pixel tiles gives 2, and the last 8
      // columns are left out.
      for (int i = 0; i < wide->Width() / bit.w; ++i) {
        bit.alternative += 1;
        g_work = wide->Crop({i * bit.w, 0, bit.w, bit.h});
        pack(g_work, std::to_string(bit.alternative - 1));
      }
    }
    return;
  }

  bit.frames = base->Width() / bit.w;
  if (bit.frames == 0) {
    // A strip narrower than one frame has nothing to animate; the tile gets no images.
    engine::Trace("[Bit STRIP " + t + ": picture narrower than one frame]");
    return;
  }
  if (bit.frames > BitsAtlas::kMaxFrames) {
    engine::Trace("[Bit STRIP " + t + ": " + std::to_string(bit.frames) + " frames, the first " +
                  std::to_string(BitsAtlas::kMaxFrames) + " kept]");
    bit.frames = BitsAtlas::kMaxFrames;
  }
  for (int i = 0; i < bit.frames; ++i) {
    g_work = base->Crop({i * bit.w, 0, bit.w, bit.h});
    pack(g_work, TwoDigits(i));
  }
}

}  // namespace

void BitsAtlas::MakeAtlas(const Pictures& pictures, const Packer& packer) {
  if (!Bits::BITS) return;
  for (auto& [name, bit] : *Bits::BITS) CutTile(*bit, pictures, packer);
}

void BitsAtlas::CleanAtlas() {
  g_work = engine::Picture();
}

}  // namespace world
