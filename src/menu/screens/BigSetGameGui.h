#pragma once
// "settings.gamegui": the zoom of the in-game interface ("minus", "plus") and the places of the
// four touch controls, dragged where they should sit in play. The zoom goes to GAMEGUI_SCALE and
// the profile's GUI, the places to GUIPLACE as whole percents of the screen (0: the default
// place); "ok" saves and goes on to the return route ("" goes to the disclaimer).
#include <array>
#include <memory>
#include <string>

#include "menu/GUIScreenBasic.h"

class TouchXmaige;

class BigSetGameGui : public GUIScreenBasic {
 public:
  explicit BigSetGameGui(std::string returnRoute = "");

  // The largest zoom for a screen height and the arrow pad's height in picture pixels: the pad
  // twice over fits the height, and the next start keeps it (at most screenY / 120). A pad
  // without a picture leaves only the second rule.
  static int MaxZoom(double screenY, double padHeight);
  // A place as a whole percent of the screen size.
  static int Percent(double place, double size);

  // Bounds the zoom, places every control (defaults, then the saved places) and records them.
  void Build();
  void Minus() { Step(-1); }
  void Plus() { Step(1); }
  void Ok();

  int Zoom() const { return zoom_; }
  const std::string& ReturnRoute() const { return returnRoute_; }

  // The controls in GUIPLACE order: arrows, fire, jump, switch.
  static constexpr int kControls = 4;

 private:
  struct Control {
    std::shared_ptr<TouchXmaige> picture;
    double x = 0, y = 0;
  };
  void Step(int by);
  // Moves the control inside the screen and records its place.
  void Record(int which);
  void Dropped(TouchXmaige& picture);

  std::string returnRoute_;
  int zoom_ = 1;
  std::array<Control, kControls> controls_;
  std::shared_ptr<TouchXmaige> pause_;
};
