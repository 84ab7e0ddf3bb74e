/*
 * Keeps two lists: the paths of loaded sounds, and the log of plays that tests read. Load and Play
 * append to them, while the later calls on a play look it up through Playing, which answers only
 * for loops still running, so a one-shot's record no longer changes.
 */
#include "engine/headless/RecordingAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/Files.h"

namespace engine {

SoundId RecordingAudio::Load(const std::string& path) {
  if (path.empty() || !FileExists(path)) return 0;
  paths_.push_back(path);
  return static_cast<SoundId>(paths_.size());
}

PlayId RecordingAudio::Play(SoundId sound, double volume, Repeat repeat) {
  if (sound <= 0 || static_cast<size_t>(sound) > paths_.size()) return {};
  const std::string& path = paths_[sound - 1];
  if (path.empty()) return {};
  if (std::isnan(volume)) return {};
  volume = std::clamp(volume, 0.0, 1.0);
  // A silent loop is still recorded, since SetVolume can raise it later; a silent one-shot would
  // never be heard.
  if (repeat == Repeat::Once && volume == 0) return {};
  PlayId id{next_++};
  played.push_back({path, volume, repeat, id, sound, false});
  return id;
}

RecordingAudio::Played* RecordingAudio::Playing(PlayId play) {
  if (!play) return nullptr;
  for (Played& p : played)
    if (p.id == play) return p.repeat == Repeat::Loop && !p.stopped ? &p : nullptr;
  return nullptr;
}

void RecordingAudio::SetVolume(PlayId play, double volume) {
  if (std::isnan(volume)) return;
  if (Played* p = Playing(play)) p->volume = std::clamp(volume, 0.0, 1.0);
}

void RecordingAudio::Stop(PlayId play) {
  if (Played* p = Playing(play)) p->stopped = true;
}

bool RecordingAudio::IsPlaying(PlayId play) const {
  return const_cast<RecordingAudio*>(this)->Playing(play) != nullptr;
}

void RecordingAudio::StopAll() {
  for (Played& p : played)
    if (p.repeat == Repeat::Loop) p.stopped = true;
}

void RecordingAudio::Unload(SoundId sound) {
  if (sound <= 0 || static_cast<size_t>(sound) > paths_.size()) return;
  for (Played& p : played)
    if (p.sound == sound && p.repeat == Repeat::Loop) p.stopped = true;
  // The slot is emptied, not erased, so that later sounds keep their ids.
  paths_[sound - 1].clear();
}

void RecordingAudio::UnloadAll() {
  StopAll();
  // Ids start from 1 again after this, so ids from before must be dropped.
  paths_.clear();
}

}  // namespace engine
