#pragma once
// The addresses the menu opens in the system browser. They are settings of the build, not data:
// change them here.
#include <map>
#include <string>

namespace settings {

// Special action -> the page it opens.
inline const std::map<std::string, std::string>& MenuPages() {
  static const std::map<std::string, std::string> pages = {
      {"special.buyfull", "https://play.google.com/store/apps/details?id=org.blastmire.game"},
      {"special.steamin", "https://store.steampowered.com/app/blastmire"},
      {"special.steam", "https://steamcommunity.com/app/blastmire"},
      {"special.vk", "https://vk.com/blastmire"},
      {"special.facebook", "https://www.facebook.com/blastmire"},
      {"special.insta", "https://www.instagram.com/blastmire.maker"},
      {"special.tumblr", "https://blastmire-maker.tumblr.com"},
  };
  return pages;
}

}  // namespace settings
