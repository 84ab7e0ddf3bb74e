#pragma once
// The items the player owns: reserv.dat in the user folder, names joined by commas, "none"
// when there are none. Read with the profile and written back with every save.
#include <string>
#include <vector>

class SecretStuff {
 public:
  static inline std::vector<std::string> owned = {"none"};

  // Reads reserv.dat ("none" when it is missing). A file that cannot be read is copied aside
  // before the next save writes a fresh one; when no copy can be made it is left alone.
  static void Read();
  // Writes the list; false when the write failed.
  static bool Write();
  static void Reset();

 private:
  static inline bool writable_ = true;
};
