#include "editor/shell/dispatcher.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "common/file_stamp.h"
#include "common/ini_profile.h"
#include "common/text_field.h"
#include "common/ui_text.h"
#include "editor/canvas/canvas_view.h"
#include "editor/canvas/capture.h"
#include "editor/canvas/image_cache.h"
#include "editor/canvas/keyboard_tools.h"
#include "editor/document/content_list.h"
#include "editor/document/item_commands.h"
#include "editor/document/layout_file.h"
#include "editor/document/layout_reports.h"
#include "editor/document/measures.h"
#include "editor/export/scene_export.h"
#include "editor/features/image_library.h"
#include "editor/features/local_help.h"
#include "editor/features/online_update.h"
#include "editor/features/settings_file.h"
#include "editor/shell/autosave.h"
#include "editor/shell/command_tables.h"
#include "editor/shell/commands.h"
#include "editor/shell/file_commands.h"
#include "editor/shell/history_commands.h"
#include "editor/shell/layout_menu.h"
#include "editor/shell/print_commands.h"
#include "editor/shell/update_commands.h"

namespace editor {
namespace {

using common::UiText;

void CreateWorkingFolders(const std::filesystem::path& programFolder) {
  for (const char* name : kWorkingFolders) {
    std::error_code ec;
    const std::filesystem::path folder = programFolder / name;
    if (!std::filesystem::exists(folder, ec)) std::filesystem::create_directory(folder, ec);
  }
}

// The document keeps the live FileName and Dirty; the settings carry them between runs.
void DocumentToSettings(ShellState& state) {
  state.Settings.FileName = state.Document.FileName;
  state.Settings.SelectedFileName = state.Document.SelectedFileName;
  state.Settings.Dirty = state.Document.Dirty;
}

// The refreshes of a core command that may refuse; a refusal is a beep, followed by the refreshes the
// command asks for even when it refuses.
Refresh RefreshOrBeep(ShellPort& port, const common::Result<Refresh>& result, Refresh whenRefused = kRefreshNone) {
  if (result) return *result;
  port.Beep();
  return whenRefused;
}

// The picture cache of the canvas, as the document operations reach it.
PictureHooks Pictures(ShellState& state) {
  PictureHooks hooks;
  hooks.EmptyCache = [&state] { EmptyImageCache(state.Canvas.Images); };
  hooks.AddImage = [&state](const std::string& name) { return AddImage(state.Canvas.Images, name); };
  return hooks;
}

// Clear all, after "Clear all content?" when AskConfirmation is on; only Yes goes on.
Refresh ClearDrawing(ShellState& state, ShellPort& port) {
  if (state.Settings.AskConfirmation != 0 &&
      port.ShowMessage(UiText::tr("Clear Drawing"), UiText::tr("Clear all content?"), common::MessageButtons::YesNo,
                       common::MessageIcon::Question) != common::MessageAnswer::Yes) {
    return kRefreshNone;
  }
  return ClearAll(state.Document, Pictures(state));
}

// Serialize after OK to its question; list and canvas are refreshed either way.
Refresh SerializeDescriptions(ShellState& state, ShellPort& port) {
  if (port.ShowMessage(UiText::tr("Description Serialization"),
                       UiText::tr("Change description on selected items to a sequential number?"),
                       common::MessageButtons::OkCancel, common::MessageIcon::Question) != common::MessageAnswer::Ok) {
    return kRefreshList | kRefreshCanvas;
  }
  return Serialize(state.Document);
}

std::vector<ContentRow> Rows(const ShellState& state) { return ContentListRows(state.Document, state.Settings); }

// The four colour entries of the Settings menu: SelectColor with the current value; the grid images
// follow the colours.
Refresh ChooseSettingColor(ShellState& state, ShellPort& port, int32_t EditorSettings::*color) {
  TraceRoutine(state, port, "SelectColor");
  std::optional<int32_t> chosen = port.ChooseColor(state.Settings.*color, state.Settings.CustomColors);
  if (chosen) state.Settings.*color = *chosen;
  BuildGridImages(state.Canvas, state.Settings);
  return kRefreshCanvas;
}

Refresh SetColorsToDefault(ShellState& state) {
  const EditorSettings defaults;
  state.Settings.BGColor = defaults.BGColor;
  state.Settings.FGColor = defaults.FGColor;
  state.Settings.RulerColor = defaults.RulerColor;
  state.Settings.GridColor = defaults.GridColor;
  BuildGridImages(state.Canvas, state.Settings);
  return kRefreshCanvas;
}

// View > Units: every size read-out follows, the library's captions too.
Refresh SetUnits(ShellState& state, ShellPort& port, int32_t units) {
  state.Settings.Units = units;
  port.DisplayImages();
  return kRefreshMenus | kRefreshList | kRefreshCanvas;
}

// The third status-bar part shows the area of the selection; set only when it changes.
void ShowSelectionArea(ShellState& state, ShellPort& port) {
  std::string text = SelectionAreaText(state.Document, state.Settings.Units);
  if (text == state.ShownSelectionText) return;
  state.ShownSelectionText = std::move(text);
  port.SetStatusText(2, state.ShownSelectionText);
}

Refresh ToggleSetting(ShellState& state, int32_t command) {
  int32_t EditorSettings::*setting = ToggledSetting(command);
  state.Settings.*setting ^= 1;
  switch (command) {
    case kCmdShowContent:
    case kCmdShowLibrary: return kRefreshMenus | kRefreshPanels;
    case kCmdShowImages: return kRefreshMenus | kRefreshPanels | kRefreshCanvas;
    case kCmdShowDesc:
    case kCmdShowGrid:
    case kCmdShowRuler:
    case kCmdShowRulerMenu:
    case kCmdSettings:
    case kCmdGridLines:
    case kCmdRounded:
    case kCmdMinRuler: return kRefreshMenus | kRefreshCanvas;
    default: return kRefreshMenus;  // snapping, confirmation, printing and session switches
  }
}

void OpenInDesktop(ShellState& state, ShellPort& port, const std::filesystem::path& relative) {
  port.OpenWithDesktop((state.ProgramFolder / relative).string());
}

const LayoutMenuEntry* MenuEntryOf(const std::vector<LayoutMenuEntry>& menu, int32_t command) {
  for (const LayoutMenuEntry& e : menu)
    if (e.Command == command) return &e;
  return nullptr;
}

Refresh CopyCanvasImage(ShellState& state, ShellPort& port) {
  if (!state.Canvas.Canvas) return kRefreshNone;
  const CanvasExtent client = port.CanvasClientSize();
  port.SetStatusText(1,
                     CopyLayoutImage(port, *state.Canvas.Canvas, state.Canvas.ViewOrigin, client.Width, client.Height));
  return kRefreshNone;
}

void ReloadLibrary(ShellState& state, ShellPort& port) {
  TraceRoutine(state, port, "LoadImageLibrary");
  LoadImageLibrary(state.ProgramFolder, state.Library, state.Categories);
  port.FillCategoryBox();
  TraceRoutine(state, port, "DisplayImages");
  port.DisplayImages();
}

// The properties dialog for item, then the list and canvas.
void EditProperties(ShellState& state, ShellPort& port, int32_t item) {
  TraceRoutine(state, port, "EditItemProperties");
  RunRecorded(state, port, CommandStep{StepKind::Properties, OneItem(item)}, [&] {
    port.EditItemProperties(item);
    return kRefreshNone;
  });
  ApplyRefresh(state, port, kRefreshList | kRefreshCanvas);
}

// The history's own commands; nothing for any other number.
std::optional<Refresh> HistoryCommand(ShellState& state, ShellPort& port, int32_t command) {
  if (command == kCmdUndo) return UndoCommand(state, port, Pictures(state));
  if (command == kCmdRedo) return RedoCommand(state, port, Pictures(state));
  if (command == kCmdHistory) return kRefreshNone;
  if (command >= kCmdHistoryStep && command < kCmdHistoryStep + kLayoutListSpan) {
    for (const HistoryMenuEntry& entry : state.HistoryMenu)
      if (entry.Command == command) return GoToHistoryPosition(state, port, entry.Position, Pictures(state));
    return kRefreshNone;
  }
  return std::nullopt;
}

// Where the running program file lies: the online update replaces it there. The program folder stands
// in when the window did not say (a portable copy keeps both in one folder).
const std::filesystem::path& ProgramFileFolder(const ShellState& state) {
  return state.ExecutableFolder.empty() ? state.ProgramFolder : state.ExecutableFolder;
}

Refresh OnlineUpdate(ShellState& state, ShellPort& port) {
  TraceRoutine(state, port, "CheckForUpdate");
  UpdateRequest request;
  request.ExecutableFolder = ProgramFileFolder(state);
  request.UpdateHost = state.Settings.UpdateHost;
  request.UpdateKey = state.Settings.UpdateKey;
  std::unique_ptr<NetworkPort> sockets;
  NetworkPort* network = state.Network;
  if (network == nullptr) {
    sockets = MakeSocketNetwork();
    network = sockets.get();
  }
  UpdateProgressPort noProgress;
  UpdateProgressPort* progress = port.UpdateProgress();
  const UpdateOutcome outcome =
      CheckForUpdate(kVersionText, request, *network, port, progress != nullptr ? *progress : noProgress);
  if (outcome == UpdateOutcome::InstallPending) {
    // Ends the window at once: the closing sequence does not run, the settings are still written.
    state.UpdatePending = 1;
    port.EndWindow();
  }
  return kRefreshNone;
}

Refresh Export3D(ShellState& state, ShellPort& port) {
  TraceRoutine(state, port, "DisplayLayoutIn3D");
  // The viewer beside the executable (an installed or a portable copy); else one in the program
  // folder, as when the window runs inside another program.
  std::filesystem::path viewer = ViewerProgramPath(state.ProgramFolder);
  std::error_code ec;
  if (!state.ExecutableFolder.empty() && std::filesystem::exists(ViewerProgramPath(state.ExecutableFolder), ec))
    viewer = ViewerProgramPath(state.ExecutableFolder);
  const common::Result<ExportOutcome> outcome =
      DisplayLayoutIn3D(state.Document, state.Settings.BGColor, state.ProgramFolder, viewer, port);
  // Without a viewer the button quietly does nothing (a copy may be installed without one); a scene
  // that cannot be written, or a viewer that is there but does not start, is reported.
  if (!outcome)
    port.ShowMessage("Roomvale", outcome.Reason(), common::MessageButtons::Ok, common::MessageIcon::Warning);
  else if (*outcome == ExportOutcome::StartFailed)
    port.ShowMessage("Roomvale",
                     port.Translated(UiText::tr("The 3D viewer could not be started:")) + "\n\n" + viewer.string(),
                     common::MessageButtons::Ok, common::MessageIcon::Warning);
  return kRefreshNone;
}

// The single-item listing of item in an information box "Show Item Properties"; nothing for an index
// outside 1..ItemCount.
void ShowItemListing(const LayoutDocument& doc, ShellPort& port, int32_t item, int32_t units) {
  if (item < 1 || item > doc.ItemCount) return;
  port.ShowMessage(UiText::tr("Show Item Properties"), ItemListing(doc.Items[static_cast<std::size_t>(item)], units),
                   common::MessageButtons::Ok, common::MessageIcon::Information);
}

// List all items: the item-list file, opened with the desktop (or shown in a text window where the
// desktop cannot open it); a file that cannot be written is reported instead.
void ListAllItems(ShellState& state, ShellPort& port) {
  if (const common::Status written = WriteItemList(state.Document, state.Settings.Units); !written) {
    port.ShowMessage(UiText::tr("List Items"),
                     port.Translated(UiText::tr("The item listing could not be written.")) + "\n\n" + written.Reason(),
                     common::MessageButtons::Ok, common::MessageIcon::Error);
    return;
  }
  // In the system's own separators (kItemListFile is written with "/"), as the desktop shows it.
  port.OpenOrShowText((state.ProgramFolder / kItemListFile).make_preferred().string(), "itemlist.txt",
                      FullListing(state.Document, state.Settings.Units) + "\r\n");
}

// "Show Item Properties" of the canvas menu: the listing of the top-most item under the point where
// the menu was asked for; a beep when there is none.
Refresh ShowItemProperties(ShellState& state, ShellPort& port) {
  TraceRoutine(state, port, "ShowItemProperties");
  const CanvasPoint client = port.CanvasClientPoint(state.ContextPoint.x, state.ContextPoint.y);
  const CanvasPoint q{client.x + state.Canvas.ViewOrigin.x, client.y + state.Canvas.ViewOrigin.y};
  const LayoutDocument& doc = state.Document;
  for (int32_t i = std::min(doc.ItemCount, UpperBound(doc)); i >= 1; --i) {
    if (PointInRect(q, ItemCanvasRect(doc.Items[static_cast<std::size_t>(i)], state.Settings))) {
      ShowItemListing(doc, port, i, state.Settings.Units);
      return kRefreshNone;
    }
  }
  port.Beep();
  return kRefreshNone;
}

// Scrolls the canvas so that item is in view, as little as that takes.
void ShowItemInView(ShellState& state, ShellPort& port, int32_t item) {
  const CanvasExtent view = port.CanvasClientSize();
  const CanvasPoint origin =
      ViewOriginShowing(ItemCanvasRect(state.Document.Items[static_cast<std::size_t>(item)], state.Settings),
                        state.Canvas.ViewOrigin, view.Width, view.Height);
  if (origin == state.Canvas.ViewOrigin) return;
  port.ScrollCanvasTo(origin);
  state.Canvas.ViewOrigin = origin;
}

// Tab and Shift+Tab (and their Edit menu entries): the next or previous item alone, shown as a click
// on it shows it. False when the layout has no item.
bool SelectNeighbour(ShellState& state, ShellPort& port, bool forward) {
  const int32_t item = SelectNextItem(state.Document, state.Keys.TabItem, forward);
  state.Keys.TabItem = item;
  if (item == 0) return false;
  TraceRoutine(state, port, "DisplayListItem");
  port.SetStatusText(1, ItemSummaryText(state.Document.Items[static_cast<std::size_t>(item)], state.Settings));
  ApplyRefresh(state, port, kRefreshList | kRefreshCanvas);
  ShowItemInView(state, port, item);
  return true;
}

// A keyboard move that moved: its status texts, the refreshes, and the moved item scrolled into view.
void ShowKeyMove(ShellState& state, ShellPort& port, const KeyMoveResult& result) {
  for (int part = 0; part < 2; ++part)
    if (result.Feedback.Status[part]) port.SetStatusText(part, *result.Feedback.Status[part]);
  ApplyRefresh(state, port, result.Refreshes);
  ShowItemInView(state, port, result.Item);
}

// Arrange > Move Selection Left .. Down: one grid cell as a press of the arrow key on the canvas
// moves the selection; a beep with nothing selected or at the canvas's edge.
Refresh MoveSelectionOneCell(ShellState& state, ShellPort& port, int32_t dx, int32_t dy) {
  const KeyMoveResult result = MoveSelectionByKey(state.Document, state.Settings, KeyMove{dx, dy, false, false});
  if (result.What == KeyMoveResult::kMoved) ShowKeyMove(state, port, result);
  else port.Beep();
  return kRefreshNone;
}

// The refreshes of one command; nothing for a number that is no command of the editor.
std::optional<Refresh> RunCommand(ShellState& state, ShellPort& port, int32_t command) {
  LayoutDocument& doc = state.Document;
  EditorSettings& settings = state.Settings;
  const std::filesystem::path& folder = state.ProgramFolder;
  if (ToggledSetting(command) != nullptr) return ToggleSetting(state, command);
  if (const int32_t sf = ZoomScaleOfCommand(command)) {
    for (const ZoomLevel& level : kZoomLevels)
      if (level.SF == sf) return SetZoom(state.Canvas, settings, level);
    return kRefreshNone;
  }
  if (const int32_t scale = PrintScaleOfCommand(command); scale >= 0) return ChoosePrintScale(state, scale);
  if (command >= kCmdOpenFromList && command < kCmdOpenFromList + kLayoutListSpan) {
    const LayoutMenuEntry* entry = MenuEntryOf(state.OpenMenu, command);
    if (entry == nullptr || command == kCmdOpenFromList) return kRefreshNone;  // "No layout files found!"
    return OpenListedLayout(doc, port, Pictures(state), folder, entry->Text);
  }
  if (command >= kCmdImportFromList && command < kCmdImportFromList + kLayoutListSpan) {
    const LayoutMenuEntry* entry = MenuEntryOf(state.ImportMenu, command);
    if (entry == nullptr || command == kCmdImportFromList) return kRefreshNone;
    return ImportListedLayout(doc, settings, port, Pictures(state), folder, entry->Text);
  }
  switch (command) {
    case kCmdNew: return NewLayout(doc, port, Pictures(state), folder);
    case kCmdOpen: return OpenLayout(doc, port, Pictures(state), folder);
    case kCmdSaveAs: return SaveLayoutAs(doc, port, folder);
    case kCmdSave: return SaveLayout(doc, port, folder);
    case kCmdCaptureImage: return CopyCanvasImage(state, port);
    case kCmdCopy: CopyItems(doc, port); return kRefreshNone;
    case kCmdPaste: return PasteItems(doc, settings, port, Pictures(state));
    case kCmdPrint: return PrintCommand(state, port);
    case kCmdPrintPreview: return PreviewPrint(state, port);
    case kCmdExportPdf: return ExportDrawing(state, port, VectorFormat::Pdf);
    case kCmdExportSvg: return ExportDrawing(state, port, VectorFormat::Svg);
    case kCmdClear: return ClearDrawing(state, port);
    case kCmdSelectMode:
    case kCmdEnterSelectMode: settings.DrawMode = kModeSelect; return kRefreshMenus;
    case kCmdBoxMode: settings.DrawMode = kModeBox; return kRefreshMenus;
    case kCmdCircleMode: settings.DrawMode = kModeCircle; return kRefreshMenus;
    case kCmdLineMode: settings.DrawMode = kModeLine; return kRefreshMenus;
    case kCmdDeleteSelected:
    case kCmdDeleteSelectedMenu: return RefreshOrBeep(port, DeleteSelected(doc));
    case kCmdZoom: return CycleZoom(state.Canvas, settings);
    case kCmdTruncate: return Truncate(doc);
    case kCmdRestore: return RefreshOrBeep(port, RestoreLastRemoved(doc), kRefreshList | kRefreshCanvas);
    case kCmdRemove: return RefreshOrBeep(port, RemoveLastAdded(doc), kRefreshList | kRefreshCanvas);
    case kCmdCut: return CutItems(doc, port);
    case kCmdDuplicate:
    case kCmdDuplicateMenu: return RefreshOrBeep(port, Duplicate(doc, settings));
    case kCmdImport: return ImportLayout(doc, settings, port, Pictures(state), folder);
    case kCmdView3D: return Export3D(state, port);
    case kCmdHelp: OpenOnlineHelp(port, settings.HelpHost); return kRefreshNone;
    case kCmdOnlineUpdate: return OnlineUpdate(state, port);
    case kCmdLocalHelp:
      port.ShowMessage(UiText::tr("Local Help"), LocalHelpText(&port), common::MessageButtons::Ok,
                       common::MessageIcon::Information);
      return kRefreshNone;
    case kCmdCaptureNext: ArmCapture(state.Drag, port); return kRefreshNone;
    case kCmdListItems: ListAllItems(state, port); return kRefreshNone;
    case kCmdBringToFront: return BringToFront(doc) | kRefreshList | kRefreshCanvas;
    case kCmdSendToBack: return SendToBack(doc) | kRefreshList | kRefreshCanvas;
    case kCmdItemProperties: return ShowItemProperties(state, port);
    case kCmdShowListedItem: {
      const int32_t item = HighlightedItem(state, port);
      if (item != 0) ShowItemListing(doc, port, item, settings.Units);
      return kRefreshNone;
    }
    case kCmdTrace:
      state.Trace = !state.Trace;
      port.ShowTraceWindow(state.Trace);
      return kRefreshNone;
    case kCmdBackgroundColor: return ChooseSettingColor(state, port, &EditorSettings::BGColor);
    case kCmdForegroundColor: return ChooseSettingColor(state, port, &EditorSettings::FGColor);
    case kCmdRulerColor: return ChooseSettingColor(state, port, &EditorSettings::RulerColor);
    case kCmdGridColor: return ChooseSettingColor(state, port, &EditorSettings::GridColor);
    case kCmdDefaultColors: return SetColorsToDefault(state);
    case kCmdCopyList:
      TraceRoutine(state, port, "CopyList");
      CopyList(Rows(state), port);
      return kRefreshNone;
    case kCmdPrintList:
      TraceRoutine(state, port, "PrintList");
      PrintList(Rows(state), settings, port);
      return kRefreshNone;
    case kCmdTextLocation: return ToggleTextLocation(doc);
    case kCmdTextOrientation: return ToggleTextOrientation(doc);
    case kCmdRotate: return RefreshOrBeep(port, Rotate(doc));
    case kCmdNewZValues: return NewZValues(doc, settings, port);
    case kCmdDisplaySummary:
      port.ShowMessage(UiText::tr("Layout Content Summary"), ContentSummaryText(Rows(state)),
                       common::MessageButtons::Ok, common::MessageIcon::Information);
      return kRefreshNone;
    case kCmdCopySummary: port.SetClipboardText(ContentSummaryText(Rows(state))); return kRefreshNone;
    case kCmdSummaryWithArea:
      port.ShowMessage("Layout Content Summary", ContentSummaryWithAreaText(Rows(state), doc, settings.Units),
                       common::MessageButtons::Ok, common::MessageIcon::Information);
      return kRefreshNone;
    case kCmdUnitsFeet:
    case kCmdUnitsMetric: return SetUnits(state, port, UnitsOfCommand(command));
    case kCmdMeasureMode: settings.DrawMode = kModeMeasure; return kRefreshMenus;
    case kCmdPrintSummary: PrintContentSummary(Rows(state), settings, port); return kRefreshNone;
    case kCmdOpenImageFolder: OpenInDesktop(state, port, "images"); return kRefreshNone;
    case kCmdOpenLayoutFolder: OpenInDesktop(state, port, "layouts"); return kRefreshNone;
    case kCmdEditLibraryFile:
      // Without a desktop program for text files the catalogue is at least shown.
      port.OpenOrShowText((state.ProgramFolder / kLibraryCatalogue).string(), "library.txt", "");
      return kRefreshNone;
    case kCmdReloadLibrary: ReloadLibrary(state, port); return kRefreshNone;
    case kCmdGroup: return GroupSelected(doc);
    case kCmdUngroup: return UngroupSelected(doc);
    case kCmdDeleteHighlighted: {
      const int32_t item = HighlightedItem(state, port);
      return item == 0 ? kRefreshNone : DeleteItem(doc, item);
    }
    case kCmdAlignToGrid: return RefreshOrBeep(port, AlignToGrid(doc, settings));
    case kCmdLeftAlign: return RefreshOrBeep(port, LeftAlign(doc, settings));
    case kCmdTopAlign: return RefreshOrBeep(port, TopAlign(doc, settings));
    case kCmdSaveSelectedAs: return SaveSelectedItemsAs(doc, port, folder);
    case kCmdUnselectAll: return UnselectAllItems(doc) | kRefreshList | kRefreshCanvas;
    case kCmdSelectAll: return SelectAll(doc) | kRefreshList | kRefreshCanvas;
    case kCmdReplaceDescriptions: return ReplaceDescriptions(doc, port);
    case kCmdSetFillColor: return SetFillColor(doc, settings, port);
    case kCmdSerialize: return SerializeDescriptions(state, port);
    case kCmdResetAngle: return ResetAngle(doc);
    case kCmdSelectNextItem: SelectNeighbour(state, port, true); return kRefreshNone;
    case kCmdSelectPreviousItem: SelectNeighbour(state, port, false); return kRefreshNone;
    case kCmdMoveSelectionLeft: return MoveSelectionOneCell(state, port, -1, 0);
    case kCmdMoveSelectionRight: return MoveSelectionOneCell(state, port, 1, 0);
    case kCmdMoveSelectionUp: return MoveSelectionOneCell(state, port, 0, -1);
    case kCmdMoveSelectionDown: return MoveSelectionOneCell(state, port, 0, 1);
    default: return std::nullopt;
  }
}

}  // namespace

void TraceRoutine(const ShellState& state, ShellPort& port, const char* routine) {
  if (state.Trace) port.TraceLine(routine);
}

void ApplyRefresh(ShellState& state, ShellPort& port, Refresh refresh) {
  if (refresh & kRefreshMenus) {
    TraceRoutine(state, port, "SetMenus");
    port.SetMenus();
  }
  if (refresh & kRefreshPanels) {
    TraceRoutine(state, port, "ManagePanels");
    port.ManagePanels();
    TraceRoutine(state, port, "ResizeWindow");
    port.ResizeWindow();
  }
  if (refresh & kRefreshList) {
    TraceRoutine(state, port, "FillList");
    port.FillList();
  }
  if (refresh & kRefreshCaption) {
    port.SetCaption(CaptionText(state.Document));
    // FileName may have changed: other editors on the folder learn which layout this one has open.
    state.OpenLayout.Record(state.ProgramFolder, state.Document.FileName);
  }
  if (refresh & kRefreshCanvas) {
    TraceRoutine(state, port, "DrawLayout");
    DrawLayout(state.Canvas, state.Document, state.Settings, port);
  }
  if (refresh & (kRefreshList | kRefreshCanvas)) ShowSelectionArea(state, port);
}

void StartEditor(ShellState& state, ShellPort& port) {
  state.Phase = ShellPhase::Starting;
  const common::IniProfile profile = common::ReadIniProfile(EditorSettingsPath(state.ProgramFolder));
  state.Trace = GetDebugSetting(profile) != 0;
  TraceRoutine(state, port, "StartEditor");
  EmptyImageCache(state.Canvas.Images);
  CreateWorkingFolders(state.ProgramFolder);
  state.Canvas.Images.Folder = state.ProgramFolder / "images";
  (void)SettingsIO("get", state.ProgramFolder, state.Settings, true);  // reading does not fail
  state.Document.FileName = state.Settings.FileName;
  state.Document.SelectedFileName = state.Settings.SelectedFileName;
  state.Document.Dirty = state.Settings.Dirty;
  BuildGridImages(state.Canvas, state.Settings);
  LoadImageLibrary(state.ProgramFolder, state.Library, state.Categories);
  const int32_t category = state.Settings.LastCat - 1;
  state.Categories.Selected =
      category >= 0 && category < static_cast<int32_t>(state.Categories.Items.size()) ? category : -1;
  port.FillCategoryBox();
  port.DisplayImages();
  ApplyRefresh(state, port, kRefreshPanels);
  if (state.Canvas.Canvas) state.Canvas.Canvas->Clear(state.Settings.BGColor);
  // A session file that is missing or refused gives a fresh untitled layout; FileName stays the one
  // of the settings when the session comes back.
  Refresh refresh = kRefreshNone;
  const bool restored = !state.SecondEditor && RestoreSession(state.Document, port, Pictures(state), refresh);
  if (!restored) {
    StartUntitledLayout(state.Document, Pictures(state), state.ProgramFolder);
    ApplyRefresh(state, port, kRefreshCanvas);
  }
  ApplyRefresh(state, port, kRefreshList | kRefreshCaption);
  ApplyRefresh(state, port, kRefreshMenus | kRefreshCanvas);
  SetHistoryLimit(state.History, HistoryLimitOf(state.Settings));
  ResetHistory(state.History, state.Document);
  // The history journalled with the session comes back with it.
  if (restored) RestoreJournalledHistory(state);
  state.Phase = ShellPhase::Running;
}

bool DispatchCommand(ShellState& state, ShellPort& port, int32_t command) {
  TraceRoutine(state, port, "DispatchCommand");
  if (const std::optional<Refresh> history = HistoryCommand(state, port, command)) {
    ApplyRefresh(state, port, *history);
    return true;
  }
  bool known = true;
  ApplyRefresh(state, port, RunRecorded(state, port, StepOfCommand(state.Document, command), [&] {
                 const std::optional<Refresh> refresh = RunCommand(state, port, command);
                 known = refresh.has_value();
                 return refresh.value_or(kRefreshNone);
               }));
  return known;
}

void OpenCommandLineLayout(ShellState& state, ShellPort& port, const std::filesystem::path& path) {
  TraceRoutine(state, port, "OpenCommandLineLayout");
  ApplyRefresh(state, port, RunRecorded(state, port, std::nullopt, [&] {
                 return OpenLayoutFile(state.Document, port, Pictures(state), state.ProgramFolder, path);
               }));
}

bool RequestClose(ShellState& state, ShellPort& port) {
  TraceRoutine(state, port, "RequestClose");
  state.Phase = ShellPhase::Closing;
  // With "Save Session" on the session file keeps everything, so nothing is asked. Should it fail to
  // be written, the changes are not dropped silently: the question below is asked instead.
  // A second editor on the folder leaves the session file to the first and asks instead.
  const bool keepsSession = state.Settings.AutoSave != 0 && !state.SecondEditor;
  EndChange(state.History, state.Document);
  if (keepsSession) {
    // The edit history goes with the session: its journal first, with a record of the session
    // about to be written.
    const LayoutDocument& doc = state.Document;
    JournalState whole;
    (void)WriteHistoryJournal(whole, state, common::ContentHash(EncodeLayoutFile(doc.Items, doc.ItemCount, doc.Dirty)));
    if (SaveSession(state.Document, port)) return true;
  }
  if (state.Settings.AutoSave == 0 && !state.SecondEditor) {
    std::error_code ec;
    std::filesystem::remove(state.ProgramFolder / kSessionFile, ec);
    RemoveHistoryJournal(state.ProgramFolder);
  }
  if (state.Document.Dirty == 1) {
    const common::MessageAnswer answer = port.ShowMessage(
        UiText::tr("Exit Roomvale"), UiText::tr("File has changed. Save changes before exiting Roomvale?"),
        common::MessageButtons::YesNoCancel, common::MessageIcon::Question);
    Refresh refresh = kRefreshNone;
    if (answer == common::MessageAnswer::Yes) {
      if (!SaveToFileName(state.Document, port, state.ProgramFolder, refresh)) {
        state.Phase = ShellPhase::Running;  // the save failed: keep the window and the changes
        return false;
      }
    } else if (answer == common::MessageAnswer::No) {
      state.Document.Dirty = 0;
    } else {
      state.Phase = ShellPhase::Running;
      return false;
    }
  }
  return true;
}

bool FinishEditor(ShellState& state, ShellPort& port, bool writePlacement, std::string& error) {
  TraceRoutine(state, port, "FinishEditor");
  state.OpenLayout.Drop();
  if (state.Categories.Selected >= 0) state.Settings.LastCat = state.Categories.Selected + 1;
  DocumentToSettings(state);
  if (state.SecondEditor) {
    // The session file belongs to the first editor's layout: keep the names and Dirty that go with it.
    EditorSettings onDisk;
    (void)SettingsIO("get", state.ProgramFolder, onDisk, false);
    state.Settings.FileName = onDisk.FileName;
    state.Settings.SelectedFileName = onDisk.SelectedFileName;
    state.Settings.Dirty = onDisk.Dirty;
  }
  const common::Status saved = SettingsIO("save", state.ProgramFolder, state.Settings, writePlacement);
  if (!saved) error = saved.Reason();
  return saved.Ok();
}

const std::vector<LayoutMenuEntry>& RebuildLayoutMenu(ShellState& state, int32_t command) {
  std::vector<LayoutMenuEntry>& menu = command == kCmdImport ? state.ImportMenu : state.OpenMenu;
  menu = LayoutMenuEntries(state.ProgramFolder, command == kCmdImport ? kCmdImportFromList : kCmdOpenFromList);
  return menu;
}

int32_t HighlightedItem(const ShellState& state, const ShellPort& port) {
  const int32_t row = port.HighlightedRow();
  if (row < 1 || row > port.ListRowCount()) return 0;
  return RowItem(Rows(state), row - 1);
}

void ContentListClicked(ShellState& state, ShellPort& port, int32_t row, bool onCheckBox) {
  TraceRoutine(state, port, "ContentListClicked");
  const int32_t item = RowItem(Rows(state), row);
  if (item < 1 || item > state.Document.ItemCount || item > UpperBound(state.Document)) return;
  LayoutItem& target = state.Document.Items[static_cast<std::size_t>(item)];
  if (onCheckBox) {
    EndOpenChange(state, port);  // the open change copied the selection it began with
    target.Selected = target.Selected != 0 ? 0 : 1;
    port.SetListRowCheck(row, target.Selected != 0);
    ApplyRefresh(state, port, kRefreshCanvas);
  } else {
    TraceRoutine(state, port, "DisplayListItem");
    port.SetStatusText(1, ItemSummaryText(target, state.Settings));
  }
}

void ContentListActivated(ShellState& state, ShellPort& port) {
  TraceRoutine(state, port, "ContentListActivated");
  const int32_t item = HighlightedItem(state, port);
  if (item != 0) EditProperties(state, port, item);
}

void CategoryChanged(ShellState& state, ShellPort& port, int32_t index) {
  state.Categories.Selected = index;
  TraceRoutine(state, port, "DisplayImages");
  port.DisplayImages();
  TraceRoutine(state, port, "ResizeWindow");
  port.ResizeWindow();
}

namespace {

void InsertLibraryEntry(ShellState& state, ShellPort& port, int32_t entry, CanvasPoint corner) {
  if (entry <= 0 || entry >= static_cast<int32_t>(state.Library.Entries.size())) return;
  const LibraryEntry& picture = state.Library.Entries[static_cast<std::size_t>(entry)];
  int32_t slot = 0;
  RunRecorded(state, port, CommandStep{StepKind::Insert, AddingItems(state.Document)}, [&] {
    slot =
        AddLibraryItemAt(state.Document, state.Settings, picture, corner, AddImage(state.Canvas.Images, picture.Image));
    state.Document.Dirty = 1;
    return kRefreshNone;
  });
  port.SetStatusText(1, common::FillIn(port.Translated(UiText::tr("%1 added")),
                                       {common::FieldText(state.Document.Items[static_cast<std::size_t>(slot)].Desc)}));
  ApplyRefresh(state, port, kRefreshList | kRefreshCanvas);
}

}  // namespace

void LibraryDoubleClicked(ShellState& state, ShellPort& port, int32_t, int32_t y) {
  TraceRoutine(state, port, "LibraryEntryAtPointer");
  const int32_t entry = LibraryEntryAtPointer(state.Library, state.Categories.Text(), state.LibrarySearch, y, 0);
  InsertLibraryEntry(state, port, entry, LibraryInsertCorner(state.Document, state.Settings, state.Canvas.ViewOrigin));
}

void LibraryDropped(ShellState& state, ShellPort& port, int32_t entry, CanvasPoint point, bool ctrlHeld) {
  InsertLibraryEntry(state, port, entry, LibraryDropCorner(state.Settings, point, ctrlHeld));
}

void LibrarySearchChanged(ShellState& state, ShellPort& port, const std::string& text) {
  state.LibrarySearch = text;
  TraceRoutine(state, port, "DisplayImages");
  port.DisplayImages();
}

common::Status FinishUpdate(ShellState& state, ShellPort& port) {
  if (state.UpdatePending != 1) return {};
  state.UpdatePending = 0;
  return InstallUpdate(ProgramFileFolder(state), "roomvale", port);
}

void CanvasMouse(ShellState& state, ShellPort& port, const CanvasMouseMessage& message) {
  // A drag is one step, from the press (once it has chosen what to drag) to the release. A press may
  // change the selection: whatever change was open ends before it.
  const bool press = message.Kind == CanvasMessage::LeftButtonDown || message.Kind == CanvasMessage::LeftDoubleClick;
  auto beginDragStep = [&] {
    if (state.Drag.ButtonDown == 0) return;
    if (const std::optional<CommandStep> step = StepOfDrag(state))
      BeginChange(state.History, state.Document, step->Kind, step->Footprint);
  };
  if (press) {
    EndOpenChange(state, port);
  } else {
    beginDragStep();  // joins the drag's step, or begins it again after a command ended it
  }
  MouseContext context{state.Document, state.Settings, state.Drag, state.Canvas, port, state.ProgramFolder};
  const CanvasReply reply = CanvasWindowProc(context, message);
  if (message.Kind == CanvasMessage::LeftButtonDown) beginDragStep();
  if (message.Kind == CanvasMessage::LeftButtonUp) EndOpenChange(state, port);
  if (reply.Feedback.Beep) port.Beep();
  for (int part = 0; part < 2; ++part)
    if (reply.Feedback.Status[part]) port.SetStatusText(part, *reply.Feedback.Status[part]);
  ApplyRefresh(state, port, reply.Refreshes);
  // A move step's clearance takes the selection's part over from the area until the next change.
  if (const std::optional<std::string>& third = reply.Feedback.Status[2]; third && *third != state.ShownSelectionText) {
    state.ShownSelectionText = *third;
    port.SetStatusText(2, *third);
  }
  if (reply.PropertiesItem != 0) EditProperties(state, port, reply.PropertiesItem);
}

bool CanvasKeyboard(ShellState& state, ShellPort& port, const CanvasKeyMessage& key) {
  KeyboardState& keys = state.Keys;
  switch (key.Key) {
    case CanvasKey::Escape: {
      if (key.Release) return false;
      MouseContext m{state.Document, state.Settings, state.Drag, state.Canvas, port, state.ProgramFolder};
      Refresh refresh = kRefreshNone;
      if (!CancelDrag(m, refresh)) return false;
      EndOpenChange(state, port);  // the items are back where the drag found them: no step
      ApplyRefresh(state, port, refresh);
      return true;
    }
    case CanvasKey::Tab:
    case CanvasKey::BackTab:
      if (key.Release) return state.Document.ItemCount > 0;
      EndOpenChange(state, port);  // the open change copied the selection it began with
      return SelectNeighbour(state, port, key.Key == CanvasKey::Tab);
    case CanvasKey::Left:
    case CanvasKey::Right:
    case CanvasKey::Up:
    case CanvasKey::Down: break;
    case CanvasKey::Other: return false;
  }
  // An arrow key: every press and repeat moves; the release ends the key's move, which is one step.
  if (key.Release) {
    if (keys.HeldKey != key.Key) return false;
    if (!key.AutoRepeat) {
      keys.HeldKey = CanvasKey::Other;
      EndGroupedStep(state, port);
    }
    return true;
  }
  // During a mouse drag the anchor would no longer match the items: the key waits for the release.
  if (state.Drag.Start) return true;
  const KeyMove move{key.Key == CanvasKey::Left    ? -1
                     : key.Key == CanvasKey::Right ? 1
                                                   : 0,
                     key.Key == CanvasKey::Up     ? -1
                     : key.Key == CanvasKey::Down ? 1
                                                  : 0,
                     key.Ctrl, key.Shift};
  BeginGroupedStep(state, StepKind::Move);
  const KeyMoveResult result = MoveSelectionByKey(state.Document, state.Settings, move);
  if (result.What == KeyMoveResult::kNothingSelected) return false;
  if (keys.HeldKey != key.Key) {
    keys.HeldKey = key.Key;
    keys.RefusalBeeped = false;
  }
  if (result.What == KeyMoveResult::kRefused) {
    // Held against the edge, the key beeps once, as a refused drag does.
    if (!keys.RefusalBeeped) port.Beep();
    keys.RefusalBeeped = true;
    return true;
  }
  ShowKeyMove(state, port, result);
  return true;
}

void ContextMenuRequested(ShellState& state, int32_t screenX, int32_t screenY) {
  state.ContextPoint = {screenX, screenY};
}

}  // namespace editor
