// blast-author: tools for content authors.
//
//   blast-author <command> [arguments]
//
// One table maps each command word to its function; a new command is one more line and one more file.
#include <cstdio>
#include <cstring>

#include "AuthorCommands.h"
#include "engine/Movie.h"
#include "engine/Trace.h"

namespace {

// word is matched exactly, usage is only printed, and the result of run becomes the exit code of
// the program.
struct Command {
  const char* word;
  const char* usage;
  int (*run)(const author::Args&);
};

// The order here is the order of the printed help. Usage puts two blanks before each entry, so
// continuation lines inside a text carry their own six.
const Command kCommands[] = {
    {"atlas", "atlas <movie> [--sheet out.png]\n      the region list that MagicMc makes of a movie",
     author::Atlas},
    {"font",
     "font <font movie> [--face name] [--sheet out.png]\n      the font XML that FontMaker makes of a font "
     "clip",
     author::Font},
    {"sample",
     "sample <font movie> <out.png> [--text \"...\"] [--scale n] [--color RRGGBB] [--background RRGGBB]\n"
     "      a picture of text in the font (by default every glyph and two pangrams)",
     author::Sample},
    {"mapcheck", "mapcheck <map.xml> [--data DIR]\n      unknown tiles and malformed elements of a map",
     author::MapCheck},
    {"generate",
     "generate [--world W] [--size S] [--difficulty D] [--seed N] [--out FILE] [--data DIR]\n"
     "      a random level as the game makes it: the collision layer as text, and the map file",
     author::Generate},
    {"minigames",
     "minigames [--out DIR] [--data DIR]\n      review pictures of the three minigames at 480, 720 and 1080 "
     "pixels high",
     author::Minigames},
    {"sounds",
     "sounds --out FILE.wav [--data DIR]\n"
     "      every shipped sound in one review file with a cue list, and a waveform and spectrum picture of "
     "each",
     author::Sounds},
    {"gameatlas",
     "gameatlas [--season S] [--episode N] [--whole yes] [--data DIR] [--sheet out.png] [--screenshot "
     "out.png] [--at X,Y] [--rows yes]\n"
     "      the game atlas of an episode and the content it misses (exit 1); the stage at the start;\n"
     "      --rows: the sheet's shelf rows (what sets each row's height, what it leaves unused)",
     author::GameAtlas},
    {"menusheet",
     "menusheet --out DIR [--data DIR]\n      review pictures of the menu: every atlas region by name, every "
     "control, the pop-ups and the cards, in both languages, at 480, 720 and 1080 pixels",
     author::MenuSheet},
    {"shopsheet",
     "shopsheet --out DIR [--data DIR]\n      review pictures of the hero team screen, the own-hero editor, "
     "the "
     "own-map list, the figure in every wear item and every hero's face, at 480, 720 and 1080 pixels",
     author::ShopSheet},
    {"settingssheet",
     "settingssheet --out DIR [--data DIR]\n      review pictures of the settings, binding and layout "
     "screens, "
     "pc and android, English and Russian, at 480, 720 and 1080 pixels",
     author::SettingsSheet},
};

// Prints to stderr and returns 2, so main can return it directly both for a missing and for an
// unknown command.
int Usage() {
  std::fprintf(stderr, "usage: blast-author <command> [arguments]\ncommands:\n");
  for (const Command& c : kCommands) std::fprintf(stderr, "  %s\n", c.usage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  // The command sees only the words after its own name; with none, argv + 2 equals argv + argc and
  // the list is empty.
  for (const Command& c : kCommands)
    if (std::strcmp(argv[1], c.word) == 0) return c.run(author::Args(argv + 2, argv + argc));
  std::fprintf(stderr, "blast-author: unknown command \"%s\"\n", argv[1]);
  return Usage();
}

namespace author {

// The pointer leads into this Options object, so it must not outlive it. Null means the option was
// not given, while an empty value gives a pointer to an empty string. When an option is repeated,
// the first one counts.
const std::string* Options::Get(const std::string& name) const {
  for (const auto& [k, v] : named)
    if (k == name) return &v;
  return nullptr;
}

// Every option takes a value, and other words are collected as positional. "--out a.wav b" gives
// out = "a.wav" and the positional "b". Parsing stops at the first error with the result half
// filled, so callers check error before anything else.
Options ParseOptions(const Args& args, const std::vector<std::string>& known) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    if (!args[i].starts_with("--")) {
      o.positional.push_back(args[i]);
      continue;
    }
    std::string name = args[i].substr(2);
    bool ok = false;
    // The known names are given without the leading dashes, which were cut off above.
    for (const std::string& k : known) ok = ok || k == name;
    if (!ok) {
      o.error = "unknown option " + args[i];
      return o;
    }
    if (i + 1 >= args.size()) {
      o.error = args[i] + " needs a value";
      return o;
    }
    // Steps over the value so that the loop does not read it again. The value is taken as it
    // stands, even when it begins with "--".
    o.named.push_back({name, args[++i]});
  }
  return o;
}

// Returns null after printing the reason, so a caller has to test the result but need not report
// the failure itself.
std::shared_ptr<engine::Movie> ReadMovieOrSay(const std::string& path) {
  std::string error;
  std::shared_ptr<engine::Movie> movie = engine::ReadMovie(path, &error);
  if (!movie) std::fprintf(stderr, "%s\n", error.c_str());
  return movie;
}

// Switches echo off and capture on for the lifetime of the object; the captured lines come out in
// the destructor.
TraceToStderr::TraceToStderr() {
  engine::SetTraceEcho(false);
  engine::EnableTraceCapture(true);
}

TraceToStderr::~TraceToStderr() {
  // Takes the lines while capture is still on. The two calls after it set fixed states instead of
  // restoring earlier ones, so an inner object would end the capture of an outer one.
  for (const std::string& line : engine::TakeTraceLines()) std::fprintf(stderr, "%s\n", line.c_str());
  engine::EnableTraceCapture(false);
  engine::SetTraceEcho(true);
}

}  // namespace author
