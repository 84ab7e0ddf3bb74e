#pragma once
// The editor's loading and its file access: the eleven tile groups' files (read at once), every
// tile picture and the editor menu art (loaded one by one, completions counted), and the own map
// being edited.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/BitsAtlas.h"
#include "world/MovieLoader.h"
#include "world/XmlFiles.h"

namespace editor {

// An own map as the editor opens it.
struct PlayerMap {
  world::XmlDocument doc;  // never none: an empty map when there was no readable file
  std::string path;        // "" when the name is refused
  bool existed = false;    // a readable file was there
  bool writable = true;    // false: the name is refused, or a damaged file could not be moved aside
};

class EditorLoader {
 public:
  // The editor's tile groups, in their order.
  static const std::vector<std::string>& Groups();

  explicit EditorLoader(std::function<void()> ondone);
  ~EditorLoader();
  EditorLoader(const EditorLoader&) = delete;
  EditorLoader& operator=(const EditorLoader&) = delete;

  std::function<void()> ondone;
  world::XmlDocuments eBits;  // group -> its bits.xml (an empty document when it is missing)
  int total = 0, current = 0;
  world::MovieHandle menu;
  world::BitsAtlas::Pictures sprites;  // "<group>-<file name up to its first '.'>" -> picture

  // The own map of that name. A missing file gives an empty map; a file that does not parse is
  // moved aside first (and the map opens empty), so saving can never write over it.
  static PlayerMap GetPlayerMap(const std::string& name);
  // Writes the map text to <user folder>MyMaps/<name>.xml atomically (the folder is made when
  // missing). False, with a trace line and a line in elog.txt, when nothing was written.
  static bool SavePlayerMap(const std::string& name, const std::string& text);

  // Releases the pictures, the tile files, the completion and the menu movie.
  void Clean();

 private:
  void Completed();
  std::shared_ptr<bool> alive_;
};

}  // namespace editor
