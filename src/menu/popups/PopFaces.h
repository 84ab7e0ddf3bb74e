#pragma once
// The hero picker: the faces of every hero in columns on the large panel, a slider that pages
// through them; heroes of the team in play are dimmed and take no pick. A pick calls the pick
// function with the picked and the given name and closes the pop-up.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menu/popups/PopUpShower.h"

class Slider;
class SmallHeroIcon;

class PopFaces : public PopUpShower {
 public:
  using Pick = std::function<void(const std::string& picked, const std::string& given)>;
  static constexpr float PITCH = 33, ROW = 32;  // menu units
  static constexpr float DIMMED = 0.3f;
  PopFaces(Pick pick, std::string given) : pick_(std::move(pick)), given_(std::move(given)) {}
  static std::shared_ptr<PopFaces> Create(Pick pick, const std::string& given) {
    return Make<PopFaces>(std::move(pick), given);
  }
  // Shows the heroes from that index of GUI::HEROES on; the pop-up's focus list is rebuilt.
  void Fill(int first);
  // The slider's change: refills from floor(count * fraction), at most the last index.
  void OnSlide(double fraction);
  int FirstIndex() const { return first_; }
  engine::Sprite* Area() const { return area_.get(); }
  Slider* Pager() const { return slider_.get(); }
  const std::vector<std::shared_ptr<SmallHeroIcon>>& Icons() const { return icons_; }

 protected:
  void BuildPopUp() override;
  void FirstFunction() override;

 private:
  void Picked(const std::string& name);
  Pick pick_;
  std::string given_;
  int first_ = 0;
  std::shared_ptr<engine::Sprite> area_;
  std::shared_ptr<Slider> slider_;
  std::vector<std::shared_ptr<SmallHeroIcon>> icons_;
};
