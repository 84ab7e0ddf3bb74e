/*
 * Checks two audio players that share one interface: one that only records what it is asked to
 * play, and one that plays through SDL and falls back to the recorder when no device opens.
 * Loading gives a sound id, or 0 on failure; playing takes that id and gives a play id, which
 * controls a loop until it is stopped or its sound is unloaded. Ids that are unknown or out of
 * date must be ignored. The SDL tests set the driver variable before they create the player, and
 * they decode small silent files built here in memory.
 */
#include "engine/Audio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/RecordingAudio.h"
#include "support/Scoped.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

using engine::RecordingAudio;
using testsupport::TempFolder;

// A short mono 16-bit WAV of silence.
std::string SilentWav(int samples) {
  // Writes a number with its lowest byte first, so 22050, which is 0x5622, becomes 22 56 00 00.
  auto le = [](uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  };
  // Two bytes a sample: 2205 samples make 4410 bytes of data, a tenth of a second at 22050 a
  // second. The size field after "RIFF" is 36 more than that, as it also counts the headers that
  // follow it.
  uint32_t data = static_cast<uint32_t>(samples) * 2;
  return "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) +
         le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

// MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz, mono) whose side information is all zero:
// every granule holds no bits, which decodes to silence.
std::string SilentMp3(int frames) {
  const int frameBytes = 144 * 128000 / 44100;  // 417, no padding
  std::string frame(frameBytes, '\0');
  // These bytes state the same bit rate and sample rate that the frame length was computed from.
  // If the two disagreed, a decoder would look for the next frame in the wrong place.
  frame[0] = static_cast<char>(0xFF);
  frame[1] = static_cast<char>(0xFB);
  frame[2] = static_cast<char>(0x90);
  frame[3] = static_cast<char>(0xC0);
  std::string out;
  for (int i = 0; i < frames; ++i) out += frame;
  return out;
}

TEST(RecordingAudio, LoadsExistingFilesAndRecordsPlays) {
  TempFolder dir;
  // This file is empty and still has to load: the recorder asks only whether a file exists, not
  // whether it can be decoded.
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "a.mp3", ""));
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "b.mp3", "x"));
  RecordingAudio audio;
  EXPECT_EQ(audio.Load(dir / "missing.mp3"), 0);
  EXPECT_EQ(audio.Load(""), 0);
  engine::SoundId a = audio.Load(dir / "a.mp3");
  engine::SoundId b = audio.Load(dir / "b.mp3");
  // Ids count up from 1, and the two failed loads before have not used any up.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);

  audio.Play(b, 0.25);
  audio.Play(a, 1.0);
  audio.Play(0, 1.0);
  audio.Play(99, 1.0);
  audio.Unload(a);
  audio.Play(a, 0.5);  // unloaded: nothing
  audio.Play(b, 0.75);
  ASSERT_EQ(audio.played.size(), 3u);
  EXPECT_EQ(audio.played[0].path, dir / "b.mp3");
  EXPECT_DOUBLE_EQ(audio.played[0].volume, 0.25);
  EXPECT_EQ(audio.played[1].path, dir / "a.mp3");
  EXPECT_EQ(audio.played[2].path, dir / "b.mp3");
  EXPECT_DOUBLE_EQ(audio.played[2].volume, 0.75);

  // Unloading makes the ids useless but keeps the record of past plays, so the count stays at 3.
  audio.UnloadAll();
  audio.Play(b, 1.0);
  EXPECT_EQ(audio.played.size(), 3u);
}

TEST(RecordingAudio, LoopsPlayUntilStoppedWithAVolumeOfTheirOwn) {
  TempFolder dir;
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "engine.mp3", "x"));
  RecordingAudio audio;
  engine::SoundId sound = audio.Load(dir / "engine.mp3");
  engine::PlayId once = audio.Play(sound, 0.5);
  // Volumes are limited to the range 0 to 1, so this 2.0 is recorded as 1.0, and the -1 set
  // further down becomes 0.
  engine::PlayId near = audio.Play(sound, 2.0, engine::Repeat::Loop);
  engine::PlayId far = audio.Play(sound, 0.0, engine::Repeat::Loop);  // a silent loop still runs
  EXPECT_TRUE(once);
  EXPECT_FALSE(audio.Play(sound, 0.0)) << "a silent one-shot plays nothing";
  EXPECT_FALSE(audio.IsPlaying(once)) << "a one-shot has ended at once here";
  ASSERT_TRUE(audio.IsPlaying(near));
  ASSERT_TRUE(audio.IsPlaying(far));
  EXPECT_DOUBLE_EQ(audio.played[1].volume, 1.0);

  // A change of volume rewrites the entry of that play and adds none, so the indexes keep
  // following the order of the plays: 1 for near, 2 for far.
  audio.SetVolume(far, 0.3);
  audio.SetVolume(near, -1);
  EXPECT_DOUBLE_EQ(audio.played[2].volume, 0.3);
  EXPECT_DOUBLE_EQ(audio.played[1].volume, 0.0);
  audio.Stop(near);
  EXPECT_FALSE(audio.IsPlaying(near));
  EXPECT_TRUE(audio.played[1].stopped);
  audio.SetVolume(near, 1);  // ended: nothing
  EXPECT_DOUBLE_EQ(audio.played[1].volume, 0.0);
  // An empty play id names no play and must be accepted without effect.
  audio.Stop(engine::PlayId{});
  audio.Unload(sound);
  EXPECT_FALSE(audio.IsPlaying(far)) << "unloading stops the sound's loops";
}

