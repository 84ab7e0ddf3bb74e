#pragma once
// The game's sound effects. Sounds are grouped into models (a folder of Sound/lofi per
// material, body kind or weapon) and events ("step", "hit", "crash", "shoot", "acton",
// "actoff"), each with interchangeable MP3 files and rare "$" variants. Game sounds play only
// inside the live zone, more quietly with distance from the camera, and each kind is throttled
// so that a burst of hits or deaths does not flood the mix.
//
// The game start calls InitGameSound (as the menu start does) and every game frame calls
// SoundFrame first; the game installs `liveZone` and `focus` while a level runs.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Audio.h"
#include "world/MapBit.h"

// Volume factors (percentage / 100) and frame counts of Sound/soundsettings.xml.
struct StereoSettings {
  double bitHit = 0.5, bitDeath = 0.7, bodyHit = 0.8, bodyDeath = 0.8, shoot = 0.5, step = 0.3,
         explosion = 0.9;
  int bitHitFrames = 5, bitDeathFrames = 2, bodyHitFrames = 5, stepFrames = 4;

  // The built-in defaults when there is no file (or it is not XML, which is traced); otherwise
  // the file's values, a missing element reading as 0. A number is element text or a `value`.
  static StereoSettings Read(const std::string& path);
};

class SoundEvent {
 public:
  std::vector<engine::SoundId> regular, rare;
  // Both 0 until every file of the event has completed loading.
  int regularCount = 0, rareCount = 0;
  int pending = 0;

  // A rare sound one time in ten when there are any, else a regular one; 0 = none.
  engine::SoundId GetSound() const;
  // Called when the last file has completed.
  void FixCounts();
};

class Model {
 public:
  std::map<std::string, SoundEvent> events;  // by lower-case name
  engine::SoundId GetSound(const std::string& event) const;
  void Release();
};

class Stereo {
 public:
  static inline std::map<std::string, std::shared_ptr<Model>> models;  // by lower-case folder name
  static inline int hearingRange = 0;
  static inline int bitHitCounter = 0, bitCrashCounter = 0, bodyHitCounter = 0, stepCounter = 0,
                    customCounter = 0;
  static inline bool bodyDeathFlag = false, shotFlag = false, explosionFlag = false;
  static inline StereoSettings settings;
  // Bumped at every initialisation: a load that completes for an older one is dropped.
  static inline uint64_t generation = 0;

  // The game's live zone and camera, read when a positional sound plays. Without them (outside
  // a level) positional sounds are silent.
  static inline std::function<bool(double x, double y)> liveZone;
  static inline std::function<std::pair<double, double>()> focus;

  static void InitGameSound();
  static void SoundFrame();

  static void BitHit(const world::MapBit& cell, double x, double y);
  static void BitDeath(const world::MapBit& cell);
  static void Step(const world::MapBit& cell, double x, double y);
  static void BodyHitAt(const std::string& smodel, double x, double y);
  static void BodyDeathAt(const std::string& smodel, double x, double y);
  static void ShootModel(const std::string& smodel, double x, double y);
  static void Blow(double x, double y);
  // Bodies and weapons of the game: anything with `smodel` (and a body's `x`, `y`).
  template <class Body>
  static void BodyHit(const Body& body) {
    BodyHitAt(body.smodel, body.x, body.y);
  }
  template <class Body>
  static void BodyDeath(const Body& body) {
    BodyDeathAt(body.smodel, body.x, body.y);
  }
  template <class Weapon>
  static void Shoot(const Weapon& weapon, double x, double y) {
    ShootModel(weapon.smodel, x, y);
  }

  // A pick-up or checkpoint sound: the model's "acton" at `vol`, wherever it happens.
  static void CustomHit(const std::string& model, double x, double y, double vol = 1, bool prioriti = false);
  // A plain sound of the minigames; not throttled.
  static void MenuSound(const std::string& model, const std::string& action = "acton", double vol = 0.5);

  // The volume of a positional sound at (x, y), 0..1 (0 beyond the hearing range).
  static double VolumeAt(double x, double y, double factor);
  static void Reset();
};
