#include "editor/canvas/capture.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "common/atomic_file.h"
#include "editor/canvas/bmp_writer.h"

namespace editor {

std::string CaptureFileName(int32_t number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", number);
  return std::string("tempfiles/Roomvale_capture_") + digits + ".bmp";
}

common::PixelImage CopyCanvasPart(const common::PixelImage& canvas, int32_t x, int32_t y, int32_t width,
                                  int32_t height) {
  // 64-bit ends: a rectangle reaching past the 32-bit range is clipped, not wrapped.
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + std::max(width, 0), canvas.Width);
  const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + std::max(height, 0), canvas.Height);
  if (right <= left || bottom <= top) return {};
  common::PixelImage part(static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top));
  for (int32_t row = 0; row < part.Height; ++row) {
    const auto from = canvas.Pixels.begin() + static_cast<std::ptrdiff_t>((top + row) * canvas.Width + left);
    std::copy_n(from, part.Width, part.Pixels.begin() + static_cast<std::ptrdiff_t>(row) * part.Width);
  }
  return part;
}

void CopyLayoutImage(common::UiPort& port, const common::PixelImage& canvas, CanvasPoint viewOrigin,
                     int32_t clientWidth, int32_t clientHeight) {
  port.SetClipboardImage(CopyCanvasPart(canvas, viewOrigin.x, viewOrigin.y, clientWidth, clientHeight));
  port.PlaySound("camera");
  port.SetStatusText(1, "Image of visible area copied to clipbard");
}

void ArmCapture(DragState& drag, common::UiPort& port) {
  drag.CaptureNextSelection = 1;
  port.PlaySound("MailBeep");
}

common::PixelImage CaptureSelection(EditorSettings& settings, common::UiPort& port, const common::PixelImage& canvas,
                                    ItemRect selection, const std::filesystem::path& folder) {
  const ItemRect s = OrderPoints(selection);
  common::PixelImage picture =
      CopyCanvasPart(canvas, s.x1 - 1, s.y1 - 1, s.x2 - s.x1 + 3, s.y2 - s.y1 + 3);
  settings.CaptureNumber =
      settings.CaptureNumber == std::numeric_limits<int32_t>::max() ? 1 : settings.CaptureNumber + 1;
  const std::string name = CaptureFileName(settings.CaptureNumber);
  std::string error;
  common::WriteFileAtomically(folder / name, EncodeBmp24(picture), error);
  port.SetClipboardImage(picture);
  port.PlaySound("camera");
  port.SetStatusText(1, "Image of selection copied to clipbard and saved to " + name);
  return picture;
}

}  // namespace editor
