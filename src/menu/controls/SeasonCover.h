#pragma once
// A season's card: its cover picture with the play button ("go!") named after the season.
#include <functional>
#include <memory>
#include <string>

#include "engine/Display.h"
#include "menu/KeyTarget.h"

class ButtonGUI;

class SeasonCover : public engine::Sprite, public SubKeyTarget {
 public:
  using Click = std::function<void(const std::string& season)>;
  // A null picture makes a card of the play button alone.
  SeasonCover(engine::TexturePtr picture, const std::string& season, Click click);
  static std::shared_ptr<SeasonCover> Create(engine::TexturePtr picture, const std::string& season,
                                             Click click) {
    return std::make_shared<SeasonCover>(std::move(picture), season, std::move(click));
  }
  // "enter" presses the play button; "focus" and "unfocus" colour its label.
  void KAsubInput(const std::string& action) override;
  ButtonGUI* Play() const { return play_.get(); }
  engine::Image* Cover() const { return cover_.get(); }

 private:
  std::shared_ptr<engine::Image> cover_;
  std::shared_ptr<ButtonGUI> play_;
  engine::Rgb labelColour_ = 0;
};
