#pragma once
// Connects the level's rules to the effects, sounds, pick-ups and particles: sets the effect,
// sound, pick-up and particle hooks of GameHooks and the store's death-effect hook. Called at the
// game start; a test that wants them calls it too.
namespace game {

void InstallFxHooks();

}  // namespace game
