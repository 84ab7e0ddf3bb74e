#include "shell/NameValidator.h"

#include "engine/FileNames.h"

namespace shell {

bool ValidateUserName(const std::string& name, std::string* error) {
  std::string why;
  // Names are kept in comma-joined lists (the team, the owned heroes): a comma would split one.
  if (name.find(kListSeparator) != std::string::npos) {
    if (error) *error = "the name may not hold \",\"";
    return false;
  }
  if (engine::IsSafeFileName(name, &why)) return true;
  if (error)
    *error = why == "the name is reserved by the system"
                 ? "the name \"" + name + "\" is reserved by the system"
                 : why;
  return false;
}

std::optional<std::string> UserFilePath(const std::string& folder, const std::string& name,
                                        const std::string& extension, std::string* error) {
  if (!ValidateUserName(name, error)) return std::nullopt;
  return folder + name + extension;
}

}  // namespace shell
