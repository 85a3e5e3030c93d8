// The user's profile: every QSettings key of the program is here, and the program's folders.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace profile {
// The names earlier versions kept the settings under ("~/.config/tavu's Software Lab./
// tavuCalendar.conf", the recovery copies in "~/.local/share/tavu's Software Lab./tavuCalendar/").
inline constexpr char kEarlierOrganization[] = "tavu's Software Lab.";
inline constexpr char kEarlierApplication[] = "tavuCalendar";

// Recent files: "Recent File List/File1" .. "File10", newest first.
inline constexpr char kRecentFileGroup[] = "Recent File List";
inline constexpr char kRecentFileKey[] = "File%1";
inline constexpr int kRecentFileCount = 10;

// Layout of the bars.
inline constexpr char kBarStateGroup[] = "ToolBar";
inline constexpr char kBarStateKey[] = "State";
inline constexpr char kStatusBarKey[] = "StatusBar";
inline constexpr char kGeometryKey[] = "Geometry";

// The live sources this user agreed to have fetched, one "kind address" a line (see
// source_refresh.h): a calendar made elsewhere does not contact other servers unasked.
inline constexpr char kAgreedSourcesKey[] = "Sources/Agreed";
} // namespace profile

// The user's folders of the program, "tavucal" in each of the XDG base folders (XDG_CONFIG_HOME
// and the others are followed): the settings in ~/.config/tavucal/tavucal.conf, the recovery
// copies in ~/.local/share/tavucal/recovery/, the cache in ~/.cache/tavucal/.
QString ConfigFolder();
QString DataFolder();

// Moves what the folders of earlier versions hold into these, once, at the window's start: an
// entry the new folder already has stays where it was, and an old folder left empty goes.
void MoveEarlierFolders();

// The profile of the current user.
std::unique_ptr<QSettings> OpenProfile();
