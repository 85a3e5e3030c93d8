// A file of the command-line layer that includes only what it may: the check passes it.
#include "cli/dump_command.h"
#include "document/calendar_file.h"
