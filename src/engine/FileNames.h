#pragma once
// The one check for a name that the user or a data file supplies and that becomes part of a
// path: it must name one entry inside its folder and nothing else.
#include <string>
#include <string_view>

namespace engine {

// False (with the reason in `why`) for "", ".", "..", a name with "/" or "\", a control
// character or ':', and the device names of Windows (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or
// without an extension, in any case).
bool IsSafeFileName(std::string_view name, std::string* why = nullptr);

}  // namespace engine
