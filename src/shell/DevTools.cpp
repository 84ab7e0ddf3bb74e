/*
 * Does three developer jobs, each run by constructing an object and each reporting failure by a
 * trace and an unset result. ReassignVersion raises a stored build counter and writes it into the
 * application descriptor. ScreenShootSave reads back the last GPU stage, crops it to the screen
 * and stores a PNG. HeadLinesMaker puts each headline on that same stage and lets ScreenShootSave
 * take the picture, so its text field must be there first.
 */
#include "shell/DevTools.h"

#include <chrono>
#include <ctime>
#include <memory>

#include "engine/Engine.h"
#include "engine/FileNames.h"
#include "engine/Files.h"
#include "engine/Picture.h"
#include "engine/Trace.h"
#include "engine/XmlText.h"
#include "shell/GMS.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"
#include "shell/TextUtil.h"

namespace devtools {

std::string Folder() {
  return GMS::FILEPATH + "dev/";
}

// The parts are not padded: 1234 gives 0.1.234 and 1005 gives 0.1.5.
std::string VersionText(long long counter) {
  return "0." + std::to_string(counter / 1000) + "." + std::to_string(counter % 1000);
}

// With CR LF endings the LF stays at the front of the next piece, which is why it is stripped
// there: "A", CR, LF, "B" gives "A" and "B". A closing CR LF leaves one empty line at the end, and
// an empty text gives one empty line.
std::vector<std::string> HeadLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (;;) {
    size_t cr = text.find('\r', at);
    std::string piece = text.substr(at, cr == std::string::npos ? std::string::npos : cr - at);
    for (char strip : {'\n', '\r'})
      for (int k = 0; k < 2; ++k) {
        size_t p = piece.find(strip);
        if (p != std::string::npos) piece.erase(p, 1);
      }
    lines.push_back(piece);
    if (cr == std::string::npos) break;
    at = cr + 1;
  }
  return lines;
}

}  // namespace devtools

