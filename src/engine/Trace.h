#pragma once
// Trace lines: the game's progress and failure log ("[READ PLAYER DATA]").
// Lines go to stdout and to an optional capture that tests and the headless driver read.
#include <functional>
#include <string>
#include <vector>

namespace engine {

void Trace(const std::string& line);

// Everything traced since the last call; a capture is kept only while one is enabled.
void EnableTraceCapture(bool on);
std::vector<std::string> TakeTraceLines();
// When false, Trace does not print (tests that trace a lot keep their output quiet).
void SetTraceEcho(bool on);

}  // namespace engine
