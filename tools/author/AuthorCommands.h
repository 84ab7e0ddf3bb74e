#pragma once
// The subcommands of blast-author, each in its own file; main.cpp holds the table of them.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Movie;
class Picture;
}  // namespace engine

namespace author {

using Args = std::vector<std::string>;

// Each returns the process exit code: 0 done, 1 the input could not be used, 2 a usage error.
int Atlas(const Args& args);
int Font(const Args& args);
int Sample(const Args& args);
int MapCheck(const Args& args);
int Generate(const Args& args);
int Minigames(const Args& args);
int Sounds(const Args& args);
int GameAtlas(const Args& args);
int MenuSheet(const Args& args);
int ShopSheet(const Args& args);
int SettingsSheet(const Args& args);

// Review pictures: saves one and names it on standard output; false, with a line on standard
// error, when the file cannot be written. The menu's form takes the menu stage as it stands.
bool SaveReviewPicture(const char* command, const std::string& file, const engine::Picture& picture);
bool SaveMenuShot(const char* command, const std::string& file);

// Shared option handling: "--name value" pairs after the positional arguments.
struct Options {
  std::vector<std::string> positional;
  std::vector<std::pair<std::string, std::string>> named;
  std::string error;
  const std::string* Get(const std::string& name) const;
};
Options ParseOptions(const Args& args, const std::vector<std::string>& known);

// The start that the menu review sheets share: "--out DIR [--data DIR]" read (a usage line on
// standard error and false when they are wrong), the output folder made, and a user folder of
// the sheet's own under the temporary folder, with the data folder set and the trace silenced.
// The sheet removes `docs` when it is done.
struct ReviewSheetRun {
  std::string out, docs;
};
bool StartReviewSheet(const char* command, const Args& args, ReviewSheetRun& run);

// The movie at `path`, or null after saying on stderr why it cannot be read.
std::shared_ptr<engine::Movie> ReadMovieOrSay(const std::string& path);

// Trace lines raised while a command runs go to stderr, so that stdout holds only the output.
class TraceToStderr {
 public:
  TraceToStderr();
  ~TraceToStderr();
};

}  // namespace author
