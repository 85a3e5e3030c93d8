// Command ids of menu 128, its accelerators and toolbars 128 and 130.
#pragma once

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
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFileMruFirst = 57616; // also the place holder of the empty list
inline constexpr int kAppExit = 57665;
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditPaste = 57637;
inline constexpr int kPrevYear = 32786;
inline constexpr int kPrevMonth = 32810;
inline constexpr int kThisYear = 32787;
inline constexpr int kNextMonth = 32808;
inline constexpr int kNextYear = 32785;
inline constexpr int kZoomIn = 32792;
inline constexpr int kZoomOut = 32793;
inline constexpr int kZoomFit = 32771;
inline constexpr int kZoom10 = 32772;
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
} // namespace cmd
