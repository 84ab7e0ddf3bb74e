// TEMPORARY: stand-ins for two shell functions the body catalogue uses, until the shell's
// NameValidator and Rnd are merged. With the shell's headers present this file compiles to
// nothing; delete it at that merge.
#if !(__has_include("shell/NameValidator.h") && __has_include("shell/Rnd.h"))
#include <cctype>
#include <functional>
#include <random>
#include <string>

namespace shell {

bool ValidateUserName(const std::string& name, std::string* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (name.empty() || name == ".") return fail("the name is empty");
  if (name.size() > 200) return fail("the name is too long");
  if (name.find("..") != std::string::npos) return fail("the name holds \"..\"");
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c == ':') return fail("the name holds a path separator");
    if (c < 0x20 || c == 0x7F) return fail("the name holds a control character");
  }
  std::string stem = name.substr(0, name.find('.'));
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const char* reserved[] = {"CON", "PRN", "AUX", "NUL"};
  for (const char* r : reserved)
    if (stem == r) return fail("the name is reserved by the system");
  if (stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0) && stem[3] >= '1' &&
      stem[3] <= '9')
    return fail("the name is reserved by the system");
  return true;
}

namespace {
std::function<double()>& Source() {
  static std::function<double()> source;
  return source;
}
}  // namespace

double Rnd() {
  if (Source()) return Source()();
  static std::mt19937 gen{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
}

void SetRndSource(std::function<double()> source) {
  Source() = std::move(source);
}

}  // namespace shell
#endif
