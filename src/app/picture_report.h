// What the window tells about a calendar's pictures when it is opened: the pictures that cannot
// be drawn (their files missing or unreadable; the page shows marked empty boxes meanwhile) and
// those under 300 ppi at their placed size, each named once, so that the user can fix them
// before printing.
#pragma once

#include <QString>
#include <vector>

#include "document/calendar_settings.h"

struct PictureUse;

// "" when every picture is there and fine; else one message. `uses` are the pictures as the
// pages place them (CheckPictures); the settings add the sources that no page draws.
QString PicturesReport(const PictureSettings& pictures, const std::vector<PictureUse>& uses);
