#pragma once
// What the body catalogue takes from the shell: the one validator of names that reach a path,
// and the shared random draw. Until the shell's headers are in the tree, the same two functions
// are declared here and a stand-in in engine/zz_TemporaryStubsBodies.cpp provides them.
#include <functional>
#include <string>

#if __has_include("shell/NameValidator.h") && __has_include("shell/Rnd.h")
#include "shell/NameValidator.h"
#include "shell/Rnd.h"
#else
namespace shell {
bool ValidateUserName(const std::string& name, std::string* error = nullptr);
double Rnd();
void SetRndSource(std::function<double()> source);
}  // namespace shell
#endif
