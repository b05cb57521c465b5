#include "editor/document/item_size_text.h"

#include "common/number_text.h"

namespace editor {

int32_t PixelsToInches(double pixels, const EditorSettings& settings) {
  return common::RoundHalfEven(12.0 * pixels * settings.FPC / static_cast<double>(settings.PPC));
}

std::string FeetAndInchesText(int32_t inches) {
  return common::NumberText(inches / 12) + "'" + common::NumberText(inches % 12) + "\"";
}

SizeTexts ItemSizeTexts(ItemRect rect, const EditorSettings& settings) {
  // Widened before subtracting, so extreme corners cannot overflow.
  const int32_t w = PixelsToInches(static_cast<double>(rect.x2) - rect.x1, settings);
  const int32_t h = PixelsToInches(static_cast<double>(rect.y2) - rect.y1, settings);
  return {FeetAndInchesText(w) + " x" + FeetAndInchesText(h),
          common::NumberText(w) + "\" x" + common::NumberText(h) + "\""};
}

}  // namespace editor
