#pragma once
// "menu.edithero": the shop of one own hero (the route's value is its name). Coins buy wear with
// a trade-in of the worn item and boosts in steps; the skin colour and the custom settings are
// free. Leaving writes the hero and rebuilds the hero lists.
#include <cstdint>
#include <memory>
#include <string>

#include "menu/GUIScreenBasic.h"

class MyHeroSprite;
class WearsAndOther;

class EditMyHeroPage : public GUIScreenBasic {
 public:
  explicit EditMyHeroPage(const std::string& heroName);
  // Null (and a move to "menu.team" after this dispatch) for a name that is no own hero.
  static std::shared_ptr<EditMyHeroPage> Create(const std::string& heroName);

  // "$color$", "$wear$", "$askbuywear$" and "$HSJ$" answers of the shop column. The price is
  // the asking part's; purchases work it out again.
  void OnWearClick(const std::string& answer, int64_t price = 0);
  void SetScore();
  void Clean() override;

  MyHeroSprite* Figure() const { return figure_.get(); }
  WearsAndOther* Shop() const { return shop_.get(); }
  engine::TextField* CoinLine() const { return coins_.get(); }

 private:
  void Build();
  std::shared_ptr<engine::TextField> coins_;
  std::shared_ptr<MyHeroSprite> figure_;
  std::shared_ptr<WearsAndOther> shop_;
  bool cleaned_ = false;
};
