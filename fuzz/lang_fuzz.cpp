// Language packs: the input's sections as the packs of the application folder, read for each
// language the game offers, and some keys looked up.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/Files.h"
#include "shell/Lang.h"
#include "shell/PlayerData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  engine::SetAppFolder(fuzzsupport::Scratch::Get().Path() + "app/");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> sections = fuzzsupport::SplitInput(data, size, 4);
  const fuzzsupport::Scratch& scratch = fuzzsupport::Scratch::Get();
  scratch.Clear();
  for (size_t i = 0; i < sections.size(); ++i)
    scratch.Write("app/Lang/pack" + std::to_string(i) + ".xml", sections[i]);

  PlayerData::Reset();
  Lang::Reset();
  for (const char* lang : {"en", "ru", ""}) {
    Lang::SetLang(lang);
    for (const char* key : {"play", "PLAY", "", "settings_title", "\xD0\x96"}) Lang::GS(key);
  }
  return 0;
}
