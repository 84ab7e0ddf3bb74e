#pragma once
// A traveller on a track of marker cells ("bblogic-elvdown", "-elvup", "-elvleft", "-elvright",
// "-elvstop" of the collision layer): elevators, and rail hitters that also spin. One frame's work
// in the constructor.
//
// Its pad keeps its state: held jump marks it started, held fire placed on its first marker; the
// direction flags carry the marker's direction into the scan for the next one. It stops for good
// on "bblogic-elvstop", and with "[LIFT CANT FINDE CELL]" when it has no direction or its scan
// leaves the collision layer without meeting a marker.
#include "game/Body.h"

namespace game {
class Elevator {
 public:
  explicit Elevator(const BodyPtr& body);

  // A marker cell: a logic tile whose name begins with "bblogic-elv".
  static bool IsMarker(const world::MapBit* cell);

 private:
  static void Scan(Body& body);
  static void Arrive(Body& body);
};
}  // namespace game
