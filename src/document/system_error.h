// The reason a file operation failed, in the words the user reads.
#pragma once

#include <string>

// A short Japanese description of an errno value ("ファイルまたはフォルダーがありません"); a value
// without one gives its number and the C library's text.
std::string SystemErrorText(int err);
