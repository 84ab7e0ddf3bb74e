/*
 * Reads each group's tile list at once, then queues a loop job for each tile picture and, when the
 * movie loader answers, one more for the menu movie. Each job ends in Completed() whether its load
 * worked or not, and the count reaching the total calls ondone. The jobs watch the alive flag and
 * do nothing once the destructor or Clean() has cleared it. The static calls stand apart: they
 * open and save an own map, both finding its file through OwnMapPath.
 */
#include "editor/EditorLoader.h"

#include <algorithm>

#include "editor/OwnMaps.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Picture.h"
#include "engine/Trace.h"
#include "shell/TextUtil.h"
#include "world/Load.h"

namespace editor {

namespace {

// The root element matters: GetPlayerMap takes a document without one for a damaged file.
world::XmlDocument EmptyMap() {
  auto doc = std::make_unique<pugi::xml_document>();
  doc->append_child("map");
  return doc;
}

// The last dot decides, in any letter case: "a.b.PNG" passes, a file named just "png" does not.
bool IsPng(const std::string& file) {
  size_t dot = file.rfind('.');
  return dot != std::string::npos && shell::ToLower(file.substr(dot + 1)) == "png";
}

}  // namespace

const std::vector<std::string>& EditorLoader::Groups() {
  static const std::vector<std::string> groups{"brick",   "box",     "explosion", "ground",
                                               "house",   "ladders", "brige",     "bodybits",
                                               "windows", "spacex",  "bblogic"};
  return groups;
}

EditorLoader::EditorLoader(std::function<void()> done)
    : ondone(std::move(done)), alive_(std::make_shared<bool>(true)) {
  const std::string bits = engine::AppFolder() + "Data/Bits/";
  std::vector<std::pair<std::string, std::string>> pictures;  // key, path
  for (const std::string& group : Groups()) {
    const std::string file = bits + group + "/bits.xml";
    world::XmlDocument doc = engine::FileExists(file) ? world::ReadXmlFile(file) : nullptr;
    if (!doc) {
      engine::Trace("[EDITOR TILE FILE MISSING " + file + "]");
      doc = std::make_unique<pugi::xml_document>();
    }
    eBits[group] = std::move(doc);
    const std::string sprites = bits + group + "/sprites/";
    for (const std::string& name : engine::ListFiles(sprites))
      if (IsPng(name)) pictures.emplace_back(group + "-" + name.substr(0, name.find('.')), sprites + name);
  }

  // A weak reference, so a queued job does not keep the flag alive; it must test the flag before
  // it touches `this`.
  std::weak_ptr<bool> alive = alive_;
  // The extra one is the menu movie: 3 pictures give 4, and with no pictures the menu alone still
  // brings the completion.
  total = static_cast<int>(pictures.size()) + 1;
  for (const auto& picture : pictures) {
    engine::Get().loop.Post([this, alive, key = picture.first, path = picture.second] {
      if (auto a = alive.lock(); !a || !*a) return;
      engine::Picture picture;
      std::string error;
      if (engine::LoadPng(path, picture, &error))
        sprites[key] = std::move(picture);
      else
        engine::Trace("[LOAD FAILED " + path + ": " + error + "]");
      Completed();
    });
  }
  const std::string menuPath = engine::AppFolder() + "Menu/editormenu";
  // With or without a movie loader the outcome goes through the loop, so the menu is stored and
  // counted in a job like the pictures.
  world::MovieDone finish = [this, alive, menuPath](bool ok, world::MovieHandle movie,
                                                    const std::string& error) {
    engine::Get().loop.Post([this, alive, ok, movie, menuPath, error] {
      if (auto a = alive.lock(); !a || !*a) return;
      if (ok)
        menu = movie;
      else
        engine::Trace("[LOAD FAILED " + menuPath + ": " + error + "]");
      Completed();
    });
  };
  if (world::Load::movieLoader)
    world::Load::movieLoader(menuPath, finish);
  else
    finish(false, nullptr, "no movie loader");
}

EditorLoader::~EditorLoader() {
  *alive_ = false;
}

// Calling the completion has to stay the last step, as members may be gone after it. The test for
// equality makes it run once, at the last job.
void EditorLoader::Completed() {
  ++current;
  if (current == total && ondone) {
    auto done = ondone;  // the completion may drop this loader
    done();
  }
}

// A missing file is a normal new map: it stays writable and keeps its path. A file without a root
// element counts as damaged, just like one that cannot be read.
PlayerMap EditorLoader::GetPlayerMap(const std::string& name) {
  PlayerMap out;
  out.doc = EmptyMap();
  std::string why;
  std::optional<std::string> path = OwnMapPath(name, &why);
  if (!path) {
    engine::Trace("[EDITOR MAP NAME REFUSED \"" + name + "\": " + why + "; nothing will be saved]");
    out.writable = false;
    return out;
  }
  out.path = *path;
  if (!engine::FileExists(*path)) return out;
  if (world::XmlDocument doc = world::ReadXmlFile(*path); doc && doc->document_element()) {
    out.doc = std::move(doc);
    out.existed = true;
    return out;
  }
  // Kept, never written over: the editor opens an empty map in its place.
  if (std::optional<std::string> aside = MoveAside(*path)) {
    engine::Trace("[EDITOR MAP DAMAGED " + *path + ", kept as " + *aside + "]");
  } else {
    engine::Trace("[EDITOR MAP DAMAGED " + *path + ", left alone; nothing will be saved]");
    out.writable = false;
  }
  return out;
}

// `why` is filled by whichever step failed, the name check or the write, so both failures share
// one report.
bool EditorLoader::SavePlayerMap(const std::string& name, const std::string& text) {
  std::string why;
  std::optional<std::string> path = OwnMapPath(name, &why);
  if (path && engine::WriteFileAtomic(*path, text, &why)) return true;
  const std::string where = path ? *path : name;
  engine::Trace("[MAP SAVE FAILED " + where + ": " + why + "]");
  engine::AppendFile(world::Load::ErrorLogPath(), "MAP SAVE FAILED " + where + ": " + why + "\n");
  return false;
}

void EditorLoader::Clean() {
  *alive_ = false;
  // A fresh flag, because the destructor writes through alive_ and it may not be null.
  alive_ = std::make_shared<bool>(true);
  sprites.clear();
  eBits.clear();
  ondone = nullptr;
  menu.reset();
}

}  // namespace editor
