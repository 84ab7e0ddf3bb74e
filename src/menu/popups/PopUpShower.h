#pragma once
// The base of the menu's modal panels: the dimming over the whole screen (it takes every touch),
// a panel in a black frame with the close button "closeme", and the content area below it.
//
// Construction has two phases, so that a kind's own arguments are stored before the base runs its
// hooks: the kind's constructor stores them, then Show() (run by Make) builds the panel
// (BuildPopUp), adds the focusable content (FirstFunction), registers the pop-up as the menu's
// current one, whose focus list is built from the children present then, and last adds the
// content that takes no focus (AfterRegistration). The opener adds the result to its screen or to
// the menu root.
#include <memory>
#include <string>
#include <utility>

#include "engine/Display.h"
#include "engine/Geometry.h"
#include "menu/PopUpBase.h"

class ButtonGUI;

class PopUpShower : public PopUpBase {
 public:
  static constexpr engine::Rgb DIMCOLOR = 0x520E00;
  static constexpr float DIMALPHA = 0.5f;
  static constexpr engine::Rgb PANELCOLOR = 0xAA1C00;
  static constexpr engine::Rgb FRAMECOLOR = 0x000000;
  // The small panel, in menu units; the large one is 0.9 of the screen each way.
  static constexpr float PANEL_W = 140, PANEL_H = 100;

  PopUpShower() = default;
  ~PopUpShower() override;

  // Makes a pop-up of kind T from its arguments and runs the second phase.
  template <class T, class... A>
  static std::shared_ptr<T> Make(A&&... args) {
    auto pop = std::make_shared<T>(std::forward<A>(args)...);
    pop->Show();
    return pop;
  }
  // The second phase; runs once (a second call does nothing).
  void Show();

  // The content area below the close button, in screen pixels.
  engine::Rect saverec;
  std::shared_ptr<ButtonGUI> bbutton;  // "closeme"
  // The panel (in screen pixels) and its parts; null before BuildPopUp.
  engine::Rect panelRect;

  // Removes and disposes every child, then stops being the current pop-up (and leaves its
  // parent).
  void OnClose(const std::string& name) override;

 protected:
  // The dimming, the small panel with its frame, the close button and saverec.
  virtual void BuildPopUp();
  // The content that joins the focus list; empty here.
  virtual void FirstFunction() {}
  // The content added after the registration: never in the focus list.
  virtual void AfterRegistration() {}
  // BuildPopUp's work for a panel of the given size in screen pixels, centred on the screen.
  void BuildPanel(float width, float height);
  // The large panel (0.9 of the screen each way).
  void BuildLargePanel();

 private:
  bool shown_ = false;
};
