// What the window tells about a calendar's pictures when it is opened: the pictures whose files
// are missing (drawn as marked empty boxes meanwhile), so that the user can find them again.
#pragma once

#include <QString>

#include "document/calendar_settings.h"

// "" when every picture is there (or embedded); else one message naming each missing picture.
QString MissingPicturesMessage(const PictureSettings& pictures);
