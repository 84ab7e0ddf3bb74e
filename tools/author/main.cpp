// blast-author: tools for content authors.
//
//   blast-author <command> [arguments]
//
// One table maps each command word to its function; a new command is one more line and one more file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace author {
using Args = std::vector<std::string>;
int MapCheck(const Args& args);
}  // namespace author

namespace {

struct Command {
  const char* word;
  const char* usage;
  int (*run)(const author::Args&);
};

const Command kCommands[] = {
    {"mapcheck", "mapcheck <map.xml> [--data DIR]\n      unknown tiles and malformed elements of a map",
     author::MapCheck},
};

int Usage() {
  std::fprintf(stderr, "usage: blast-author <command> [arguments]\ncommands:\n");
  for (const Command& c : kCommands) std::fprintf(stderr, "  %s\n", c.usage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  for (const Command& c : kCommands)
    if (std::strcmp(argv[1], c.word) == 0) return c.run(author::Args(argv + 2, argv + argc));
  std::fprintf(stderr, "blast-author: unknown command \"%s\"\n", argv[1]);
  return Usage();
}