namespace {

constexpr size_t kDevFileCap = 4 << 20;

// The stored counter: a whole decimal number; anything else (a missing file too) counts as 0.
long long ReadCounter(const std::string& path) {
  std::optional<std::string> text = engine::ReadFile(path, 4096);
  if (!text) return 0;
  std::string t = *text;
  size_t a = t.find_first_not_of(" \t\r\n");
  size_t b = t.find_last_not_of(" \t\r\n");
  if (a == std::string::npos) return 0;
  t = t.substr(a, b - a + 1);
  // Fifteen digits at most keep the sum below far within a long long.
  if (t.empty() || t.size() > 15) return 0;
  long long n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Replaces what stands between the first `open` and the `close` after it; false when absent.
bool ReplaceBetween(std::string& text, const std::string& open, const std::string& close,
                    const std::string& with, bool keepTags) {
  // The closing tag is searched only after the opening one, and the text stays untouched when
  // either is missing. Both branches leave open, with and close in place of the old element.
  size_t a = text.find(open);
  if (a == std::string::npos) return false;
  size_t b = text.find(close, a + open.size());
  if (b == std::string::npos) return false;
  if (keepTags)
    text.replace(a + open.size(), b - a - open.size(), with);
  else
    text.replace(a, b + close.size() - a, open + with + close);
  return true;
}

// The pointer is borrowed from the stage list; null means there is no stage to draw on.
engine::Stage* TopGpuStage() {
  if (!Main::STAGE || Main::STAGE->GpuStages().empty()) return nullptr;
  return Main::STAGE->GpuStages().back().get();
}

}  // namespace

ReassignVersion::ReassignVersion() {
  if (!GMS::DEBUG) return;
  const std::string folder = devtools::Folder();
  const std::string descriptorPath = folder + "Main-app.xml";
  std::optional<std::string> descriptor = engine::ReadFile(descriptorPath, kDevFileCap);
  if (!descriptor) {
    engine::Trace("[REASSING VERSION SKIPPED: no " + descriptorPath + "]");
    return;
  }
  // The counter is stored before the descriptor is changed, so a failed descriptor write skips a
  // number but never uses one twice. A missing descriptor stops the job earlier and costs no
  // number.
  counter = ReadCounter(folder + "qzversion.txt") + 1;
  if (!engine::WriteFileAtomic(folder + "qzversion.txt", std::to_string(counter))) {
    engine::Trace("[REASSING VERSION SKIPPED: qzversion.txt not written]");
    return;
  }
  std::string text = *descriptor;
  label = GMS::VERSION_NAME + " " + devtools::VersionText(counter);
  // The two replacements are separate statements so that a missing versionNumber doesn't keep the
  // label from being set. Only the label is escaped, as the number holds just digits and dots.
  bool number =
      ReplaceBetween(text, "<versionNumber>", "</versionNumber>", devtools::VersionText(counter), true);
  bool labelled = ReplaceBetween(text, "<versionLabel>", "</versionLabel>", engine::EscapeXml(label), false);
  if (!number || !labelled)
    engine::Trace("[REASSING VERSION: the descriptor lacks versionNumber or versionLabel]");
  if (!engine::WriteFileAtomic(descriptorPath, text)) {
    engine::Trace("[REASSING VERSION: " + descriptorPath + " not written]");
    return;
  }
  done = true;
  engine::Trace("[REASSING VERSION TO " + label + "]");
}

// Nothing is padded: 5 March at 09:07:03 gives the year followed by 25973.
std::string ScreenShootSave::TimeName() {
  auto now = PlayerData::clock ? PlayerData::clock() : std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  return "screen" + std::to_string(local.tm_year + 1900) + std::to_string(local.tm_mon) +
         std::to_string(local.tm_mday) + std::to_string(local.tm_hour) + std::to_string(local.tm_min) +
         std::to_string(local.tm_sec);
}

ScreenShootSave::ScreenShootSave(const std::string& name) {
  if (!GMS::DEBUG) return;
  engine::Stage* stage = TopGpuStage();
  if (!stage || !engine::Installed() || !engine::Get().renderer) {
    engine::Trace("[SCREEN SHOOT NOT SAVED: no stage]");
    return;
  }
  // The renderer clears to the stage's colour first: the background behind everything.
  engine::Picture picture;
  if (!engine::Get().renderer->Snapshot(*stage, picture) || picture.Empty()) {
    engine::Trace("[SCREEN SHOOT NOT SAVED: the renderer cannot read back]");
    return;
  }
  // The picture is only ever cut down, never enlarged, and a screen size of 0 leaves it whole.
  int w = std::min(picture.Width(), static_cast<int>(GMS::screenX));
  int h = std::min(picture.Height(), static_cast<int>(GMS::screenY));
  if (w > 0 && h > 0 && (w != picture.Width() || h != picture.Height())) picture = picture.Crop({0, 0, w, h});

  std::string base = name.empty() ? TimeName() : name;
  // A name that can't serve as a file name becomes "_", so the picture is still saved.
  if (!engine::IsSafeFileName(base + ".png")) base = "_";
  const std::string folder = devtools::Folder() + "SCREENS-QZ/";
  // path is filled in before the write, so only saved tells whether the file was stored.
  path = folder + base + ".png";
  // Unpadded dates collide (1 December and 11 February): a name in use gets a number.
  for (int k = 2; engine::FileExists(path) && k < 10000; ++k)
    path = folder + base + "-" + std::to_string(k) + ".png";
  std::string why;
  if (!engine::WriteFileAtomic(path, engine::EncodePng(picture), &why)) {
    engine::Trace("[SCREEN SHOOT NOT SAVED: " + why + "]");
    return;
  }
  saved = true;
  engine::Trace("[SCREEN SHOOT SAVED: " + path + "]");
}

HeadLinesMaker::HeadLinesMaker() {
  if (!GMS::DEBUG) return;
  const std::string source = devtools::Folder() + "strings.txt";
  std::optional<std::string> text = engine::ReadFile(source, kDevFileCap);
  if (!text) {
    engine::Trace("[HEADLINES SKIPPED: no " + source + "]");
    return;
  }
  std::shared_ptr<engine::Stage> made;
  engine::Stage* stage = TopGpuStage();
  if (!stage && Main::STAGE) {
    made = engine::Stage::Create(static_cast<float>(GMS::screenX), static_cast<float>(GMS::screenY),
                                 Main::STAGE->color);
    Main::STAGE->AddGpuStage(made);
    stage = made.get();
  }
  if (!stage) return;
  auto field = engine::TextField::Create(static_cast<float>(GMS::screenX), static_cast<float>(GMS::screenY),
                                         "", "pixo", 8, 0xFFFFFF);
  // An existing stage loses its content here, so the main menu is started again at the end. The
  // local pointer keeps field alive when the stage is emptied.
  stage->RemoveChildren(true);
  stage->AddChild(field);
  std::vector<std::string> lines = devtools::HeadLines(*text);
  auto shoot = [&](const std::string& suffix) {
    for (const std::string& line : lines) {
      if (line.empty()) continue;
      field->SetText(shell::ToLower(line));
      // The file name keeps the line's case and loses its first question mark: "Ready?" is shown
      // as "ready?" and saved as Ready.png. A line of just "?" leaves an empty name in the first
      // pass and gets the time name.
      std::string name = line;
      size_t q = name.find('?');
      if (q != std::string::npos) name.erase(q, 1);
      if (ScreenShootSave(name + suffix).saved) ++saved;
    }
  };
  shoot("");
  field->fontName = "gorb";
  field->fontSize = 18;
  // The suffix keeps this second pass, in the other font, from meeting the names of the first.
  shoot("_pixo");
  stage->RemoveChildren(true);
  // Only a stage made here is taken down.
  if (made && Main::STAGE) Main::STAGE->RemoveGpuStage(made.get());
  GMS::RunMenu("menu.main");
}
