// File paths between their bytes (what the system and the document keep) and QString (what the
// widgets show), without loss: Qt's own conversion turns bytes that are not UTF-8 into U+FFFD,
// after which the file can no longer be found.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// UTF-8 decoded as usual; each byte that starts no valid sequence becomes the lone surrogate
// U+DC80..U+DCFF, as Python's "surrogateescape" does.
QString PathToQString(std::string_view bytes);
// The inverse: those surrogates become their bytes again, everything else UTF-8.
std::string QStringToPath(const QString& path);
