/*
 * Turns widths and heights into text, in feet and inches or in metric units as the setting Units
 * says. The feet and inches path goes through PixelsToInches and so depends on the grid's PPC and
 * FPC, while the metric path divides by a scale to get feet.
 */
#include "editor/document/item_size_text.h"

#include "common/number_text.h"
#include "editor/document/unit_text.h"

namespace editor {

int32_t PixelsToInches(double pixels, const EditorSettings& settings) {
  return common::RoundHalfEven(12.0 * pixels * settings.FPC / static_cast<double>(settings.PPC));
}

std::string FeetAndInchesText(int32_t inches) {
  // Both parts carry the sign, as integer division truncates toward zero: -30 gives -2 and -6.
  return common::NumberText(inches / 12) + "'" + common::NumberText(inches % 12) + "\"";
}

SizeTexts ItemSizeTexts(ItemRect rect, const EditorSettings& settings) {
  // Widened before subtracting, so extreme corners cannot overflow.
  const int32_t w = PixelsToInches(static_cast<double>(rect.x2) - rect.x1, settings);
  const int32_t h = PixelsToInches(static_cast<double>(rect.y2) - rect.y1, settings);
  return {FeetAndInchesText(w) + " x" + FeetAndInchesText(h),
          common::NumberText(w) + "\" x" + common::NumberText(h) + "\""};
}

SizeTexts MetricSizeTexts(double widthFeet, double heightFeet) {
  return {MetresText(widthFeet) + " x " + MetresText(heightFeet),
          CentimetresText(widthFeet) + " x " + CentimetresText(heightFeet) + " cm"};
}

SizeTexts ItemSizeTextsInUnits(const LayoutItem& item, const EditorSettings& settings) {
  // The scale is the divisor below, so an item without a positive one gets feet and inches even
  // under metric units.
  if (settings.Units != kUnitsMetric || item.ScaleFactor <= 0)
    return ItemSizeTexts({item.X1, item.Y1, item.X2, item.Y2}, settings);
  const double scale = item.ScaleFactor;
  return MetricSizeTexts((static_cast<double>(item.X2) - item.X1) / scale,
                         (static_cast<double>(item.Y2) - item.Y1) / scale);
}

SizeTexts CanvasSizeTexts(ItemRect rect, const EditorSettings& settings) {
  // At SF = 20 a width of 40 pixels is 2 feet.
  if (settings.Units != kUnitsMetric || settings.SF <= 0) return ItemSizeTexts(rect, settings);
  const double scale = settings.SF;
  return MetricSizeTexts((static_cast<double>(rect.x2) - rect.x1) / scale,
                         (static_cast<double>(rect.y2) - rect.y1) / scale);
}

}  // namespace editor
