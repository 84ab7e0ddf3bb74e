/*
 * Sends each line to stdout and to a capture buffer, each behind its own switch, so capture also
 * works with printing off.
 */
#include "engine/Trace.h"

#include <cstdio>

namespace engine {
namespace {
bool g_capture = false;
bool g_echo = true;
std::vector<std::string> g_lines;
}  // namespace

void Trace(const std::string& line) {
  if (g_echo) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed per line, so output already traced survives a crash.
    std::fflush(stdout);
  }
  if (g_capture) g_lines.push_back(line);
}

void EnableTraceCapture(bool on) {
  g_capture = on;
  if (!on) g_lines.clear();
}

std::vector<std::string> TakeTraceLines() {
  std::vector<std::string> out;
  out.swap(g_lines);
  return out;
}

void SetTraceEcho(bool on) {
  g_echo = on;
}

}  // namespace engine
