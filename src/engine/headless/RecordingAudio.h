#pragma once
// The headless sound sink: a load succeeds when the file exists, and every play is recorded.
// Time does not pass for it: a one-shot has ended as soon as it is recorded, a loop plays until
// it is stopped (or its sound unloaded).
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {

class RecordingAudio : public Audio {
 public:
  struct Played {
    std::string path;
    double volume;  // the latest volume, clamped to 0..1
    Repeat repeat = Repeat::Once;
    PlayId id;
    SoundId sound = 0;
    bool stopped = false;  // by Stop, StopAll or unloading (loops only)
  };
  SoundId Load(const std::string& path) override;
  PlayId Play(SoundId sound, double volume, Repeat repeat = Repeat::Once) override;
  void SetVolume(PlayId play, double volume) override;
  void Stop(PlayId play) override;
  bool IsPlaying(PlayId play) const override;
  void StopAll() override;
  void Unload(SoundId sound) override;
  void UnloadAll() override;
  std::vector<Played> played;

 private:
  Played* Playing(PlayId play);
  std::vector<std::string> paths_;  // index + 1 = id; "" = unloaded
  uint64_t next_ = 1;
};

}  // namespace engine
