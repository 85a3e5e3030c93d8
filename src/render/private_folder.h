// The program's private folder: the designer module and the helper programs, installed in
// libexec/tavucal beside bin (and put at the same place relative to the program by the build).
#pragma once

#include <string>

// The file `name` of the private folder (TAVU_PRIVATE_DIR_FROM_BIN, relative to the running
// program's folder); empty when the running program's own file is not known.
std::string PrivateProgramPath(const char* name);
