/*
 * Loads the sound folders into models and plays one of their sounds when a step, hit, death, shot
 * or menu action asks for it. InitGameSound lists the files and posts one LoadFile per file to the
 * engine loop; an event stays silent until its last file has completed and FixCounts publishes the
 * counts. Positional calls check their throttle, find the model, then go through PlayAt, VolumeAt
 * and Play. SoundFrame must advance the shared throttle state every frame, or a kind that has
 * sounded can stay blocked.
 */
#include "shell/Stereo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "shell/Rnd.h"

namespace {

// Folder names and lookups both pass through this, so their keys match; it changes ASCII letters
// only, whatever the locale.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool IsEventName(const std::string& lower) {
  return lower == "step" || lower == "hit" || lower == "crash" || lower == "shoot" || lower == "acton" ||
         lower == "actoff";
}

// Blank element text falls back to the value attribute. strtod stops at the first character that
// does not belong to a number, so "70%" gives 70, while plain words or a non-finite number give 0.
double SettingValue(pugi::xml_node group, const char* name) {
  pugi::xml_node n = group.child(name);
  if (!n) return 0;
  std::string text = n.text().get();
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) text = n.attribute("value").value();
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  return std::isfinite(v) ? v : 0;
}

int FrameCount(pugi::xml_node group, const char* name) {
  double v = SettingValue(group, name);
  // Clamped before the cast because converting a double outside the int range is undefined; 4.9
  // becomes 4.
  return static_cast<int>(std::clamp(v, -1e6, 1e6));
}

// Needs a count of at least 1. With 3 sounds a draw of 0.5 gives index 1, and the clamp keeps a
// draw of exactly 1 inside the list.
engine::SoundId Pick(const std::vector<engine::SoundId>& sounds, int count) {
  int i = static_cast<int>(shell::Rnd() * count);
  return sounds[static_cast<size_t>(std::clamp(i, 0, count - 1))];
}

void Play(engine::SoundId sound, double volume) {
  volume = std::clamp(volume, 0.0, 1.0);  // the mixer cannot amplify
  // Written as !(volume > 0) so that a NaN, which passes through the clamp, is refused too.
  if (sound == 0 || !(volume > 0) || !engine::Installed() || !engine::Get().audio) return;
  engine::Get().audio->Play(sound, volume);
}

std::shared_ptr<Model> Find(const std::string& model) {
  auto it = Stereo::models.find(Lower(model));
  return it == Stereo::models.end() ? nullptr : it->second;
}

void PlayAt(const std::shared_ptr<Model>& model, const char* event, double x, double y, double factor) {
  engine::SoundId sound = model->GetSound(event);
  if (sound == 0 || !PlayerData::SOUND || !Stereo::liveZone || !Stereo::liveZone(x, y)) return;
  Play(sound, Stereo::VolumeAt(x, y, factor));
}

// Loads one file of an event; runs as a completion, after the call that asked for it.
void LoadFile(uint64_t generation, std::weak_ptr<Model> owner, std::string event, std::string path,
              bool rare) {
  std::shared_ptr<Model> model = owner.lock();
  if (generation != Stereo::generation || !model) return;  // its model was released meanwhile
  auto it = model->events.find(event);
  if (it == model->events.end()) return;
  SoundEvent& e = it->second;
  engine::SoundId id = engine::Installed() && engine::Get().audio ? engine::Get().audio->Load(path) : 0;
  if (id == 0)
    engine::Trace("[SOUND NOT LOADED " + path + "]");
  else
    (rare ? e.rare : e.regular).push_back(id);
  // Failed files count down as well, so one bad file cannot keep the event silent: of 3 files, the
  // third completion publishes the counts.
  if (--e.pending == 0) e.FixCounts();
}

}  // namespace

