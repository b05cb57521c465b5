#pragma once
// Pictures of the canvas: the visible part to the clipboard, a dragged selection to the clipboard and
// a numbered BMP file, and the arming of that selection capture. None of them repaints the layout.

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/pixel_image.h"
#include "common/ui_port.h"
#include "editor/canvas/mouse_tools.h"
#include "editor/canvas/surface.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"

namespace editor {

// "tempfiles/Roomvale_capture_" + number with at least four digits, zero-padded + ".bmp".
std::string CaptureFileName(int32_t number);

// CopyLayoutImage: the visible part of the canvas (clientWidth x clientHeight from viewOrigin) as an
// image on the clipboard and the "camera" sound. Returns the notice for the second status-bar part.
std::string CopyLayoutImage(common::UiPort& port, const Surface& canvas, CanvasPoint viewOrigin, int32_t clientWidth,
                            int32_t clientHeight);

// Ctrl+I: the next selection drag is captured instead of selecting; sounds "MailBeep".
void ArmCapture(DragState& drag, common::UiPort& port);

// CaptureSelection: the selection (two corners in drag order) with one pixel more on the top and left
// and two on the right and bottom: (R - L + 3) x (B - T + 3) pixels from (L - 1, T - 1), black where
// the margin lies beyond the canvas. A selection dragged past the canvas's edges is first cut to the
// canvas, so a picture never holds more than the canvas. CaptureNumber goes up by one and the picture
// is saved under folder as CaptureFileName(CaptureNumber), put on the clipboard, and announced with the
// "camera" sound. A file that cannot be written is not reported, as the clipboard copy still holds the
// picture. Returns the picture and the notice for the second status-bar part.
struct CapturedSelection {
  common::PixelImage Picture;
  std::string Notice;
};
CapturedSelection CaptureSelection(EditorSettings& settings, common::UiPort& port, const Surface& canvas,
                                   ItemRect selection, const std::filesystem::path& folder);

}  // namespace editor
