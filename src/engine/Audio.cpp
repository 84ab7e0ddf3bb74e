/*
 * Makes no sound: it gives ids to files that exist and records each accepted play's path and
 * volume.
 */
#include "engine/Audio.h"

#include "engine/Files.h"

namespace engine {

SoundId RecordingAudio::Load(const std::string& path) {
  if (path.empty() || !FileExists(path)) return 0;
  paths_.push_back(path);
  // The first path gets id 1, leaving 0 for failure.
  return static_cast<SoundId>(paths_.size());
}

void RecordingAudio::Play(SoundId sound, double volume) {
  if (sound <= 0 || static_cast<size_t>(sound) > paths_.size()) return;
  const std::string& path = paths_[sound - 1];
  if (path.empty()) return;
  played.push_back({path, volume});
}

void RecordingAudio::Unload(SoundId sound) {
  if (sound <= 0 || static_cast<size_t>(sound) > paths_.size()) return;
  // The slot stays, so other ids keep their paths.
  paths_[sound - 1].clear();
}

}  // namespace engine
