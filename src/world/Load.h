#pragma once
// The content loader of a level. The constructor reads the text files at once; BitmapLoad then
// loads the pictures and movies, one stage after the other: the background picture, the tile
// pictures, the game's six asset movies and the two font clips, and finally calls `onLoad`.
// Every completion arrives through the frame loop, never inside the call that started it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Picture.h"
#include "world/BitsAtlas.h"
#include "world/MovieLoader.h"
#include "world/XmlFiles.h"

namespace world {

class Load {
 public:
  // The asset-movie runtime, installed by the application (tests install a stub). Unset, every
  // movie load fails.
  static MovieLoader movieLoader;
  // The game's movies in Data/Textures/Models, keyed by these names.
  static const std::vector<std::string>& GameMovies();

  // `mapPath` is a file location without ".xml", or "" to take Maps/<season>/<ep>.xml; with
  // `ep` 0 and no `mapPath` no map is read (a generated level brings its own document).
  Load(std::function<void()> onLoad, const std::string& season, int ep, const std::string& mapPath);
  ~Load();
  Load(const Load&) = delete;
  Load& operator=(const Load&) = delete;

  // Starts the chain; returns at once.
  void BitmapLoad();
  // Releases the fonts, pictures, movies and documents; a pending chain stops.
  void CleanData();

  // Read by the constructor.
  XmlDocuments allbits;  // tile group -> its bits.xml
  XmlDocument _mapXML;   // none when no map was asked for; an empty map when the file is missing
  // The documents the actor readers consume later: weapon files (key: the file name without
  // its first "."), the effect file, body files with the custom heroes, and model files.
  XmlDocuments OXLGun;
  XmlDocument _FxXML;
  XmlDocuments OXLbodys;
  XmlDocuments OXLmodels;
  std::string mapPath;

  // Filled by the chain.
  engine::Picture background;
  BitsAtlas::Pictures _bitsSprite;  // "<group>-<file name up to its first '.'>" -> picture
  std::map<std::string, MovieHandle> models;

  // elog.txt, where a map file that does not exist is noted as "DNE" and its location.
  static std::string ErrorLogPath();

 private:
  using Step = std::function<void()>;
  // Runs `loads` (each told how to report its end) and `next` once all of them have reported.
  void RunStage(std::vector<std::function<void(Step done)>> loads, Step next);
  void LoadBackground();
  void LoadTilePictures();
  void LoadMovies();
  void LoadFonts();
  // Posts `fn` to the next frame; it is dropped if this loader is cleaned or gone by then.
  void Later(Step fn);

  std::function<void()> onLoad_;
  std::shared_ptr<bool> alive_;
};

}  // namespace world
