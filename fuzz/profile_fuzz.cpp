// The profile and the owned lists: md5.dat, reserv.dat and heroes.dat in the user folder (the
// input's sections, in that order; a missing section is a missing file), loaded, the team filled and
// saved; and the record scrambler on the raw profile text.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "FuzzSupport.h"
#include "shell/GMS.h"
#include "shell/PHPcode.h"
#include "shell/PlayerData.h"
#include "shell/PlayerOwnHeroes.h"
#include "shell/Rnd.h"
#include "shell/SecretStuff.h"
#include "shell/TextUtil.h"

namespace {

void Deterministic() {
  auto state = std::make_shared<uint32_t>(99);
  shell::SetRndSource([state] {
    *state = *state * 1664525u + 1013904223u;
    return (*state >> 8) / 16777216.0;
  });
  PlayerData::clock = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)); };
}

// What InCode keeps of a text: its lower-case characters that the record may hold.
std::string Kept(const std::string& text) {
  std::string out;
  for (char c : shell::ToLower(text))
    if (c != 0 && PHPcode::CHARSET.find(c) != std::string_view::npos) out.push_back(c);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> sections = fuzzsupport::SplitInput(data, size, 3);
  const fuzzsupport::Scratch& scratch = fuzzsupport::Scratch::Get();
  scratch.Clear();
  const char* files[] = {"md5.dat", "reserv.dat", "heroes.dat"};
  for (size_t i = 0; i < sections.size(); ++i) scratch.Write(std::string("user/") + files[i], sections[i]);

  GMS::FILEPATH = scratch.Path() + "user/";
  PlayerData::Reset();
  Deterministic();

  PHPcode code;
  code.OutCode(sections[0]);
  // A record written by the scrambler reads back as the text it kept.
  std::string kept = Kept(sections[0].substr(0, 200));
  std::string back = code.OutCode(code.InCode(sections[0].substr(0, 200)));
  if (kept.empty() ? !(back == "0" || back.empty()) : back != kept) std::abort();

  PlayerData::Load();
  PlayerData::FillHeroes();
  PlayerOwnHeroes::Read();
  GMS::GameGuiScaleFor(PlayerData::GUI, 1080);
  // What was saved is a profile the next start reads.
  pugi::xml_document saved;
  std::string text = PlayerData::ProfileText();
  if (!saved.load_buffer(text.data(), text.size()) ||
      std::string(saved.document_element().name()) != "player")
    std::abort();
  if (code.OutCode(saved.document_element().child("md5").text().get()) == "0") std::abort();
  return 0;
}
