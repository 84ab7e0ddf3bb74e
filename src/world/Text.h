#pragma once
#include <string>
#include <vector>

namespace world {

// "a,,b" split at "," gives "a", "", "b"; "" gives one empty part.
std::vector<std::string> SplitText(const std::string& text, char separator);
// Shortest decimal text that reads back to the same value (9.8 as "9.8", 136 as "136").
std::string ShortestNumber(double value);

}  // namespace world
