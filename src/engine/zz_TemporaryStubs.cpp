// Stand-ins that let the binaries link until the sound, web and keyring services are built;
// each is weak so the real definition wins. Deleted once they exist.
#include "engine/Audio.h"
#include "engine/Secrets.h"
#include "engine/Web.h"

#define WEAK __attribute__((weak))

namespace engine {

WEAK SoundId RecordingAudio::Load(const std::string&) { return 0; }
WEAK void RecordingAudio::Play(SoundId, double) {}
WEAK void RecordingAudio::Unload(SoundId) {}
WEAK std::unique_ptr<Audio> CreateSdlAudio() { return std::make_unique<RecordingAudio>(); }

WEAK std::unique_ptr<Web> CreateCurlWeb() { return nullptr; }
WEAK std::unique_ptr<SecretStore> CreateSecretStore() { return std::make_unique<MemorySecretStore>(); }

}  // namespace engine
