/*
 * Gives tests a fixture that runs the headless game as a separate process and reads back what it
 * printed. A test first writes maps, scripts or profile changes into a temporary folder, then
 * calls Run with the options that use them. Run returns the exit code and both output streams, and
 * the static helpers turn the standard output into records, lines or counts. The files on disk are
 * the only state shared between runs, so two runs on one documents folder see each other's
 * changes.
 */
#pragma once
// Levels played through the headless driver without the menus: own maps written by the test or
// copied from the fixture maps, scripts, and the trace lines of bodies, effects and sounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace gamedriver {

namespace fs = std::filesystem;

struct Result {
  int exitCode = -1;
  std::string out, err;
};

// One "[PLAYER frame name x y vx vy health]" or "[BODY ...]" line.
struct Traced {
  bool player = false;
  int frame = 0;
  std::string name;
  double x = 0, y = 0, vx = 0, vy = 0;
  int health = 0;
};

// GoogleTest builds a new fixture object for each test, so the folder and the script numbering
// start afresh every time.
class GameDriver : public ::testing::Test {
 protected:
  // Made up front because an ofstream does not create missing folders. Only "docs" is prepared
  // here; a test that uses another documents folder must have it filled in some other way.
  void SetUp() override { fs::create_directories(Path("docs/tamsu/Blastmire/MyMaps")); }

  std::string Path(const std::string& name) const { return dir_.Path() + "/" + name; }

  // An own map: a landing point, ground cells of the collision layer, win tiles and bodies.
  void OwnMap(const std::string& name, double landX, double landY,
              const std::vector<std::pair<int, int>>& ground, const std::string& bodys = "",
              const std::vector<std::pair<int, int>>& wins = {}) {
    std::ostringstream m;
    m << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<map><infos>"
      << "<info name=\"landingX\" value=\"" << landX << "\"/><info name=\"landingY\" value=\"" << landY
      << "\"/>"
      << "<info name=\"gravity\" value=\"9.8\"/><info name=\"back\" value=\"bluecity\"/>"
      << "<info name=\"groupfill\" value=\"\"/><info name=\"preheroes\" value=\"null\"/></infos>"
      << "<bodys>" << bodys << "</bodys><triggers></triggers><bits>";
    // Win tiles share the layer with the ground, so with an empty ground list they are not written
    // either.
    if (!ground.empty()) {
      m << "<layer id=\"3\">";
      // Each cell gets an x element of its own, even when several cells lie in one column.
      for (auto [x, y] : ground)
        m << "<x cord=\"" << x << "\"><y cord=\"" << y << "\" bit=\"ground-cityground\"/></x>";
      for (auto [x, y] : wins)
        m << "<x cord=\"" << x << "\"><y cord=\"" << y << "\" bit=\"points-winpoint\"/></x>";
      m << "</layer>";
    }
    m << "</bits></map>\n";
    // The temporary stream is closed at the end of this statement, so the map is complete on disk
    // before a later Run starts the game.
    std::ofstream(Path("docs/tamsu/Blastmire/MyMaps/" + name + ".xml"), std::ios::binary) << m.str();
  }
  void OwnMapFrom(const std::string& fixture) {
    // copy_file throws when the target exists, so a fixture can be copied under its name only once
    // per test.
    fs::copy_file(std::string(BLAST_TEST_DIR) + "/game/fixtures/maps/" + fixture + ".xml",
                  Path("docs/tamsu/Blastmire/MyMaps/" + fixture + ".xml"));
  }
  // A fixture map played by the given team ("solder,solder") instead of the profile's.
  void OwnMapFrom(const std::string& fixture, const std::string& heroes,
                  const std::string& documents = "docs") {
    // An unreadable fixture becomes empty text, which the search below then reports as a failure
    // with the fixture's name.
    std::string map =
        engine::ReadFile(std::string(BLAST_TEST_DIR) + "/game/fixtures/maps/" + fixture + ".xml")
            .value_or("");
    const std::string none = "name=\"preheroes\" value=\"null\"";
    const size_t at = map.find(none);
    // A failed ASSERT leaves only this helper, before anything is written; the calling test goes
    // on.
    ASSERT_NE(at, std::string::npos) << fixture;
    map.replace(at, none.size(), "name=\"preheroes\" value=\"" + heroes + "\"");
    fs::create_directories(Path(documents + "/tamsu/Blastmire/MyMaps"));
    std::ofstream(Path(documents + "/tamsu/Blastmire/MyMaps/" + fixture + ".xml"), std::ios::binary) << map;
  }
  // The profile's text with `from` replaced by `to` (a first run writes the profile).
  void EditProfile(const std::string& from, const std::string& to, const std::string& documents = "docs") {
    const std::string path = Path(documents + "/tamsu/Blastmire/md5.dat");
    if (!fs::exists(path)) {
      // Three frames are enough of a first run to have the profile written. An existing profile is
      // edited as it stands, so repeated edits add up.
      ASSERT_EQ(Run("--frames 3", documents).exitCode, 0);
    }
    std::string text = engine::ReadFile(path).value_or("");
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << text;
    // Replaces the first match only; later ones keep their text.
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary) << text;
  }

  std::string Script(const std::string& text) {
    // Counted up before use, giving script1.txt, script2.txt and so on, so one test can hold
    // several scripts at once.
    const std::string path = Path("script" + std::to_string(++scripts_) + ".txt");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  Result Run(const std::string& args, const std::string& documents = "docs") {
    // args goes to the shell unquoted so that it splits into separate options; a path inside it
    // needs its own quotes. It follows the default resolution, which lets a test name another one
    // later on the line.
    std::string cmd = std::string("'") + BLAST_HEADLESS_BIN + "' --documents '" + Path(documents) +
                      "' --resolution 1280x720 " + args + " 2>'" + Path("stderr.txt") + "'";
    testsupport::CommandRun run = testsupport::RunCommand(cmd);
    // The error file is overwritten by the next run, so its text is copied into the result now.
    return {run.code, run.out, engine::ReadFile(Path("stderr.txt")).value_or("")};
  }

  static std::vector<Traced> Bodies(const std::string& out) {
    std::vector<Traced> all;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      const bool player = line.starts_with("[PLAYER ");
      if (!player && !line.starts_with("[BODY ")) continue;
      // Skips the tag, 8 characters for "[PLAYER " and 6 for "[BODY ".
      std::istringstream w(line.substr(player ? 8 : 6));
      Traced t;
      t.player = player;
      // "60 solder 40 -10 0 0 100]" gives frame 60, x 40, y -10 and health 100: reading an int
      // stops at the bracket, and further words on the line are ignored.
      w >> t.frame >> t.name >> t.x >> t.y >> t.vx >> t.vy >> t.health;
      all.push_back(t);
    }
    return all;
  }
  // The trace lines that start with `prefix`, in order.
  static std::vector<std::string> Lines(const std::string& out, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
      if (line.starts_with(prefix)) lines.push_back(line);
    return lines;
  }
  static size_t Count(const std::string& out, const std::string& text) {
    size_t n = 0;
    // The search moves on by one character, so overlapping matches count: "aa" is found twice in
    // "aaa".
    for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
  }
  static std::vector<Traced> Players(const std::string& out) {
    std::vector<Traced> p;
    for (const Traced& t : Bodies(out))
      if (t.player) p.push_back(t);
    return p;
  }

  testsupport::TempFolder dir_;
  int scripts_ = 0;
};

}  // namespace gamedriver
