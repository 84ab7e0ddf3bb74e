#pragma once
// The level's triggers: zones of cells with a small script that names what sets them off
// ("target player", "target logic", "target active"), their number ("id"), how often they fire
// ("count"), how often they are tested ("timer") and their actions ("#" lines). Scripts are
// parsed once at the level start; the pass tests the triggers once a frame while a player lives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Point.h"
#include "game/logic/Force.h"
#include "world/Trigger.h"

namespace game {

// One action of a trigger.
struct XDo {
  std::string act;
  int32_t value = 0;
  std::string line;
  int32_t count = 1;  // runs left; 0 runs on every firing
  std::optional<Force> obj;
  bool attached = false;  // still on its trigger
};
using XDoPtr = std::shared_ptr<XDo>;

// One parsed trigger.
struct Xger {
  // Parses the trigger's script and drops the text from the record.
  explicit Xger(world::Trigger& trigger);
  Xger() = default;

  Rectangle zone;      // pixels
  std::string target;  // "player", "logic", "active"; anything else never fires
  int32_t id = 0;
  int32_t count = 1;
  int32_t timer = 0;
  int32_t tick = 0;
  std::vector<XDoPtr> acts;
  bool listed = false;  // in the trigger list
  int cellX = 0, cellY = 0;
};
using XgerPtr = std::shared_ptr<Xger>;

class XGersLogic {
 public:
  static inline std::vector<XgerPtr> list;

  // The list becomes the map's triggers in file order (but those whose script is too short to
  // give a trigger); the map's own list is released. Each
  // script with a problem gets one trace line "[TRIGGER IGNORED x,y: why]".
  static void SetTriggers();
  // Appends one trigger (a tile's load function); none for a script that gives no trigger.
  static XgerPtr AddTrigger(world::Trigger trigger);
  static void ParseT(Xger& xger, std::string_view script);
  static XDoPtr XDoParse(std::string_view action, Xger& xger);
  // Both idempotent.
  static void RemoveTrigger(const XgerPtr& xger);
  static void RemoveXDor(Xger& xger, const XDoPtr& action);
  // The trigger pass.
  static void Frame();

  // Whether a word is one the actions know (after lower-casing for the generic ones).
  static bool KnownAction(std::string_view word);
  // What an author should hear about a script, most serious first; empty for a clean one.
  // `callable` says another trigger's "callid" names this one's id, so it needs no target.
  static std::vector<std::string> Problems(std::string_view script, bool callable = false);

  static void Reset();
};

}  // namespace game
