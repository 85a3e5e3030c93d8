// A file of the page layer that reaches up into the command line's layer: the layer check's own
// test plants it here (this tree is never built).
#pragma once
#include "cli/dump_command.h"
#include "document/page_units.h"
