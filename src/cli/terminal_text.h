// Text from files (titles, paths, what a parser quotes) shown on a terminal: a control character
// in it must be seen, not obeyed, or an escape sequence in an event's title could retitle the
// terminal, move the cursor or hide the lines before it.
#pragma once

#include <string>
#include <string_view>

// `text` with every control character written out: C0 controls (a line break too) and DEL as
// "\x1B", the C1 controls (U+0080..U+009F, which terminals also obey) as "\u009B". Everything
// else, Japanese included, stays as it is; text already passed through comes out the same.
std::string TerminalText(std::string_view text);
