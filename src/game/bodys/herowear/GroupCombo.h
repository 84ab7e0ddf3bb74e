#pragma once
// The bonus of a full set: head, body and legs of one group.
#include <string>

#include "game/Body.h"

namespace game {

// Applies the bonus of `group` to a hero template. The frame hook first becomes the group's
// name, so a group named like a frame hook gives that hook.
void GroupCombo(Body& body, const std::string& group);

}  // namespace game