TEST(SdlAudio, FallsBackToRecordingWhenNoDeviceOpens) {
  // Has to be in place before the player is created, because SDL chooses its driver when audio is
  // opened.
  testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  testsupport::ScopedTraceCapture capture;
  auto audio = engine::CreateSdlAudio();
  auto lines = engine::TakeTraceLines();
  ASSERT_NE(audio, nullptr);
  EXPECT_NE(dynamic_cast<RecordingAudio*>(audio.get()), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("[NO SOUND DEVICE]"));
}

// On SDL's dummy audio driver: what decodes loads, the rest gives 0 and a trace line.
TEST(SdlAudio, LoadsWhatDecodesAndRefusesTheRest) {
  std::optional<testsupport::ScopedEnv> driver;
  // A driver chosen from outside is respected; the optional is filled, and the variable set for
  // this test, only when there is none.
  if (!std::getenv("SDL_AUDIODRIVER")) driver.emplace("SDL_AUDIODRIVER", "dummy");
  TempFolder dir;
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "tone.wav", SilentWav(2205)));
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "tone.mp3", SilentMp3(20)));
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "garbage.mp3", std::string(600, 'z')));
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "empty.mp3", ""));

  testsupport::ScopedTraceCapture capture;
  auto audio = engine::CreateSdlAudio();
  ASSERT_NE(audio, nullptr);
  // The fallback recorder would accept the garbage file simply because it exists, so the checks
  // below mean something only with the real player.
  bool real = dynamic_cast<RecordingAudio*>(audio.get()) == nullptr;
  ASSERT_TRUE(real) << "the dummy audio driver did not open";
  // Throws away whatever opening the device traced, so the count of five below covers just the
  // five refused loads, in their order.
  engine::TakeTraceLines();

  EXPECT_EQ(audio->Load(dir / "missing.mp3"), 0);
  EXPECT_EQ(audio->Load(dir / "garbage.mp3"), 0);
  EXPECT_EQ(audio->Load(dir / "empty.mp3"), 0);
  // Neither hangs nor reads for ever.
  ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
  // Opening a pipe that has no writer blocks, and this device never runs out of bytes, so a loader
  // that simply opened and read them would not return.
  ASSERT_EQ(::symlink("/dev/zero", (dir / "zero.mp3").c_str()), 0);
  EXPECT_EQ(audio->Load(dir / "pipe.wav"), 0);
  EXPECT_EQ(audio->Load(dir / "zero.mp3"), 0);
  auto lines = engine::TakeTraceLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[1].find("garbage.mp3"), std::string::npos);
  EXPECT_NE(lines[3].find("pipe.wav: not a regular file"), std::string::npos) << lines[3];

  engine::SoundId wav = audio->Load(dir / "tone.wav");
  engine::SoundId mp3 = audio->Load(dir / "tone.mp3");
  EXPECT_GT(wav, 0);
  EXPECT_GT(mp3, 0);
  EXPECT_NE(wav, mp3);
  // Out-of-range volumes are clamped, unknown ids ignored; none of it may fail.
  for (double volume : {0.5, 1.1, -0.2, 0.0}) audio->Play(wav, volume);
  audio->Play(mp3, 1.0);
  audio->Play(12345, 1.0);
  // A loop plays until stopped; its id names nothing afterwards, even when its channel is reused.
  engine::PlayId loop = audio->Play(mp3, 0.0, engine::Repeat::Loop);
  ASSERT_TRUE(loop);
  EXPECT_TRUE(audio->IsPlaying(loop));
  audio->SetVolume(loop, 0.7);
  audio->Stop(loop);
  EXPECT_FALSE(audio->IsPlaying(loop));
  audio->StopAll();
  // May be given the channel of the stopped loop, so a play id has to identify the play itself and
  // not just the channel.
  engine::PlayId next = audio->Play(mp3, 1.0, engine::Repeat::Loop);
  ASSERT_TRUE(next);
  EXPECT_FALSE(next == loop);
  audio->Stop(loop);  // stale: must not stop the new play
  EXPECT_TRUE(audio->IsPlaying(next));
  audio->Unload(mp3);
  EXPECT_FALSE(audio->IsPlaying(next));
  audio->Unload(wav);
  // The id is no longer valid after unloading, and playing it must do nothing.
  audio->Play(wav, 1.0);
  audio->UnloadAll();
  audio.reset();
}

}  // namespace