StereoSettings StereoSettings::Read(const std::string& path) {
  StereoSettings s;
  if (!engine::FileExists(path)) return s;
  std::string error;
  std::optional<std::string> text = engine::ReadFile(path, size_t{1} << 20, &error);
  pugi::xml_document doc;
  pugi::xml_node root;
  if (text && doc.load_buffer(text->data(), text->size())) root = doc.child("soundsettings");
  if (!root) {
    engine::Trace("[SOUND SETTINGS NOT READ] " + path + (error.empty() ? "" : ": " + error));
    return s;
  }
  // A missing group gives a null node whose children are null too, so its volumes of 0 mute sounds
  // and its frame counts of 0 remove waits.
  pugi::xml_node vol = root.child("preVolumeAction"), frames = root.child("soundPerFrame");
  s.bitHit = SettingValue(vol, "bitHit") / 100;
  s.bitDeath = SettingValue(vol, "bitDeath") / 100;
  s.bodyHit = SettingValue(vol, "bodyHit") / 100;
  s.bodyDeath = SettingValue(vol, "bodyDeath") / 100;
  s.shoot = SettingValue(vol, "shoot") / 100;
  s.step = SettingValue(vol, "step") / 100;
  s.explosion = SettingValue(vol, "explosion") / 100;
  s.bitHitFrames = FrameCount(frames, "bitHit");
  s.bitDeathFrames = FrameCount(frames, "bitDeath");
  s.bodyHitFrames = FrameCount(frames, "bodyHit");
  s.stepFrames = FrameCount(frames, "step");
  return s;
}

engine::SoundId SoundEvent::GetSound() const {
  if (rareCount > 0 && shell::Rnd() < 0.1) return Pick(rare, rareCount);
  if (regularCount > 0) return Pick(regular, regularCount);
  return 0;
}

void SoundEvent::FixCounts() {
  // With only rare files the event would otherwise sound about one time in ten; after the swap, 2
  // rare files count as 2 regular ones and rareCount is 0.
  if (regular.empty()) regular.swap(rare);
  regularCount = static_cast<int>(regular.size());
  rareCount = static_cast<int>(rare.size());
}

engine::SoundId Model::GetSound(const std::string& event) const {
  auto it = events.find(event);
  return it == events.end() ? 0 : it->second.GetSound();
}

// Dropping a Model does not unload its sounds, so this must run before the last reference goes.
void Model::Release() {
  bool audio = engine::Installed() && engine::Get().audio;
  for (auto& [name, e] : events) {
    if (audio) {
      for (engine::SoundId id : e.regular) engine::Get().audio->Unload(id);
      for (engine::SoundId id : e.rare) engine::Get().audio->Unload(id);
    }
    e = SoundEvent{};
  }
  events.clear();
}

void Stereo::InitGameSound() {
  for (auto& [key, model] : models) model->Release();
  models.clear();
  ++generation;

  const std::string sound = engine::AppFolder() + "Sound/";
  settings = StereoSettings::Read(sound + "soundsettings.xml");

  const std::string lofi = sound + "lofi/";
  if (PlayerData::SOUND && engine::Installed() && engine::FolderExists(lofi)) {
    for (const std::string& folder : engine::ListFolders(lofi)) {
      if (folder.empty() || folder[0] == '_') continue;
      auto model = std::make_shared<Model>();
      models[Lower(folder)] = model;
      // Files of every folder of one event (names match in any case), gathered first.
      std::map<std::string, std::vector<std::pair<std::string, bool>>> files;
      for (const std::string& sub : engine::ListFolders(lofi + folder)) {
        std::string event = Lower(sub);
        if (!IsEventName(event)) continue;
        auto& list = files[event];
        for (const std::string& file : engine::ListFiles(lofi + folder + "/" + sub)) {
          if (Lower(file).find(".mp3", 1) == std::string::npos) continue;
          // Rare variants are marked by "$" below Sound/lofi, whatever the install path holds.
          std::string below = folder + "/" + sub + "/" + file;
          list.emplace_back(lofi + below, below.find('$') != std::string::npos);
        }
      }
      for (auto& [event, list] : files) {
        SoundEvent& e = model->events[event];
        // The full count is set before the first load is posted, so an early completion cannot
        // bring pending to 0 and publish a partial event.
        e.pending = static_cast<int>(list.size());
        if (list.empty()) {
          e.FixCounts();
          continue;
        }
        for (const auto& file : list)
          engine::Get().loop.Post([g = generation, w = std::weak_ptr<Model>(model), name = event, file] {
            LoadFile(g, w, name, file.first, file.second);
          });
      }
    }
  }
  // A screenX of 1280 at a GUI_SCALE of 2 gives 640; a scale of 0 gives 0, which silences
  // positional sounds.
  hearingRange = GMS::GUI_SCALE > 0 ? static_cast<int>(GMS::screenX / GMS::GUI_SCALE) : 0;
}

