#pragma once
// A value switcher in menu units (100 wide): a caption, "prev" and "next" arrows and the value
// between them. A step wraps at both ends and reports the new value.
#include <functional>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "menu/KeyTarget.h"

class vSwitcher : public engine::Sprite, public KeyTarget {
 public:
  using OnSwitch = std::function<void(const std::string& value)>;
  vSwitcher(std::vector<std::string> values, std::vector<std::string> names, const std::string& caption = "",
            const std::string& current = "", OnSwitch onswitch = nullptr);

  void Step(int by);
  int Index() const { return index_; }
  const std::string& ValueText() const { return text_->Text(); }

  void KAinput(const std::string& action) override;
  engine::DisplayObject* KAblinker() override { return mark_.get(); }
  bool KAfinal() const override { return true; }

 private:
  void Show();
  std::vector<std::string> values_, names_;
  OnSwitch onswitch_;
  int index_ = 0;
  std::shared_ptr<engine::TextField> text_;
  std::shared_ptr<engine::Quad> mark_;
};
