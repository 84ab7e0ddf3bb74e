#pragma once
// Settings of the shell that are fixed at build time.

namespace settings {

// Where players send the error screen's text; shown at the end of its second line.
inline constexpr const char* ERROR_CONTACT = "bugs@blastmire.example";

}  // namespace settings
