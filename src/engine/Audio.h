#pragma once
// Sound: load files (MP3, WAV), play them once or looping, each play on its own channel with a
// volume of its own that can change while it plays (positional sound), and stop them.
// The SDL_mixer device is engine/sdl/SdlAudio.cpp; the headless sink engine/headless/RecordingAudio.h.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

using SoundId = int;  // a loaded sound; 0 = none

// One play of a sound. Ids are never reused, so a stale one names nothing (never a later play
// on the same channel). Empty (false) when nothing played.
struct PlayId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const PlayId&) const = default;
};

enum class Repeat { Once, Loop };

class Audio {
 public:
  virtual ~Audio() = default;
  // Loads a file now; 0 when it cannot be read or decoded.
  virtual SoundId Load(const std::string& path) = 0;
  // Plays a loaded sound at `volume` (clamped to 0..1), once or looping until stopped. Empty for
  // an unknown sound, a one-shot at volume 0, or when every channel is busy (the play is dropped).
  virtual PlayId Play(SoundId sound, double volume, Repeat repeat = Repeat::Once) = 0;
  // Each does nothing for a play that has ended.
  virtual void SetVolume(PlayId play, double volume) = 0;
  virtual void Stop(PlayId play) = 0;
  virtual bool IsPlaying(PlayId play) const = 0;
  virtual void StopAll() = 0;
  // Unloading stops the plays of that sound.
  virtual void Unload(SoundId sound) = 0;
  virtual void UnloadAll() = 0;
};

// The SDL_mixer device (44.1 kHz stereo, 32 channels); a RecordingAudio when no device opens.
std::unique_ptr<Audio> CreateSdlAudio();

}  // namespace engine
