#pragma once
// "menu.team": every hero as a card in a row along the bottom, the team button of each, a
// filter for own heroes and the creation of a new own hero.
#include <memory>
#include <string>
#include <vector>

#include "menu/GUIScreenBasic.h"

class BigHeroScreen;
class MultiSlider;

class HeroChoiseScreen : public GUIScreenBasic {
 public:
  HeroChoiseScreen();
  static std::shared_ptr<HeroChoiseScreen> Create();

  // The answer of a card: "$click$" + hero name.
  void OnCardClick(const std::string& answer);
  // The answer of the switch pop-up: the team member to replace by the pending hero.
  void OnSwitch(const std::string& member);
  void FlipFilter();
  // Opens the name input for a new own hero.
  void CreateHero();
  // Makes, writes and opens a new own hero; a hero that cannot be written stays unmade, with a
  // pop-up that says so.
  static void MakeHero(const std::string& name);

  bool filter = false;
  std::string pending;
  MultiSlider* Row() const { return row_.get(); }

 private:
  void BuildCards();
  void Refresh();
  std::shared_ptr<MultiSlider> row_;
  std::vector<BigHeroScreen*> cards_;
};
