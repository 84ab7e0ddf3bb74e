#pragma once
// The default button handler: a button's name is its command.
#include <string>
#include <vector>

class GUIClikker {
 public:
  // The routes a button may name, in this order.
  static const std::vector<std::string>& Navigable();

  // A navigable route navigates there; "menu.exit" saves and exits; "menu.back" steps back
  // without looking at pop-ups; any other name does nothing.
  void Clikker(const std::string& name);
  // The actions of the social, store and pop-up buttons: the pages in the browser, the full
  // reset, the removal of the own hero being edited.
  void Special(const std::string& action);

 private:
  static void RemoveBody();
};
