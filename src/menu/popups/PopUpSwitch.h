#pragma once
// The question which member of the hero team a new hero replaces: a text and the strip of the
// team's faces; a face passes its hero's name to the click function.
#include <functional>
#include <memory>
#include <string>

#include "menu/popups/PopUpShower.h"

class ThreeSmallHeroIconsForPlayMenu;

class PopUpSwitch : public PopUpShower {
 public:
  using Click = std::function<void(const std::string& hero)>;
  explicit PopUpSwitch(Click click) : click_(std::move(click)) {}
  static std::shared_ptr<PopUpSwitch> Create(Click click) { return Make<PopUpSwitch>(std::move(click)); }
  ThreeSmallHeroIconsForPlayMenu* Strip() const { return strip_.get(); }

 protected:
  void FirstFunction() override;

 private:
  Click click_;
  std::shared_ptr<ThreeSmallHeroIconsForPlayMenu> strip_;
};
