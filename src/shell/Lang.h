#pragma once
// Every visible text, looked up by a language key in the packs of the application folder Lang.
// Keys and texts are held in lower case; a key without a text shows itself.
#include <string>
#include <unordered_map>

class Lang {
 public:
  // Builds the dictionary for "ru" or "en", stores the code in the profile and saves it.
  static void SetLang(const std::string& lang = "en");
  // The text of the key in lower case, or the key in lower case when it has none.
  static std::string GS(const std::string& key);
  static void Reset();

 private:
  static inline std::unordered_map<std::string, std::string> dictionary_;
};
