#pragma once
// Textures shown one after another at a rate on a stage's animation clock. Its frames are
// counted by index, from 0 (an asset movie's frames are numbered from 1: engine/Movie.h).
#include <functional>
#include <memory>
#include <vector>

#include "engine/Animatable.h"
#include "engine/Image.h"

namespace engine {

class FrameClip : public Image, public Animatable {
 public:
  FrameClip(std::vector<TexturePtr> frames, double framesPerSecond = 12);
  static std::shared_ptr<FrameClip> Create(std::vector<TexturePtr> frames, double framesPerSecond = 12) {
    return std::make_shared<FrameClip>(std::move(frames), framesPerSecond);
  }
  void Play();  // a finished clip that does not loop starts again from the first frame
  void Pause() { playing_ = false; }
  void Stop();  // pause on the first frame
  bool IsPlaying() const { return playing_; }
  bool loop = true;
  double framesPerSecond;
  int NumFrames() const { return static_cast<int>(frames_.size()); }
  int FrameIndex() const { return current_; }  // from 0
  void SetFrameIndex(int index);               // clamped to the frames there are
  void AddFrame(TexturePtr frame);
  // Runs when the last frame has shown its time (every lap when looping), followed by the
  // event Complete. A clip that does not loop then stays on its last frame, paused.
  std::function<void()> onComplete;
  void AdvanceTime(double elapsedSeconds) override;

 private:
  friend class Juggler;
  void ShowFrame(int index);
  const void* juggler_ = nullptr;  // the clock that advances it (adding is O(1) for big layers)
  std::vector<TexturePtr> frames_;
  int current_ = 0;
  double elapsed_ = 0;
  bool playing_ = true;
  bool finished_ = false;
};

}  // namespace engine
