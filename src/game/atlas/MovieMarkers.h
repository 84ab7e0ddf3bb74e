#pragma once
// Small readings of the game's asset movies shared by the atlas builders: the current size,
// the frame drawn into a canvas, and marker children read and then hidden.
#include <string>

#include "engine/Movie.h"
#include "engine/Picture.h"
#include "game/Point.h"

namespace game::atlas {

struct CanvasSize {
  int w = 0, h = 0;
};

// The clip's current width and height from its origin, fractions dropped.
CanvasSize SizeOf(const engine::MovieClipNode& clip);
// The current frame drawn at the origin into a transparent picture of the given size.
engine::Picture DrawFrame(const engine::MovieClipNode& clip, CanvasSize size);
// "NN": two digits from 00.
std::string TwoDigits(int n);

// A named child of the clip's current frame; when found its position is written and it is
// hidden so that it never draws.
bool ReadMarker(engine::MovieClipNode& clip, const std::string& name, Point& at);
bool ReadMarker(engine::MovieClipNode& clip, const std::string& name, Rectangle& box);

// The frame's first child when it is a clip, else null.
engine::MovieClipNode* FirstClip(const engine::MovieClipNode& clip);

}  // namespace game::atlas
