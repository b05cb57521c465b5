#pragma once
// The print and export commands beyond the canvas picture's print: printing to scale, the print
// preview, the Print Scale menu and the vector files (PDF, SVG) of the layout at its true size.

#include <cstdint>
#include <string>

#include "common/result.h"
#include "editor/canvas/vector_output.h"
#include "editor/document/editor_port.h"
#include "editor/shell/shell_port.h"
#include "editor/shell/shell_state.h"

namespace editor {

// Print (535): with PrintScale 0 the canvas picture fitted to the page (PrintLayout); with a fixed
// scale the print dialog, then the layout at that scale (PrintLayoutToScale). A print that cannot be
// made is dropped and its reason shown in a message box.
Refresh PrintCommand(ShellState& state, ShellPort& port);

// Print Preview: the pages of Print for the scale chosen in the preview, which it starts at
// PrintScale; the scale chosen there becomes PrintScale.
Refresh PreviewPrint(ShellState& state, ShellPort& port);

// A Print Scale entry: PrintScale becomes scale.
Refresh ChoosePrintScale(ShellState& state, int32_t scale);

// Export as PDF / SVG: the live items as vector graphics in a file as large as their extent at true
// size (a vector program opens it at 1:1; the SVG's viewBox is in canvas units at the view's scale),
// with the descriptions and pictures as the canvas shows them and the grid and ruler when they are
// on. The file is asked for with a save dialog and written atomically; "Layout exported as: <file>"
// in the status bar. A layout without items, or one larger than kLargestDrawingFeet, is refused in a
// message box, as is a file that cannot be written.
Refresh ExportDrawing(ShellState& state, ShellPort& port, VectorFormat format);

// The request of a drawing file for the document at the settings' scale, titled after the layout
// file; fails with the reason when it has no items or is larger than kLargestDrawingFeet.
inline constexpr double kLargestDrawingFeet = 10000;
common::Result<VectorFileRequest> DrawingFileRequest(const LayoutDocument& doc, const EditorSettings& settings,
                                                     VectorFormat format);

// Today's date as the title block shows it: "2026-12-20".
std::string TodaysDate();

}  // namespace editor
