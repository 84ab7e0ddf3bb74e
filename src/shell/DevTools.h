#pragma once
// The developer tools of debug mode (GMS::DEBUG): the build counter, screenshots of the GPU
// stage and the headline renders. Each does its whole job when constructed and does nothing
// outside debug mode. Their files live only in the user folder's "dev/" folder:
//   dev/qzversion.txt   the build counter, a decimal number
//   dev/Main-app.xml    the application descriptor whose versionNumber and versionLabel change
//   dev/strings.txt     the headlines, one a line (lines end in CR, optionally CR LF)
//   dev/SCREENS-QZ/     the screenshots (PNG)
#include <string>
#include <vector>

namespace devtools {
// The user folder's developer folder, ending with "/".
std::string Folder();
// "0." + n / 1000 + "." + n % 1000.
std::string VersionText(long long counter);
// The lines of a headline file: split at CR, the first two LF and CR of each piece removed.
std::vector<std::string> HeadLines(const std::string& text);
}  // namespace devtools

class ReassignVersion {
 public:
  ReassignVersion();
  bool done = false;
  long long counter = 0;
  std::string label;
};

class ScreenShootSave {
 public:
  explicit ScreenShootSave(const std::string& name = "");
  bool saved = false;
  std::string path;  // where it went
  // The name of an unnamed screenshot at the clock's local time (month counted from 0).
  static std::string TimeName();
};

class HeadLinesMaker {
 public:
  HeadLinesMaker();
  int saved = 0;
};
