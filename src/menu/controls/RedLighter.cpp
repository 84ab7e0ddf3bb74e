#include "menu/controls/RedLighter.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <random>

#include "engine/Engine.h"
#include "menu/StGUI.h"
#include "shell/GMS.h"

RedLighter::RedLighter(Random random) : random_(std::move(random)) {
  if (!random_) {
    auto gen = std::make_shared<std::mt19937>(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    random_ = [gen] { return std::uniform_real_distribution<double>(0, 1)(*gen); };
  }
  auto back = engine::Image::Create(StGUI::atlas ? StGUI::atlas->GetTexture("colorblink") : nullptr);
  back->SetSize(static_cast<float>(GMS::screenX), static_cast<float>(GMS::screenY));
  AddChild(back);
  touchable = false;  // a background: touches pass to the stage
  if (engine::Installed()) frame_ = engine::Get().loop.AddFrameListener([this] { Frame(); });
  AddEventListener("removedFromStage", [this](engine::Event&) { Stop(); });
}

RedLighter::~RedLighter() {
  Stop();
}

void RedLighter::Stop() {
  if (frame_ && engine::Installed()) engine::Get().loop.RemoveFrameListener(frame_);
  frame_ = 0;
}

void RedLighter::Frame() {
  if (--countdown_ > 0) return;
  countdown_ = 2 + static_cast<int>(std::floor(random_() * 3));
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  for (int i = NumChildren() - 1; i >= 1; --i) {
    if (random_() < 0.5)
      RemoveChildAt(i, true);
    else
      GetChildAt(i)->x += unit;
  }
  const int add = static_cast<int>(std::floor(random_() * 5)) + 1;
  for (int i = 0; i < add; ++i) {
    auto stripe = engine::Quad::Create(static_cast<float>(random_() * 5 * unit),
                                       static_cast<float>(GMS::screenY), STRIPE);
    stripe->alpha = static_cast<float>(random_() * 0.2);
    stripe->x = static_cast<float>(random_() * GMS::screenX);
    stripe->touchable = false;
    AddChild(stripe);
  }
}
