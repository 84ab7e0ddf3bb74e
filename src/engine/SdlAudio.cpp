// The SDL_mixer sound device: whole decoded chunks, one mixer channel a play.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Trace.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

class SdlAudio : public Audio {
 public:
  ~SdlAudio() override {
    Mix_HaltChannel(-1);
    UnloadAll();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  SoundId Load(const std::string& path) override {
    // Read through ReadFile, so that only a regular file of sane size is ever opened (a FIFO or
    // a link to a device in the data tree would hang the mixer or feed it for ever).
    std::string error;
    std::optional<std::string> bytes = ReadFile(path, kReadFileCap, &error);
    if (!bytes) {
      Trace("[SOUND NOT LOADED] " + error);
      return 0;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!chunk) {
      Trace("[SOUND NOT LOADED] " + path + ": " + Mix_GetError());
      return 0;
    }
    SoundId id = next_++;
    chunks_[id] = chunk;
    return id;
  }

  // SDL_mixer cannot amplify, so the volume is clamped to 0..1; a silent play is skipped.
  void Play(SoundId sound, double volume) override {
    auto it = chunks_.find(sound);
    if (it == chunks_.end()) return;
    if (!(volume > 0)) return;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return;  // every channel busy: this play is dropped
    Mix_Volume(channel, static_cast<int>(std::lround(std::min(volume, 1.0) * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, it->second, 0);
  }

  void Unload(SoundId sound) override {
    auto it = chunks_.find(sound);
    if (it == chunks_.end()) return;
    Mix_FreeChunk(it->second);  // halts the channels still playing it
    chunks_.erase(it);
  }

  void UnloadAll() override {
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
  }

 private:
  SoundId next_ = 1;
  std::map<SoundId, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<Audio> CreateSdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Trace(std::string("[NO SOUND DEVICE] ") + SDL_GetError());
    return std::make_unique<RecordingAudio>();
  }
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) Trace(std::string("[NO MP3 DECODER] ") + Mix_GetError());
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Trace(std::string("[NO SOUND DEVICE] ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<RecordingAudio>();
  }
  Mix_AllocateChannels(kChannels);
  return std::make_unique<SdlAudio>();
}

}  // namespace engine
