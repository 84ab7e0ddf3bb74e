#pragma once
// What the game mode calls to run a level's tile functions and triggers: the hooks the rules,
// the collision listener and the destruction of cells reach them through; the load pass of the
// cell store; and the stop of the effects that outlive a frame of play.
namespace game {

class LevelScripts {
 public:
  // Sets the tile hit hook of the collision listener, the death-function hook of the cell
  // destruction, the trigger hooks of the level rules (reading at SetLogic, the pass a frame),
  // and the background's drift and the far layer's shake on the game stage.
  static void Install();
  // The store's load pass with the tile load functions (before drawing, placed bodies and the
  // physics world), after one trace line for each tile type whose functions have a problem.
  static void FlushMap();
  // The level has ended: every fire wall and white fade stops.
  static void Stop();
  static void Reset();
};

}  // namespace game