// The flags allow one sound of their kind per frame; the counters keep falling below 0, which
// BitDeath waits for.
void Stereo::SoundFrame() {
  --bitHitCounter;
  --bitCrashCounter;
  --bodyHitCounter;
  --stepCounter;
  --customCounter;
  bodyDeathFlag = shotFlag = explosionFlag = false;
}

// Falls off linearly with distance: a range of 640, a distance of 160 and a factor of 0.5 give 480
// / 640 * 0.5 = 0.375. Without a focus the distance is measured from (0, 0).
double Stereo::VolumeAt(double x, double y, double factor) {
  if (hearingRange <= 0) return 0;
  auto [fx, fy] = focus ? focus() : std::pair<double, double>{0, 0};
  double d = std::hypot(x - fx, y - fy);
  return std::clamp((hearingRange - d) / hearingRange * factor, 0.0, 1.0);
}

void Stereo::BitHit(const world::MapBit& cell, double x, double y) {
  if (bitHitCounter > 0) return;
  auto model = Find(cell.bit ? cell.bit->smodel : "");
  if (!model) return;
  // The wait starts even if PlayAt then stays silent. With 5 frames, the fifth SoundFrame call
  // brings the counter to 0 and the next hit may sound.
  bitHitCounter = settings.bitHitFrames;
  PlayAt(model, "hit", x, y, settings.bitHit);
}

void Stereo::BitDeath(const world::MapBit& cell) {
  // With a wait of 2, the third SoundFrame call after a crash reaches -1 and lets the next one
  // through.
  if (bitCrashCounter >= 0) return;  // strictly below 0
  auto model = Find(cell.bit ? cell.bit->smodel : "");
  if (!model) return;
  bitCrashCounter = settings.bitDeathFrames;
  PlayAt(model, "crash", cell.x * 16.0, cell.y * 16.0, settings.bitDeath);
}

void Stereo::Step(const world::MapBit& cell, double x, double y) {
  if (stepCounter > 0) return;
  auto model = Find(cell.bit ? cell.bit->smodel : "");
  if (!model) return;
  stepCounter = settings.stepFrames;
  PlayAt(model, "step", x, y, settings.step);
}

void Stereo::BodyHitAt(const std::string& smodel, double x, double y) {
  if (bodyHitCounter > 0) return;
  auto model = Find(smodel);
  if (!model) return;
  bodyHitCounter = settings.bodyHitFrames;
  PlayAt(model, "hit", x, y, settings.bodyHit);
}

void Stereo::BodyDeathAt(const std::string& smodel, double x, double y) {
  if (bodyDeathFlag) return;
  auto model = Find(smodel);
  if (!model) return;
  bodyDeathFlag = true;
  PlayAt(model, "crash", x, y, settings.bodyDeath);
}

void Stereo::ShootModel(const std::string& smodel, double x, double y) {
  if (shotFlag) return;
  auto model = Find(smodel);
  if (!model) return;
  shotFlag = true;
  PlayAt(model, "shoot", x, y, settings.shoot);
}

void Stereo::Blow(double x, double y) {
  if (explosionFlag) return;
  auto model = Find("explosions");
  if (!model) return;
  explosionFlag = true;
  PlayAt(model, "shoot", x, y, settings.explosion);
}

// The position is ignored, so neither distance nor the live zone matters. A call with prioriti
// skips the wait but still restarts it for ordinary calls.
void Stereo::CustomHit(const std::string& model, double, double, double vol, bool prioriti) {
  if (customCounter > 0 && !prioriti) return;
  auto m = Find(model);
  if (!m) return;
  customCounter = 20;
  Play(m->GetSound("acton"), vol);
}

void Stereo::MenuSound(const std::string& model, const std::string& action, double vol) {
  if (!PlayerData::SOUND) return;
  auto m = Find(model);
  if (!m) return;
  Play(m->GetSound(Lower(action)), vol);
}

// Unlike InitGameSound this also clears the counters, flags and hooks, so positional sounds need
// both a new InitGameSound and a newly installed liveZone afterwards.
void Stereo::Reset() {
  for (auto& [key, model] : models) model->Release();
  models.clear();
  ++generation;
  hearingRange = 0;
  bitHitCounter = bitCrashCounter = bodyHitCounter = stepCounter = customCounter = 0;
  bodyDeathFlag = shotFlag = explosionFlag = false;
  settings = StereoSettings{};
  liveZone = nullptr;
  focus = nullptr;
}
