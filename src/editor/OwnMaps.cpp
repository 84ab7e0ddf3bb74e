/*
 * Turns an own map's name into its file path and moves damaged map files out of the way. Names are
 * checked before any path is built from them.
 */
#include "editor/OwnMaps.h"

#include <filesystem>
#include <system_error>

#include "engine/Files.h"
#include "engine/Trace.h"
#include "shell/GMS.h"
#include "shell/NameValidator.h"
#include "shell/TextUtil.h"

namespace editor {

std::string OwnMapFolder() {
  return GMS::FILEPATH + "MyMaps/";
}

std::optional<std::string> OwnMapPath(const std::string& name, std::string* error) {
  std::string why;
  if (!shell::ValidateUserName(name, &why)) {
    if (error) *error = why;
    return std::nullopt;
  }
  const std::string lower = shell::ToLower(name);
  // Tested in lower case and anywhere in the name, so "MyInfo2" is refused too.
  if (lower.find("info") != std::string::npos) {
    if (error) *error = "an own map's name may not hold \"info\"";
    return std::nullopt;
  }
  if (GMS::FILEPATH.empty()) {
    if (error) *error = "no user folder";
    return std::nullopt;
  }
  const std::string folder = OwnMapFolder();
  const std::string wanted = lower + ".xml";
  std::string exact = name + ".xml";
  // An exact match wins over one that differs in case. If only "Foo.xml" exists, "foo" opens that
  // file rather than starting a second one.
  for (const std::string& file : engine::ListFiles(folder)) {
    if (file == exact) return folder + file;
  }
  for (const std::string& file : engine::ListFiles(folder)) {
    if (shell::ToLower(file) == wanted) return folder + file;
  }
  return folder + exact;
}

std::optional<std::string> MoveAside(const std::string& path) {
  std::string stem = path;
  if (stem.size() > 4 && shell::ToLower(stem.substr(stem.size() - 4)) == ".xml") stem.resize(stem.size() - 4);
  for (int n = 1; n < 100; ++n) {
    // "a.xml" becomes "a.damaged", then "a.damaged2" up to "a.damaged99". Without the .xml ending,
    // OwnMapPath does not find the copy as a map.
    std::string aside = stem + ".damaged" + (n == 1 ? "" : std::to_string(n));
    if (engine::FileExists(aside)) continue;
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    // A failed rename ends the search at once, without trying further numbers.
    if (ec) {
      engine::Trace("[MAP NOT MOVED ASIDE " + path + ": " + ec.message() + "]");
      return std::nullopt;
    }
    return aside;
  }
  engine::Trace("[MAP NOT MOVED ASIDE " + path + ": too many damaged copies]");
  return std::nullopt;
}

}  // namespace editor
