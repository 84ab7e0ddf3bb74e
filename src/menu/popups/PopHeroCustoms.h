#pragma once
// The own hero's limits: the speed and jump limit sliders (never below 10 %) with their texts,
// and the jet-pack switch, which sets the body's flag itself.
#include <functional>
#include <memory>
#include <string>

#include "game/Body.h"
#include "menu/popups/PopUpShower.h"

class Slider;
class OnOffSwitcher;

class PopHeroCustoms : public PopUpShower {
 public:
  using Change = std::function<void(double fraction, const std::string& what)>;  // "speed" or "jump"
  static constexpr double MINLIMIT = 0.1;
  PopHeroCustoms(game::BodyPtr body, Change change) : body_(std::move(body)), change_(std::move(change)) {}
  static std::shared_ptr<PopHeroCustoms> Create(game::BodyPtr body, Change change) {
    return Make<PopHeroCustoms>(std::move(body), std::move(change));
  }
  Slider* SpeedSlider() const { return speed_.get(); }
  Slider* JumpSlider() const { return jump_.get(); }
  engine::TextField* SpeedText() const { return speedText_.get(); }
  engine::TextField* JumpText() const { return jumpText_.get(); }
  OnOffSwitcher* FlySwitch() const { return fly_.get(); }

 protected:
  void FirstFunction() override;

 private:
  game::BodyPtr body_;
  Change change_;
  std::shared_ptr<Slider> speed_, jump_;
  std::shared_ptr<engine::TextField> speedText_, jumpText_;
  std::shared_ptr<OnOffSwitcher> fly_;
};
