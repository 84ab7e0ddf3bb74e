#pragma once
// Sound: load MP3 files, play them with a volume.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using SoundId = int;  // 0 = no sound

class Audio {
 public:
  virtual ~Audio() = default;
  // Loads a file now; 0 when it cannot be read or decoded.
  virtual SoundId Load(const std::string& path) = 0;
  // Plays a loaded sound once; volume 0..1.
  virtual void Play(SoundId sound, double volume) = 0;
  virtual void Unload(SoundId sound) = 0;
  virtual void UnloadAll() = 0;
};

// The headless sink: every load succeeds when the file exists; plays are recorded.
class RecordingAudio : public Audio {
 public:
  struct Played {
    std::string path;
    double volume;
  };
  SoundId Load(const std::string& path) override;
  void Play(SoundId sound, double volume) override;
  void Unload(SoundId sound) override;
  void UnloadAll() override { paths_.clear(); }
  std::vector<Played> played;

 private:
  std::vector<std::string> paths_;  // index + 1 = id; "" = unloaded
};

std::unique_ptr<Audio> CreateSdlAudio();  // falls back to a RecordingAudio when no device opens

}  // namespace engine
