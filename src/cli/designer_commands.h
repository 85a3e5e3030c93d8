// The command line of tavucal: open or print a calendar, or run one of the commands that need
// no display (--holidays, --dump, --export).
#pragma once

// Runs the program; the exit code.
int RunTavuCal(int argc, char** argv);
