// Command ids of the main menu, its shortcuts and the two toolbars: their one home. Nothing
// below the application deals in them.
#pragma once

#include <cstdint>

namespace cmd {
inline constexpr int kFileNew = 57600;
inline constexpr int kFileNewFromTemplate = 32910;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kExportPdf = 32900;
inline constexpr int kExportImage = 32901;
inline constexpr int kImportIcal = 32902;
inline constexpr int kExportIcal = 32903;
inline constexpr int kOnlineSources = 32906;
inline constexpr int kExportPressPdf = 32904;
inline constexpr int kPreflight = 32905;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFileMruFirst = 57616; // also the place holder of the empty list
inline constexpr int kAppExit = 57665;
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditPaste = 57637;
inline constexpr int kPrevYear = 32786;
inline constexpr int kPrevMonth = 32810;
inline constexpr int kThisYear = 32787;
inline constexpr int kNextMonth = 32808;
inline constexpr int kNextYear = 32785;
inline constexpr int kPrevSheet = 32811;
inline constexpr int kNextSheet = 32812;
inline constexpr int kZoomIn = 32792;
inline constexpr int kZoomOut = 32793;
inline constexpr int kZoomFit = 32771;
inline constexpr int kZoom10 = 32772;
inline constexpr int kZoom25 = 32773;
inline constexpr int kZoom50 = 32774;
inline constexpr int kZoom75 = 32775;
inline constexpr int kZoom100 = 32776;
inline constexpr int kZoom150 = 32777;
inline constexpr int kZoom200 = 32778;
inline constexpr int kZoom400 = 32779;
inline constexpr int kZoom800 = 32780;
inline constexpr int kGrid = 32781;
inline constexpr int kOrientation = 32805;
inline constexpr int kPrinterMargins = 32795;
inline constexpr int kSettings = 32801;
inline constexpr int kViewToolBar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kHelpFinder = 57667;
inline constexpr int kHelpIndex = 57671;
inline constexpr int kHelp = 57670;
inline constexpr int kContextHelp = 57669;
inline constexpr int kAppAbout = 57664;
inline constexpr int kNextPane = 57680;
inline constexpr int kPrevPane = 57681;

// The zoom menu's commands and the percentage each shows (0, the zoom view's kZoomFit, for
// 自動サイズ).
struct ZoomCommand {
    int id;
    int32_t percent;
};
inline constexpr ZoomCommand kZoomCommands[] = {
    {kZoom10, 10},   {kZoom25, 25},   {kZoom50, 50},   {kZoom75, 75},   {kZoom100, 100},
    {kZoom150, 150}, {kZoom200, 200}, {kZoom400, 400}, {kZoom800, 800}, {kZoomFit, 0},
};
} // namespace cmd
