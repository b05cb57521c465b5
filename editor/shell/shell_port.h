#pragma once
// What the dispatcher asks of the main window beyond the editor port: the content list's highlighted
// row, the library category box and the routine-trace window. Defaults do nothing, so a fake port
// overrides only what a test looks at.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "editor/canvas/vector_output.h"
#include "editor/document/canvas_point.h"
#include "editor/document/editor_port.h"
#include "editor/features/online_update.h"

namespace editor {

struct CanvasExtent {
  int32_t Width = 0;
  int32_t Height = 0;
};

class ShellPort : public EditorPort {
 public:
  // The content list's highlighted row (1 = top) and its number of rows; 0 when none is highlighted.
  virtual int32_t HighlightedRow() const { return 0; }
  virtual int32_t ListRowCount() const { return 0; }
  // Shows a changed check box of the content list without a rebuild (row 0 = top).
  virtual void SetListRowCheck(int32_t /*row*/, bool /*checked*/) {}
  // Refills the category box from the state's CategoryBox, selection included, without reporting a
  // change; and repaints the library panel for the selected category (DisplayImages).
  virtual void FillCategoryBox() {}
  virtual void DisplayImages() {}
  // The properties dialog for item; true when it closed with Save (the item may have changed).
  virtual bool EditItemProperties(int32_t /*item*/) { return false; }
  // The progress window of the update download; nothing shows one.
  virtual UpdateProgressPort* UpdateProgress() { return nullptr; }
  // Opens or closes the "Debug" trace window, and appends one routine name to it.
  virtual void ShowTraceWindow(bool /*open*/) {}
  virtual void TraceLine(const std::string& /*routine*/) {}
  // The canvas control's client size (the visible part of the canvas) and its outer size, pixels.
  virtual CanvasExtent CanvasClientSize() const { return {}; }
  virtual CanvasExtent CanvasControlSize() const { return {}; }
  // The canvas control's client point at a screen point (for the context-menu point).
  virtual CanvasPoint CanvasClientPoint(int32_t screenX, int32_t screenY) const { return {screenX, screenY}; }
  // Ends the main window at once, without the closing sequence (after a confirmed update).
  virtual void EndWindow() {}

  // --- Printing to scale and vector files ---
  // Begins a print job as BeginPrint does (the print dialog first), one whose pages take vector
  // drawings; EndPrint ends it, AbortPrint drops it unprinted. Nothing when cancelled.
  virtual PagePrinter* BeginPagePrint(const common::PrintRequest& /*request*/) { return nullptr; }
  virtual void AbortPrint() {}
  // Shows a preview of the pages paint draws for the scale chosen in it (an index of PrintScales(),
  // scale at first); printing from the preview prints what it shows. The scale chosen when it closed;
  // nothing when no preview was shown.
  using PreviewPainter = std::function<void(PagePrinter& printer, int32_t scale)>;
  virtual std::optional<int32_t> ShowPrintPreview(const common::PrintRequest& /*request*/, int32_t /*scale*/,
                                                  const PreviewPainter& /*paint*/) {
    return std::nullopt;
  }
  // A vector file made in memory as request says: the surface to draw it on, or nothing.
  virtual Surface* BeginVectorFile(const VectorFileRequest& /*request*/) { return nullptr; }
  // The bytes of the file begun by BeginVectorFile; nothing when none was begun or it failed.
  virtual std::optional<std::string> EndVectorFile() { return std::nullopt; }
  // Scrolls the canvas control so that the canvas point origin is its visible part's top-left corner.
  virtual void ScrollCanvasTo(CanvasPoint /*origin*/) {}
  // The edit history changed (a step was recorded, undone or redone, or the history began afresh):
  // the Undo and Redo entries' texts and states follow it.
  virtual void HistoryChanged() {}
};

}  // namespace editor
