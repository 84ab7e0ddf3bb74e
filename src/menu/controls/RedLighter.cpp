/*
 * Animates a background by removing, shifting and adding translucent stripes at random intervals.
 * Child 0 is the picture and the children after it are stripes, an order that both Frame and
 * Stripes() depend on.
 */
#include "menu/controls/RedLighter.h"

#include <cmath>
#include <memory>

#include "engine/Chance.h"
#include "engine/Engine.h"
#include "menu/StGUI.h"
#include "shell/GMS.h"

RedLighter::RedLighter(Random random) : random_(std::move(random)) {
  if (!random_) random_ = [] { return engine::Draw(); };  // the run's one source of chance
  auto back = engine::Image::Create(StGUI::atlas ? StGUI::atlas->GetTexture("colorblink") : nullptr);
  back->SetSize(static_cast<float>(GMS::screenX), static_cast<float>(GMS::screenY));
  AddChild(back);
  touchable = false;  // a background: touches pass to the stage
  // The handler holds a bare this, so Stop drops it both on leaving the stage and in the
  // destructor.
  if (engine::Installed()) frame_ = engine::Get().loop.AddFrameListener([this] { Frame(); });
  AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event&) { Stop(); }).Detach();
}

RedLighter::~RedLighter() {
  Stop();
}

void RedLighter::Stop() {
  frame_.Reset();
}

void RedLighter::Frame() {
  if (--countdown_ > 0) return;
  // Gives 2 to 4, so the stripes change every second to fourth frame.
  countdown_ = 2 + static_cast<int>(std::floor(random_() * 3));
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  // Runs backwards so a removal does not shift the stripes still to visit, and stops at 1 to spare
  // the picture.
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
