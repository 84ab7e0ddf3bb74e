#include "shell/NameValidator.h"

#include <array>
#include <string_view>

#include "shell/TextUtil.h"

namespace shell {
namespace {

constexpr size_t kMaxNameBytes = 200;

bool ReservedDeviceName(const std::string& name) {
  std::string stem = ToLower(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  static const std::array<std::string_view, 4> plain = {"con", "prn", "aux", "nul"};
  for (auto r : plain)
    if (stem == r) return true;
  if (stem.size() == 4 && (stem.rfind("com", 0) == 0 || stem.rfind("lpt", 0) == 0) && stem[3] >= '1' &&
      stem[3] <= '9')
    return true;
  return false;
}

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

}  // namespace

bool ValidateUserName(const std::string& name, std::string* error) {
  if (name.empty()) return Fail(error, "the name is empty");
  if (name.size() > kMaxNameBytes) return Fail(error, "the name is too long");
  if (!IsValidUtf8(name)) return Fail(error, "the name holds characters that cannot be read");
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return Fail(error, "the name holds a control character");
    if (c == '/' || c == '\\' || c == ':') return Fail(error, "the name may not hold \"/\", \"\\\" or \":\"");
  }
  if (name == "." || name.find("..") != std::string::npos) return Fail(error, "the name may not hold \"..\"");
  if (ReservedDeviceName(name)) return Fail(error, "the name \"" + name + "\" is reserved by the system");
  return true;
}

std::optional<std::string> UserFilePath(const std::string& folder, const std::string& name,
                                        const std::string& extension, std::string* error) {
  if (!ValidateUserName(name, error)) return std::nullopt;
  return folder + name + extension;
}

}  // namespace shell
