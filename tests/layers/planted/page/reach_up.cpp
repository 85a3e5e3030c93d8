// The other ways a file of the page layer could reach up: the angle form and a path through "..".
#include "page/planted.h"
#include <cli/option_parser.h>
#include "../cli/dump_command.h"
#include "../page/planted.h"
