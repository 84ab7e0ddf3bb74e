#pragma once
// The episode picker of the current season: numbered buttons "1".."epTotal" in centred rows on
// the large panel.
#include <functional>
#include <memory>
#include <vector>

#include "menu/popups/PopUpShower.h"

class PopEpisodes : public PopUpShower {
 public:
  using Click = std::function<void(int episode, bool run)>;
  explicit PopEpisodes(Click click) : click_(std::move(click)) {}
  static std::shared_ptr<PopEpisodes> Create(Click click) { return Make<PopEpisodes>(std::move(click)); }
  const std::vector<std::shared_ptr<ButtonGUI>>& Buttons() const { return buttons_; }

 protected:
  void BuildPopUp() override;

 private:
  Click click_;
  std::vector<std::shared_ptr<ButtonGUI>> buttons_;
};
