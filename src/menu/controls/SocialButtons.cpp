/*
 * Lays out the page buttons from left to right and sends each click's action to the shared
 * clicker, if there is one.
 */
#include "menu/controls/SocialButtons.h"

#include "menu/GUI.h"
#include "menu/GUIClikker.h"
#include "menu/controls/ButtonGUI.h"

SocialButtons::SocialButtons() {
  for (const char* page : {"vk", "facebook", "steam", "insta", "tumblr"}) {
    auto button = ButtonGUI::Create(std::string("special.") + page, "", std::string("bsoc-") + page + "_00",
                                    "bcos-off_00", 0, [](const std::string& action) {
                                      if (GUI::CLIKKER) GUI::CLIKKER->Special(action);
                                    });
    // Measured before AddChild, so the bounds cover only the earlier buttons.
    button->x = NumChildren() == 0 ? 0 : LocalBounds().x + LocalBounds().width + 1;
    AddChild(button);
  }
}
