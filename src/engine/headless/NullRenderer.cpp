/*
 * Builds the frame's batch, handing over the previous frame's counts, read before batch_ is
 * rebuilt.
 */
#include "engine/headless/NullRenderer.h"

#include "engine/NativeStage.h"

namespace engine {

void NullRenderer::Render(const NativeStage& stage) {
  int calls = static_cast<int>(batch_.commands.size()), quads = batch_.quads;
  BuildFrameBatch(stage, batch_, calls, quads);
}

}  // namespace engine
