#pragma once
// "menu.play": the hero team's faces (a click opens the hero picker for that member), the team
// screen and a random team beside it, then the seasons, the random level and the own maps.
#include <memory>
#include <string>

#include "menu/GUIScreenBasic.h"

class ThreeSmallHeroIconsForPlayMenu;

class Play : public GUIScreenBasic {
 public:
  Play();
  // A face of the strip: the hero picker for that member.
  void OnFace(const std::string& hero);
  // The picker's answer: the picked hero takes the given one's place in the team, saved.
  void OnPick(const std::string& picked, const std::string& given);
  // "$randome": a new random team, drawn (saved with the next save).
  void RandomTeam();

  ThreeSmallHeroIconsForPlayMenu* Strip() const { return strip_.get(); }

 private:
  std::shared_ptr<ThreeSmallHeroIconsForPlayMenu> strip_;
};
