#pragma once
// The check for a name that the user or a data file supplies and that becomes part of a path:
// it must name one entry inside its folder and nothing else.
#include <string>
#include <string_view>

namespace engine {

// False (with the reason in `why`) for a name that is empty, longer than 200 bytes or not
// valid UTF-8; that holds "/", "\", ":", "..", a control character (C0 or C1) or a mark or
// override of the writing direction (U+061C, U+200E-F, U+202A-E, U+2066-9); that is "."; or that is a
// device name of Windows (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an extension).
bool IsSafeFileName(std::string_view name, std::string* why = nullptr);

}  // namespace engine
