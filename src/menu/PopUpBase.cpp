#include "menu/PopUpBase.h"

#include "menu/GUI.h"

void PopUpBase::OnClose(const std::string&) {
  if (GUI::CurrentPop.lock().get() == this) {
    GUI::UnSetCurrentPopUp();
    return;
  }
  // Not the current one (a second pop-up took over): it only leaves the stage.
  RemoveFromParent(true);
}
