/*
 * Builds a season record by listing a folder, sorting its files by leading number and splitting
 * them into info files and episodes. The constructor does all the reading; EpisodePath then only
 * looks up the stored names, by episode name or by position.
 */
#include "shell/iSeason.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/Files.h"
#include "engine/Strings.h"
#include "shell/SeasonInformer.h"
#include "shell/TextUtil.h"

namespace {

struct Entry {
  std::string file;
  long number = 0;
};

// The part before the first "." read as a whole number; 0 when it is not one.
long FileNumber(const std::string& file) {
  std::string stem = file.substr(0, file.find('.'));
  size_t i = (!stem.empty() && (stem[0] == '-' || stem[0] == '+')) ? 1 : 0;
  // At most nine digits are accepted, so stol cannot overflow even a 32-bit long: "12.xml" gives
  // 12, while "map.xml" gives 0 and sorts ahead of it.
  if (i == stem.size() || stem.size() - i > 9) return 0;
  for (size_t k = i; k < stem.size(); ++k)
    if (stem[k] < '0' || stem[k] > '9') return 0;
  return std::stol(stem);
}

// An element's number: its `value` attribute when it has one, else its text; 0 when missing.
int InfoNumber(const pugi::xml_node& root, const char* element) {
  pugi::xml_node node = root.child(element);
  if (!node) return 0;
  if (pugi::xml_attribute value = node.attribute("value")) return engine::ClampToInt32(value.value());
  return engine::ClampToInt32(node.text().get());
}

}  // namespace

iSeason::iSeason(std::optional<std::string> folder, bool generator) {
  if (!folder) {
    active = false;
    if (generator) {
      type = GENERATOR;
      name = "generatormap";
    }
    return;
  }
  std::string path = *folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the name.
  name = path.substr(path.rfind('/') + 1);
  iPath = path + "/";
  const auto& closedList = SeasonInformer::closed;
  closed = std::find(closedList.begin(), closedList.end(), name) != closedList.end();
  if (shell::ToLower(name).starts_with("mymaps")) {
    type = MYMAP;
    // Only a starting value: an info file in the folder overwrites it below.
    oder = 1;
  } else {
    type = SEASON;
  }

  std::vector<Entry> entries;
  for (const std::string& file : engine::ListFiles(iPath)) entries.push_back({file, FileNumber(file)});
  // Equal numbers keep the listing's (byte) order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.number < b.number; });

  for (const Entry& e : entries) {
    std::string lower = shell::ToLower(e.file);
    // Tested before the extension so that "info.xml" does not become an episode. With several info
    // files, the last in sorted order decides both numbers.
    if (lower.find("info") != std::string::npos) {
      // An info file holds two numbers: anything larger than this is not one.
      constexpr size_t kInfoFileCap = 64 << 10;
      auto text = engine::ReadFile(iPath + e.file, kInfoFileCap);
      pugi::xml_document doc;
      if (text && doc.load_buffer(text->data(), text->size())) {
        pugi::xml_node root = doc.child("season");
        level = InfoNumber(root, "level");
        oder = InfoNumber(root, "oder");
      } else {
        level = 0;
        oder = 0;
      }
    } else if (lower.find(".xml", 1) != std::string::npos) {
      // Both lists grow together, so one index serves the name and the file: "3.XML" is stored as
      // "3" beside "3.XML".
      epNames.push_back(lower.substr(0, lower.find('.')));
      epFiles.push_back(e.file);
      ++epTotal;
    }
  }
  if (epTotal == 0) active = false;
}

std::string iSeason::EpisodePath(const std::string& episodeName) const {
  for (size_t i = 0; i < epNames.size(); ++i)
    if (epNames[i] == episodeName) return iPath + epFiles[i];
  return "";
}

std::string iSeason::EpisodePath(int episode) const {
  if (episode < 1 || episode > static_cast<int>(epFiles.size())) return "";
  // Episode 1 is index 0; the number is a position in the sorted list, not the number in the file
  // name.
  return iPath + epFiles[static_cast<size_t>(episode - 1)];
}
