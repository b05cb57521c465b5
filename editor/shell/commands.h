#pragma once
// The editor's command numbers: every toolbar button, menu entry and accelerator sends one of these
// to the dispatcher. Control numbers identify the main window's controls in notifications.

#include <cstdint>

namespace editor {

enum ControlId : int32_t {
  kControlCanvas = 500,
  kControlLibraryPanel = 501,
  kControlCategoryBox = 502,
  kControlContentList = 503,
  kControlToolbar1 = 504,
  kControlToolbar2 = 505,
  kControlStatusBar = 506,
  kControlLibraryLabel = 507,
  kControlContentLabel = 508,
};

enum Command : int32_t {
  kCmdNew = 528,
  kCmdOpen = 529,
  kCmdSaveAs = 530,
  kCmdSave = 531,
  kCmdCaptureImage = 532,
  kCmdCopy = 533,
  kCmdPaste = 534,
  kCmdPrint = 535,
  kCmdClear = 536,
  kCmdSelectMode = 537,
  kCmdDeleteSelected = 538,
  kCmdZoom = 539,
  kCmdTruncate = 540,
  kCmdRestore = 541,
  kCmdRemove = 542,
  kCmdCut = 543,
  kCmdBoxMode = 544,
  kCmdCircleMode = 545,
  kCmdLineMode = 546,
  kCmdShowContent = 547,
  kCmdShowLibrary = 548,
  kCmdShowDesc = 549,
  kCmdShowGrid = 550,
  kCmdShowRuler = 551,
  kCmdSnap = 552,
  kCmdDuplicate = 554,
  kCmdImport = 555,
  kCmdShowImages = 556,
  kCmdView3D = 557,
  kCmdSettings = 558,
  kCmdHelp = 559,
  kCmdOnlineUpdate = 560,
  kCmdLocalHelp = 561,
  kCmdCaptureNext = 562,
  kCmdListItems = 563,
  kCmdGridLines = 564,
  kCmdAskConfirmation = 565,
  kCmdLandscape = 566,
  kCmdSaveSession = 567,
  kCmdAutoSelectMode = 568,
  kCmdSnapToGrid = 569,
  kCmdSnapHalf = 570,
  kCmdRounded = 571,
  kCmdShowRulerMenu = 572,
  kCmdMinRuler = 573,
  kCmdBringToFront = 575,
  kCmdSendToBack = 576,
  kCmdItemProperties = 577,
  kCmdShowListedItem = 578,
  kCmdTrace = 579,
  kCmdBackgroundColor = 581,
  kCmdForegroundColor = 582,
  kCmdRulerColor = 583,
  kCmdGridColor = 584,
  kCmdDefaultColors = 585,
  kCmdCopyList = 586,
  kCmdPrintList = 587,
  kCmdTextLocation = 588,
  kCmdTextOrientation = 589,
  kCmdRotate = 590,
  kCmdNewZValues = 591,
  kCmdDisplaySummary = 592,
  kCmdCopySummary = 593,
  kCmdPrintSummary = 594,
  kCmdOpenImageFolder = 595,
  kCmdOpenLayoutFolder = 596,
  kCmdEditLibraryFile = 597,
  kCmdReloadLibrary = 598,
  kCmdEnterSelectMode = 599,
  kCmdGroup = 600,
  kCmdUngroup = 601,
  kCmdDeleteSelectedMenu = 602,
  kCmdDeleteHighlighted = 603,
  kCmdAlignToGrid = 604,
  kCmdDuplicateMenu = 605,
  kCmdLeftAlign = 606,
  kCmdTopAlign = 607,
  kCmdSaveSelectedAs = 608,
  kCmdUnselectAll = 609,
  kCmdSelectAll = 610,
  kCmdReplaceDescriptions = 611,
  kCmdSetFillColor = 612,
  kCmdSerialize = 613,
  kCmdResetAngle = 614,
  kCmdZoom20 = 616,
  kCmdZoom50 = 617,
  kCmdZoom100 = 618,
  kCmdZoom200 = 619,
  kCmdZoom300 = 620,
  // Commands of the menu bar that no toolbar button or fixed menu sends.
  kCmdSearchLibrary = 640,       // Ctrl+K: the library's search field
  kCmdSelectNextItem = 641,      // Tab on the canvas: the next item alone (with its group)
  kCmdSelectPreviousItem = 642,  // Shift+Tab on the canvas: the previous one
  kCmdExit = 643,                // Ctrl+Q: the window's close command, as its close box sends it
  // Arrange > Move Selection Left .. Down: the selection one grid cell on, as an arrow key on the
  // canvas moves it.
  kCmdMoveSelectionLeft = 644,
  kCmdMoveSelectionRight = 645,
  kCmdMoveSelectionUp = 646,
  kCmdMoveSelectionDown = 647,
  // The edit history's commands.
  kCmdUndo = 650,          // Alt+Backspace, and Ctrl+Z while StandardUndo is on
  kCmdRedo = 651,          // Ctrl+Y, Ctrl+Shift+Z
  kCmdHistory = 652,       // the History submenu (RebuildHistoryMenu); as a command it does nothing
  kCmdStandardUndo = 653,  // toggles StandardUndo, "Ctrl+Z Undoes Any Change"
  // Printing to scale and the vector files.
  kCmdPrintPreview = 680,  // File > Print Preview (Ctrl+Shift+P)
  kCmdExportPdf = 681,     // File > Export as PDF (Ctrl+Shift+E)
  kCmdExportSvg = 682,     // File > Export as SVG (Ctrl+Shift+G)
  kCmdPrintScale = 684,    // 684 .. 690: File > Print Scale > the scale of PrintScale 0 .. 6
  // The measuring read-outs' commands.
  kCmdUnitsFeet = 670,        // View > Units > Feet and Inches (Units 0)
  kCmdUnitsMetric = 671,      // View > Units > Metres and Centimetres (Units 1)
  kCmdMeasureMode = 672,      // Tools > Measure (M): the measuring tool
  kCmdSummaryWithArea = 673,  // the content summary with the total floor area
  kCmdOpenFromList = 3000,    // 3000 .. 3999: open the layout named by the Open menu's entry
  kCmdImportFromList = 4000,  // 4000 .. 4999: import the layout named by the Import menu's entry
  kCmdHistoryStep = 5000,     // 5000 .. 5999: go back or forward to the History menu's entry
};

inline constexpr int32_t kLayoutListSpan = 1000;

// The program's version text, shown in the caption and the help text, compared by the update check.
inline constexpr const char* kVersionText = "1.22";

}  // namespace editor
