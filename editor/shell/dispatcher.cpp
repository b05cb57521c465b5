#include "editor/shell/dispatcher.h"

#include <system_error>

#include "common/ini_profile.h"
#include "editor/canvas/image_cache.h"
#include "editor/export/scene_export.h"
#include "editor/features/settings_file.h"
#include "editor/shell/command_tables.h"
#include "editor/shell/commands.h"
#include "editor/shell/content_list.h"
#include "editor/shell/layout_menu.h"
#include "editor/shell/pending_operations.h"

namespace editor {
namespace {

constexpr const char* kSessionFile = "tempfiles/session.dat";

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

void StartUntitled(ShellState& state) {
  state.Document.FileName = DefaultLayoutFileName(state.ProgramFolder);
  Clear(state.Document);
  EmptyImageCache(state.Canvas.Images);
  state.Document.ItemCount = 0;
}

// The four colour entries of the Settings menu: SelectColor with the current value.
Refresh ChooseSettingColor(ShellState& state, ShellPort& port, int32_t EditorSettings::*color) {
  TraceRoutine(state, port, "SelectColor");
  std::optional<int32_t> chosen = port.ChooseColor(state.Settings.*color, state.Settings.CustomColors);
  if (chosen) state.Settings.*color = *chosen;
  return kRefreshCanvas;  // the grid images follow the colours (BuildGridImages), then DrawLayout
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

Refresh ShowListedItem(ShellState& state, ShellPort& port) {
  const int32_t item = HighlightedItem(state, port);
  if (item == 0) return kRefreshNone;
  return pending::OperationNotAvailable(state, port, "ShowItemListing");
}

Refresh RunCommand(ShellState& state, ShellPort& port, int32_t command) {
  auto notYet = [&](const char* operation) { return pending::OperationNotAvailable(state, port, operation); };
  if (ToggledSetting(command) != nullptr) return ToggleSetting(state, command);
  if (const int32_t sf = ZoomScaleOfCommand(command)) return pending::SetZoom(state, sf);
  if (command >= kCmdOpenFromList && command < kCmdOpenFromList + kLayoutListSpan) {
    if (!LayoutOfMenuCommand(state.ProgramFolder, state.OpenMenu, command)) return kRefreshNone;
    return notYet("OpenListedLayout");
  }
  if (command >= kCmdImportFromList && command < kCmdImportFromList + kLayoutListSpan) {
    if (!LayoutOfMenuCommand(state.ProgramFolder, state.ImportMenu, command)) return kRefreshNone;
    return notYet("ImportListedLayout");
  }
  switch (command) {
    case kCmdNew: return notYet("NewLayout");
    case kCmdOpen: return notYet("OpenLayout");
    case kCmdSaveAs: return notYet("SaveLayoutAs");
    case kCmdSave: return notYet("SaveLayout");
    case kCmdCaptureImage: return notYet("CopyLayoutImage");
    case kCmdCopy: return notYet("CopyItems");
    case kCmdPaste: return notYet("PasteItems");
    case kCmdPrint: return notYet("PrintLayout");
    case kCmdClear: return notYet("ClearAll");
    case kCmdSelectMode:
    case kCmdEnterSelectMode: state.Settings.DrawMode = 0; return kRefreshMenus;
    case kCmdBoxMode: state.Settings.DrawMode = 2; return kRefreshMenus;
    case kCmdCircleMode: state.Settings.DrawMode = 3; return kRefreshMenus;
    case kCmdLineMode: state.Settings.DrawMode = 4; return kRefreshMenus;
    case kCmdDeleteSelected:
    case kCmdDeleteSelectedMenu: return notYet("DeleteSelected");
    case kCmdZoom: return pending::CycleZoom(state);
    case kCmdTruncate: return notYet("Truncate");
    case kCmdRestore: return notYet("RestoreLastRemoved");
    case kCmdRemove: return notYet("RemoveLastAdded");
    case kCmdCut: return notYet("CutItems");
    case kCmdDuplicate:
    case kCmdDuplicateMenu: return notYet("Duplicate");
    case kCmdImport: return notYet("ImportLayout");
    case kCmdView3D: {
      TraceRoutine(state, port, "DisplayLayoutIn3D");
      std::string error;
      const ExportOutcome outcome = DisplayLayoutIn3D(state.Document, state.Settings.BGColor, state.ProgramFolder,
                                                      ViewerProgramPath(state.ProgramFolder), port, error);
      if (outcome == ExportOutcome::WriteFailed)
        port.ShowMessage("Roomvale", error, common::MessageButtons::Ok, common::MessageIcon::Warning);
      return kRefreshNone;
    }
    case kCmdHelp: return notYet("OpenOnlineHelp");
    case kCmdOnlineUpdate: return notYet("CheckForUpdate");
    case kCmdLocalHelp: return notYet("ShowLocalHelp");
    case kCmdCaptureNext:
      state.CaptureNextSelection = 1;
      port.PlaySound("MailBeep");
      return kRefreshNone;
    case kCmdListItems: return notYet("ListAllItems");
    case kCmdBringToFront: return notYet("BringToFront");
    case kCmdSendToBack: return notYet("SendToBack");
    case kCmdItemProperties: return notYet("ShowItemProperties");
    case kCmdShowListedItem: return ShowListedItem(state, port);
    case kCmdTrace:
      state.Trace = !state.Trace;
      port.ShowTraceWindow(state.Trace);
      return kRefreshNone;
    case kCmdBackgroundColor: return ChooseSettingColor(state, port, &EditorSettings::BGColor);
    case kCmdForegroundColor: return ChooseSettingColor(state, port, &EditorSettings::FGColor);
    case kCmdRulerColor: return ChooseSettingColor(state, port, &EditorSettings::RulerColor);
    case kCmdGridColor: return ChooseSettingColor(state, port, &EditorSettings::GridColor);
    case kCmdDefaultColors: {
      const EditorSettings defaults;
      state.Settings.BGColor = defaults.BGColor;
      state.Settings.FGColor = defaults.FGColor;
      state.Settings.RulerColor = defaults.RulerColor;
      state.Settings.GridColor = defaults.GridColor;
      return kRefreshCanvas;
    }
    case kCmdCopyList:
      TraceRoutine(state, port, "CopyList");
      port.SetClipboardText(CopyListText(ListRows(state.Document, state.Settings)));
      return kRefreshNone;
    case kCmdPrintList:
      TraceRoutine(state, port, "PrintList");
      PrintList(ListRows(state.Document, state.Settings), state.Settings, port);
      return kRefreshNone;
    case kCmdTextLocation: return notYet("ToggleTextLocation");
    case kCmdTextOrientation: return notYet("ToggleTextOrientation");
    case kCmdRotate: return notYet("Rotate");
    case kCmdNewZValues: return notYet("NewZValues");
    case kCmdDisplaySummary: return notYet("ContentSummary");
    case kCmdCopySummary: return notYet("ContentSummary");
    case kCmdPrintSummary: return notYet("ContentSummary");
    case kCmdOpenImageFolder: OpenInDesktop(state, port, "images"); return kRefreshNone;
    case kCmdOpenLayoutFolder: OpenInDesktop(state, port, "layouts"); return kRefreshNone;
    case kCmdEditLibraryFile: OpenInDesktop(state, port, "files/library.txt"); return kRefreshNone;
    case kCmdReloadLibrary: return notYet("LoadImageLibrary");
    case kCmdGroup: return notYet("GroupSelected");
    case kCmdUngroup: return notYet("UngroupSelected");
    case kCmdDeleteHighlighted: {
      if (HighlightedItem(state, port) == 0) return kRefreshNone;
      return notYet("DeleteItem");
    }
    case kCmdAlignToGrid: return notYet("AlignToGrid");
    case kCmdLeftAlign: return notYet("LeftAlign");
    case kCmdTopAlign: return notYet("TopAlign");
    case kCmdSaveSelectedAs: return notYet("SaveSelectedItemsAs");
    case kCmdUnselectAll: UnselectAll(state.Document); return kRefreshList | kRefreshCanvas;
    case kCmdSelectAll: return notYet("SelectAll");
    case kCmdReplaceDescriptions: return notYet("ReplaceDescriptions");
    case kCmdSetFillColor: return notYet("SetFillColor");
    case kCmdSerialize: return notYet("Serialize");
    case kCmdResetAngle: return notYet("ResetAngle");
    default: return kRefreshNone;
  }
}

}  // namespace

std::string MainWindowCaption(const LayoutDocument& doc) {
  return std::string("Roomvale ") + kVersionText + std::string(10, ' ') + doc.FileName;
}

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
  if (refresh & kRefreshCaption) port.SetCaption(MainWindowCaption(state.Document));
  if (refresh & kRefreshCanvas) pending::DrawLayout(state, port);
}

void StartEditor(ShellState& state, ShellPort& port) {
  state.Phase = ShellPhase::Starting;
  const common::IniProfile profile = common::ReadIniProfile(EditorSettingsPath(state.ProgramFolder));
  state.Trace = GetDebugSetting(profile) != 0;
  TraceRoutine(state, port, "StartEditor");
  EmptyImageCache(state.Canvas.Images);
  CreateWorkingFolders(state.ProgramFolder);
  state.Canvas.Images.Folder = state.ProgramFolder / "images";
  std::string error;
  SettingsIO("get", state.ProgramFolder, state.Settings, true, error);
  state.Document.FileName = state.Settings.FileName;
  state.Document.SelectedFileName = state.Settings.SelectedFileName;
  state.Document.Dirty = state.Settings.Dirty;
  port.SelectCategory(state.Settings.LastCat - 1);
  ApplyRefresh(state, port, kRefreshPanels);
  if (state.Canvas.Canvas) state.Canvas.Canvas->Clear(state.Settings.BGColor);
  std::error_code ec;
  const bool restored = std::filesystem::exists(state.ProgramFolder / kSessionFile, ec) &&
                        pending::RestoreSession(state, port);
  if (!restored) {
    StartUntitled(state);
    pending::DrawLayout(state, port);
  }
  ApplyRefresh(state, port, kRefreshList | kRefreshCaption | kRefreshMenus | kRefreshCanvas);
  state.Phase = ShellPhase::Running;
}

void DispatchCommand(ShellState& state, ShellPort& port, int32_t command) {
  TraceRoutine(state, port, "DispatchCommand");
  ApplyRefresh(state, port, RunCommand(state, port, command));
}

bool RequestClose(ShellState& state, ShellPort& port) {
  TraceRoutine(state, port, "RequestClose");
  state.Phase = ShellPhase::Closing;
  if (state.Settings.AutoSave != 0) {
    pending::SaveSession(state, port);
    return true;
  }
  std::error_code ec;
  std::filesystem::remove(state.ProgramFolder / kSessionFile, ec);
  if (state.Document.Dirty == 1) {
    const common::MessageAnswer answer =
        port.ShowMessage("Exit Roomvale", "File has changed. Save changes before exiting Roomvale?",
                         common::MessageButtons::YesNoCancel, common::MessageIcon::Question);
    if (answer == common::MessageAnswer::Yes) {
      if (!pending::WriteLayoutOnExit(state, port)) {
        state.Phase = ShellPhase::Running;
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
  const int32_t category = port.CategoryIndex();
  if (category >= 0) state.Settings.LastCat = category + 1;
  DocumentToSettings(state);
  return SettingsIO("save", state.ProgramFolder, state.Settings, writePlacement, error);
}

const std::vector<LayoutMenuEntry>& RebuildLayoutMenu(ShellState& state, int32_t command) {
  std::vector<LayoutMenuEntry>& menu = command == kCmdImport ? state.ImportMenu : state.OpenMenu;
  menu = LayoutMenuEntries(state.ProgramFolder, command == kCmdImport ? kCmdImportFromList : kCmdOpenFromList);
  return menu;
}

int32_t HighlightedItem(const ShellState& state, const ShellPort& port) {
  const int32_t row = port.HighlightedRow();
  const int32_t rows = port.ListRowCount();
  if (row < 1 || row > rows) return 0;
  const int32_t item = rows - row + 1;
  return item >= 1 && item <= state.Document.ItemCount ? item : 0;
}

void ContentListClicked(ShellState& state, ShellPort& port, int32_t row, bool onCheckBox) {
  TraceRoutine(state, port, "ContentListClicked");
  if (row < 0) return;
  const int32_t item = state.Document.ItemCount - row;
  if (item < 1 || item > state.Document.ItemCount || item > UpperBound(state.Document)) return;
  LayoutItem& target = state.Document.Items[item];
  if (onCheckBox) {
    target.Selected = target.Selected != 0 ? 0 : 1;
    port.SetListRowCheck(row, target.Selected != 0);
    pending::DrawLayout(state, port);
  } else {
    TraceRoutine(state, port, "DisplayListItem");
    port.SetStatusText(1, ListItemSummary(target, state.Settings));
  }
}

void ContentListActivated(ShellState& state, ShellPort& port) {
  TraceRoutine(state, port, "ContentListActivated");
  if (HighlightedItem(state, port) == 0) return;
  pending::OperationNotAvailable(state, port, "EditItemProperties");
  ApplyRefresh(state, port, kRefreshList | kRefreshCanvas);
}

void CategoryChanged(ShellState& state, ShellPort& port) {
  TraceRoutine(state, port, "DisplayImages");
  TraceRoutine(state, port, "ResizeWindow");
  port.ResizeWindow();
}

void LibraryDoubleClicked(ShellState& state, ShellPort& port, int32_t, int32_t) {
  // The library's entries arrive with the image library; until then no point holds one.
  TraceRoutine(state, port, "LibraryEntryAtPointer");
}

void ContextMenuRequested(ShellState& state, int32_t screenX, int32_t screenY) {
  state.ContextPoint = {screenX, screenY};
}

}  // namespace editor
