// Season folders: the first section of the input is the info file, the second the names of the
// files in the folder (one a line; names that could not be files are left out). The same folder
// stands as a shipped season and as the player's own maps; the catalogue is built and every
// episode looked up.
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/FileNames.h"
#include "engine/Files.h"
#include "shell/GMS.h"
#include "shell/SeasonInformer.h"
#include "shell/TextUtil.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  engine::SetAppFolder(fuzzsupport::Scratch::Get().Path() + "app/");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> sections = fuzzsupport::SplitInput(data, size, 2);
  const fuzzsupport::Scratch& scratch = fuzzsupport::Scratch::Get();
  scratch.Clear();
  std::vector<std::string> names;
  if (sections.size() > 1) {
    std::istringstream lines(sections[1]);
    for (std::string name; std::getline(lines, name) && names.size() < 24;)
      if (name.size() <= 80 && engine::IsSafeFileName(name)) names.push_back(name);
  } else {
    names = {"1.xml", "2.xml"};
  }
  for (const char* season : {"app/Maps/herocon/", "app/Maps/QUICKjungle/", "user/MyMaps/"}) {
    scratch.Write(std::string(season) + "info.xml", sections[0]);
    for (const std::string& name : names)
      scratch.Write(season + name,
                    shell::ToLower(name).find("info") != std::string::npos ? sections[0] : "<map/>");
  }

  GMS::FILEPATH = scratch.Path() + "user/";
  SeasonInformer::Reset();
  SeasonInformer::UpdateSeasons();
  for (const auto& season : SeasonInformer::seasons) {
    for (int ep = 0; ep <= season->epTotal + 1; ++ep) season->EpisodePath(ep);
    for (const std::string& name : season->epNames) season->EpisodePath(name);
    SeasonInformer::GetSeason(season->name);
  }
  SeasonInformer::Reset();
  return 0;
}
