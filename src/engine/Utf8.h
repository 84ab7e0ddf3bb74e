#pragma once
// UTF-8 as the game reads it: every text, name and file is UTF-8, and a malformed byte never
// passes as a character.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// True when every byte sequence is a shortest-form encoding of a code point (no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The code points; a malformed sequence gives U+FFFD and decoding resumes at the next byte.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
