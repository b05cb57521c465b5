/*
 * Copies parts of the painted canvas to the clipboard, and for a selection also to a numbered BMP
 * file. ArmCapture only sets a flag in the drag state; the picture itself is taken by
 * CaptureSelection once there is a rectangle.
 */
#include "editor/canvas/capture.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "common/atomic_file.h"
#include "editor/canvas/bmp_writer.h"

namespace editor {

std::string CaptureFileName(int32_t number) {
  char digits[16];
  // Four digits are a minimum: 7 gives 0007 and 12345 stays whole. The buffer holds any int32_t,
  // at most 11 characters with the sign.
  std::snprintf(digits, sizeof digits, "%04d", number);
  return std::string("tempfiles/Roomvale_capture_") + digits + ".bmp";
}

std::string CopyLayoutImage(common::UiPort& port, const Surface& canvas, CanvasPoint viewOrigin, int32_t clientWidth,
                            int32_t clientHeight) {
  port.SetClipboardImage(ReadPixels(canvas, viewOrigin.x, viewOrigin.y, clientWidth, clientHeight));
  port.PlaySound("camera");
  return "Image of visible area copied to clipbard";
}

void ArmCapture(DragState& drag, common::UiPort& port) {
  drag.CaptureNextSelection = 1;
  port.PlaySound("MailBeep");
}

CapturedSelection CaptureSelection(EditorSettings& settings, common::UiPort& port, const Surface& canvas,
                                   ItemRect selection, const std::filesystem::path& folder) {
  ItemRect s = OrderPoints(selection);
  const int32_t w = std::max(canvas.Width(), 0);
  const int32_t h = std::max(canvas.Height(), 0);
  s = {std::clamp(s.x1, 0, w), std::clamp(s.y1, 0, h), std::clamp(s.x2, 0, w), std::clamp(s.y2, 0, h)};
  // Reads one pixel beyond the selection on each side: x from 10 to 20 gives a start of 9 and a
  // width of 13, columns 9 to 21.
  common::PixelImage picture = ReadPixels(canvas, s.x1 - 1, s.y1 - 1, s.x2 - s.x1 + 3, s.y2 - s.y1 + 3);
  settings.CaptureNumber =
      settings.CaptureNumber == std::numeric_limits<int32_t>::max() ? 1 : settings.CaptureNumber + 1;
  const std::string name = CaptureFileName(settings.CaptureNumber);
  std::string error;
  common::WriteFileAtomically(folder / name, EncodeBmp24(picture), error);
  port.SetClipboardImage(picture);
  port.PlaySound("camera");
  // The picture is moved out last, after the encoder and the clipboard have used it.
  return {std::move(picture), "Image of selection copied to clipbard and saved to " + name};
}

}  // namespace editor
