// `tavucal --dump FILE.cln`: a calendar file as JSON on standard output.
#pragma once

#include <ostream>
#include <string>

// Exit code: 0 on success; 1 for a file that cannot be read (the window's message on `err`).
int RunDumpCommand(const std::string& path, std::ostream& out, std::ostream& err);
