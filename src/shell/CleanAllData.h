#pragma once
// Deletes the user folder with everything in it: profile, owned lists, own maps, own heroes.
class CleanAllData {
 public:
  CleanAllData();
  bool done = false;
};
