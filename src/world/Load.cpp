/*
 * Reads a level's documents in the constructor and then loads its pictures, movies and fonts as a
 * chain of stages, each started by the end of the one before. Pictures and movies that fail are
 * traced and still count as finished, so the chain goes on; a failed font ends it without
 * `onLoad`. The tile stage takes its file list from Bits::BITS, so the registry has to be
 * published by then. A shared flag, alive_, keeps late completions away from a cleaned or
 * destroyed loader.
 */
#include "world/Load.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/FileNames.h"
#include "engine/Files.h"
#include "engine/Movie.h"
#include "engine/Trace.h"
#include "world/Bits.h"
#include "world/FontLoader.h"
#include "world/MapSettings.h"
#include "world/OXL_Bits.h"
#include "world/OXL_BodyLoader.h"

namespace world {

MovieLoader Load::movieLoader = EngineMovieLoader;

void EngineMovieLoader(const std::string& path, MovieDone done) {
  engine::LoadMovie(path,
                    [done = std::move(done)](std::shared_ptr<engine::Movie> movie, const std::string& error) {
                      // Taken before the call because the pointer is moved into it, and the order
                      // in which arguments are evaluated is not fixed.
                      bool ok = movie != nullptr;
                      done(ok, std::move(movie), error);
                    });
}

namespace {

XmlDocument EmptyMap() {
  auto doc = std::make_unique<pugi::xml_document>();
  doc->append_child("map");
  return doc;
}

void LoadFailed(const std::string& what, const std::string& why) {
  engine::Trace("[LOAD FAILED " + what + (why.empty() ? "" : ": " + why) + "]");
}

}  // namespace

const std::vector<std::string>& Load::GameMovies() {
  static const std::vector<std::string> movies{"bodymodels", "playermodel", "fx",
                                               "guimodel",   "particals",   "bullets"};
  return movies;
}

std::string Load::ErrorLogPath() {
  return engine::DocumentsFolder() + "tamsu/elog.txt";
}

Load::Load(std::function<void()> onLoad, const std::string& season, int ep, const std::string& path)
    : mapPath(path), onLoad_(std::move(onLoad)), alive_(std::make_shared<bool>(true)) {
  const std::string app = engine::AppFolder();
  allbits = ReadTileFiles(app + "Data/Bits/");

  // A given mapPath wins over season and ep. When neither is given, _mapXML stays null.
  if (ep != 0 || !mapPath.empty()) {
    std::string file =
        !mapPath.empty() ? mapPath + ".xml" : app + "Maps/" + season + "/" + std::to_string(ep) + ".xml";
    if (!engine::FileExists(file)) {
      engine::AppendFile(ErrorLogPath(), "DNE" + file + "\n");
      _mapXML = EmptyMap();
    } else {
      _mapXML = ReadXmlFile(file);
      // A map that does not parse plays as an empty level, like a missing one.
      if (!_mapXML) _mapXML = EmptyMap();
    }
  }

  const std::string weapons = app + "Data/Weapon/";
  for (const std::string& file : engine::ListFiles(weapons)) {
    std::string lower = file;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The search starts at the second character, so "gun.XML" is taken but a file named just "xml"
    // is not.
    if (lower.find("xml", 1) == std::string::npos) continue;
    std::string key = file;
    // The key keeps the file's case and its extension: "Gun.xml" is stored as "Gunxml".
    if (size_t dot = key.find('.'); dot != std::string::npos) key.erase(dot, 1);
    if (XmlDocument doc = ReadXmlFile(weapons + file)) OXLGun[key] = std::move(doc);
  }

  _FxXML = ReadXmlFile(app + "Data/fx.xml");
  if (!_FxXML) {
    LoadFailed(app + "Data/fx.xml", "");
    // An empty document stands in, so _FxXML is not null once the constructor is done.
    _FxXML = std::make_unique<pugi::xml_document>();
  }

  OXL_BodyLoader bodies;
  OXLbodys = std::move(bodies.OXLbodys);
  OXLmodels = std::move(bodies.OXLmodels);
}

// Only stops pending steps. The font clips are static in FontLoader and stay until CleanData or
// FontLoader::Clean.
Load::~Load() {
  *alive_ = false;
}

// The steps capture `this`, so the flag is checked before `fn` runs. The weak pointer lets the
// flag outlive neither the loader nor a CleanData, which replaces it.
void Load::Later(Step fn) {
  std::weak_ptr<bool> alive = alive_;
  engine::Get().loop.Post([alive, fn = std::move(fn)] {
    auto a = alive.lock();
    if (a && *a) fn();
  });
}

// Each load has to call `done` exactly once, on failure too: a missing call stalls the chain and
// an extra one starts `next` too early. With three loads the counter goes 3, 2, 1, 0, and the last
// report runs `next` directly.
void Load::RunStage(std::vector<std::function<void(Step done)>> loads, Step next) {
  // With no loads nobody would report, so `next` has to be called here.
  if (loads.empty()) {
    next();
    return;
  }
  auto left = std::make_shared<size_t>(loads.size());
  auto then = std::make_shared<Step>(std::move(next));
  for (auto& load : loads) {
    load([left, then] {
      if (--*left == 0) (*then)();
    });
  }
}

void Load::BitmapLoad() {
  LoadBackground();
}

void Load::LoadBackground() {
  std::string name = MapSettings::BACKGROUND;
  std::string why;
  // The name becomes part of a path, so a refused one is replaced by a fixed background before the
  // path is built.
  if (!engine::IsSafeFileName(name, &why)) {
    engine::Trace("[BACKGROUND NAME REFUSED \"" + name + "\": " + why + "]");
    name = "bluecity";
  }
  const std::string path = engine::AppFolder() + "Data/Textures/Backgrounds/" + name + ".png";
  RunStage({[this, path](Step done) {
             Later([this, path, done] {
               std::string error;
               if (!engine::LoadPng(path, background, &error)) LoadFailed(path, error);
               done();
             });
           }},
           [this] { LoadTilePictures(); });
}

void Load::LoadTilePictures() {
  std::vector<std::pair<std::string, std::string>> listed;  // key, path
  if (Bits::BITS) {
    for (const auto& [name, bit] : *Bits::BITS) {
      const std::string own = OwnName(*bit);
      std::string why;
      // Both parts go into the path. A refusal drops all pictures of this tile, and CutTile then
      // leaves the tile uncut.
      if (!engine::IsSafeFileName(bit->pack, &why) || !engine::IsSafeFileName(own, &why)) {
        engine::Trace("[Bit PICTURE NAME REFUSED " + name + ": " + why + "]");
        continue;
      }
      const std::string folder = engine::AppFolder() + "Data/Bits/" + bit->pack + "/sprites/";
      // The base picture is listed without a check, so a missing one is traced as a failed load;
      // the extras are optional and listed only when they exist.
      std::vector<std::string> files{own + ".png"};
      for (const char* extra : {"_wide.png", "_model.png"})
        if (engine::FileExists(folder + own + extra)) files.push_back(own + extra);
      // Stops at the first gap: with _0, _1 and _3 present, _3 is not loaded.
      for (int k = 0; engine::FileExists(folder + own + "_" + std::to_string(k) + ".png"); ++k)
        files.push_back(own + "_" + std::to_string(k) + ".png");
      // For pack "p" and file "wall_wide.png" the key is "p-wall_wide". CutTile looks pictures up
      // by tile name plus suffix, so keys and tile names have to agree.
      for (const std::string& file : files)
        listed.emplace_back(bit->pack + "-" + file.substr(0, file.find('.')), folder + file);
    }
  }
  std::vector<std::function<void(Step)>> loads;
  for (const auto& entry : listed) {
    // Key and path are captured by value because `listed` is gone when the step runs.
    loads.push_back([this, key = entry.first, path = entry.second](Step done) {
      Later([this, key, path, done] {
        engine::Picture picture;
        std::string error;
        if (engine::LoadPng(path, picture, &error))
          _bitsSprite[key] = std::move(picture);
        else
          LoadFailed(path, error);
        done();
      });
    });
  }
  RunStage(std::move(loads), [this] { LoadMovies(); });
}

void Load::LoadMovies() {
  std::vector<std::function<void(Step)>> loads;
  for (const std::string& name : GameMovies()) {
    loads.push_back([this, name](Step done) {
      const std::string path = engine::AppFolder() + "Data/Textures/Models/" + name;
      std::weak_ptr<bool> alive = alive_;
      MovieDone finish = [this, name, path, done, alive](bool ok, MovieHandle movie,
                                                         const std::string& error) {
        auto a = alive.lock();
        // Checked before Later, which reads a member of this object. After CleanData, Later would
        // also see the new flag and accept an old movie; the flag captured at the start prevents
        // that.
        if (!a || !*a) return;  // cleaned or gone meanwhile
        Later([=, this] {
          if (ok)
            models[name] = movie;
          else
            LoadFailed(path, error);
          done();
        });
      };
      if (movieLoader)
        movieLoader(path, finish);
      else
        finish(false, nullptr, "no movie loader");
    });
  }
  RunStage(std::move(loads), [this] { LoadFonts(); });
}

// FontLoader already delivers through the frame loop, so only the flag needs checking here before
// `onLoad` runs.
void Load::LoadFonts() {
  std::weak_ptr<bool> alive = alive_;
  FontLoader::Load([this, alive] {
    auto a = alive.lock();
    if (a && *a && onLoad_) onLoad_();
  });
}

void Load::CleanData() {
  *alive_ = false;
  // Pending steps hold the old flag and stop; the new one lets BitmapLoad run again on this
  // object. The documents read by the constructor are not read again.
  alive_ = std::make_shared<bool>(true);
  FontLoader::Clean();
  background = engine::Picture();
  models.clear();
  _bitsSprite.clear();
  allbits.clear();
  _mapXML.reset();
  OXLGun.clear();
  _FxXML.reset();
  OXLbodys.clear();
  OXLmodels.clear();
}

}  // namespace world
