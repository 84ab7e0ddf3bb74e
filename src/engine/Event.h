#pragma once
// Touches and the other events of the display tree.
#include <cstdint>
#include <string>

#include "engine/Geometry.h"

namespace engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Hover, Ended };

// One finger (or the mouse, finger 0) on one target. Bubbles from the target up to the stage.
struct TouchEvent {
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  float stageX = 0, stageY = 0;
  DisplayObject* target = nullptr;         // the object that was hit (or captured the finger)
  DisplayObject* currentTarget = nullptr;  // the object whose handler runs
  bool stopped = false;
  // The touch position in the coordinates of `space` (the target when null).
  Point Location(const DisplayObject* space = nullptr) const;
  const std::string& TargetName() const;
};

// The other events. Added and Removed reach the object only, heard while it is still in place;
// AddedToStage and RemovedFromStage the object and everything below it, parents first;
// Triggered comes from a button and bubbles; Complete from a frame clip at the end of a lap.
enum class EventType : uint8_t { Added, Removed, AddedToStage, RemovedFromStage, Triggered, Complete };

struct Event {
  EventType type = EventType::Added;
  DisplayObject* target = nullptr;
  DisplayObject* currentTarget = nullptr;
  bool bubbles = false;
  bool stopped = false;
};

}  // namespace engine
