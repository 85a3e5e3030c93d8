// The user's profile: every QSettings key of the program is here.
#pragma once

#include <QSettings>
#include <memory>

#include "tavucal/build_info.h"

namespace profile {
inline constexpr const char* kOrganization = kProgramOrganization;
inline constexpr const char* kApplication = kProgramApplication;

// Recent files: "Recent File List/File1" .. "File10", newest first.
inline constexpr char kRecentFileGroup[] = "Recent File List";
inline constexpr char kRecentFileKey[] = "File%1";
inline constexpr int kRecentFileCount = 10;

// Layout of the bars.
inline constexpr char kBarStateGroup[] = "ToolBar";
inline constexpr char kBarStateKey[] = "State";
inline constexpr char kStatusBarKey[] = "StatusBar";
inline constexpr char kGeometryKey[] = "Geometry";
} // namespace profile

// The profile of the current user.
std::unique_ptr<QSettings> OpenProfile();
